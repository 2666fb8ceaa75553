// The input tap's handover: the audio thread writes blocks while the editor thread reads the
// newest window. No data race (checked under the thread sanitizer), and every read that
// reports success holds consecutive frames ending at the count it reports.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "InputTap.h"

namespace {

TEST(InputTapThreads, EveryAcceptedReadIsOneWholeWindow) {
  InputTap tap;
  constexpr int kWindow = 4096;
  constexpr uint64_t kFrames = 1 << 22;  // frame numbers stay exact in single precision
  std::atomic<bool> done{false};
  std::thread audio([&] {
    // Frame k carries k (left k, right 0), in blocks of changing, sometimes odd, sizes.
    std::vector<double> left(1024), right(1024, 0.0);
    uint64_t frame = 0;
    for (int block = 0; frame < kFrames; ++block) {
      const int n = 1 + (block * 97) % 1024;
      for (int i = 0; i < n; ++i) left[i] = static_cast<double>(frame + i);
      tap.Write(left.data(), right.data(), n);
      frame += static_cast<uint64_t>(n);
    }
    done = true;
  });
  std::vector<float> window(kWindow);
  int accepted = 0;
  // EXPECT, not ASSERT: the audio thread must be joined whatever happens. The last read comes
  // after the writer finished, so at least that one is taken however the threads were run.
  for (bool finished = false; !finished;) {
    finished = done.load();
    uint64_t end = 0;
    if (!tap.ReadNewest(window.data(), kWindow, &end)) continue;
    ++accepted;
    for (int i = 0; i < kWindow; ++i) {
      const double frame = static_cast<double>(end) - kWindow + i;
      if (window[i] != static_cast<float>(frame < 0 ? 0.0 : frame)) {
        ADD_FAILURE() << "frame " << frame << " read as " << window[i] << ", window ending at "
                      << end;
        break;
      }
    }
  }
  audio.join();
  EXPECT_GT(accepted, 0);
}

}  // namespace
