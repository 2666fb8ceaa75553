/*
 * Prints a run's results in three blocks on one stream: the per-phase table, the busy-phase
 * activity counts, and a pass or fail line per format. GoalMs serves both MeetsGoal and the
 * printed goal line, so the bound shown is the bound applied.
 */
#include "bench/rt-wait/Report.h"

#include <algorithm>
#include <cstdint>

#include "bench/rt-wait/AudioThread.h"
#include "bench/rt-wait/SlowHost.h"

namespace rtwait {
namespace {

// The floor keeps a very fast baseline from making the busy bound too tight. A 0.1 ms baseline
// gives max(0.5, 0.3) = 0.5 ms; a 0.4 ms baseline gives 1.2 ms.
constexpr double kGoalFloorMs = 0.5;
constexpr double kGoalBaselineFactor = 3.0;

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

double GoalMs(const FormatResult& result) {
  return std::max(kGoalFloorMs, kGoalBaselineFactor * Ms(result.baseline.longestNs));
}

void PrintRow(std::FILE* out, const char* format, const char* phase, const PhaseStats& s) {
  // These column widths must match the header printed in PrintReport; changing one means changing
  // the other.
  std::fprintf(out, "%-6s %-9s %7lld %11.3f %11.3f %14lld %15lld %9lld  %s\n", format, phase,
               static_cast<long long>(s.blocks), Ms(s.longestNs), Ms(s.longestCpuNs),
               static_cast<long long>(s.voluntarySwitches),
               static_cast<long long>(s.switchingCalls), static_cast<long long>(s.overruns),
               s.realtime ? "granted" : "refused");
}

}  // namespace

bool MeetsGoal(const FormatResult& result) {
  // Any voluntary switch in either phase fails the format, even when the longest call is within
  // the bound, because such a switch means the audio thread gave up the CPU inside process.
  return result.baseline.voluntarySwitches == 0 && result.busy.voluntarySwitches == 0 &&
         Ms(result.busy.longestNs) <= GoalMs(result);
}

void PrintReport(std::FILE* out, const std::vector<FormatResult>& results) {
  std::fprintf(out, "%d-frame stereo blocks at %d Hz, period %.3f ms; process calls measured\n",
               kBlockFrames, kSampleRate, Ms(kPeriodNs));
  std::fprintf(out, "%-6s %-9s %7s %11s %11s %14s %15s %9s  %s\n", "format", "phase", "blocks",
               "longest ms", "its cpu ms", "vol. switches", "calls with one", "> period",
               "SCHED_FIFO");
  for (const FormatResult& r : results) {
    PrintRow(out, r.format.c_str(), "baseline", r.baseline);
    PrintRow(out, r.format.c_str(), "busy", r.busy);
  }
  std::fprintf(out,
               "(vol. switches: voluntary context switches inside process calls, summed; calls "
               "with one: process calls that had any; > period: calls longer than a block)\n");
  std::fprintf(out, "\nbusy phases (the host sleeps %lld ms in each notification):\n",
               static_cast<long long>(kNotificationDelay.count()));
  for (const FormatResult& r : results) {
    const BusyCounts& c = r.counts;
    std::fprintf(out,
                 "%-6s %lld editor opens, %lld gestures, %lld host notifications, "
                 "%lld automation ticks, %lld state changes\n",
                 r.format.c_str(), static_cast<long long>(c.editorOpens),
                 static_cast<long long>(c.gestures), static_cast<long long>(c.notifications),
                 static_cast<long long>(c.automation), static_cast<long long>(c.stateChanges));
  }
  std::fprintf(out, "\n");
  for (const FormatResult& r : results) {
    // The count printed is both phases' voluntary switches summed, while MeetsGoal requires each
    // of them to be zero.
    std::fprintf(out,
                 "goal %-4s no voluntary switch inside process (%lld), busy longest %.3f ms <= "
                 "%.3f ms (max(%.1f ms, %.0f x baseline %.3f ms)): %s\n",
                 r.format.c_str(),
                 static_cast<long long>(r.baseline.voluntarySwitches + r.busy.voluntarySwitches),
                 Ms(r.busy.longestNs), GoalMs(r), kGoalFloorMs, kGoalBaselineFactor,
                 Ms(r.baseline.longestNs), MeetsGoal(r) ? "PASS" : "FAIL");
  }
}

}  // namespace rtwait
