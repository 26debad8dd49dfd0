#!/usr/bin/env bash
# Draws on the map in the main window under Xvfb and captures the screen into the given
# picture: a pipeline route being drawn (route), a population area drawn and stored (area), or
# the same after the population panel's 关闭 (area-closed).
#   scripts/map-drawing-screenshot.sh route|area|area-closed [picture]
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
drawing="${1:-route}"
out="$(realpath -m "${2:-build/map-drawing-$drawing.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" QUARNEL_SCREENSHOT_DRAWING="$drawing" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/map_tests --gtest_also_run_disabled_tests \
  --gtest_filter='MapDrawingScreenshot.DISABLED_Drawing'
echo "screenshot: $out"
