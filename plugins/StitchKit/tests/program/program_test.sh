#!/usr/bin/env bash
# kestrixapp with the live panorama plug-in on a virtual X display, the simulated camera scripted
# to 1280 x 960 with manual frames: the test-only driver plug-in turns the tool on, records while
# it pans the camera's view across a texture, asks for a screenshot (the live rectangle's red
# outline where the driver says, a composed area beside it that is not uniform), stops, waits for
# the saved "Panorama_" file and turns the tool off.
# Usage: program_test.sh <build bin folder> <driver plug-in> <session seed> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
mkdir -p "$scratch/media"
cp "$bin/Plugins/StitchKit.so" "$driver" "$app/Plugins/"
export PANORAMA_DRIVER_LOG=$scratch/driver.txt PANORAMA_MEDIA=$scratch/media
export PANORAMA_SHOT_REQUEST=$scratch/shot-request.txt PANORAMA_SHOT_DONE=$scratch/shot-done
export KESTRIX_SIMCAM_SCRIPT=$scratch/simcam.json
cat >"$KESTRIX_SIMCAM_SCRIPT" <<'JSON'
{"manual": true, "cameras": [{"name": "SimCam_1", "caps": 257, "size": [1280, 960],
  "modes": [{"id": 0, "size": [1280, 960], "scale": 1}], "liveMode": 0}]}
JSON

cat > "$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
regions=1
# Waits for the driver's request (not a timed assertion: the driver gives up on its own).
while kill -0 "$pid" 2>/dev/null && [[ ! -e "$PANORAMA_SHOT_REQUEST" ]]; do sleep 0.5; done
if [[ -e "$PANORAMA_SHOT_REQUEST" ]]; then
    sleep 1
    import -window root "$scratch/shot.png"
    regions=0
    while read -r kind x y w h; do
        if [[ $kind == outline ]]; then
            # A band across the rectangle's left edge: some of it red.
            found=$(convert "$scratch/shot.png" -crop "5x${h}+$((x - 2))+${y}" +repage -fuzz 20% \
                -fill white -opaque red -fill black +opaque white -format '%[fx:mean>0.05]' info:)
        else
            found=$(convert "$scratch/shot.png" -crop "${w}x${h}+${x}+${y}" +repage \
                -format '%[fx:standard_deviation>0.01]' info:)
        fi
        echo "$kind ${w}x${h}+${x}+${y} seen: $found"
        [[ "$found" == 1 ]] || regions=1
    done <"$PANORAMA_SHOT_REQUEST"
    touch "$PANORAMA_SHOT_DONE"
fi
wait "$pid"
rc=$?
cat "$PANORAMA_DRIVER_LOG" 2>/dev/null
ls "$PANORAMA_MEDIA"
echo "exit code: $rc"
[[ $rc == 0 && $regions == 0 ]] && grep -q "^help text: .*Painting mode" "$PANORAMA_DRIVER_LOG" \
    && tail -n 1 "$PANORAMA_DRIVER_LOG" | grep -qx DONE
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$app" "$scratch" || status=$?
[[ -e "$scratch/shot.png" ]] && cp "$scratch/shot.png" "$keep"
[[ $status == 0 ]] || { tail -20 "$scratch/out.txt" 2>/dev/null; }
exit $status
