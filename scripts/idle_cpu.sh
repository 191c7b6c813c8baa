#!/usr/bin/env bash
# What the program costs while it shows a still page: velk7 on its own Xvfb
# display with the demo, at each zoom position given (default 10 and 15,
# 100 % and 200 %), and the share of one core its process (and the X server's)
# takes over 20 s. Usage: scripts/idle_cpu.sh [BUILD_DIR] [POSITION...]
#
# The program opens on page 1, which is not still (the master warning lamp
# blinks while the ignition is on without CAN), so the run shows the demo with
# its page 3, warning tiles that stay as they are while the inputs do, moved to
# page 1. The debug inputs keep their first positions, DI.1 to DI.5 are on.
# Options.ini sits beside the program, so each run takes a copy of velk7 into a
# temporary folder with an Options.ini of its own. Never part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -eq 0 ] || shift
positions=("$@")
[ ${#positions[@]} -gt 0 ] || positions=(10 15)
[ -f "$build/build.ninja" ] || scripts/build.sh "$build" >/dev/null
cmake --build "$build" --parallel 2 --target velk7 >/dev/null

seconds=20
settle=5
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/demo"
cp examples/demo/* "$work/demo/"
# Page 3's elements become page 1's, in the same order; page 1's go.
sed -i -e '/^[A-Z_]*=PAGE:1|/d' -e 's/^\([A-Z_]*\)=PAGE:3|/\1=PAGE:1|/' "$work/demo/scr.txt"

# Clock ticks (user + system) of a process so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hertz=$(getconf CLK_TCK)

# A display of our own: Xvfb picks a free number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pids+=("$xvfb")
read -r -t 10 number <"$work/display"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb

for position in "${positions[@]}"; do
  run="$work/run-$position"
  mkdir "$run"
  cp "$build/src/app/velk7" "$run/"
  printf '[FormMain]\nLeft=0\nTop=0\nWidth=1311\nHeight=752\nScale=%s\n' "$position" >"$run/Options.ini"
  "$run/velk7" "$work/demo/scr.txt" >/dev/null 2>&1 &
  program=$!
  pids+=("$program")
  sleep "$settle"
  start=$(date +%s.%N) program_start=$(ticks "$program") xvfb_start=$(ticks "$xvfb")
  sleep "$seconds"
  end=$(date +%s.%N) program_end=$(ticks "$program") xvfb_end=$(ticks "$xvfb")
  kill "$program"
  wait "$program" 2>/dev/null || true
  awk -v p="$position" -v a="$program_start" -v b="$program_end" -v c="$xvfb_start" -v d="$xvfb_end" \
      -v s="$start" -v e="$end" -v hz="$hertz" 'BEGIN {
    printf "zoom position %s (%d %%): velk7 %.1f %% of one core, Xvfb %.1f %%, over %.1f s\n",
           p, int(100 / ((20 - p) * 0.1)), 100 * (b - a) / hz / (e - s), 100 * (d - c) / hz / (e - s), e - s }'
done
