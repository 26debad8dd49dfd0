#!/usr/bin/env bash
# Opens the example region that ships in the program folder, runs 风险计算 on it under Xvfb
# and captures the screen at one stage into the given picture:
#   scripts/example-region-screenshot.sh before [picture]   the region as it opens
#   scripts/example-region-screenshot.sh during [picture]   the calculation running
#   scripts/example-region-screenshot.sh after  [picture]   the risk contours on the map
#   scripts/example-region-screenshot.sh fn     [picture]   the F-N chart of the region
# (default picture: build/example-region-<stage>.png; the README shows docs/quarnel.png,
# the "after" one, and docs/quarnel-fn.png).
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
stage="${1:-after}"
case "$stage" in before|during|after|fn) ;; *) echo "stage: before, during, after or fn" >&2; exit 2;; esac
out="$(realpath -m "${2:-build/example-region-$stage.png}")"
make build >/dev/null
# The picture is taken of the example in the program folder itself, so the banner shows its real
# place; a copy of it is put back afterwards, so the calculation leaves no worked example behind.
example="build/bin/示例化工园区"
keep="$(mktemp -d)"
cp -a "$example" "$keep/example"
trap 'rm -rf "$example" && mv "$keep/example" "$example" && rmdir "$keep"' EXIT
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" QUARNEL_SCREENSHOT_STAGE="$stage" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/calc_tests --gtest_also_run_disabled_tests \
  --gtest_filter='ExampleRegionScreenshot.DISABLED_BeforeDuringAfterTheRiskCalculation'
echo "screenshot: $out"
