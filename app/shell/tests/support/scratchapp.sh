# Sourced by the program tests: a scratch folder with kestrixapp, its default settings and the
# simulated camera, and a private data folder whose last session is the given seed. Sets
# `scratch` (removed on exit), `app` (the program folder) and `data` (the program's data folder).
# Usage: make_scratch_app <build bin folder> <session seed>
make_scratch_app() {
    local bin=$1 seed=$2
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    app=$scratch/app
    mkdir -p "$app/DevicePlugins" "$app/Plugins" "$app/Settings" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    cp "$bin/kestrixapp" "$app/"
    cp "$bin/Settings/default.ini" "$app/Settings/"
    cp "$bin/DevicePlugins/SimCamUnit.so" "$app/DevicePlugins/"
    export XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime
    data="$XDG_DATA_HOME/Veltrona/LUMIDOR KESTRIX"
    mkdir -p "$data/profiles"
    install -m 600 "$seed" "$data/profiles/lastsession.ini"
}
