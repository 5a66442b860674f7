#!/usr/bin/env bash
# The install tree: cmake --install into a scratch prefix gives bin/camservice and
# bin/servicetoolplugins/SpotFinder.so, and camservice started from there (over one simulated
# camera, preloaded) loads that plug-in file.
# Usage: install_tree_test.sh <build folder> <preloaded simulated camera library>
set -euo pipefail
build=$1 preload=$2
prefix=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/camservice bin/servicetoolplugins/SpotFinder.so; do
    [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done

plugin="$prefix/bin/servicetoolplugins/SpotFinder.so"
cd "$prefix"
# The sanitizer runtime need not come first: the preloaded library is a test's, not the program's.
LD_PRELOAD=$preload LD_LIBRARY_PATH="$prefix/lib" QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=verify_asan_link_order=0 \
    "$prefix/bin/camservice" >"$prefix/out.txt" 2>&1 &
pid=$!
# Waits for the loaded plug-in (bounded: the program may have failed).
loaded=0
for _ in $(seq 1 300); do
    if grep -q 'Successfully loaded: SpotFinder' "$prefix/out.txt" && grep -qF "$plugin" "/proc/$pid/maps"; then
        loaded=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
if [[ $loaded != 1 ]]; then
    echo "camservice from the install tree did not load $plugin:"
    cat "$prefix/out.txt"
    exit 1
fi
echo "camservice from the install tree loaded $plugin"
