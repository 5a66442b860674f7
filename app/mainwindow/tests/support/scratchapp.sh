source "$(dirname "${BASH_SOURCE[0]}")/../../../../testing/xvfbprogram.sh"

# Sourced by the program tests: a scratch folder with kestrixapp, its default settings and the
# simulated camera (and the SDK's camera plug-in when the seed uses it), and a private data folder whose last session is the given seed. Sets
# `scratch` (removed on exit), `app` (the program folder) and `data` (the program's data folder).
# Usage: make_scratch_app <build bin folder> <session seed>
make_scratch_app() {
    local bin=$1 seed=$2
    scratch=$(mktemp -d)
    trap 'xvfb_end_all; rm -rf "$scratch"' EXIT
    app=$scratch/app
    mkdir -p "$app/DevicePlugins" "$app/Plugins" "$app/Settings" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    cp "$bin/kestrixapp" "$app/"
    cp "$bin/Settings/default.ini" "$app/Settings/"
    cp "$bin/DevicePlugins/SimCamUnit.so" "$app/DevicePlugins/"
    # The camera SDK's plug-in only for a seed whose device set needs it.
    if grep -q '\\Driver=Vex$' "$seed"; then
        cp "$bin/DevicePlugins/LocalCamUnit.so" "$app/DevicePlugins/"
    fi
    export XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime
    data="$XDG_DATA_HOME/Veltrona/LUMIDOR KESTRIX"
    mkdir -p "$data/profiles"
    install -m 600 "$seed" "$data/profiles/lastsession.ini"
}

# Runs the scratch program on a virtual X display, keeps a copy of the grab it saved and shows
# the driver plug-in's log lines. Sets `log`, `status` and `fail` (0); fails when the driver
# logged nothing. expect_log then notes each missing line in `fail`.
# Usage: run_scratch_app <driver name> <grab saved by the driver> <kept copy>
run_scratch_app() {
    local driver=$1 grab=$2 keep=$3
    log="$data/errlog.txt"
    status=0
    fail=0
    QT_QPA_PLATFORM=xcb xvfb_run 1920x1040x24 "$app/kestrixapp" >"$scratch/out.txt" 2>&1 || status=$?
    [[ -e "$grab" ]] && cp "$grab" "$keep"
    echo "exit code: $status"
    grep -a "$driver: " "$log" || { tail -20 "$scratch/out.txt"; return 1; }
}

# Usage: expect_log <driver name> <text of one log line>
expect_log() {
    grep -aqF -- "$1: $2" "$log" || { echo "missing: $2"; fail=1; }
}
