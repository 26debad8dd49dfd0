#!/usr/bin/env bash
# Shows the emergency-capability questionnaire with a group being scored under Xvfb and
# captures the screen into the given picture (default: build/questionnaire-screenshot.png).
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/questionnaire-screenshot.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1024x768}x24" \
  build/tests/emergency_tests --gtest_also_run_disabled_tests \
  --gtest_filter='QuestionnaireScreenshot.DISABLED_AGroupBeingScored'
echo "screenshot: $out"
