#!/usr/bin/env bash
# Installs what is missing, builds what the program runs and starts kestrixapp on the synthetic
# camera through the camera SDK. Arguments go to kestrixapp (for example: ./run.sh -nogui); its
# exit code is ours.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$kestrix_root"

kestrix_ensure_packages
build_dir=${KESTRIX_BUILD_DIR:-build}
kestrix_build "$build_dir" kestrix_runtime
build_dir=$(cd "$build_dir" && pwd)

# The program's data live in the build tree, seeded on the first run with a last session that
# holds the synthetic camera's device set, so the start activates it; the user's own profiles
# are never touched. The seed's camera settings skip the automatic setup and exposure, which
# cannot settle on a camera whose image ignores exposure and gain. A data folder seeded earlier
# for the simulated device is seeded again, once.
export XDG_DATA_HOME=$build_dir/run-data
profiles="$XDG_DATA_HOME/Veltrona/LUMIDOR KESTRIX/profiles"
reseeded="$profiles/.synthcam-seed"
needs_seed() {
    [[ -e "$profiles/current.ini" ]] && return 1
    [[ ! -e "$profiles/lastsession.ini" ]] && return 0
    [[ ! -e "$reseeded" ]] && grep -qx 'Active_device_set=SimCam' "$profiles/lastsession.ini"
}
if needs_seed; then
    mkdir -p "$profiles"
    install -m 600 "$kestrix_root/scripts/synthcam-session.ini" "$profiles/lastsession.ini"
    touch "$reseeded"
fi

# The frameless window needs X11; XWayland serves where there is only Wayland.
if [[ -n "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    export QT_QPA_PLATFORM=xcb
fi
# Without a display kestrixapp itself prints how to start it and ends with 2.
exec "$build_dir/bin/kestrixapp" "$@"
