#!/usr/bin/env bash
# hostbridge_ui_demo with the viewer on a virtual X display, after its script. Without a caption:
# two screenshots a second apart differ inside the preview (frames flow). Then the demo stops the
# frames and writes each window as its stand-in surface holds it, and a screenshot must show
# exactly those pixels where the viewer shows each window (a window covered in part by a later
# one: the later one's pixels there). With a caption, the window of that title must be on top (a
# job's progress window, say); Escape then ends its job and the demo must exit cleanly.
# Usage: ui_demo_screenshot.sh <hostbridge_ui_demo> <script> <kept PNG> [<caption on top>]
set -euo pipefail
demo=$1 script=$2 keep=$3 top=${4:-}
source "$(dirname "$0")/../../../testing/xvfbprogram.sh"
scratch=$(mktemp -d)
trap 'xvfb_end_all; rm -rf "$scratch"' EXIT

cat > "$scratch/inner.sh" <<'INNER'
set -u
demo=$1 script=$2 scratch=$3 top=$4
# The demo's own folder goes into the scratch folder: a killed demo cannot remove it.
TMPDIR=$scratch QT_QPA_PLATFORM=xcb "$demo" --view --script "$script" --shots "$scratch/shots" >"$scratch/out.txt" 2>&1 &
pid=$!
# Waits (bounded: the program may have failed) for a line of the demo's output.
await() {
    for _ in $(seq 1 300); do
        grep -q "$1" "$scratch/out.txt" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
if await '^mirror at'; then
    sleep 1
    import -window root "$scratch/live1.png"
    sleep 1
    import -window root "$scratch/live2.png"
    kill -USR1 "$pid"
    if await '^frozen'; then
        sleep 1
        import -window root "$scratch/frozen.png"
    fi
fi
if [[ -n $top ]]; then
    # Escape in the topmost window; the demo closes its viewer once that window is gone.
    kill -USR2 "$pid" 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
fi
kill "$pid" 2>/dev/null
wait "$pid"
echo "exit $?" > "$scratch/exit.txt"
exit 0
INNER
xvfb_run 2600x1200x24 bash "$scratch/inner.sh" "$demo" "$script" "$scratch" "$top"
[[ -e "$scratch/frozen.png" ]] && cp "$scratch/frozen.png" "$keep"
if ! grep -q '^frozen' "$scratch/out.txt"; then
    cat "$scratch/out.txt"
    exit 1
fi
read -r _ _ mx my _ _ < <(grep '^mirror at' "$scratch/out.txt")
# The stand-in screen's top-left corner shown at the mirror's.
read -r ox oy < <(grep '^origin' "$scratch/out.txt" | tail -1 | cut -d' ' -f2-)
# Each window's place in the screenshot, bottom to top; the stand-in screen they make together.
grep '^window .*final_' "$scratch/out.txt" > "$scratch/windows.txt" || true
cp "$scratch/frozen.png" "$scratch/expected.png"
while read -r _ path x y w h; do
    # Titles may hold characters that ImageMagick reads as frame numbers ("[%]").
    cp "$path" "$scratch/surface.png"
    convert "$scratch/expected.png" "$scratch/surface.png" -geometry "+$((mx + x - ox))+$((my + y - oy))" \
        -composite "$scratch/expected.png"
done < "$scratch/windows.txt"
status=0
while read -r _ path x y w h; do
    at="${w}x${h}+$((mx + x - ox))+$((my + y - oy))"
    convert "$scratch/frozen.png" -crop "$at" +repage "$scratch/crop.png"
    convert "$scratch/expected.png" -crop "$at" +repage "$scratch/want.png"
    differing=$(compare -metric AE "$scratch/crop.png" "$scratch/want.png" null: 2>&1 || true)
    echo "$(basename "$path") at $at: pixels differing from the surfaces: $differing"
    [[ $differing == 0 ]] || status=1
    if [[ -z $top && $(basename "$path") == final_Preview.png ]]; then
        convert "$scratch/live1.png" -crop "$at" +repage "$scratch/live1crop.png"
        convert "$scratch/live2.png" -crop "$at" +repage "$scratch/live2crop.png"
        moved=$(compare -metric AE "$scratch/live1crop.png" "$scratch/live2crop.png" null: 2>&1 || true)
        echo "preview pixels changed within a second: $moved"
        [[ $moved != 0 ]] || status=1
    fi
done < "$scratch/windows.txt"
found=$(wc -l < "$scratch/windows.txt")
if [[ -n $top ]]; then
    shown=$(tail -1 "$scratch/windows.txt" | cut -d' ' -f2)
    wanted="final_${top// /_}.png"
    echo "on top: $(basename "$shown"), the demo's $(cat "$scratch/exit.txt")"
    [[ $(basename "$shown") == "$wanted" ]] || { echo "expected $wanted on top"; status=1; }
    [[ $(cat "$scratch/exit.txt") == "exit 0" ]] || { cat "$scratch/out.txt"; status=1; }
    [[ $found -ge 3 ]] || { echo "expected the options window, the preview and $top, found $found windows"; status=1; }
fi
[[ $found -ge 2 ]] || { echo "expected the options window and the preview, found $found windows"; status=1; }
exit $status
