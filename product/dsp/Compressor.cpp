/*
 * Implements the compressor's block processing. Each frame gets a reduction from its detected
 * magnitude. A block with nothing above the threshold bound, a resting envelope and a settled
 * make-up smoother only takes the make-up gain; any other block runs the envelope and then applies
 * gains two frames at a time. The setters keep the derived threshold bound and floor reduction
 * current through UpdateDerived.
 */
#include "Compressor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "DecibelPair.h"

namespace {

// The magnitudes a detection mode sees in two frames (a and b already without their signs):
// the mean of left and right, or the left alone.
template <int kMode>
StereoPair Detected(StereoPair a, StereoPair b) {
  // The low lanes of a and b are each frame's left magnitude, so the result's lanes are frames,
  // not channels.
  const StereoPair left = _mm_unpacklo_pd(a, b);
  if constexpr (kMode == 2) {
    // For example, a left of 0.4 and a right of 0.2 detect 0.3.
    return (left + _mm_unpackhi_pd(a, b)) * _mm_set1_pd(0.5);
  }
  return left;
}

// Frame i times gain lane 0, frame i + 1 times lane 1.
inline void ScaleTwoFrames(double* frames, StereoPair gain) {
  // Each gain lane is duplicated so that both channels of its frame receive the same gain.
  _mm_storeu_pd(frames, _mm_loadu_pd(frames) * _mm_unpacklo_pd(gain, gain));
  _mm_storeu_pd(frames + 2, _mm_loadu_pd(frames + 2) * _mm_unpackhi_pd(gain, gain));
}

}  // namespace

Compressor::Compressor() {
  mMakeupSmoother.SetTime(kMakeupTimeMs);
  // The derived values are set here so that a fresh object (threshold 0, ratio 1) has a valid
  // bound before any setter runs.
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
  // At the default threshold of 0, silent frames get no reduction. A threshold of -100 puts the
  // floor 4 dB over it, which at ratio 4 gives a floor reduction of 3 dB.
  mFloorAboveThreshold = kFloorDb > mThreshold;
  mFloorReduction = mFloorAboveThreshold
                        ? std::clamp(Reduction(kFloorDb), -kReductionLimit, kReductionLimit)
                        : 0.0;
  // The bound needs the normal range, where 1e-9 is a relative margin; below it (thresholds
  // under about -6150 dB, or not a number) every level is computed.
  const double boundary = std::pow(10.0, mThreshold / 20.0);
  mBelowThresholdBound = boundary >= DBL_MIN ? boundary * (1.0 - 1e-9) : 0.0;
}

void Compressor::SetMakeupGain(double gainDb) { mMakeupGain = std::pow(10.0, gainDb / 20.0); }

void Compressor::ProcessBlock(double* frames, int n, int detectionMode) {
  alignas(16) double reductions[kMaxBlockFrames];
  bool above = false;
  // A bound of 0 means magnitudes below the normal range must count, and LevelDbPair is not valid
  // for those, so the scalar path runs instead.
  if (!(mBelowThresholdBound >= DBL_MIN)) {
    above = ReductionsOfAnyMagnitude(frames, n, detectionMode, reductions);
  } else if (detectionMode == 2) {
    above = mFloorAboveThreshold ? Reductions<2, true>(frames, n, reductions)
                                 : Reductions<2, false>(frames, n, reductions);
  } else if (detectionMode == 1) {
    above = mFloorAboveThreshold ? Reductions<1, true>(frames, n, reductions)
                                 : Reductions<1, false>(frames, n, reductions);
  } else {
    // Any other mode detects the floor level in every frame.
    std::fill(reductions, reductions + n, mFloorReduction);
  }
  // With the floor above the threshold, silent frames still carry a reduction, so the shortcut
  // would be wrong.
  if (!above && !mFloorAboveThreshold && mEnvelope.GetState() == 0.0 &&
      mMakeupSmoother.KeepsStateAt(mMakeupGain)) {
    const StereoPair gain = _mm_set1_pd(mMakeupSmoother.GetState());
    for (int i = 0; i < n; ++i) {
      _mm_storeu_pd(frames + 2 * i, _mm_loadu_pd(frames + 2 * i) * gain);
    }
    // This matches the normal path, where a reduction of +0.0 negates to -0.0.
    mGainChange = -0.0;
    mBlockGainChange = -0.0;
    return;
  }
  mEnvelope.ProcessBlock(reductions, n);
  if (n % 2 != 0) {
    // ScaleFrames loads reductions in pairs, so an odd block also reads index n. Copying the last
    // enveloped value keeps the largest reduction unchanged.
    reductions[n] = reductions[n - 1];  // the padding frame
  }
  mGainChange = -reductions[n - 1];
  mBlockGainChange = -ApplyGains(frames, n, reductions);
}

void Compressor::Process(double& left, double& right, int detectionMode) {
  alignas(16) double frame[2] = {left, right};
  ProcessBlock(frame, 1, detectionMode);
  left = frame[0];
  right = frame[1];
}

template <int kMode, bool kFloorAboveThreshold>
bool Compressor::Reductions(const double* frames, int n, double* reductions) const {
  const StereoPair bound = _mm_set1_pd(mBelowThresholdBound);
  const StereoPair threshold = _mm_set1_pd(mThreshold);
  const StereoPair ratio = _mm_set1_pd(mRatio);
  const StereoPair limit = _mm_set1_pd(kReductionLimit);
  const StereoPair floorReduction = _mm_set1_pd(mFloorReduction);
  const StereoPair zero = _mm_setzero_pd();
  // Clearing the sign bits yields magnitudes.
  const StereoPair magnitudeMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
  StereoPair anyAbove = zero;
  auto twoFrames = [&](StereoPair a, StereoPair b, double* r2) {
    const StereoPair v = Detected<kMode>(a, b);
    // A lane that is not a number compares false and gets no reduction.
    const StereoPair above = _mm_cmpgt_pd(v, bound);
    anyAbove = _mm_or_pd(anyAbove, above);
    StereoPair r = zero;
    // The logarithm is skipped when both frames are at or below the bound.
    if (_mm_movemask_pd(above) != 0) {
      const StereoPair over = LevelDbPair(v) - threshold;
      // Masking with above keeps LevelDbPair's result for a lane at or below the bound, where it
      // may be invalid, out of r. The over > 0 test drops levels that round below the threshold.
      // For example, a threshold of -20, ratio 4 and level -8 give over 12 and r 9 dB.
      r = _mm_and_pd(_mm_and_pd(above, _mm_cmpgt_pd(over, zero)), over - over / ratio);
      r = _mm_min_pd(_mm_max_pd(r, -limit), limit);
    }
    if constexpr (kFloorAboveThreshold) {
      // Nothing detected (a magnitude of 0) is the floor level.
      const StereoPair silent = _mm_cmpeq_pd(v, zero);
      r = _mm_or_pd(_mm_andnot_pd(silent, r), _mm_and_pd(silent, floorReduction));
    }
    _mm_store_pd(r2, r);
  };
  int i = 0;
  for (; i + 1 < n; i += 2) {
    twoFrames(_mm_and_pd(_mm_loadu_pd(frames + 2 * i), magnitudeMask),
              _mm_and_pd(_mm_loadu_pd(frames + 2 * i + 2), magnitudeMask), reductions + i);
  }
  if (i < n) {
    // The padding frame detects 0.
    twoFrames(_mm_and_pd(_mm_loadu_pd(frames + 2 * i), magnitudeMask), zero, reductions + i);
  }
  return _mm_movemask_pd(anyAbove) != 0;
}

bool Compressor::ReductionsOfAnyMagnitude(const double* frames, int n, int detectionMode,
                                          double* reductions) const {
  bool above = false;
  for (int i = 0; i < n; ++i) {
    double r = mFloorReduction;
    if (detectionMode == 1 || detectionMode == 2) {
      const double left = std::fabs(frames[2 * i]);
      const double v = detectionMode == 2 ? (left + std::fabs(frames[2 * i + 1])) * 0.5 : left;
      // A zero magnitude keeps the floor reduction.
      if (v > 0.0) {
        above = above || v > mBelowThresholdBound;
        // A magnitude at or below the bound takes the threshold as its level, so r is 0 without a
        // logarithm.
        const double level = v > mBelowThresholdBound ? 20.0 * std::log10(v) : mThreshold;
        r = level > mThreshold ? std::clamp(Reduction(level), -kReductionLimit, kReductionLimit)
                               : 0.0;
      }
    }
    reductions[i] = r;
  }
  return above;
}

double Compressor::ApplyGains(double* frames, int n, const double* reductions) {
  if (mMakeupSmoother.KeepsStateAt(mMakeupGain)) {
    const double steady = mMakeupSmoother.GetState();
    return ScaleFrames<true>(frames, n, reductions, &steady);
  }
  alignas(16) double makeup[kMaxBlockFrames];
  // The smoother advances once per frame toward its target, so a change of make-up gain ramps
  // within the block.
  for (int i = 0; i < n; ++i) {
    double m = mMakeupGain;
    mMakeupSmoother.Process(m);
    makeup[i] = m;
  }
  if (n % 2 != 0) {
    makeup[n] = makeup[n - 1];  // the padding frame
  }
  return ScaleFrames<false>(frames, n, reductions, makeup);
}

// makeup points to one value for all frames, or to one per frame.
template <bool kSteadyMakeup>
double Compressor::ScaleFrames(double* frames, int n, const double* reductions,
                               const double* makeup) {
  // The first pair always exists, since n ≥ 1 and the padding frame is filled.
  StereoPair largest = _mm_load_pd(reductions);
  auto gains = [&](int i) {
    const StereoPair r = _mm_load_pd(reductions + i);
    largest = _mm_max_pd(r, largest);
    const StereoPair m = kSteadyMakeup ? _mm_set1_pd(*makeup) : _mm_load_pd(makeup + i);
    // GainOfDbPair of 0 is exactly 1, so unreduced frames receive only the make-up gain.
    return GainOfDbPair(-r) * m;
  };
  int i = 0;
  for (; i + 1 < n; i += 2) {
    ScaleTwoFrames(frames + 2 * i, gains(i));
  }
  if (i < n) {
    const StereoPair gain = gains(i);
    // Only lane 0 belongs to a real frame.
    _mm_storeu_pd(frames + 2 * i, _mm_loadu_pd(frames + 2 * i) * _mm_unpacklo_pd(gain, gain));
  }
  return std::max(largest[0], largest[1]);
}

void Compressor::ClearNonFiniteState() {
  // The envelope restarts from a reduction of 0.
  mEnvelope.ClearNonFiniteState(0.0);
  mMakeupSmoother.ClearNonFiniteState();
  if (!std::isfinite(mGainChange)) {
    mGainChange = 0.0;
  }
}
