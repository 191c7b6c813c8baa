#!/usr/bin/env bash
# Draws the pictures and generates the fonts of examples/demo with our own
# tools: demo_art for the PNG images, velk fontgen for the device fonts from
# the DejaVu faces that scripts/setup.sh installs. The script itself,
# examples/demo/scr.txt, is written by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
demo=examples/demo
dejavu=/usr/share/fonts/truetype/dejavu
build/tools/demo_art/demo_art "$demo"
velk=build/src/cli/velk
$velk fontgen --file "$dejavu/DejaVuSans.ttf" --size 20 --set all -o "$demo/sans20.fon" >/dev/null
$velk fontgen --file "$dejavu/DejaVuSans-Bold.ttf" --size 28 --bold --set all -o "$demo/bold28.fon" >/dev/null
$velk fontgen --file "$dejavu/DejaVuSans-Bold.ttf" --size 72 --bold --set numbers -o "$demo/digits72.fon" >/dev/null
echo "drawn and generated into $demo"
