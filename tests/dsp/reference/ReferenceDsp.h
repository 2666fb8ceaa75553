/*
 * Each struct keeps its settings, derived coefficients and running state as public fields. Setters
 * recompute coefficients at once, and each Process call updates the state and overwrites its
 * arguments with the output. Compressor owns an Envelope that smooths the gain reduction and a
 * Smoother that glides the makeup gain. Limiter owns a PeakFollower that turns each sample into a
 * dB level. Meter owns an Envelope that it moves a whole block at a time. Every recursive step
 * passes its result through Flush before it is stored.
 */
#pragma once
// The kick processor's DSP objects written plainly, equation for equation, with no shortcut
// and no guard: the yardstick the real objects must match wherever they are fed valid settings
// and finite samples, bit for bit until the compressor reduces gain and within the tolerances
// of ChainHarness.h from then on.

#include <algorithm>
#include <cmath>

namespace ref {

// The smallest positive normal float; Flush treats anything closer to zero as zero.
constexpr double kTiny = 1.175494351e-38;

// Values strictly between -kTiny and kTiny become 0, and everything else is returned as is,
// including ±kTiny and NaN (its comparisons are all false); e.g. 1e-40 becomes 0 and 1e-30 stays.
inline double Flush(double v) {
  if ((0 < v && v < kTiny) || (-kTiny < v && v < 0)) {
    v = 0;
  }
  return v;
}

// A stereo peaking biquad: one coefficient set shared by both channels, and a separate history for
// each.
struct PeakFilter {
  // ln(2)/2 rounded to single precision; a field only so that one test can change it.
  double lnTwoHalf = 0.3465735912322998;
  double sampleRate = 44100;
  double frequency = 1000;
  double quality = 0.707;
  double gain = 0;
  bool bypass = false;
  double a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
  double left[4] = {0, 0, 0, 0};  // x1, x2, y1, y2
  double right[4] = {0, 0, 0, 0};

  // The histories are cleared because samples taken at the old rate would otherwise feed the
  // recursion; the other setters keep them.
  void SetSampleRate(double fs) {
    sampleRate = fs;
    for (int i = 0; i < 4; ++i) {
      left[i] = 0;
      right[i] = 0;
    }
    CalculateCoefficients();
  }
  void SetFrequency(double f) {
    frequency = f;
    CalculateCoefficients();
  }
  void SetQ(double q) {
    quality = q;
    CalculateCoefficients();
  }
  void SetGain(double g) {
    gain = g;
    CalculateCoefficients();
  }
  void SetBypass(bool b) { bypass = b; }

  void CalculateCoefficients() {
    // w0 = 2πf/fs. With qp and alpha below, this gives alpha = sin(w0)·sinh(lnTwoHalf/quality);
    // e.g. 1000 Hz at 44100 with Q 0.707 gives w0 ≈ 0.1425 and alpha ≈ 0.142·0.510 ≈ 0.0724.
    double w0 = (frequency * 6.283185307179586) / sampleRate;
    double s = std::sinh((1 / quality) * lnTwoHalf);
    double qp = 1 / (s + s);
    double alpha = std::sin(w0) / (qp + qp);
    // A = 10^(gain/40), so a gain of 0 gives A = 1, b0 = 1 and b2 = a2, and the filter passes its
    // input.
    double A = std::pow(10.0, gain / 40);
    double a0 = 1 + alpha / A;
    b0 = (1 + A * alpha) / a0;
    b1 = (-2 * std::cos(w0)) / a0;
    // In this form the x[n-1] and y[n-1] coefficients are the same value, -2cos(w0)/a0.
    a1 = b1;
    b2 = (1 - A * alpha) / a0;
    a2 = (1 - alpha / A) / a0;
  }

  void Channel(double& sample, double* m) {
    double x = sample;
    double t = b1 * m[0] + b0 * x;
    t = b2 * m[1] + t;
    t = t - a1 * m[2];
    double y = t - a2 * m[3];
    y = Flush(y);
    m[3] = m[2];
    m[2] = y;
    m[1] = m[0];
    m[0] = x;
    sample = y;
  }

  // Bypass leaves both the samples and the histories untouched, so filtering resumes from the old
  // history.
  void Process(double& l, double& r) {
    if (bypass) {
      return;
    }
    Channel(l, left);
    Channel(r, right);
  }
};

// A one-pole follower with separate rise and fall coefficients exp(k/N), where N is the time in
// samples; e.g. 100 ms at 44100 gives N = 4410 and coef = exp(-5/4410) ≈ 0.99887. A time of 0
// gives coef 0, so the output jumps straight to the input.
struct Envelope {
  double sampleRate = 44100;
  double attack = 100;
  double release = 500;
  double releaseCoef = 0;
  double attackCoef = 0;
  double state = 0;
  double k = -5.0;

  void SetSampleRate(double fs) {
    sampleRate = fs;
    releaseCoef = release != 0 ? std::exp(k / (release * fs * 0.001)) : 0;
    attackCoef = attack != 0 ? std::exp(k / (attack * fs * 0.001)) : 0;
  }
  void SetAttack(double ms) {
    attack = ms;
    attackCoef = ms != 0 ? std::exp(k / (ms * sampleRate * 0.001)) : 0;
  }
  void SetRelease(double ms) {
    release = ms;
    releaseCoef = ms != 0 ? std::exp(k / (ms * sampleRate * 0.001)) : 0;
  }
  void Process(double& x) {
    double s = state;
    // A rising input uses the attack coefficient; an equal or falling input uses the release
    // coefficient.
    if (x > s) {
      s = x + (s - x) * attackCoef;
    } else {
      s = x + (s - x) * releaseCoef;
    }
    s = Flush(s);
    state = s;
    x = s;
  }
};

// coef is the fraction of the gap closed each sample, and a time of 0 gives 1, which passes the
// input through. SetSampleRate resets state to 0; SetTime does not.
struct Smoother {
  double sampleRate = 44100;
  double time = 500;
  double coef = 0;
  double state = 0;
  double k = -5.0;

  void SetSampleRate(double fs) {
    sampleRate = fs;
    coef = time != 0 ? 1 - std::exp(k / (time * 0.001 * fs)) : 1;
    state = 0;
  }
  void SetTime(double ms) {
    time = ms;
    coef = ms != 0 ? 1 - std::exp(k / (ms * 0.001 * sampleRate)) : 1;
  }
  void Process(double& x) {
    double s = (x - state) * coef + state;
    s = Flush(s);
    state = s;
    x = s;
  }
};

// The attack is instant and the release exponential, with the linear peak kept per channel.
struct PeakFollower {
  double sampleRate = 44100;
  double release = 500;
  double releaseCoef = 0;
  double leftState = 0;
  double rightState = 0;
  double k = -1.00239343;

  void SetSampleRate(double fs) {
    sampleRate = fs;
    releaseCoef = release != 0 ? std::exp(k / (release * fs * 0.001)) : 0;
  }
  void SetRelease(double ms) {
    release = ms;
    releaseCoef = ms != 0 ? std::exp(k / (ms * sampleRate * 0.001)) : 0;
  }
  void Channel(double& v, double& s) {
    v = std::fabs(v);
    if (v > s) {
      s = v;
    } else {
      s = v + (s - v) * releaseCoef;
    }
    s = Flush(s);
    // At or below this level, whose 20·log10 is -96, the output is pinned to -96; this also keeps
    // log10 away from 0.
    v = s <= 1.5848931070649996e-05 ? -96 : 20 * std::log10(s);
  }
  void Process(double& l, double& r) {
    Channel(l, leftState);
    Channel(r, rightState);
  }
};

struct Compressor {
  double ratio = 1.0;
  double threshold = 0;
  double makeup = 1.0;
  double gainChange = 0;
  bool reduced = false;  // whether any frame had a reduction: the tests' comparisons need it
  Envelope envelope;
  Smoother smoother;

  // This uses the default 44100 rate until SetSampleRate recomputes coef.
  Compressor() { smoother.SetTime(20); }

  void SetSampleRate(double fs) {
    envelope.SetSampleRate(fs);
    smoother.SetSampleRate(fs);
  }
  void SetRatio(double r) { ratio = r; }
  void SetThreshold(double t) { threshold = t; }
  void SetAttack(double ms) { envelope.SetAttack(ms); }
  void SetRelease(double ms) { envelope.SetRelease(ms); }
  // Stored linear; the Smoother glides toward it from state 0, so the output fades in from silence
  // after SetSampleRate.
  void SetMakeupGain(double dB) { makeup = std::pow(10.0, dB / 20); }

  // Mode 1 detects on left only and mode 2 on the mean magnitude. Any other mode leaves the level
  // at -96. For example, level -6, threshold -18 and ratio 4 give over = 12, reduction = 9 dB
  // after the envelope, and g ≈ 0.355.
  void Process(double& L, double& R, int mode) {
    double level = -96;
    double v = 0;
    if (mode == 2) {
      v = (std::fabs(L) + std::fabs(R)) * 0.5;
    } else if (mode == 1) {
      v = std::fabs(L);
    }
    if ((mode == 1 || mode == 2) && v > 0) {
      level = 20 * std::log10(v);
    }
    double reduction = 0;
    if (level > threshold) {
      double over = level - threshold;
      reduction = over - over / ratio;
      reduced = reduced || reduction != 0;
    }
    envelope.Process(reduction);
    gainChange = -reduction;
    double g = std::pow(10.0, reduction / -20);
    double m = makeup;
    smoother.Process(m);
    L = L * (g * m);
    R = R * (g * m);
  }
};

// One gain for both channels is set by the louder dB level. For example, threshold 0 and a level
// of +6 give over = -6 and g ≈ 0.501. Clipping to ±1 then catches what the gain misses.
struct Limiter {
  double threshold = 0;
  PeakFollower follower;

  Limiter() { follower.SetRelease(3); }

  void SetSampleRate(double fs) { follower.SetSampleRate(fs); }
  void Process(double& L, double& R) {
    double dBL = L;
    double dBR = R;
    follower.Process(dBL, dBR);
    double over = threshold - std::max(dBR, dBL);
    double g = std::pow(10.0, std::min(0.0, over) / 20);
    L = std::max(-1.0, std::min(L * g, 1.0));
    R = std::max(-1.0, std::min(R * g, 1.0));
  }
};

// The envelope runs in dB, rising instantly (attack 0) and falling over 5000 ms.
struct Meter {
  double minimum = -48;
  // 10^(-48/20), the linear form of minimum; held never goes below it.
  double minimumLinear = 0.003981071705534973;
  double displayed = -48;
  double held = 0.003981071705534973;
  Envelope envelope;

  Meter() {
    envelope.state = -48;
    envelope.SetAttack(0);
    envelope.SetRelease(5000);
  }
  void SetSampleRate(double fs) {
    envelope.SetSampleRate(fs);
    // envelope.state is not reset here, only the displayed and held values.
    displayed = minimum;
    held = minimumLinear;
  }
  // The lowest gain change of n frames, taken in at once; the level moves n frames.
  void SetGainChangeOfBlock(double value, int n) { MoveOverBlock(minimum - value, n); }
  // The largest magnitude of n frames, taken in at once; the level moves n frames.
  void SetPeakOfBlock(double peak, int n) {
    if (peak > held) {
      held = peak;
    }
    double p = held;
    if (minimumLinear >= p) {
      held = p = minimumLinear;
    } else if (p >= 1.0) {
      held = p = 1.0;
    }
    MoveOverBlock(20 * std::log10(p), n);
  }
  // Raising a coefficient to the power n equals n single steps toward a constant x; e.g. release
  // at 44100 with n = 512 gives exp(-5/220500)^512 ≈ 0.9885.
  void MoveOverBlock(double x, int n) {
    double s = envelope.state;
    if (x > s) {
      s = x + (s - x) * std::pow(envelope.attackCoef, n);
    } else {
      s = x + (s - x) * std::pow(envelope.releaseCoef, n);
    }
    s = Flush(s);
    envelope.state = s;
    displayed = std::max(s, minimum);
  }
  // This lets the held peak drop back to the floor once drawn, so the next block starts a fresh
  // maximum.
  void Drawn() { held = minimumLinear; }
};

}  // namespace ref
