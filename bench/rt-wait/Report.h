// The table of a run: per format and phase the blocks, the longest process call (wall clock
// and its CPU time), the voluntary switches inside process calls, the calls longer than the
// block period and whether SCHED_FIFO was granted; what the busy phase's other threads did;
// and per format the goal: no voluntary switch inside process, and a busy phase whose longest
// call is at most max(0.5 ms, 3 x the baseline's longest).
#pragma once

#include <cstdio>
#include <vector>

#include "bench/rt-wait/PhaseStats.h"

namespace rtwait {

// Whether the format meets the goal.
bool MeetsGoal(const FormatResult& result);

void PrintReport(std::FILE* out, const std::vector<FormatResult>& results);

}  // namespace rtwait
