#!/usr/bin/env bash
# Fuzz campaigns: scripts/fuzz.sh [target...|all] [runs]
# Builds the fuzz targets with clang (build folder KESTRIX_FUZZ_BUILD_DIR, default build-fuzz; only
# the named ones when targets are named) and runs each for `runs` inputs (default 1,000,000; 0 runs
# on time alone) or at most KESTRIX_FUZZ_SECONDS seconds (default 1800), KESTRIX_FUZZ_PARALLEL
# targets at a time (default: all cores), with inputs up to each target's -max_len. Each target
# grows its corpus in <build>/fuzz-work/<target> from the seeds in fuzz/corpus/<target>; findings
# land in <build>/fuzz-findings/<target>. Prints runs, input length, coverage edges and findings
# per target; exits non-zero when any target has a finding.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$kestrix_root"

# A trailing number is the run count; the words before it name the targets.
args=("$@")
runs=1000000
if [[ ${#args[@]} -gt 0 && "${args[-1]}" =~ ^[0-9]+$ ]]; then
    runs=${args[-1]}
    unset 'args[-1]'
fi
target=${args[*]:-all}
seconds=${KESTRIX_FUZZ_SECONDS:-1800}
parallel=${KESTRIX_FUZZ_PARALLEL:-$(nproc)}
build_dir=${KESTRIX_FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++-14 >/dev/null; then
    echo "fuzz.sh: clang++-14 is not installed" >&2
    exit 2
fi
if [[ "$target" == all ]]; then
    targets=$(cd fuzz/corpus && ls)
    build_targets=()
else
    targets=$target
    # Only the named targets are built.
    build_targets=(--target)
    for name in $targets; do build_targets+=("fuzz_$name"); done
fi

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRIX_FUZZ=ON -DKESTRIX_BUILD_BENCH=OFF >/dev/null
if ! build_log=$(cmake --build "$build_dir" ${KESTRIX_JOBS:+-j "$KESTRIX_JOBS"} "${build_targets[@]}" 2>&1); then
    printf '%s\n' "$build_log" | grep -E -A8 'FAILED|error' | head -n 60 >&2
    echo "fuzz.sh: the fuzz build failed" >&2
    exit 2
fi
[[ "$runs" -gt 0 ]] || runs=-1

# Largest input in bytes: the XML readers get room for deeply nested documents (a metadata frame
# of the stream may hold 1 MiB), the others for their largest seeds.
max_len_of() {
    case $1 in
        xmp_packet | kit_xml | netimager_stream) echo 1048576 ;;
        *) echo 65536 ;;
    esac
}

run_one() {
    local name=$1 work="$build_dir/fuzz-work/$1" findings="$build_dir/fuzz-findings/$1"
    rm -rf "$findings"
    mkdir -p "$work" "$findings"
    local start=$SECONDS status=0
    QT_QPA_PLATFORM=offscreen "$build_dir/fuzz/fuzz_$name" -runs="$runs" -max_total_time="$seconds" \
        -max_len="$(max_len_of "$name")" \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "fuzz/corpus/$name" >"$build_dir/fuzz-work/$name.log" 2>&1 || status=$?
    echo "$name $status $((SECONDS - start))" >"$build_dir/fuzz-work/$name.result"
}

# Qt's font and screen set-up keep a few objects to the end of the process: not the readers' leaks.
export LSAN_OPTIONS="suppressions=$kestrix_root/testing/lsan.supp:print_suppressions=0"
mkdir -p "$build_dir/fuzz-work"
for name in $targets; do
    [[ -x "$build_dir/fuzz/fuzz_$name" ]] || { echo "fuzz.sh: no target $name" >&2; exit 2; }
    rm -f "$build_dir/fuzz-work/$name.result"
    while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do wait -n || true; done
    run_one "$name" &
done
wait

failed=0
printf '%-18s %10s %8s %7s %9s %8s\n' target runs max_len edges findings seconds
for name in $targets; do
    log="$build_dir/fuzz-work/$name.log"
    read -r _ status took <"$build_dir/fuzz-work/$name.result"
    done_runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
    edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    found=$(find "$build_dir/fuzz-findings/$name" -type f ! -name 'slow-unit-*' | wc -l)
    if [[ "$status" -ne 0 || "$found" -ne 0 ]]; then
        failed=1
        [[ "$found" -ne 0 ]] || found="exit $status"
    fi
    printf '%-18s %10s %8s %7s %9s %8s\n' "$name" "${done_runs:-?}" "$(max_len_of "$name")" "${edges:-?}" "$found" \
        "$took"
done
[[ $failed -eq 0 ]] || echo "Findings and logs: $build_dir/fuzz-findings, $build_dir/fuzz-work/*.log"
exit $failed
