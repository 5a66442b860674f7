#!/usr/bin/env bash
# Measures kestrixapp in plain live view on the synthetic camera from outside: its processor time
# in cores, the SDK processing thread's cores and those of the other threads of the road, the
# resident size, the load average beside them;
# first with the machine as it is, then with one busy loop per core. A screenshot of each phase
# shows the rate the header reads. Needs Xvfb, ImageMagick's import and gdb (to find the
# processing thread by its stack).
#
#   scripts/measure_live_cpu.sh [build dir] [output folder]
#   SECONDS_PER_PHASE=120 (default) sets each phase's length, RSS_EVERY=5 the sampling step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-/tmp/measure_live_cpu}
phase_seconds=${SECONDS_PER_PHASE:-120}
rss_every=${RSS_EVERY:-5}
mkdir -p "$out"
tick=$(getconf CLK_TCK)

scratch=$(mktemp -d)
xvfb_pid="" app_pid="" rss_pid="" busy_pids=()
finish() {
    local pid
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ -n "$app_pid" ]]; then
        kill "$app_pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$app_pid" 2>/dev/null || true
    fi
    [[ -n "$rss_pid" ]] && kill "$rss_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

# A home of its own, seeded as ./run.sh seeds a fresh data folder: the synthetic camera's set.
for d in home config data cache runtime; do mkdir -p "$scratch/$d"; done
chmod 700 "$scratch/runtime"
profiles="$scratch/data/Veltrona/LUMIDOR KESTRIX/profiles"
mkdir -p "$profiles"
install -m 600 "$root/scripts/synthcam-session.ini" "$profiles/lastsession.ini"

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
[[ -s "$scratch/display" ]] || { echo "Xvfb did not start, see $out/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display")

HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
    XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb \
    "$build/bin/kestrixapp" >"$out/kestrixapp.log" 2>&1 &
app_pid=$!
# The resident size from the launch on, every second, until the end.
( while kill -0 "$app_pid" 2>/dev/null; do
      echo "$(date +%s) $(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null)"
      sleep 1
  done ) >"$out/rss-from-launch.txt" &
rss_pid=$!

# The process's utime+stime in ticks; of one thread with a tid.
ticks_of() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$1" 2>/dev/null || echo 0; }
process_ticks() { ticks_of "/proc/$app_pid/stat"; }
thread_ticks() { [[ -n "$1" ]] && ticks_of "/proc/$app_pid/task/$1/stat" || echo 0; }

# The processing thread is the one whose stack runs ProcessingThread::run; its OpenMP team
# workers are the threads in libgomp's start routine; the synthetic camera makes its raw frames
# on its image thread (CameraImageThread::run), which a real camera's hardware does; the plug-in
# fetches and converts them on its live-view thread, the one waiting in Vexcam_GetImage (the
# plug-in keeps its own symbols to itself). Retried until live view runs.
find_threads() {
    gdb -p "$app_pid" -batch -ex "set pagination off" -ex "thread apply all bt 30" 2>/dev/null |
        awk 'function report() { if (lwp == "") return; if (role != "") print role, lwp }
             /^Thread [0-9]+ \(Thread 0x[0-9a-f]+ \(LWP [0-9]+\)/ {
                 report(); match($0, /LWP [0-9]+/); lwp = substr($0, RSTART + 4, RLENGTH - 4); role = "" }
             /ProcessingThread::run/ { role = "processing" }
             /libgomp/ && role == "" { role = "gomp" }
             /CameraImageThread::run/ { role = "camera" }
             /Vexcam_GetImage/ && role == "" { role = "liveview" }
             END { report() }' | sort -u
}
processing_tid="" gomp_tids=()
for _ in $(seq 60); do
    kill -0 "$app_pid" 2>/dev/null || { echo "kestrixapp ended, see $out/kestrixapp.log" >&2; exit 1; }
    threads=$(find_threads || true)
    processing_tid=$(awk '$1 == "processing" { print $2; exit }' <<<"$threads")
    [[ -n "$processing_tid" ]] && break
    sleep 1
done
[[ -n "$processing_tid" ]] || { echo "no processing thread found" >&2; exit 1; }
# Live view has started; the first seconds fill the pools.
sleep 5
# The live-view thread is told by its wait for the next image; it may be converting one.
for _ in $(seq 5); do
    threads=$(find_threads || true)
    grep -q '^liveview ' <<<"$threads" && break
done
mapfile -t gomp_tids < <(awk '$1 == "gomp" { print $2 }' <<<"$threads")
camera_tid=$(awk '$1 == "camera" { print $2; exit }' <<<"$threads")
liveview_tid=$(awk '$1 == "liveview" { print $2; exit }' <<<"$threads")
# Every thread's utime+stime, "tid ticks" a line.
all_ticks() { awk '{ tid = $1; sub(/^.*\) /, ""); print tid, $12 + $13 }' /proc/"$app_pid"/task/*/stat 2>/dev/null || true; }
# The OpenMP workers' ticks between two all_ticks: the runtime makes new workers as the load lets
# it take more, so a worker seen only at the end counts from 0.
gomp_delta() {
    awk -v tids="$3" 'BEGIN { n = split(tids, t, " "); for (i = 1; i <= n; ++i) want[t[i]] = 1 }
        FNR == NR { start[$1] = $2; next }
        ($1 in want) { sum += $2 - (($1 in start) ? start[$1] : 0) }
        END { print sum + 0 }' <(echo "$1") <(echo "$2")
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }

start_rss=$(rss_kb)
cat /proc/"$app_pid"/smaps_rollup >"$out/smaps_rollup-start.txt" 2>/dev/null || true
summary="$out/summary.txt"
{
    echo "kestrixapp $app_pid on $DISPLAY; processing thread $processing_tid; OpenMP workers ${gomp_tids[*]:-none};" \
        "camera image thread ${camera_tid:-none}; live-view thread ${liveview_tid:-none}"
    echo "resident at live start: $start_rss kB"
} >"$summary"

# phase <name>: one phase's figures into the summary, the RSS samples into rss-<name>.txt.
phase() {
    local name=$1 t0 p0 s0 a0 c0 v0 u0 l0 t1 p1 s1 a1 c1 v1 u1 l1 elapsed g later
    t0=$(date +%s.%N) p0=$(process_ticks) s0=$(thread_ticks "$processing_tid") a0=$(all_ticks)
    c0=$(thread_ticks "$camera_tid") v0=$(thread_ticks "$liveview_tid") u0=$(thread_ticks "$app_pid")
    l0=$(cut -d' ' -f1-3 /proc/loadavg)
    : >"$out/rss-$name.txt"
    local end=$(( $(date +%s) + phase_seconds )) shot_at=$(( $(date +%s) + phase_seconds / 2 )) shot=""
    while (( $(date +%s) < end )); do
        echo "$(date +%s) $(rss_kb) $(cut -d' ' -f1 /proc/loadavg)" >>"$out/rss-$name.txt"
        if [[ -z "$shot" ]] && (( $(date +%s) >= shot_at )); then
            shot="$out/live-$name.png"
            import -display "$DISPLAY" -window root "$shot" 2>/dev/null || shot="(import failed)"
        fi
        sleep "$rss_every"
    done
    t1=$(date +%s.%N) p1=$(process_ticks) s1=$(thread_ticks "$processing_tid") a1=$(all_ticks)
    c1=$(thread_ticks "$camera_tid") v1=$(thread_ticks "$liveview_tid") u1=$(thread_ticks "$app_pid")
    l1=$(cut -d' ' -f1-3 /proc/loadavg)
    # The workers made during the phase, told apart once its figures are taken.
    later=$(find_threads || true)
    mapfile -t gomp_tids < <( (printf '%s\n' "${gomp_tids[@]}"; awk '$1 == "gomp" { print $2 }' <<<"$later") |
                              awk 'NF' | sort -un)
    g=$(gomp_delta "$a0" "$a1" "${gomp_tids[*]}")
    elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    awk -v n="$name" -v e="$elapsed" -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v g="$g" -v hz="$tick" \
        -v c=$((c1 - c0)) -v v=$((v1 - v0)) -v u=$((u1 - u0)) -v l0="$l0" -v l1="$l1" -v r="$(rss_kb)" -v shot="$shot" 'BEGIN {
            printf "%s: %.0f s, kestrixapp %.2f cores, processing thread %.2f cores, its OpenMP workers %.2f cores,", n, e, p / hz / e, s / hz / e, g / hz / e
            printf " process over processing thread %.2f, over it with its workers %.2f;", (s > 0 ? p / s : 0), (s + g > 0 ? p / (s + g) : 0)
            printf " GUI thread %.2f cores, live-view thread %.2f, camera image thread %.2f, the rest %.2f;", u / hz / e, v / hz / e, c / hz / e, (p - s - g - u - v - c) / hz / e
            printf " without the synthetic camera'"'"'s frame making over the development %.2f;", (s + g > 0 ? (p - c) / (s + g) : 0)
            printf " load %s -> %s; resident %d kB; screenshot %s\n", l0, l1, r, shot }' >>"$summary"
}

phase idle
for _ in $(seq "$(nproc)"); do (while :; do :; done) & busy_pids+=($!); done
phase busy
for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
busy_pids=()

cat /proc/"$app_pid"/smaps_rollup >"$out/smaps_rollup-end.txt" 2>/dev/null || true
# Where the heap stands: glibc's arenas, printed by the process itself to its log.
gdb -p "$app_pid" -batch -ex "call (void)malloc_stats()" >/dev/null 2>&1 || true
cat "$summary"
