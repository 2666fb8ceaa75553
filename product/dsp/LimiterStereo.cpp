#include "LimiterStereo.h"

#include <algorithm>
#include <cmath>

double LimiterStereo::GainAbove(double peakL, double peakR) {
  const double dbL = PeakFollowerStereo::LevelDb(peakL);
  const double dbR = PeakFollowerStereo::LevelDb(peakR);
  const double over = kThresholdDb - std::max(dbR, dbL);
  return std::pow(10.0, std::min(0.0, over) / 20.0);
}

double LimiterStereo::ProcessBlock(double* frames, int n) {
  const PeakFollowerStereo start = mFollower;
  double peak = 0.0;
  if (mFollower.FollowBlock(frames, n, peak) <= 1.0) {
    return peak;
  }
  mFollower = start;
  peak = 0.0;
  for (int i = 0; i < n; ++i) {
    Process(frames[2 * i], frames[2 * i + 1]);
    peak = std::max(peak, std::max(std::fabs(frames[2 * i + 1]), std::fabs(frames[2 * i])));
  }
  return peak;
}
