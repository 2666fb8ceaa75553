#include "KickChain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

struct BandSteps {
  double frequency[KickChain::kNumSteps];  // Hz
  double gain[KickChain::kNumSteps];       // dB
  double quality[KickChain::kNumSteps];
};

// Warmth and Click boost, Boxiness cuts.
constexpr BandSteps kBandSteps[KickChain::kNumBands] = {
    {{50.0, 90.0, 130.0}, {3.0, 6.0, 9.0}, {1.0, 2.0, 4.0}},
    {{180.0, 300.0, 420.0}, {-4.0, -8.0, -12.0}, {1.0, 2.0, 4.0}},
    {{1000.0, 2500.0, 4000.0}, {3.0, 6.0, 9.0}, {1.0, 2.0, 4.0}},
};

bool IsBand(int band) { return band >= 0 && band < KickChain::kNumBands; }

// Non-finite samples enter as 0, denormal ones as a zero of their sign; all others (the
// exponent field neither all clear nor all set) as they are.
double SanitizedInput(double x) {
  const std::uint64_t exponent = std::bit_cast<std::uint64_t>(x) & 0x7ff0000000000000u;
  if (__builtin_expect(exponent - 0x0010000000000000u < 0x7fe0000000000000u, 1)) {
    return x;
  }
  return exponent == 0 ? std::copysign(0.0, x) : 0.0;
}

// SanitizedInput of two frames of both inputs, interleaved into frames[0..3].
void SanitizeTwoFrames(const double* inL, const double* inR, double* frames) {
  StereoPair left = _mm_loadu_pd(inL);
  StereoPair right = _mm_loadu_pd(inR);
  // The exponent fields of the four high words, left then right.
  const __m128i exponentMask = _mm_set1_epi32(0x7ff00000);
  const __m128i exponents =
      _mm_and_si128(_mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(left), _mm_castpd_ps(right),
                                                    _MM_SHUFFLE(3, 1, 3, 1))),
                    exponentMask);
  const __m128i clear = _mm_cmpeq_epi32(exponents, _mm_setzero_si128());
  const __m128i set = _mm_cmpeq_epi32(exponents, exponentMask);
  const __m128i special = _mm_or_si128(clear, set);
  if (__builtin_expect(_mm_movemask_epi8(special) != 0, 0)) {
    // Each lane keeps its sign alone where the exponent is clear (zero or denormal), nothing
    // where it is set, everything elsewhere.
    const __m128i sign = _mm_set1_epi64x(static_cast<long long>(0x8000000000000000u));
    auto fix = [&](StereoPair x, __m128i clearLanes, __m128i specialLanes) {
      const __m128i bits = _mm_castpd_si128(x);
      return _mm_castsi128_pd(_mm_or_si128(_mm_andnot_si128(specialLanes, bits),
                                           _mm_and_si128(clearLanes, _mm_and_si128(bits, sign))));
    };
    left = fix(left, _mm_unpacklo_epi32(clear, clear), _mm_unpacklo_epi32(special, special));
    right = fix(right, _mm_unpackhi_epi32(clear, clear), _mm_unpackhi_epi32(special, special));
  }
  _mm_storeu_pd(frames, _mm_unpacklo_pd(left, right));
  _mm_storeu_pd(frames + 2, _mm_unpackhi_pd(left, right));
}

}  // namespace

int KickChain::StepOf(double value) {
  // Compared as a double first, so huge values and not-a-number never reach the conversion.
  if (!(value > -1.0 && value < kNumSteps)) {
    return -1;
  }
  return static_cast<int>(value);
}

double KickChain::StepSetting(int band, StepKind kind, int step) {
  if (!IsBand(band) || step < 0 || step >= kNumSteps) return 0.0;
  const BandSteps& steps = kBandSteps[band];
  switch (kind) {
    case kFrequencyStep:
      return steps.frequency[step];
    case kGainStep:
      return steps.gain[step];
    case kQualityStep:
      return steps.quality[step];
  }
  return 0.0;
}

void KickChain::Reset(double sampleRate) {
  for (FilterPeakStereo& band : mBands) {
    band.SetSampleRate(sampleRate);
  }
  mCompressor.SetSampleRate(sampleRate);
  mLimiter.SetSampleRate(sampleRate);
  mGainReductionMeter.SetSampleRate(sampleRate);
  mOutputMeter.SetSampleRate(sampleRate);
}

bool KickChain::SetBandBypass(int band, double value) {
  if (!IsBand(band)) {
    return false;
  }
  const bool bypass = IsBypassed(value);
  mBands[band].SetBypass(bypass);
  return bypass;
}

void KickChain::SetBandFrequency(int band, double value) {
  const int step = StepOf(value);
  if (IsBand(band) && step >= 0) {
    mBands[band].SetFrequency(kBandSteps[band].frequency[step]);
  }
}

void KickChain::SetBandGain(int band, double value) {
  const int step = StepOf(value);
  if (IsBand(band) && step >= 0) {
    mBands[band].SetGain(kBandSteps[band].gain[step]);
  }
}

void KickChain::SetBandQuality(int band, double value) {
  const int step = StepOf(value);
  if (IsBand(band) && step >= 0) {
    mBands[band].SetQ(kBandSteps[band].quality[step]);
  }
}

void KickChain::SetCompressorParams(int fromParam, double ratio, double thresholdDepth,
                                    double attackMs, double releaseMs, double makeupDb) {
  switch (fromParam) {
    case kRatioParam:
      mCompressor.SetRatio(ratio);
      [[fallthrough]];
    case kThresholdParam:
      mCompressor.SetThreshold(-thresholdDepth);
      [[fallthrough]];
    case kAttackParam:
      mCompressor.SetAttack(attackMs);
      [[fallthrough]];
    case kReleaseParam:
      mCompressor.SetRelease(releaseMs);
      [[fallthrough]];
    case kMakeupParam:
      mCompressor.SetMakeupGain(makeupDb);
      break;
    default:
      break;
  }
}

void KickChain::Process(const double* inL, const double* inR, double* outL, double* outR,
                        int nFrames, int detectionMode) {
  // Chunks of a scratch block of interleaved pairs: every input frame of a chunk is read
  // before any output frame of it is written, so inputs and outputs may alias in any way,
  // as in a frame-by-frame run.
  double frames[2 * kChunkFrames];
  double lowestGainChange = 0.0;
  double peak = 0.0;
  for (int start = 0; start < nFrames; start += kChunkFrames) {
    const int n = std::min(kChunkFrames, nFrames - start);
    int i = 0;
    for (; i + 1 < n; i += 2) {
      SanitizeTwoFrames(inL + start + i, inR + start + i, frames + 2 * i);
    }
    if (i < n) {
      frames[2 * i] = SanitizedInput(inL[start + i]);
      frames[2 * i + 1] = SanitizedInput(inR[start + i]);
    }
    // Each band over the whole chunk, then the next: a band's output at a frame depends only
    // on earlier frames, so this gives the same samples as running the bands frame by frame.
    for (FilterPeakStereo& band : mBands) {
      band.ProcessBlock(frames, n);
    }
    peak = std::max(peak, ProcessDynamics(frames, outL + start, outR + start, n, detectionMode));
    const double gainChange = mCompressor.GetBlockGainChange();
    lowestGainChange = start == 0 ? gainChange : std::min(lowestGainChange, gainChange);
  }
  if (nFrames > 0) {
    mGainReductionMeter.SetGainChangeOfBlock(lowestGainChange, nFrames);
    mOutputMeter.SetPeakOfBlock(peak, nFrames);
  }
  ClearNonFiniteStates();
}

double KickChain::ProcessDynamics(double* frames, double* outL, double* outR, int n,
                                  int detectionMode) {
  mCompressor.ProcessBlock(frames, n, detectionMode);
  return mLimiter.ProcessBlock(frames, n, outL, outR);
}

void KickChain::ClearNonFiniteStates() {
  for (FilterPeakStereo& band : mBands) {
    band.ClearNonFiniteMemory();
  }
  mCompressor.ClearNonFiniteState();
  mLimiter.ClearNonFiniteState();
  mGainReductionMeter.ClearNonFiniteState();
  mOutputMeter.ClearNonFiniteState();
}

bool KickChain::ApplyParam(int idx, const double* values) {
  if (idx >= 0 && idx < kNumBands) return SetBandBypass(idx, values[idx]);
  if (idx >= kNumBands && idx < kNumBands + 3 * kNumBands) {
    const int band = (idx - kNumBands) / 3;
    switch ((idx - kNumBands) % 3) {
      case 0:
        SetBandFrequency(band, values[idx]);
        break;
      case 1:
        SetBandGain(band, values[idx]);
        break;
      default:
        SetBandQuality(band, values[idx]);
        break;
    }
  } else if (idx >= kRatioParam && idx <= kMakeupParam) {
    SetCompressorParams(idx, values[kRatioParam], values[kThresholdParam], values[kAttackParam],
                        values[kReleaseParam], values[kMakeupParam]);
  }
  return false;
}
