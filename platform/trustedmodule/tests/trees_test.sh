#!/usr/bin/env bash
# The plug-in folders of the build tree and of an install tree (cmake --install into a scratch
# prefix) pass the module check as they are, and every module in them loads; the install tree's
# plug-ins take their libraries from the prefix, through the check, without LD_LIBRARY_PATH.
# Usage: trees_test.sh <build folder> <probe program>
set -euo pipefail
build=$1 probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
chmod 755 "$prefix"
folders=(bin/Plugins bin/DevicePlugins bin/servicetoolplugins)

# Every module of the tree's plug-in folders, checked and loaded in one process.
check_tree() {
    local tree=$1 modules=() folder out
    for folder in "${folders[@]}"; do
        [[ -d "$tree/$folder" ]] || { echo "missing: $tree/$folder"; return 1; }
        modules+=("$tree/$folder"/*.so)
    done
    if ! out=$(env -u LD_LIBRARY_PATH "$probe" "${modules[@]}"); then
        echo "$out" | grep -v '^mapped '
        echo "a module of $tree was refused or did not load"
        return 1
    fi
    echo "$tree: ${#modules[@]} modules pass and load"
    printf '%s\n' "$out"
}

# The first line of the check's answer; a pipe into head would end the script with SIGPIPE
# under pipefail whenever head exits before echo is done.
first_line() { printf '%s\n' "${1%%$'\n'*}"; }

out=$(check_tree "$build") || { echo "$out"; exit 1; }
first_line "$out"

cmake --install "$build" --prefix "$prefix" >/dev/null
out=$(check_tree "$prefix") || { echo "$out"; exit 1; }
first_line "$out"
for library in libNucleon.so libdevhub.so libVexcam.so; do
    grep -qxF "mapped $prefix/lib/$library" <<<"$out" || { echo "not taken from the prefix: $library"; exit 1; }
done
