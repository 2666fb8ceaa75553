// The host's audio thread: 128-frame blocks at 48 kHz at real-time pace. It asks for
// SCHED_FIFO (and records whether it got it), then each period calls `feed` (the host's own
// work: input samples, port values; not measured) and `process` (the plug-in's callback,
// measured), and sleeps until the next period's absolute deadline. Each process call is
// timed on the wall clock and the thread's CPU clock, and the thread's voluntary context
// switches before and after it are compared: any switch inside the call means the plug-in
// waited (for a lock, a sleep, I/O).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "bench/rt-wait/PhaseStats.h"

namespace rtwait {

constexpr int kBlockFrames = 128;
constexpr int kSampleRate = 48000;
constexpr int64_t kPeriodNs = int64_t{kBlockFrames} * 1'000'000'000 / kSampleRate;

class AudioThread {
 public:
  // Starts the thread.
  AudioThread(std::function<void()> feed, std::function<void()> process);
  ~AudioThread();
  AudioThread(const AudioThread&) = delete;
  AudioThread& operator=(const AudioThread&) = delete;

  // Stops after the block in progress, joins the thread and returns what it saw.
  PhaseStats Finish();

 private:
  void Run();

  std::function<void()> mFeed;
  std::function<void()> mProcess;
  std::atomic<bool> mStop{false};
  PhaseStats mStats;
  std::thread mThread;
};

// The baseline phase: `length` of the audio thread alone, after a few hundred blocks on the
// calling thread (unpaced, not measured) have brought the code and data in.
PhaseStats RunAlone(std::chrono::nanoseconds length, const std::function<void()>& feed,
                    const std::function<void()>& process);

}  // namespace rtwait
