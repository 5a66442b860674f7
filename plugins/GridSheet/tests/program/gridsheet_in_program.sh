#!/usr/bin/env bash
# kestrixapp with the data table plug-in and the driver plug-in on a virtual X display: the driver
# opens the measurement table, measures twice with its own tool, asks for a screenshot and exports
# the table. Checked here: the driver's log, the workbook (well-formed, valid, the two numbers)
# and the dark table with two rows in the screenshot.
# Usage: gridsheet_in_program.sh <build bin folder> <driver plug-in> <session seed> <workbook schema> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 schema=$4 keep=$5

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
mkdir -p "${TMPDIR:-/tmp}"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/GridSheet.so" "$driver" "$app/Plugins/"
export GRIDSHEET_DRIVER_LOG=$scratch/driver.txt GRIDSHEET_EXPORT=$scratch/measurements.xml
export GRIDSHEET_SHOT_REQUEST=$scratch/shot-request.txt GRIDSHEET_SHOT_DONE=$scratch/shot-done

cat >"$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
# Waits for the driver's request (the driver gives up on its own).
while kill -0 "$pid" 2>/dev/null && [[ ! -e "$GRIDSHEET_SHOT_REQUEST" ]]; do sleep 0.5; done
if [[ -e "$GRIDSHEET_SHOT_REQUEST" ]]; then
    sleep 1
    import -window root "$scratch/shot.png"
    touch "$GRIDSHEET_SHOT_DONE"
fi
wait "$pid"
rc=$?
echo "exit code: $rc"
[[ $rc == 0 ]]
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$app" "$scratch" || status=$?
[[ -e "$scratch/shot.png" ]] && cp "$scratch/shot.png" "$keep"
cat "$GRIDSHEET_DRIVER_LOG" 2>/dev/null || true
fail=0
tail -n 1 "$GRIDSHEET_DRIVER_LOG" 2>/dev/null | grep -qx DONE || { echo "driver did not finish"; fail=1; }
grep -qF "rows 2 tab Distance average 1.507 mm" "$GRIDSHEET_DRIVER_LOG" 2>/dev/null || { echo "missing rows and statistics"; fail=1; }
if [[ -e "$GRIDSHEET_EXPORT" ]]; then
    xmllint --noout "$GRIDSHEET_EXPORT" || fail=1
    xmllint --noout --schema "$schema" "$GRIDSHEET_EXPORT" || fail=1
    for number in 1.005000 2.009000; do
        grep -qF "ss:StyleID=\"style_mm\" ss:Index=\"2\"><Data ss:Type=\"Number\">$number</Data>" "$GRIDSHEET_EXPORT" ||
            { echo "missing number $number"; fail=1; }
    done
else
    echo "no workbook written"; fail=1
fi
if [[ -e "$scratch/shot.png" ]]; then
    read -r x y w h title <"$GRIDSHEET_SHOT_REQUEST"
    echo "window '$title', table ${w}x${h}+${x}+${y}"
    [[ $title == "Measurement data" ]] || { echo "wrong window title"; fail=1; }
    dark=$(convert "$scratch/shot.png" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { dr = $3 - 69; dg = $4 - 69; db = $5 - 69;
            if (dr * dr + dg * dg + db * db <= 27) n++ } END { print n + 0 }')
    echo "dark table pixels: $dark"
    [[ $dark -gt $((w * h / 3)) ]] || { echo "table background not dark"; fail=1; }
else
    echo "no screenshot"; fail=1
fi
[[ $status == 0 && $fail == 0 ]] || { tail -20 "$scratch/out.txt"; exit 1; }
