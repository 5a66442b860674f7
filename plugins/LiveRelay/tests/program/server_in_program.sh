#!/usr/bin/env bash
# kestrixapp started with "-STARTSERVER" and the camera server and driver plug-ins, from a scratch
# folder on a virtual X display; the driver's log lines are checked here.
# Usage: server_in_program.sh <build bin folder> <driver plug-in> <session seed> <probe> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 probe=$4 keep=$5

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/LiveRelay.so" "$driver" "$app/Plugins/"
export SERVER_PROBE=$probe SERVER_GRAB=$scratch/server.png KESTRIX_NO_DISCOVERY=1
log="$data/errlog.txt"
status=0
fail=0
QT_QPA_PLATFORM=xcb xvfb_run 1920x1040x24 "$app/kestrixapp" -STARTSERVER >"$scratch/out.txt" 2>&1 ||
    status=$?
[[ -e "$SERVER_GRAB" ]] && cp "$SERVER_GRAB" "$keep"
echo "exit code: $status"
[[ $status == 0 ]] || tail -20 "$scratch/out.txt"
grep -a "ServerDriver: " "$log" || { tail -20 "$scratch/out.txt"; exit 1; }
for line in 'tool active 1' 'status Server is running.' 'probe exit 0' 'after click status Server stopped.' \
    'probe exit 1' 'after second click status Server is running.' 'done'; do
    grep -aqF -- "ServerDriver: $line" "$log" || { echo "missing: $line"; fail=1; }
done
[[ $status == 0 && $fail == 0 ]]
