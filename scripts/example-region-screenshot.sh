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
# The banner names the example's folder. The picture shows the program folder where a user's
# checkout would hold it, QUARNEL_SHOWN_CHECKOUT/build/bin (by default /home/analyst/quarnel),
# so that no folder of the machine that takes it shows: in a mount namespace of the capture's
# own, an empty folder covers the top folder of that path (/home) and the build's program folder
# is mounted at its place. Nothing of it is made on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
stage="${1:-after}"
case "$stage" in before|during|after|fn) ;; *) echo "stage: before, during, after or fn" >&2; exit 2;; esac
out="$(realpath -m "${2:-build/example-region-$stage.png}")"
shown="${QUARNEL_SHOWN_CHECKOUT:-/home/analyst/quarnel}/build/bin"
case "$shown" in /?*/*) ;; *) echo "QUARNEL_SHOWN_CHECKOUT: a whole path below a top folder" >&2; exit 2;; esac
covered="/$(echo "$shown" | cut -d/ -f2)"
for needed in "$PWD" "$out"; do
  case "$needed/" in "$covered"/*)
    echo "$needed lies in $covered, which the capture covers: choose QUARNEL_SHOWN_CHECKOUT elsewhere" >&2
    exit 2;;
  esac
done
make build >/dev/null
# The picture is taken of the example in the program folder itself, so the banner shows its real
# place; a copy of it is put back afterwards, so the calculation leaves no worked example behind.
example="build/bin/示例化工园区"
keep="$(mktemp -d)"
cp -a "$example" "$keep/example"
trap 'rm -rf "$example" && mv "$keep/example" "$example" && rmdir "$keep"' EXIT
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(--map-root-user)
unshare --mount "${as_root[@]}" bash -c 'set -e; mount -t tmpfs shown "$1"; mkdir -p "$2"
  mount --bind build/bin "$2"; shift 2; exec "$@"' _ "$covered" "$shown" \
  env QT_QPA_PLATFORM=xcb QUARNEL_SCREENSHOT="$out" QUARNEL_SCREENSHOT_STAGE="$stage" \
  QUARNEL_SCREENSHOT_PROGRAM_FOLDER="$shown" \
  xvfb-run -a -s "-screen 0 ${QUARNEL_SCREEN:-1440x900}x24" \
  build/tests/calc_tests --gtest_also_run_disabled_tests \
  --gtest_filter='ExampleRegionScreenshot.DISABLED_BeforeDuringAfterTheRiskCalculation'
echo "screenshot: $out"
