// rt_wait_bench [--seconds N] [--format vst2|lv2|both]: whether Tundrax's audio callback ever
// waits for another thread of its host. For each format, N seconds (default 10) of the audio
// thread alone, then N seconds while the host's automation, GUI and main threads and the user
// work on the same instance (Formats.h); then the table (Report.h). Needs an X display
// (bench/rt-wait.sh starts one) and xdotool. Exits 0 whatever it measured.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench/rt-wait/Formats.h"
#include "bench/rt-wait/Report.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: rt_wait_bench [--seconds N] [--format vst2|lv2|both]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10.0;
  std::string format = "both";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--format" && i + 1 < argc) {
      format = argv[++i];
    } else {
      return Usage();
    }
  }
  if (!(seconds > 0.0) || (format != "vst2" && format != "lv2" && format != "both")) {
    return Usage();
  }
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "rt_wait_bench: no X display (DISPLAY); bench/rt-wait.sh starts one\n");
    return 1;
  }
  const auto phase =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));

  std::vector<rtwait::FormatResult> results;
  try {
    if (format != "lv2") results.push_back(rtwait::RunVst2(phase));
    if (format != "vst2") results.push_back(rtwait::RunLv2(phase));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rt_wait_bench: %s\n", e.what());
    return 1;
  }
  rtwait::PrintReport(stdout, results);
  return 0;
}
