#!/usr/bin/env bash
# Installs what is missing, builds what the program runs and starts kestrixapp on the simulated
# camera. Arguments go to kestrixapp (for example: ./run.sh -nogui); its exit code is ours.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$kestrix_root"

kestrix_ensure_packages
build_dir=${KESTRIX_BUILD_DIR:-build}
kestrix_build "$build_dir" kestrix_runtime
build_dir=$(cd "$build_dir" && pwd)

# The program's data live in the build tree, seeded on the first run with a last session that
# holds the simulated camera's device set, so the start activates it; the user's own profiles
# are never touched.
export XDG_DATA_HOME=$build_dir/run-data
profiles="$XDG_DATA_HOME/Veltrona/LUMIDOR KESTRIX/profiles"
if [[ ! -e "$profiles/lastsession.ini" && ! -e "$profiles/current.ini" ]]; then
    mkdir -p "$profiles"
    install -m 600 "$kestrix_root/scripts/simcam-session.ini" "$profiles/lastsession.ini"
fi

# The frameless window needs X11; XWayland serves where there is only Wayland.
if [[ -n "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    export QT_QPA_PLATFORM=xcb
fi
# Without a display kestrixapp itself prints how to start it and ends with 2.
exec "$build_dir/bin/kestrixapp" "$@"
