// Work done at a steady rate: on a thread of its own until destroyed (PeriodicThread), or on
// the calling thread for a given time (RepeatFor). Each call gets its tick number, from 0;
// a tick that overran its period is followed at once by the next.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace rtwait {

using Tick = std::function<void(int64_t)>;

class PeriodicThread {
 public:
  PeriodicThread(std::chrono::nanoseconds period, Tick tick);
  // Stops after the tick in progress and joins.
  ~PeriodicThread();
  PeriodicThread(const PeriodicThread&) = delete;
  PeriodicThread& operator=(const PeriodicThread&) = delete;

  int64_t Ticks() const { return mTicks.load(); }

 private:
  std::atomic<bool> mStop{false};
  std::atomic<int64_t> mTicks{0};
  std::thread mThread;
};

// Returns the number of ticks made.
int64_t RepeatFor(std::chrono::nanoseconds length, std::chrono::nanoseconds period,
                  const Tick& tick);

}  // namespace rtwait
