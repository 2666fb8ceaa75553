// What the audio thread saw in one phase of a run, and the two phases of one plug-in format.
#pragma once

#include <cstdint>
#include <string>

namespace rtwait {

struct PhaseStats {
  int64_t blocks = 0;
  int64_t longestNs = 0;     // the longest process call, wall clock (CLOCK_MONOTONIC)
  int64_t longestCpuNs = 0;  // the thread's CPU time during that call
  // Voluntary context switches (ru_nvcsw) that happened inside process calls, summed, and the
  // number of calls that had at least one.
  int64_t voluntarySwitches = 0;
  int64_t switchingCalls = 0;
  int64_t overruns = 0;   // calls longer than the block period
  bool realtime = false;  // SCHED_FIFO was granted to the audio thread
};

// What the other threads did during the busy phase.
struct BusyCounts {
  int64_t editorOpens = 0;
  int64_t gestures = 0;       // xdotool drags and clicks that ran
  int64_t notifications = 0;  // slow host notifications (each one sleeps)
  int64_t automation = 0;     // automation ticks
  int64_t stateChanges = 0;   // chunk, program or state calls of the main thread
};

struct FormatResult {
  std::string format;
  PhaseStats baseline;
  PhaseStats busy;
  BusyCounts counts;
};

}  // namespace rtwait
