#!/usr/bin/env bash
# Two programs in a private namespace on virtual X displays: a camera server (-STARTSERVER with
# the simulated camera) and a client whose only device plug-in is NetImager; the client's driver
# plug-in reports on the remote camera's live view and its tool column.
# Usage: client_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG prefix>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../testing/xvfbprogram.sh"
root=$(mktemp -d)
trap 'xvfb_end_all; rm -rf "$root"' EXIT

# scratch_app <name>: a program folder and a private data folder under $root/<name>.
scratch_app() {
    local dir=$root/$1
    mkdir -p "$dir/app/DevicePlugins" "$dir/app/Plugins" "$dir/app/Settings" "$dir/runtime"
    chmod 700 "$dir/runtime"
    cp "$bin/kestrixapp" "$dir/app/"
    cp "$bin/Settings/default.ini" "$dir/app/Settings/"
    local data="$dir/data/Veltrona/LUMIDOR KESTRIX"
    mkdir -p "$data/profiles"
    install -m 600 "$seed" "$data/profiles/lastsession.ini"
}

scratch_app server
cp "$bin/DevicePlugins/SimCamUnit.so" "$root/server/app/DevicePlugins/"
cp "$bin/Plugins/LiveRelay.so" "$root/server/app/Plugins/"
XDG_DATA_HOME=$root/server/data XDG_RUNTIME_DIR=$root/server/runtime QT_QPA_PLATFORM=xcb \
    xvfb_start 1920x1040x24 "$root/server/app/kestrixapp" -STARTSERVER > "$root/server.txt" 2>&1
server=$xvfb_pid
# The namespace is private: the first TCP listener in it is the server (bounded: it may fail).
for _ in $(seq 600); do
    [[ -n $(ss -Hltn) ]] && break
    xvfb_group_alive "$server" || break
    sleep 0.1
done

scratch_app client
cp "$bin/DevicePlugins/NetImager.so" "$root/client/app/DevicePlugins/"
cp "$driver" "$root/client/app/Plugins/"
status=0
CLIENT_GRAB_1=$root/client1.png CLIENT_GRAB_2=$root/client2.png XDG_DATA_HOME=$root/client/data \
    XDG_RUNTIME_DIR=$root/client/runtime QT_QPA_PLATFORM=xcb \
    xvfb_run 1920x1040x24 "$root/client/app/kestrixapp" > "$root/client.txt" 2>&1 || status=$?
for n in 1 2; do [[ -e $root/client$n.png ]] && cp "$root/client$n.png" "${keep}_$n.png"; done
log="$root/client/data/Veltrona/LUMIDOR KESTRIX/errlog.txt"
echo "exit code: $status"
grep -a "ClientDriver: " "$log" || { tail -20 "$root/client.txt"; tail -20 "$root/server.txt"; exit 1; }
fail=0
for line in 'remote camera SimCam_1:' 'set created 1' 'set active 1' 'live 1' 'centre differs 1' 'centre uniform 0' \
    'tool Exposure MvGuiLumidorExposure' 'tool Color MvGuiLumidorColor' 'tool Effect MvGuiLumidorEffect' \
    'exposure remote form 1' 'done'; do
    grep -aqF -- "ClientDriver: $line" "$log" || { echo "missing: $line"; fail=1; }
done
[[ $status == 0 && $fail == 0 ]]
