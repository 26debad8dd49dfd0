#!/usr/bin/env bash
# Shows the substance form on the shipped catalogue, opened on ammonia, under Xvfb and
# captures the screen into the given picture (default: build/substance-screenshot.png).
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/substance-screenshot.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1024x768}x24" \
  build/tests/basedata_tests --gtest_also_run_disabled_tests \
  --gtest_filter='SubstanceScreenshot.DISABLED_AmmoniaInTheShippedCatalogue'
echo "screenshot: $out"
