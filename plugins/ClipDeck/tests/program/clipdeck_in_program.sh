#!/usr/bin/env bash
# kestrixapp with the video plug-in on a virtual X display: the test-only driver plug-in opens a
# generated 320 x 240 mp4, plays, stops, drags the slider, undoes, saves "x.ccmt" and reopens it,
# then asks for a screen grab. The bar must sit centred, its bottom 10 px above the view's.
# Usage: clipdeck_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/ClipDeck.so" "$driver" "$app/Plugins/"
export CLIPDECK_DRIVER_LOG=$scratch/driver.txt CLIPDECK_VIDEO=$scratch/clip.mp4 CLIPDECK_SIDE_FILE=$scratch/x.ccmt
export CLIPDECK_SHOT_REQUEST=$scratch/shot-request.txt CLIPDECK_SHOT_DONE=$scratch/shot-done
ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=25 -frames:v 50 -c:v mpeg4 -q:v 3 "$CLIPDECK_VIDEO"

cat > "$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
# Waits for the driver's request (the driver gives up on its own).
while kill -0 "$pid" 2>/dev/null && [[ ! -e "$CLIPDECK_SHOT_REQUEST" ]]; do sleep 0.5; done
if [[ -e "$CLIPDECK_SHOT_REQUEST" ]]; then
    sleep 1
    import -window root "$scratch/shot.png"
    touch "$CLIPDECK_SHOT_DONE"
fi
wait "$pid"
rc=$?
cat "$CLIPDECK_DRIVER_LOG" 2>/dev/null
echo "exit code: $rc"
[[ $rc == 0 ]] && tail -n 1 "$CLIPDECK_DRIVER_LOG" | grep -qx DONE
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$app" "$scratch" || status=$?
[[ -e "$scratch/shot.png" ]] && cp "$scratch/shot.png" "$keep"
if [[ $status == 0 ]]; then
    read -r _ _ vx vy vw vh _ bx by bw bh < <(grep '^geometry' "$CLIPDECK_DRIVER_LOG")
    echo "view ${vw}x${vh}, bar ${bw}x${bh} at ${bx},${by}"
    centre=$(( (vw - bw) / 2 ))
    # The bar's rectangle in view pixels is rounded outwards: one pixel either way.
    bottom=$(( by + bh ))
    (( bx >= centre - 1 && bx <= centre + 1 && bottom >= vh - 11 && bottom <= vh - 9 )) || { echo "bar misplaced"; status=1; }
    # The frame itself shows in the grab: the view's area is not uniform.
    spread=$(convert "$scratch/shot.png" -crop "${vw}x${vh}+${vx}+${vy}" +repage -format '%[fx:standard_deviation>0.01]' info:)
    [[ $spread == 1 ]] || { echo "view uniform"; status=1; }
    grep -q '<Common' "$CLIPDECK_SIDE_FILE" || { echo "side file without Common"; status=1; }
else
    tail -20 "$scratch/out.txt" 2>/dev/null
fi
exit $status
