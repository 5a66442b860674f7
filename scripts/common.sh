# Shared by run.sh and test.sh: dependency check and the build.
# shellcheck shell=bash

kestrix_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs whatever of scripts/packages.txt is missing; apt only runs when needed.
kestrix_ensure_packages() {
    local missing=() pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done < "$kestrix_root/scripts/packages.txt"
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into $1 (KESTRIX_SANITIZE=address|thread picks a sanitizer build); further
# arguments name the targets to build, everything when there are none.
kestrix_build() {
    local dir=$1
    shift
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    local start=$SECONDS
    cmake -S "$kestrix_root" -B "$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DKESTRIX_SANITIZE="${KESTRIX_SANITIZE:-}" >/dev/null
    cmake --build "$dir" ${KESTRIX_JOBS:+-j "$KESTRIX_JOBS"} "${targets[@]}"
    echo "Build took $((SECONDS - start)) s"
}
