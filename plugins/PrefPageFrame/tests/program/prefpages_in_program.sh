#!/usr/bin/env bash
# kestrixapp with the page modules on a virtual X display: the test-only driver plug-in opens the
# preferences through the menu and its shortcut, switches the status bar on, grabs every page,
# asks for a grab of the screen on the General page and cancels.
# Usage: prefpages_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept folder> <modules...>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4
shift 4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
for module in "$@"; do cp "$bin/Plugins/$module.so" "$app/Plugins/"; done
cp "$driver" "$app/Plugins/"
mkdir -p "$scratch/shots" "$keep"
export PREFPAGES_DRIVER_LOG=$scratch/driver.txt PREFPAGES_SHOTS=$scratch/shots
export PREFPAGES_SHOT_REQUEST=$scratch/shot-request.txt PREFPAGES_SHOT_DONE=$scratch/shot-done

cat > "$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
while kill -0 "$pid" 2>/dev/null && [[ ! -e "$PREFPAGES_SHOT_REQUEST" ]]; do sleep 0.5; done
if [[ -e "$PREFPAGES_SHOT_REQUEST" ]]; then
    sleep 1
    import -window root "$PREFPAGES_SHOTS/screen.png"
    touch "$PREFPAGES_SHOT_DONE"
fi
wait "$pid"
rc=$?
cat "$PREFPAGES_DRIVER_LOG" 2>/dev/null
echo "exit code: $rc"
[[ $rc == 0 ]] && tail -n 1 "$PREFPAGES_DRIVER_LOG" | grep -qx DONE
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$app" "$scratch" || status=$?
cp "$scratch"/shots/*.png "$keep/" 2>/dev/null || true
[[ $status == 0 ]] || tail -20 "$scratch/out.txt" 2>/dev/null
exit $status
