#!/usr/bin/env bash
# Instructions per stereo frame of the VST3 bundle against the VST2 library, on the generated
# kick at 48 kHz in 512-frame blocks, through "Default", "808 Kick" and a compressing setting
# (threshold -18 dBFS), counted by callgrind in the same run of this script:
#   VST2 single    Tundrax.so through tundrax-host process (process callback only);
#   VST3 32-bit    Tundrax.vst3 through vst3_bench_driver (its process call only), set up and
#                  activated as a host does, separate input and output buffers, the settings
#                  given with the first block.
# Each figure is (long file - short silent file) / (frame difference), as in callgrind-kick.sh.
#   bench/callgrind-vst3.sh [build dir, default build/callgrind] [seconds of audio, default 4]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/callgrind}
seconds=${2:-4}
block=512

command -v valgrind >/dev/null || { echo "valgrind is missing (tools/setup-debian.sh --tests)" >&2; exit 1; }
# valgrind 3.19 cannot read clang 14's DWARF 5, and the figures are for g++'s code.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
fi
cmake --build "$build" -j2 --target tundrax-host tundrax-kickgen Tundrax TundraxVST3 \
  vst3_bench_driver >/dev/null
host=$build/tools/host/tundrax-host
driver=$build/bench/vst3/vst3_bench_driver

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/kickgen/tundrax-kickgen" "$work/long.wav" --seconds "$seconds" >/dev/null
"$build/tools/kickgen/tundrax-kickgen" "$work/short.wav" --seconds 0.02 >/dev/null

# Instructions inside the toggled function for one run; the frame count goes to $work/frames.
count() {  # toggle program args...
  local toggle=$1
  shift
  valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=$toggle" \
    --callgrind-out-file="$work/out" "$@" >"$work/stdout" 2>"$work/stderr" ||
    { tail -n 5 "$work/stderr" >&2; exit 1; }
  sed -n 's/^\([0-9]*\) frames.*/\1/p' "$work/stdout" >"$work/frames"
  awk '/^summary:/ { print $2 }' "$work/out"
}

# Instructions per frame: (long - short) / (frame difference). The first argument is the
# counting function, which takes the input file first.
per_frame() {  # function args...
  local fn=$1 long short lf sf
  shift
  long=$("$fn" "$work/long.wav" "$@")
  lf=$(cat "$work/frames")
  short=$("$fn" "$work/short.wav" "$@")
  sf=$(cat "$work/frames")
  awk -v l="$long" -v s="$short" -v lf="$lf" -v sf="$sf" 'BEGIN { printf "%.1f", (l - s) / (lf - sf) }'
}

vst2_count() {  # input vst2-options...
  local input=$1
  shift
  count 'host::PluginInstance::process*Replacing(*' "$host" process "$build/product/Tundrax.so" \
    "$input" "$work/out.wav" --block "$block" --precision single "$@"
}

vst3_count() {  # input settings...
  local input=$1
  shift
  count '*RunCycle*' "$driver" "$input" "$block" "$@"
}

printf '%-16s %11s %11s %9s\n' setting 'VST2 single' 'VST3 32-bit' 'VST3/VST2'
while IFS=: read -r name vst2_options vst3_options; do
  # shellcheck disable=SC2086  # the options are meant to split
  vst2=$(per_frame vst2_count $vst2_options)
  # shellcheck disable=SC2086
  vst3=$(per_frame vst3_count $vst3_options)
  printf '%-16s %11s %11s %9s\n' "$name" "$vst2" "$vst3" \
    "$(awk -v a="$vst3" -v b="$vst2" 'BEGIN { printf "%.3f", a / b }')"
done <<'SETTINGS'
Default:--program 0:program=0
808 Kick:--program 4:program=4
threshold -18 dB:--param 13=0.375:13=18
SETTINGS
