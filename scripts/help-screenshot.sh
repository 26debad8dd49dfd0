#!/usr/bin/env bash
# Opens the help (帮助 → 使用手册) under Xvfb and captures the screen into the given picture
# (default: build/help-screenshot.png). A second argument names a section of the page to
# scroll to: example, menus, contour-export, risk-at-point or files.
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/help-screenshot.png}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" QUARNEL_HELP_SECTION="${2:-}" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1024x768}x24" \
  build/tests/app_tests --gtest_also_run_disabled_tests \
  --gtest_filter='HelpScreenshot.DISABLED_TheHelpPage'
echo "screenshot: $out"
