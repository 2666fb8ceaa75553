#include "Compressor.h"

#include <cfloat>
#include <cmath>

#include "DecibelPair.h"

namespace {

const StereoPair kMagnitudeMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));

// The magnitude a detection mode sees in two frames (a and b already without their signs):
// the mean of left and right, or the left alone.
template <int kMode>
StereoPair Detected(StereoPair a, StereoPair b) {
  const StereoPair left = _mm_unpacklo_pd(a, b);
  if constexpr (kMode == 2) {
    return (left + _mm_unpackhi_pd(a, b)) * _mm_set1_pd(0.5);
  }
  return left;
}

template <int kMode>
bool Detect(const double* frames, int n, double bound, double* magnitudes) {
  const StereoPair boundPair = _mm_set1_pd(bound);
  StereoPair above = _mm_setzero_pd();
  int i = 0;
  for (; i + 1 < n; i += 2) {
    const StereoPair a = _mm_and_pd(_mm_loadu_pd(frames + 2 * i), kMagnitudeMask);
    const StereoPair b = _mm_and_pd(_mm_loadu_pd(frames + 2 * i + 2), kMagnitudeMask);
    const StereoPair v = Detected<kMode>(a, b);
    _mm_store_pd(magnitudes + i, v);
    above = _mm_or_pd(above, _mm_cmpgt_pd(v, boundPair));
  }
  if (i < n) {
    const StereoPair a = _mm_and_pd(_mm_loadu_pd(frames + 2 * i), kMagnitudeMask);
    const StereoPair v = Detected<kMode>(a, _mm_setzero_pd());
    _mm_store_pd(magnitudes + i, v);
    above = _mm_or_pd(above, _mm_cmpgt_pd(v, boundPair));
  }
  return _mm_movemask_pd(above) != 0;
}

// Frame i times gain lane 0, frame i + 1 times lane 1.
inline void ScaleTwoFrames(double* frames, StereoPair gain) {
  _mm_storeu_pd(frames, _mm_loadu_pd(frames) * _mm_unpacklo_pd(gain, gain));
  _mm_storeu_pd(frames + 2, _mm_loadu_pd(frames + 2) * _mm_unpackhi_pd(gain, gain));
}

}  // namespace

Compressor::Compressor() {
  mMakeupSmoother.SetTime(kMakeupTimeMs);
  UpdateDerived();
}

void Compressor::SetSampleRate(double sampleRate) {
  mEnvelope.SetSampleRate(sampleRate);
  mMakeupSmoother.SetSampleRate(sampleRate);
}

void Compressor::SetRatio(double ratio) {
  mRatio = ratio > 0.0 ? ratio : 1.0;
  UpdateDerived();
}

void Compressor::SetThreshold(double thresholdDb) {
  mThreshold = thresholdDb;
  UpdateDerived();
}

void Compressor::UpdateDerived() {
  mFloorAboveThreshold = kFloorDb > mThreshold;
  mFloorReduction = mFloorAboveThreshold ? Reduction(kFloorDb) : 0.0;
  // The bound needs the normal range, where 1e-9 is a relative margin; below it (thresholds
  // under about -6150 dB, or not a number) every level is computed.
  const double boundary = std::pow(10.0, mThreshold / 20.0);
  mBelowThresholdBound = boundary >= DBL_MIN ? boundary * (1.0 - 1e-9) : 0.0;
}

void Compressor::SetMakeupGain(double gainDb) { mMakeupGain = std::pow(10.0, gainDb / 20.0); }

bool Compressor::ProcessBlock(double* frames, int n, int detectionMode, double* reductions) {
  alignas(16) double magnitudes[kMaxBlockFrames];
  const bool detects = detectionMode == 1 || detectionMode == 2;
  const bool above = detects && DetectMagnitudes(frames, n, detectionMode, magnitudes);
  if (!above && !mFloorAboveThreshold && mEnvelope.GetState() == 0.0 &&
      mMakeupSmoother.KeepsStateAt(mMakeupGain)) {
    const StereoPair gain = _mm_set1_pd(mMakeupSmoother.GetState());
    for (int i = 0; i < n; ++i) {
      _mm_storeu_pd(frames + 2 * i, _mm_loadu_pd(frames + 2 * i) * gain);
    }
    mGainChange = -0.0;
    return true;
  }
  if (mBelowThresholdBound >= DBL_MIN) {
    Reductions(magnitudes, n, detects, reductions);
  } else {
    ReductionsOfAnyMagnitude(magnitudes, n, detects, reductions);
  }
  mEnvelope.ProcessBlock(reductions, n);
  mGainChange = -reductions[n - 1];
  ApplyGains(frames, n, reductions);
  return false;
}

void Compressor::Process(double& left, double& right, int detectionMode) {
  alignas(16) double frame[2] = {left, right};
  alignas(16) double reductions[2];
  ProcessBlock(frame, 1, detectionMode, reductions);
  left = frame[0];
  right = frame[1];
}

bool Compressor::DetectMagnitudes(const double* frames, int n, int detectionMode,
                                  double* magnitudes) const {
  return detectionMode == 2 ? Detect<2>(frames, n, mBelowThresholdBound, magnitudes)
                            : Detect<1>(frames, n, mBelowThresholdBound, magnitudes);
}

void Compressor::Reductions(const double* magnitudes, int n, bool detects,
                            double* reductions) const {
  const StereoPair floorReduction = _mm_set1_pd(mFloorReduction);
  if (!detects) {
    for (int i = 0; i < n; i += 2) {
      _mm_store_pd(reductions + i, floorReduction);
    }
    return;
  }
  const StereoPair bound = _mm_set1_pd(mBelowThresholdBound);
  const StereoPair threshold = _mm_set1_pd(mThreshold);
  const StereoPair ratio = _mm_set1_pd(mRatio);
  const StereoPair zero = _mm_setzero_pd();
  for (int i = 0; i < n; i += 2) {
    const StereoPair v = _mm_load_pd(magnitudes + i);
    const StereoPair above = _mm_cmpgt_pd(v, bound);
    StereoPair r = zero;
    if (_mm_movemask_pd(above) != 0) {
      const StereoPair over = LevelDbPair(v) - threshold;
      r = _mm_and_pd(_mm_and_pd(above, _mm_cmpgt_pd(over, zero)), over - over / ratio);
    }
    if (mFloorAboveThreshold) {
      // Nothing detected (a magnitude of 0) is the floor level.
      const StereoPair silent = _mm_cmpeq_pd(v, zero);
      r = _mm_or_pd(_mm_andnot_pd(silent, r), _mm_and_pd(silent, floorReduction));
    }
    _mm_store_pd(reductions + i, r);
  }
}

void Compressor::ReductionsOfAnyMagnitude(const double* magnitudes, int n, bool detects,
                                          double* reductions) const {
  for (int i = 0; i < n; ++i) {
    double r = mFloorReduction;
    if (detects && magnitudes[i] > 0.0) {
      const double v = magnitudes[i];
      const double level = v > mBelowThresholdBound ? 20.0 * std::log10(v) : mThreshold;
      r = level > mThreshold ? Reduction(level) : 0.0;
    }
    reductions[i] = r;
  }
  if (n % 2 != 0) {
    reductions[n] = 0.0;  // the padding frame
  }
}

void Compressor::ApplyGains(double* frames, int n, const double* reductions) {
  alignas(16) double makeup[kMaxBlockFrames];
  const bool settled = mMakeupSmoother.KeepsStateAt(mMakeupGain);
  if (!settled) {
    for (int i = 0; i < n; ++i) {
      double m = mMakeupGain;
      mMakeupSmoother.Process(m);
      makeup[i] = m;
    }
    if (n % 2 != 0) {
      makeup[n] = makeup[n - 1];  // the padding frame
    }
  }
  const StereoPair steady = _mm_set1_pd(mMakeupSmoother.GetState());
  auto gains = [&](int i) {
    const StereoPair m = settled ? steady : _mm_load_pd(makeup + i);
    return GainOfDbPair(-_mm_load_pd(reductions + i)) * m;
  };
  int i = 0;
  for (; i + 1 < n; i += 2) {
    ScaleTwoFrames(frames + 2 * i, gains(i));
  }
  if (i < n) {
    const StereoPair gain = gains(i);
    _mm_storeu_pd(frames + 2 * i, _mm_loadu_pd(frames + 2 * i) * _mm_unpacklo_pd(gain, gain));
  }
}

void Compressor::ClearNonFiniteState() {
  mEnvelope.ClearNonFiniteState(0.0);
  mMakeupSmoother.ClearNonFiniteState();
  if (!std::isfinite(mGainChange)) {
    mGainChange = 0.0;
  }
}
