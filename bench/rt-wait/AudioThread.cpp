/*
 * Runs the plug-in's process callback on a paced thread and gathers per-block timing into
 * PhaseStats. The constructor starts a thread that runs Run, which asks for SCHED_FIFO. Run then
 * repeats feed, process, measurement and a sleep until an absolute deadline, stopping only after
 * Finish sets mStop. Finish joins the thread before returning mStats, which only the audio thread
 * writes until then. RunAlone first warms up the code and data on the caller's thread, then lets
 * one AudioThread run for the given length.
 */
#include "bench/rt-wait/AudioThread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace rtwait {
namespace {

constexpr int kFifoPriority = 80;
constexpr int kWarmUpBlocks = 300;

int64_t Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  // The seconds are widened to 64 bits before the multiplication, so the product in nanoseconds
  // cannot overflow.
  return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void SleepUntil(int64_t deadlineNs) {
  const timespec t{static_cast<time_t>(deadlineNs / 1'000'000'000),
                   static_cast<long>(deadlineNs % 1'000'000'000)};
  // Retries when a signal interrupts the sleep; because the deadline is absolute, a retry waits
  // for the same moment and does not extend the sleep.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

}  // namespace

AudioThread::AudioThread(std::function<void()> feed, std::function<void()> process)
    : mFeed(std::move(feed)), mProcess(std::move(process)), mThread([this] { Run(); }) {}

AudioThread::~AudioThread() { Finish(); }

PhaseStats AudioThread::Finish() {
  mStop.store(true);
  if (mThread.joinable()) mThread.join();
  return mStats;
}

void AudioThread::Run() {
  sched_param param{};
  // Asks for priority 80, capped at the system's maximum for SCHED_FIFO; pthread_setschedparam
  // returning 0 means the request was granted.
  param.sched_priority = std::min(kFifoPriority, sched_get_priority_max(SCHED_FIFO));
  mStats.realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;

  // Deadlines count whole periods from `start`; a thread that fell more than a period behind
  // starts counting again, as a driver would after an overrun.
  int64_t start = Now(CLOCK_MONOTONIC);
  int64_t periods = 0;
  while (!mStop.load(std::memory_order_relaxed)) {
    mFeed();
    // The switch count and both clocks are read just around process, so neither feed nor the sleep
    // is counted.
    const long switchesBefore = VoluntarySwitches();
    const int64_t cpuBefore = Now(CLOCK_THREAD_CPUTIME_ID);
    const int64_t wallBefore = Now(CLOCK_MONOTONIC);
    mProcess();
    const int64_t wallAfter = Now(CLOCK_MONOTONIC);
    const int64_t cpuAfter = Now(CLOCK_THREAD_CPUTIME_ID);
    const long switches = VoluntarySwitches() - switchesBefore;

    const int64_t wall = wallAfter - wallBefore;
    ++mStats.blocks;
    if (wall > mStats.longestNs) {
      mStats.longestNs = wall;
      // CPU time is kept only for the longest block, so longestCpuNs pairs with longestNs; a large
      // gap between the two means the thread was off the CPU during that call.
      mStats.longestCpuNs = cpuAfter - cpuBefore;
    }
    mStats.voluntarySwitches += switches;
    if (switches > 0) ++mStats.switchingCalls;
    if (wall > kPeriodNs) ++mStats.overruns;

    ++periods;
    // Each deadline is computed from start rather than accumulated, so rounding does not drift.
    // With 128 frames at 48 kHz, period 3 ends at start + 3 * 128e9 / 48000 = start + 8,000,000
    // ns.
    int64_t deadline = start + periods * kBlockFrames * 1'000'000'000 / kSampleRate;
    if (wallAfter > deadline + kPeriodNs) {
      start = wallAfter;
      periods = 0;
      // Sets the deadline to the current time, so the sleep returns at once and the next block
      // starts immediately.
      deadline = start;
    }
    SleepUntil(deadline);
  }
}

PhaseStats RunAlone(std::chrono::nanoseconds length, const std::function<void()>& feed,
                    const std::function<void()>& process) {
  for (int i = 0; i < kWarmUpBlocks; ++i) {
    feed();
    process();
  }
  AudioThread audio(feed, process);
  std::this_thread::sleep_for(length);
  return audio.Finish();
}

}  // namespace rtwait
