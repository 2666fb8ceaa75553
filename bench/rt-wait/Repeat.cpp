/*
 * Both loops schedule against absolute times measured from a fixed start, rather than sleeping one
 * period after each tick. This way lateness does not accumulate.
 */
#include "bench/rt-wait/Repeat.h"

namespace rtwait {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

PeriodicThread::PeriodicThread(std::chrono::nanoseconds period, Tick tick)
    : mThread([this, period, tick = std::move(tick)] {
        const Clock::time_point start = Clock::now();
        for (int64_t n = 0; !mStop.load(); ++n) {
          tick(n);
          // The count is stored after the tick finishes, so Ticks never includes a tick in
          // progress.
          mTicks.store(n + 1);
          std::this_thread::sleep_until(start + (n + 1) * period);
        }
      }) {}

PeriodicThread::~PeriodicThread() {
  mStop.store(true);
  mThread.join();
}

int64_t RepeatFor(std::chrono::nanoseconds length, std::chrono::nanoseconds period,
                  const Tick& tick) {
  const Clock::time_point start = Clock::now();
  int64_t n = 0;
  while (Clock::now() - start < length) {
    tick(n);
    ++n;
    const Clock::time_point next = start + n * period;
    // The last sleep is clipped to the end, so RepeatFor returns close to length even with a long
    // period.
    std::this_thread::sleep_until(next < start + length ? next : start + length);
  }
  return n;
}

}  // namespace rtwait
