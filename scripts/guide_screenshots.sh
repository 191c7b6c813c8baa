#!/usr/bin/env bash
# The user guide's screenshots (docs/USER_GUIDE.md): velk_guide_shots drives
# the real program's windows on a copy of the demo under Xvfb and writes one
# PNG per scene. Usage: scripts/guide_screenshots.sh [OUTDIR] (default
# docs/guide/). Exits non-zero when a scene failed: a window that did not
# come up, or a picture with nothing on it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/guide}
build=${VELK_BUILD_DIR:-build}
scripts/setup.sh
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel 2 --target velk_guide_shots >/dev/null
mkdir -p "$out"
# A screen a little bigger than the main window, so that the dialogs it opens
# show beside it. No window manager: the windows have no frames.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" "$build/tools/guide_shots/velk_guide_shots" "$out"
