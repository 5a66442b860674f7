#!/usr/bin/env bash
# kestrixapp with the multi-fluorescence plug-in on a virtual X display: the test-only driver
# plug-in uses the tool (three cards, three snapshots, the merged preview saved, the tool off)
# and asks for a screenshot on the way, whose card thumbnails and preview must not be uniform.
# Usage: program_test.sh <build bin folder> <driver plug-in> <session seed> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../testing/xvfbprogram.sh"
scratch=$(mktemp -d)
trap 'xvfb_end_all; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/app/DevicePlugins" "$scratch/app/Plugins" "$scratch/app/Settings" "$scratch/runtime" \
    "$scratch/media"
chmod 700 "$scratch/runtime"
cp "$bin/kestrixapp" "$scratch/app/"
cp "$bin/Settings/default.ini" "$scratch/app/Settings/"
cp "$bin/DevicePlugins/SimCamUnit.so" "$scratch/app/DevicePlugins/"
cp "$bin/Plugins/ChannelBlend.so" "$scratch/app/Plugins/"
cp "$driver" "$scratch/app/Plugins/"
export XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime
export CHANNELBLEND_DRIVER_LOG=$scratch/driver.txt CHANNELBLEND_MEDIA=$scratch/media
export CHANNELBLEND_SHOT_REQUEST=$scratch/shot-request.txt CHANNELBLEND_SHOT_DONE=$scratch/shot-done
data="$XDG_DATA_HOME/Veltrona/LUMIDOR KESTRIX"
mkdir -p "$data/profiles"
install -m 600 "$seed" "$data/profiles/lastsession.ini"

cat > "$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
regions=1
# Waits for the driver's request (not a timed assertion: the driver gives up on its own).
while kill -0 "$pid" 2>/dev/null && [[ ! -e "$CHANNELBLEND_SHOT_REQUEST" ]]; do sleep 0.5; done
if [[ -e "$CHANNELBLEND_SHOT_REQUEST" ]]; then
    sleep 1
    import -window root "$scratch/shot.png"
    regions=0
    while read -r kind x y w h; do
        spread=$(convert "$scratch/shot.png" -crop "${w}x${h}+${x}+${y}" +repage \
            -format '%[fx:standard_deviation>0.01]' info:)
        echo "$kind ${w}x${h}+${x}+${y} not uniform: $spread"
        [[ "$spread" == 1 ]] || regions=1
    done <"$CHANNELBLEND_SHOT_REQUEST"
    touch "$CHANNELBLEND_SHOT_DONE"
fi
wait "$pid"
rc=$?
cat "$CHANNELBLEND_DRIVER_LOG" 2>/dev/null
echo "exit code: $rc"
[[ $rc == 0 && $regions == 0 ]] && tail -n 1 "$CHANNELBLEND_DRIVER_LOG" | grep -qx DONE
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$scratch/app" "$scratch" || status=$?
[[ -e "$scratch/shot.png" ]] && cp "$scratch/shot.png" "$keep"
[[ $status == 0 ]] || { tail -20 "$scratch/out.txt" 2>/dev/null; }
exit $status
