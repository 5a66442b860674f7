#!/usr/bin/env bash
# xmltree_demo with the viewer on a virtual X display: after the script, a screenshot of the
# display must show, where the viewer says its mirror sits, exactly the demo's own rendering of
# that state.
# Usage: xmltree_screenshot.sh <xmltree_demo> <option file> <script> <kept PNG>
set -euo pipefail
demo=$1 options=$2 script=$3 keep=$4
source "$(dirname "$0")/../../../testing/xvfbprogram.sh"
scratch=$(mktemp -d)
trap 'xvfb_end_all; rm -rf "$scratch"' EXIT

"$demo" "$options" --script "$script" --render "$scratch/render.png"

cat > "$scratch/inner.sh" <<'INNER'
set -u
demo=$1 options=$2 script=$3 scratch=$4
QT_QPA_PLATFORM=xcb "$demo" "$options" --view --script "$script" >"$scratch/out.txt" 2>&1 &
pid=$!
# Waits for the viewer to say where it is (bounded: the program may have failed).
for _ in $(seq 1 150); do
    grep -q '^mirror at' "$scratch/out.txt" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
sleep 1
import -window root "$scratch/shot.png"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
xvfb_run 1280x1024x24 bash "$scratch/inner.sh" "$demo" "$options" "$script" "$scratch"
[[ -e "$scratch/shot.png" ]] && cp "$scratch/shot.png" "$keep"
if ! grep -q '^mirror at' "$scratch/out.txt"; then
    cat "$scratch/out.txt"
    exit 1
fi
read -r _ _ x y w h < <(grep '^mirror at' "$scratch/out.txt")
convert "$scratch/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$scratch/mirror.png"
differing=$(compare -metric AE "$scratch/mirror.png" "$scratch/render.png" null: 2>&1 || true)
echo "mirror ${w}x${h}+${x}+${y}, pixels differing from the rendering: $differing"
[[ $differing == 0 ]]
