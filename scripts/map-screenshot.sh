#!/usr/bin/env bash
# Builds the map-view test project (regional map, two enterprises, a population area,
# hazard sources and a pipeline), shows it in the main window under Xvfb and captures
# the screen into the given picture (default: build/map-screenshot.png).
# With QUARNEL_SCREENSHOT_ZOOM=0.6 (a factor from 0.2 to 2.5) the zoom panel is opened
# and the map shown at that zoom; QUARNEL_SCREENSHOT_PANEL=weather, =areas or =enterprise opens that
# base-data panel.
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/map-screenshot.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/map_tests --gtest_also_run_disabled_tests \
  --gtest_filter='MapScreenshot.DISABLED_ProjectWithEveryLayer'
echo "screenshot: $out"
