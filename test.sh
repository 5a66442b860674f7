#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# Extra arguments go to ctest (for example: ./test.sh -L pixengine).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$kestrix_root"

kestrix_ensure_packages
build_dir=${KESTRIX_BUILD_DIR:-build${KESTRIX_SANITIZE:+-$KESTRIX_SANITIZE}}
kestrix_build "$build_dir"

# Tests never touch the user's own folders.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp"/{data,config,cache,runtime}
chmod 700 "$tmp/runtime"
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR=$tmp/runtime
export QT_QPA_PLATFORM=offscreen
# No test announces a camera server on the real network.
export KESTRIX_NO_DISCOVERY=1
# The OpenMP runtime reads this when it loads: idle workers sleep instead of spinning.
export OMP_WAIT_POLICY=passive
# Marks every process the tests start, so that one left running afterwards can be found.
export KESTRIX_TEST_RUN=$tmp
# Test discovery runs the binaries outside the tests' own environment, so the sanitizer build
# needs the leak suppressions here too.
[[ "${KESTRIX_SANITIZE:-}" == address ]] && export LSAN_OPTIONS="suppressions=$kestrix_root/testing/lsan.supp:print_suppressions=0"
[[ "${KESTRIX_SANITIZE:-}" == thread ]] && export TSAN_OPTIONS="suppressions=$kestrix_root/testing/tsan.supp"

status=0
# A short pass of every fuzz target (20 s each: about four minutes on two cores, after a build of
# the fuzz targets alone) where clang is there and the whole suite runs; the corpora are replayed by
# CTest below.
if [[ $# -eq 0 ]] && command -v clang++-14 >/dev/null; then
    start=$SECONDS
    KESTRIX_FUZZ_SECONDS=20 KESTRIX_FUZZ_PARALLEL=${KESTRIX_TEST_JOBS:-$(nproc)} \
        KESTRIX_FUZZ_BUILD_DIR=$build_dir-fuzz "$kestrix_root/scripts/fuzz.sh" all 0 || status=1
    echo "Fuzzing took $((SECONDS - start)) s"
fi
start=$SECONDS
# CTest's slots: KESTRIX_TEST_CORE per core, so cases that mostly wait run beside computing ones
# (cmake/KestrixTargets.cmake).
slots_per_core=$(sed -n 's/^KESTRIX_TEST_CORE:INTERNAL=//p' "$build_dir/CMakeCache.txt")
slots=$(( ${KESTRIX_TEST_JOBS:-$(nproc)} * ${slots_per_core:-1} ))
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$slots" "$@" || status=$?
echo "Tests took $((SECONDS - start)) s"
env -u KESTRIX_TEST_RUN "$kestrix_root/scripts/leftover_processes.sh" "KESTRIX_TEST_RUN=$tmp" "$build_dir" $$ ||
    status=1

exit $status
