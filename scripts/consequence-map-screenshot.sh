#!/usr/bin/env bash
# Draws a pool fire, a flash-fire cloud turned by the wind and a pipeline's fire
# corridors through the consequence map panel under Xvfb and captures the screen after
# each: <stem>-poolfire.png, <stem>-flashfire.png, <stem>-pipeline.png; and the example region
# with arsine in its ammonia tank, whose calm plume covers the whole map and was cut at the
# models' reach: <stem>-beyond-the-map.png, and its rupture's puff, cut short of the reach where
# the march's caps end it: <stem>-cut-short.png; and chlorine known by its exposure limit alone
# in the chlorine cylinder store, whose medium leak's plume is cut at the reach with only its 1 %
# zone open: <stem>-one-zone-cut.png (default stem: build/consequence-map).
# QUARNEL_SCREEN=1366x768 (width x height) sets the size of the virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
stem="$(realpath -m "${1:-build/consequence-map}")"
make build >/dev/null
QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$stem" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/calc_tests --gtest_also_run_disabled_tests \
  --gtest_filter='ConsequenceMapScreenshot.DISABLED_PoolFireFlashFireAndPipeline:ZoneBeyondTheMap.DISABLED_Screenshot:LimitOnlyChlorine.DISABLED_Screenshot'
echo "screenshots: $stem-poolfire.png $stem-flashfire.png $stem-pipeline.png $stem-beyond-the-map.png $stem-cut-short.png $stem-one-zone-cut.png"
