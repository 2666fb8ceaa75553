#include "LimiterStereo.h"

#include <algorithm>
#include <cmath>

double LimiterStereo::GainAbove(double peakL, double peakR) {
  const double dbL = PeakFollowerStereo::LevelDb(peakL);
  const double dbR = PeakFollowerStereo::LevelDb(peakR);
  const double over = kThresholdDb - std::max(dbR, dbL);
  return std::pow(10.0, std::min(0.0, over) / 20.0);
}

double LimiterStereo::ProcessBlock(const double* frames, int n, double* outL, double* outR) {
  // Why the states stay at or below 1.0: a state s and a magnitude v, both at most 1.0, give
  // max(v, v + (s - v)·c). With s ≤ v the step is at most v. With s > v the rounded
  // difference, the rounded product and v add up to at most s whenever c·(1 + 2^-53)² ≤ 1,
  // which every coefficient at or below the bound here meets, and rounding cannot carry the
  // sum past s, a double. The flush only lowers a state.
  constexpr double kCoefficientBound = 0.999999;
  const double c = mFollower.GetReleaseCoefficient();
  const double startLeft = mFollower.GetLeftState();
  const double startRight = mFollower.GetRightState();
  if (startLeft <= 1.0 && startRight <= 1.0 && c <= kCoefficientBound) {
    const StereoPair magnitudeMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const StereoPair coefficient = _mm_set1_pd(c);
    const StereoPair flushBound = _mm_set1_pd(kFlushBound);
    StereoPair state = _mm_set_pd(startRight, startLeft);
    StereoPair loudest = _mm_setzero_pd();
    for (int i = 0; i < n; ++i) {
      const StereoPair x = _mm_loadu_pd(frames + 2 * i);
      const StereoPair v = _mm_and_pd(x, magnitudeMask);
      // PeakFollowerStereo's step: v > state gives v; otherwise the release step, which is
      // then at least v, while above a state it is at most v, so the larger of the two is the
      // step's choice. A state or sample that is not a number gives not a number, as there.
      state = _mm_max_pd(v, v + (state - v) * coefficient);
      // FlushTiny of a state that is not negative.
      state = _mm_andnot_pd(_mm_cmplt_pd(state, flushBound), state);
      loudest = _mm_max_pd(v, loudest);
      _mm_storel_pd(outL + i, x);
      _mm_storeh_pd(outR + i, x);
    }
    // A state that is not a number stays one to the end of the block.
    if (loudest[0] <= 1.0 && loudest[1] <= 1.0 && !std::isnan(state[0] + state[1])) {
      mFollower.SetStates(state[0], state[1]);
      return std::max(loudest[0], loudest[1]);
    }
  }
  double peak = 0.0;
  for (int i = 0; i < n; ++i) {
    double l = frames[2 * i];
    double r = frames[2 * i + 1];
    Process(l, r);
    peak = std::max(peak, std::max(std::fabs(r), std::fabs(l)));
    outL[i] = l;
    outR[i] = r;
  }
  return peak;
}
