#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs one target, or every
# target one after another, for SECONDS each (default 60) on its seed corpus.
# A crash, a leak, a sanitizer report or an input slower than 30 s fails the
# run; the input that did it is kept in build-fuzz/artifacts/. What a run
# learns is kept in build-fuzz/corpus/TARGET/ for the next run.
# Usage: scripts/fuzz.sh TARGET|all [SECONDS]
#   TARGET: script_loader png_loader font_loader dbc_reader candump_reader package_writer clipboard_payload
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(script_loader png_loader font_loader dbc_reader candump_reader package_writer clipboard_payload)
which=${1:?usage: scripts/fuzz.sh TARGET|all [SECONDS]}
seconds=${2:-60}
[ "$which" = all ] || targets=("$which")

shared=../shared/testdata
# The seeds: the project's own fixtures and the real files of the shared
# test data, read where they lie.
seeds_of() {
  case $1 in
    script_loader) ls examples/demo/scr.txt tests/data/render/*/scr.txt ;;
    png_loader) ls examples/demo/*.png; [ -d "$shared/png" ] && ls "$shared"/png/*.png ;;
    font_loader) ls examples/demo/*.fon ;;
    dbc_reader) [ -d "$shared/dbc" ] && ls "$shared"/dbc/*.dbc ;;
    candump_reader) ls examples/demo/drive.log ;;
    package_writer) ls examples/demo/scr.txt examples/demo/thumb.png ;;
    # Its inputs patch the demo's own copies, which it makes itself.
    clipboard_payload) ;;
    *) echo "fuzz: no target $1" >&2; exit 64 ;;
  esac
  return 0
}
[ -d "$shared" ] || echo "fuzz: $shared is absent here; its PNG and DBC seeds are skipped" >&2

scripts/setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVELK_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel 2 --target "${targets[@]/%/_fuzz}"

mkdir -p build-fuzz/artifacts build-fuzz/logs
for target in "${targets[@]}"; do
  seeds=$(seeds_of "$target" | paste -sd, -)
  mkdir -p "build-fuzz/corpus/$target"
  options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-")
  [ -n "$seeds" ] && options+=(-seed_inputs="$seeds")
  log="build-fuzz/logs/$target.log"
  echo "fuzz: $target for $seconds s (log in $log)"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
       "build-fuzz/fuzz/${target}_fuzz" "${options[@]}" "build-fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "fuzz: $target failed; the input is in build-fuzz/artifacts/" >&2
    exit 1
  fi
  grep -E 'DONE|^Done ' "$log" | sed 's/^/  /'
done
