#!/usr/bin/env bash
# Traces and draws three individual-risk contour levels around a plant on a regional map
# under Xvfb and captures the screen into the given picture (default: build/contours.png).
# With "whole-region" as the second argument it traces a level the whole region exceeds instead:
# the picture shows the message box over the contour panel, and a second picture beside it
# (its name ending in "-drawn") the levels drawn afterwards.
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/contours.png}")"
test='ContourScreenshot.DISABLED_ThreeLevelsAroundAPlant'
if [ "${2:-}" = "whole-region" ]; then
  test='ContourScreenshot.DISABLED_ALevelTheWholeRegionExceeds'
fi
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/risk_tests --gtest_also_run_disabled_tests --gtest_filter="$test"
echo "screenshot: $out"
