#pragma once
// PeakFollowerStereo: a stereo peak detector with instant attack and exponential release,
// reporting levels in dB. The limiter runs one with a 3 ms release. Release coefficient =
// exp(k / (ms × rate × 0.001)) with k = -1.00239343 (close to ln 0.367: after the release
// time the excess over the input has decayed to about 36.7 %).
//
// Threads: called by its owner under the owner's lock. Plain value; no allocation.

#include <algorithm>
#include <cmath>

#include "DspMath.h"

class PeakFollowerStereo {
 public:
  static constexpr double kTimeFactor = -1.00239343;
  // 10^(-96/20) rounded to single precision: states at or below it report the floor.
  static constexpr double kFloorLinear = 1.5848931070649996e-05;
  static constexpr double kFloorDb = -96.0;

  // Each recomputes the release coefficient; the states stay.
  void SetSampleRate(double sampleRate);
  void SetRelease(double ms);

  // Replaces each sample by its detected level in dB (left, then right).
  void Process(double& left, double& right) {
    Follow(left, right);
    left = LevelDb(mLeftState);
    right = LevelDb(mRightState);
  }

  // The state update of Process alone: the caller reads the linear states and converts only
  // what it needs.
  void Follow(double left, double right) {
    mLeftState = FollowOne(left, mLeftState);
    mRightState = FollowOne(right, mRightState);
  }

  // Follow over n interleaved pairs, both channels at once; returns the largest state
  // reached in either channel (not a number if a state became one), and sets peak to the
  // largest magnitude among the samples.
  double FollowBlock(const double* frames, int n, double& peak) {
    const StereoPair magnitudeMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const StereoPair c = _mm_set1_pd(mReleaseCoefficient);
    const StereoPair flushBound = _mm_set1_pd(kFlushBound);
    StereoPair state = _mm_set_pd(mRightState, mLeftState);
    StereoPair highest = _mm_setzero_pd();
    StereoPair loudest = _mm_setzero_pd();
    for (int i = 0; i < n; ++i) {
      const StereoPair v = _mm_and_pd(_mm_loadu_pd(frames + 2 * i), magnitudeMask);
      // v > state gives v; otherwise the release step, which is then at least v, while above
      // a state it is at most v: the larger of the two is FollowOne's choice. A state or
      // sample that is not a number gives not a number, as there.
      state = _mm_max_pd(v, v + (state - v) * c);
      // FlushTiny of a state that is not negative.
      state = _mm_andnot_pd(_mm_cmplt_pd(state, flushBound), state);
      highest = _mm_max_pd(state, highest);
      loudest = _mm_max_pd(v, loudest);
    }
    mLeftState = state[0];
    mRightState = state[1];
    peak = std::max(loudest[0], loudest[1]);
    // A state that is not a number stays one to the end of the block.
    if (std::isnan(mLeftState) || std::isnan(mRightState)) {
      return mLeftState + mRightState;
    }
    return std::max(highest[0], highest[1]);
  }

  static double LevelDb(double state) {
    return state <= kFloorLinear ? kFloorDb : 20.0 * std::log10(state);
  }

  // Restarts both states from 0 when either became infinite or not a number.
  void ClearNonFiniteState();

  double GetLeftState() const { return mLeftState; }
  double GetRightState() const { return mRightState; }

 private:
  void UpdateCoefficient();

  double FollowOne(double sample, double state) const {
    const double v = std::fabs(sample);
    const double s = v > state ? v : v + (state - v) * mReleaseCoefficient;
    return FlushTiny(s);
  }

  double mSampleRate = 44100.0;  // Hz
  double mReleaseMs = 500.0;
  double mReleaseCoefficient = 0.0;
  double mLeftState = 0.0;   // linear
  double mRightState = 0.0;  // linear
};
