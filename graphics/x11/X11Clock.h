// The editor thread's clock for frame timing and timeouts: milliseconds of the steady clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace x11clock {

inline int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace x11clock
