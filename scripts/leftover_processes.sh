#!/usr/bin/env bash
# After the tests: fails when a process they started is still running, lists it and ends it.
# A test's process carries the run's mark in its environment (programs under xvfb-run and their
# Xvfb too, even when they run from a scratch copy), or runs a program of the build tree.
# Usage: leftover_processes.sh <mark, as NAME=value> <build folder> [own pid]
# Run it without the mark in its own environment, so that it does not find itself.
set -uo pipefail
mark=$1 build=$(cd "$2" && pwd) own=${3:-}

found() {
    local entry pid
    {
        grep -lxzF -- "$mark" /proc/[0-9]*/environ 2>/dev/null
        find /proc/[0-9]*/exe -maxdepth 0 -lname "$build/*" 2>/dev/null
    } | while read -r entry; do
        pid=${entry#/proc/}
        pid=${pid%%/*}
        [[ $pid == "$own" || $pid == "$$" ]] && continue
        # Zombies wait for a parent that ends with the run.
        [[ $(ps -o stat= -p "$pid" 2>/dev/null) == [^Z]* ]] && echo "$pid"
    done | sort -un
}

# await_none <seconds>: polls until no process is left or the seconds have passed; sets `left`.
await_none() {
    local end=$((SECONDS + $1))
    for (( ; ; )); do
        mapfile -t left < <(found)
        [[ ${#left[@]} -eq 0 || $SECONDS -ge $end ]] && return
        sleep 0.2
    done
}

# Processes may still be on their way out as the last test ends.
left=()
await_none 10
[[ ${#left[@]} -eq 0 ]] && exit 0
echo "Processes left running by the tests:"
ps -o pid=,ppid=,etime=,args= -p "$(IFS=,; echo "${left[*]}")"
kill -TERM "${left[@]}" 2>/dev/null
await_none 10
[[ ${#left[@]} -gt 0 ]] && kill -KILL "${left[@]}" 2>/dev/null
exit 1
