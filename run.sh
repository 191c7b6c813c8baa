#!/usr/bin/env bash
# Installs what is missing, builds, checks and builds the demo project, draws
# its three pages with the headless tool into build/demo/ and, when there is
# a display, opens it in the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
velk=build/src/cli/velk
demo=examples/demo/scr.txt
$velk check "$demo" >/dev/null
$velk build "$demo"
mkdir -p build/demo
# Three seconds of a warm engine at 5200 rpm in third gear, ignition on.
inputs=(--cycles 60 --time "2026-12-11 18:45:00" --set DI.1=1 --set VELK_RPM=5200 --set VELK_SPEED=87
        --set VELK_GEAR=3 --set VELK_ENGT=92 --set VELK_AFR=14.7 --set VELK_MAP=101 --set VELK_AIRT=24
        --set ADC.1=1.6 --set ADC.2=2.6 --set ADC.3=2 --set ADC.8=3.5)
for page in 1 2 3; do
  # The load's log is long; it is shown only when the page could not be drawn.
  if ! log=$($velk render "$demo" --page "$page" "${inputs[@]}" -o "build/demo/page$page.png" 2>&1); then
    echo "$log" >&2
    exit 1
  fi
  echo "page $page drawn: build/demo/page$page.png"
done
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  build/src/app/velk7 "$demo"
else
  echo "no display: the program velk7 is built (build/src/app/velk7); the pages above were drawn headless"
fi
