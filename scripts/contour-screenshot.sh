#!/usr/bin/env bash
# Traces and draws three individual-risk contour levels around a plant on a regional map
# under Xvfb and captures the screen into the given picture (default: build/contours.png).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/contours.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 1440x900x24" \
  build/bin/risk_tests --gtest_also_run_disabled_tests \
  --gtest_filter='ContourScreenshot.DISABLED_ThreeLevelsAroundAPlant'
echo "screenshot: $out"
