#!/usr/bin/env bash
# hostbridge_ui_demo with the viewer on a virtual X display, after its script: two screenshots a
# second apart differ inside the preview (frames flow); then the demo stops the frames and writes
# each window as its stand-in surface holds it, and a third screenshot must show exactly those
# pixels where the viewer shows each window.
# Usage: ui_demo_screenshot.sh <hostbridge_ui_demo> <script> <kept PNG>
set -euo pipefail
demo=$1 script=$2 keep=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat > "$scratch/inner.sh" <<'INNER'
set -u
demo=$1 script=$2 scratch=$3
QT_QPA_PLATFORM=xcb "$demo" --view --script "$script" --shots "$scratch/shots" >"$scratch/out.txt" 2>&1 &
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
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
xvfb-run -a -s "-screen 0 2600x1200x24" bash "$scratch/inner.sh" "$demo" "$script" "$scratch"
[[ -e "$scratch/frozen.png" ]] && cp "$scratch/frozen.png" "$keep"
if ! grep -q '^frozen' "$scratch/out.txt"; then
    cat "$scratch/out.txt"
    exit 1
fi
read -r _ _ mx my _ _ < <(grep '^mirror at' "$scratch/out.txt")
# The stand-in screen's top-left corner shown at the mirror's.
read -r ox oy < <(grep '^origin' "$scratch/out.txt" | tail -1 | cut -d' ' -f2-)
status=0
found=0
while read -r _ path x y w h; do
    found=$((found + 1))
    at="${w}x${h}+$((mx + x - ox))+$((my + y - oy))"
    convert "$scratch/frozen.png" -crop "$at" +repage "$scratch/crop.png"
    differing=$(compare -metric AE "$scratch/crop.png" "$path" null: 2>&1 || true)
    echo "$(basename "$path") at $at: pixels differing from its surface: $differing"
    [[ $differing == 0 ]] || status=1
    if [[ $(basename "$path") == final_Preview.png ]]; then
        convert "$scratch/live1.png" -crop "$at" +repage "$scratch/live1crop.png"
        convert "$scratch/live2.png" -crop "$at" +repage "$scratch/live2crop.png"
        moved=$(compare -metric AE "$scratch/live1crop.png" "$scratch/live2crop.png" null: 2>&1 || true)
        echo "preview pixels changed within a second: $moved"
        [[ $moved != 0 ]] || status=1
    fi
done < <(grep '^window .*final_' "$scratch/out.txt")
[[ $found -ge 2 ]] || { echo "expected the options window and the preview, found $found windows"; status=1; }
exit $status
