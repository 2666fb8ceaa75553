// What the busy phase of both runs does how often, and the host's automation: each tick moves
// one lane (lanes in turn), each a triangle between two values over two seconds of ticks.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

namespace rtwait {

constexpr int kEditorRounds = 3;
constexpr auto kAutomationPeriod = std::chrono::milliseconds(1);
constexpr auto kStatePeriod = std::chrono::milliseconds(300);

struct Lane {
  int param;
  float low, high;  // in whatever units the format's parameter values take
};

inline float LaneValue(const Lane& lane, int64_t tick) {
  constexpr int64_t kSweepTicks = 2000;
  const double phase = static_cast<double>(tick % kSweepTicks) / kSweepTicks;
  const double triangle = 1.0 - std::fabs(2.0 * phase - 1.0);
  return static_cast<float>(lane.low + (lane.high - lane.low) * triangle);
}

}  // namespace rtwait
