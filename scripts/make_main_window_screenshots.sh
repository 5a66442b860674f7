#!/usr/bin/env bash
# Screenshots of the main window on the synthetic camera at 100 % and 200 % scaling, for a person
# to look at the pictures of the header, the tool bar, the tool panels and the status bar. Clicks
# the Histogram, Exposure, Color and Effect buttons on the way, so their panels show.
# Then one screenshot per main state (live, the review after a snapshot, each tool's panel with
# live frames arriving) into app/mainwindow/tests/screenshot/states: the program's flow suite drives the
# main window with the real plug-ins through its buttons on a virtual X display and keeps them.
# Needs Xvfb, xdotool and ImageMagick. Run from the repository root after the runtime and the
# flow suite (kestrix_flow_tests) are built:
#   scripts/make_main_window_screenshots.sh [build dir]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
# The tool buttons' centres (x,y) on the 1920 x 1040 and the 3840 x 2080 screen.
clicks_100="1769,125 1809,157 1850,157 1889,157"
clicks_200="3524,224 3598,282 3670,282 3742,282"
out=app/mainwindow/tests/screenshot
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/inner.sh" <<'INNER'
set -u
app=$1 shot=$2
shift 2
QT_QPA_PLATFORM=xcb "$app" >/dev/null 2>&1 &
pid=$!
# Waits for the main window, then for the live image to settle; not a timed assertion.
for _ in $(seq 60); do xdotool search --onlyvisible --name . >/dev/null 2>&1 && break; sleep 1; done
sleep 8
for at in "$@"; do
    xdotool mousemove "${at%,*}" "${at#*,}" click 1
    sleep 2
done
xdotool mousemove 0 0
sleep 1
import -window root "$shot"
kill -TERM "$pid"
wait "$pid"
INNER

for factor in 100 200; do
    export XDG_DATA_HOME=$tmp/data-$factor XDG_RUNTIME_DIR=$tmp/runtime-$factor
    profiles="$XDG_DATA_HOME/Veltrona/LUMIDOR KESTRIX/profiles"
    mkdir -p "$profiles" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    sed "s/^\[ver\.2\.1\]\$/&\nScalingFactor=$factor/" scripts/synthcam-session.ini > "$profiles/lastsession.ini"
    clicks=clicks_$factor
    # shellcheck disable=SC2086 # one argument per click
    xvfb-run -a -s "-screen 0 $((1920 * factor / 100))x$((1040 * factor / 100))x24" \
        bash "$tmp/inner.sh" "$build/bin/kestrixapp" "$tmp/shot.png" ${!clicks}
    convert "$tmp/shot.png" -strip "PNG24:$out/main-window-$factor.png"
    echo "$out/main-window-$factor.png"
done

states=$out/states
rm -rf "$states"
mkdir -p "$states"
export XDG_DATA_HOME=$tmp/data-states XDG_CONFIG_HOME=$tmp/config-states XDG_CACHE_HOME=$tmp/cache-states
export XDG_RUNTIME_DIR=$tmp/runtime-states KESTRIX_NO_DISCOVERY=1 KESTRIX_FLOW_SHOTS=$states
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1040x24" "$build/bin/kestrix_flow_tests" \
    --gtest_also_run_disabled_tests --gtest_filter='ProgramFlow.StartsLive*:ProgramFlow.Snapshot*:ProgramFlow.*EveryTool*' >"$tmp/states.txt" 2>&1 ||
    { tail -40 "$tmp/states.txt"; echo "the flows failed; the states kept so far are in $states"; }
for shot in "$states"/*.png; do
    convert "$shot" -strip "PNG24:$shot"
    echo "$shot"
done
