#!/usr/bin/env bash
# Whether Tundrax's audio callback ever waits for another thread of its host. rt_wait_bench
# runs the VST2 plug-in, then the LV2 plug-in with its UI, each first with the audio thread
# alone (baseline) and then while a host's automation, GUI and main threads and a user with
# xdotool work on the same instance, the host sleeping 5 ms in every parameter notification
# (busy). It prints per format and phase the longest process call, its CPU time, the
# voluntary context switches inside process calls and the calls longer than the block period,
# and PASS or FAIL for the goal (bench/rt-wait/Report.h). Exits 0 whatever it measured.
#   bench/rt-wait.sh [seconds per phase, default 10] [build dir, default build/bench-rt-wait]
# Needs Xvfb and xdotool (tools/setup-debian.sh --tests); runs its own Xvfb on a free display.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=${2:-build/bench-rt-wait}
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target rt_wait_bench >/dev/null

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true' EXIT
read -r -u "$displayfd" display
export DISPLAY=":$display"

"$build/bench/rt-wait/rt_wait_bench" --seconds "$seconds" || true
