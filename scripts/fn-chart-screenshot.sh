#!/usr/bin/env bash
# Runs the societal-risk step on a small project, opens the F-N chart panel with the
# curves of the whole region and of one enterprise against the criterion lines under
# Xvfb, and captures the screen into the given picture (default: build/fn-chart.png).
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/fn-chart.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/risk_tests --gtest_also_run_disabled_tests \
  --gtest_filter='FnChartScreenshot.DISABLED_CurvesAgainstTheCriteria'
echo "screenshot: $out"
