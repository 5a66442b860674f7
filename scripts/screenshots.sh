#!/usr/bin/env bash
# Screenshots of kestrixapp as ./run.sh starts it (the synthetic camera through the camera SDK,
# the real plug-ins) on a 1920 x 1040 virtual X display: one per main state (live, the review
# after a snapshot, each tool's and each mode's panel), for a person to look at without starting
# the program. A driver plug-in in a scratch copy of the program clicks the buttons and asks for
# each shot; the build's own folders and the user's files are not touched.
# Usage: scripts/screenshots.sh [output folder]   (default: build/screenshots)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$kestrix_root"

kestrix_ensure_packages
build_dir=${KESTRIX_BUILD_DIR:-build}
kestrix_build "$build_dir" kestrix_runtime ScreenTourDriver
bin=$(cd "$build_dir/bin" && pwd)
out=$(mkdir -p "${1:-$build_dir/screenshots}" && cd "${1:-$build_dir/screenshots}" && pwd)
rm -f "$out"/*.png

source app/shell/tests/support/scratchapp.sh
make_scratch_app "$bin" scripts/synthcam-session.ini
cp "$bin"/Plugins/*.so "$app/Plugins/"
cp "$build_dir/tests/tour/ScreenTourDriver.so" "$app/Plugins/"
export HOME=$scratch/home
mkdir -p "$HOME"
export TOUR_LOG=$scratch/tour.txt TOUR_SHOT_REQUEST=$scratch/shot-request TOUR_SHOT_DONE=$scratch/shot-done

cat > "$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2 out=$3
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
# Answers the driver's requests until the program ends (the driver closes it when done).
while kill -0 "$pid" 2>/dev/null; do
    if [[ -e "$TOUR_SHOT_REQUEST" ]]; then
        name=$(head -n 1 "$TOUR_SHOT_REQUEST")
        rm -f "$TOUR_SHOT_REQUEST"
        # The last repaint after the step's change.
        sleep 0.5
        import -window root "$out/$name.png"
        touch "$TOUR_SHOT_DONE"
    fi
    sleep 0.2
done
wait "$pid"
INNER
status=0
xvfb-run -a -s "-screen 0 1920x1040x24" bash "$scratch/inner.sh" "$app" "$scratch" "$out" || status=$?
cat "$TOUR_LOG" 2>/dev/null || true
echo "console of the program:"
cat "$scratch/out.txt"
ls "$out"
tail -n 1 "$TOUR_LOG" 2>/dev/null | grep -qx DONE || status=1
exit $status
