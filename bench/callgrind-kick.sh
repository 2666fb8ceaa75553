#!/usr/bin/env bash
# Instructions per stereo frame on the generated kick (tundrax-kickgen: 48 kHz, stereo) in
# 512-frame blocks, counted by callgrind over everything executed (the math library included),
# in one run: through "Default" and "808 Kick", with the compressor resting (the presets'
# threshold of 0 dB, which the kick's -3 dBFS peaks stay under) and compressing (threshold
# -20 dB, ratio 4):
#   chain, reference  Tundrax's fast chain and the plain reference chain, run by
#                     dsp_chain_driver on the same kick synthesised in memory;
#                     (run with processing - run with setup only) / frames.
#   VST2 single, double  Tundrax.so through tundrax-host process, both precisions (process
#                     callback only).
#   LV2, LV2 meters   Tundrax.lv2 through lv2_bench_driver (its run cycle only), float ports
#                     like VST2's single precision; "LV2" leaves the meter outputs unconnected,
#                     "LV2 meters" connects them: the output-level port lets go of the meter's
#                     held peak every 100 ms, so the meter moves and costs what it costs under
#                     an open editor (without a display the VST2 meter holds its loudest peak).
#                     The last column is "LV2 meters" over "VST2 single".
#   input tap         (in a table of its own) what the editor's spectrum adds to the fast chain,
#                     with the editor closed and open.
#   VST3              "-" while the build has no VST3 library (none yet); tundrax-host runs
#                     VST2 only, so a VST3 library would be reported as built but not measured.
# For the plug-ins the figure is (long file - short silent file) / (frame difference), which
# also removes what a plug-in does once in its first blocks.
# With --peers, for comparison, Debian's lsp-plugins-vst (installed with apt-get when missing)
# through tundrax-host process: the parametric equaliser with the fewest bands (x16, stereo)
# with three bells set like the preset's bands, then the stereo compressor at its defaults on
# the equaliser's output; the pair is the sum of the two.
#   bench/callgrind-kick.sh [--peers] [build dir, default build/callgrind] [seconds, default 4]
set -euo pipefail
cd "$(dirname "$0")/.."
peers=false
if [[ ${1:-} == --peers ]]; then
  peers=true
  shift
fi
build=${1:-build/callgrind}
seconds=${2:-4}
short_seconds=0.02  # silence: the first hit starts at 50 ms
block=512

install_packages() {
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y "$@" >/dev/null ||
    { "${sudo[@]}" apt-get update >/dev/null && "${sudo[@]}" apt-get install -y "$@" >/dev/null; }
}
command -v valgrind >/dev/null || install_packages valgrind

# valgrind 3.19 cannot read clang 14's DWARF 5, and the figures are for g++'s code.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' "$build/CMakeCache.txt" ||
  ! grep -qs 'CMAKE_CXX_COMPILER_ID "GNU"' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  echo "$build is not a g++ RelWithDebInfo build directory" >&2
  exit 1
fi
cmake --build "$build" -j2 --target dsp_chain_driver tundrax-host tundrax-kickgen Tundrax \
  TundraxLV2 lv2_bench_driver >/dev/null
driver=$build/bench/dsp/dsp_chain_driver
host=$build/tools/host/tundrax-host
lv2_driver=$build/bench/lv2/lv2_bench_driver
tundrax=$build/product/Tundrax.so
# tundrax-host runs VST2 only: a VST3 build is reported, not measured.
vst3_cell=-
[[ -z $(find "$build" -name 'Tundrax.vst3' -print -quit 2>/dev/null) ]] || vst3_cell='no host'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/kickgen/tundrax-kickgen" "$work/long.wav" --seconds "$seconds" >/dev/null
"$build/tools/kickgen/tundrax-kickgen" "$work/short.wav" --seconds "$short_seconds" >/dev/null

# Runs valgrind's callgrind with the given options before "--" and the program after it;
# prints the instructions counted. The program's output is kept in $work/stdout, and the
# frame count it reports in $work/frames.
callgrind() {
  local options=()
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  shift
  if ! valgrind --tool=callgrind "${options[@]}" --callgrind-out-file="$work/out" "$@" \
    >"$work/stdout" 2>"$work/stderr"; then
    tail -n 5 "$work/stderr" >&2
    exit 1
  fi
  sed -n 's/^\([0-9]*\) frames.*/\1/p' "$work/stdout" >"$work/frames"
  awk '/^summary:/ { print $2 }' "$work/out"
}

# Instructions per frame of the chain driver in one mode.
chain_per_frame() {  # mode preset-index [depth ratio]
  local mode=$1 index=$2 setup total frames
  shift 2
  setup=$(callgrind -- "$driver" setup "$index" "$seconds" "$@")
  total=$(callgrind -- "$driver" "$mode" "$index" "$seconds" "$@")
  frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' "$work/stdout")
  awk -v t="$total" -v s="$setup" -v f="$frames" 'BEGIN { printf "%.1f", (t - s) / f }'
}

# Instructions inside the process callback of tundrax-host for one file. Leaves the output in
# $work/<input name>.out.wav.
vst_count() {  # input plugin host-options...
  local input=$1 plugin=$2
  shift 2
  callgrind --collect-atstart=no '--toggle-collect=host::PluginInstance::process*Replacing(*' -- \
    "$host" process "$plugin" "$input" "${input%.wav}.out.wav" --block "$block" "$@"
}

# Instructions inside the LV2 run cycle for one file.
lv2_count() {  # input INDEX=VALUE... [--no-meters]
  local input=$1
  shift
  callgrind --collect-atstart=no '--toggle-collect=*RunCycle*' -- \
    "$lv2_driver" "$input" "$block" "$@"
}

# Instructions per frame of one measurement: (long - short) / (frame difference). The inputs
# are given without ".wav" so a chained plug-in can take the previous one's outputs.
per_frame() {  # count-function long-input short-input args...
  local fn=$1 long=$2 short=$3 long_count short_count long_frames short_frames
  shift 3
  long_count=$("$fn" "$long.wav" "$@")
  long_frames=$(cat "$work/frames")
  short_count=$("$fn" "$short.wav" "$@")
  short_frames=$(cat "$work/frames")
  awk -v l="$long_count" -v s="$short_count" -v lf="$long_frames" -v sf="$short_frames" \
    'BEGIN { printf "%.1f", (l - s) / (lf - sf) }'
}

# --param options setting LSP equaliser bands 0..2 to bells: "Hz dB Q" for each band. The
# normalised values follow the plug-in's scales: type 0.175 is "Bell", frequency is
# logarithmic from 10 Hz to 24 kHz, gain linear from -36 to +36 dB, quality linear from 0 to 100.
lsp_bells() {
  awk -v bands="$*" 'BEGIN {
    n = split(bands, v, " ")
    for (b = 0; b < n / 3; ++b) {
      base = 13 + 9 * b
      printf "--param %d=0.175 --param %d=%.6f --param %d=%.6f --param %d=%.6f ",
        base, base + 5, log(v[3 * b + 1] / 10) / log(2400), base + 6, (v[3 * b + 2] + 36) / 72,
        base + 7, v[3 * b + 3] / 100
    }
  }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
row() { printf '%-12s %-9s %7s %9s %8s %8s %7s %7s %7s %6s\n' "$@"; }

row state preset chain reference 'VST2 sgl' 'VST2 dbl' LV2 'LV2 mtr' 'mtr/sgl' VST3
# state:threshold depth (dB):ratio:the same as normalised values for VST2 (threshold depth
# 0..48 linear; ratio 1..20 on the shape 2.66297, where 0.4256064 is 4.0). Resting keeps the
# presets' settings.
for state in 'resting' 'compressing:20:4:0.4166667:0.4256064'; do
  IFS=: read -r name depth ratio depth_norm ratio_norm <<<"$state"
  for preset in '0:Default' '4:808 Kick'; do
    index=${preset%%:*}
    preset_name=${preset#*:}
    vst_options=(--program "$index")
    chain_options=()
    # The LV2 driver sets the control ports, in their units (the threshold in dBFS, minus the
    # depth): the preset's band steps first.
    lv2_options=()
    if [[ $index == 4 ]]; then lv2_options=(3=2 4=1 5=2 6=2 7=1 8=1 9=0 10=2 11=0); fi
    if [[ -n ${depth:-} ]]; then
      vst_options+=(--param "13=$depth_norm" --param "12=$ratio_norm")
      chain_options=("$depth" "$ratio")
      lv2_options+=("13=-$depth" "12=$ratio")
    fi
    chain=$(chain_per_frame fast "$index" "${chain_options[@]}")
    reference=$(chain_per_frame reference "$index" "${chain_options[@]}")
    single=$(per_frame vst_count "$work/long" "$work/short" "$tundrax" "${vst_options[@]}" \
      --precision single)
    double=$(per_frame vst_count "$work/long" "$work/short" "$tundrax" "${vst_options[@]}" \
      --precision double)
    quiet=$(per_frame lv2_count "$work/long" "$work/short" "${lv2_options[@]}" --no-meters)
    metered=$(per_frame lv2_count "$work/long" "$work/short" "${lv2_options[@]}")
    row "$name" "$preset_name" "$chain" "$reference" "$single" "$double" "$quiet" "$metered" \
      "$(ratio "$metered" "$single")" "$vst3_cell"
  done
done

# What the editor's spectrum costs the audio thread: the fast chain behind the input tap, with
# the editor closed (one flag test per block) and open (the input copied into the tap), minus
# the fast chain alone, per frame.
echo
printf '%-10s %14s %14s\n' preset 'tap, closed' 'tap, open'
for preset in '0:Default' '4:808 Kick'; do
  index=${preset%%:*}
  fast=$(callgrind -- "$driver" fast "$index" "$seconds")
  frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' "$work/stdout")
  tap=()
  for editor in closed open; do
    tapped=$(callgrind -- "$driver" "$editor" "$index" "$seconds")
    tap+=("$(awk -v t="$tapped" -v f="$fast" -v n="$frames" 'BEGIN { printf "%.2f", (t - f) / n }')")
  done
  printf '%-10s %14s %14s\n' "${preset#*:}" "${tap[0]}" "${tap[1]}"
done

if $peers; then
  dpkg -s lsp-plugins-vst >/dev/null 2>&1 || install_packages lsp-plugins-vst
  lsp_plugin() { dpkg -L lsp-plugins-vst | grep "/$1\.so\$" | head -n 1; }
  lsp_eq=$(lsp_plugin para-equalizer-x16-stereo)
  lsp_comp=$(lsp_plugin compressor-stereo)
  echo
  printf '%-10s %-34s %10s\n' preset peer 'Ir/frame'
  # index:name:the preset's bands as "Hz dB Q" (Warmth, Boxiness, Click; KickChain's tables)
  for preset in '0:Default:50 3 1 180 -4 1 1000 3 1' '4:808 Kick:130 6 4 420 -8 2 1000 9 1'; do
    rest=${preset#*:}
    name=${rest%%:*}
    bands=${rest#*:}
    # shellcheck disable=SC2046  # the --param options are meant to split
    eq=$(per_frame vst_count "$work/long" "$work/short" "$lsp_eq" --precision single \
      $(lsp_bells "$bands"))
    comp=$(per_frame vst_count "$work/long.out" "$work/short.out" "$lsp_comp" --precision single)
    printf '%-10s %-34s %10s\n' "$name" "LSP para-equalizer x16, 3 bells" "$eq"
    printf '%-10s %-34s %10s\n' "$name" "LSP compressor stereo, defaults" "$comp"
    printf '%-10s %-34s %10s\n' "$name" "LSP pair" \
      "$(awk -v a="$eq" -v b="$comp" 'BEGIN { printf "%.1f", a + b }')"
  done
fi
