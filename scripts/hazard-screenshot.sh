#!/usr/bin/env bash
# Shows the hazard-source panel of a storage tank or a pipeline, or the scenario editor,
# in the main window under Xvfb and captures the screen into the given picture.
#   scripts/hazard-screenshot.sh tank|pipeline|scenarios [picture]
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
panel="${1:-tank}"
out="$(realpath -m "${2:-build/hazard-$panel.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" QUARNEL_SCREENSHOT_PANEL="$panel" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/hazards_tests --gtest_also_run_disabled_tests \
  --gtest_filter='HazardScreenshot.DISABLED_Panel'
echo "screenshot: $out"
