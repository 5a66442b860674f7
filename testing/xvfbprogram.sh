# Sourced by the tests that start a program on a virtual X display. Each program runs under
# xvfb-run in a process group of its own, so the program, its Xvfb and whatever they started end
# with the test, also when the test is stopped or times out: xvfb-run's own pid is only a shell.
# shellcheck shell=bash

xvfb_groups=()

# xvfb_start <screen WxHxD> <command> [arguments...]: starts the command in the background under
# xvfb-run (automatic display number) in a new process group; sets `xvfb_pid`.
xvfb_start() {
    local screen=$1
    shift
    # In a background job of a script the child is no group leader, so setsid makes the group
    # without forking: the job's pid is the group's id.
    setsid xvfb-run -a -s "-screen 0 $screen" "$@" &
    xvfb_pid=$!
    xvfb_groups+=("$xvfb_pid")
}

# xvfb_run <screen WxHxD> <command> [arguments...]: as xvfb_start, then waits for it and returns
# its exit status. The wait is interruptible, so a stopped test still ends the group.
xvfb_run() {
    xvfb_start "$@"
    local status=0
    wait "$xvfb_pid" || status=$?
    xvfb_end_group "$xvfb_pid"
    return $status
}

# True while process group $1 has a member that is not a zombie.
xvfb_group_alive() {
    ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

# xvfb_end_group <group id>: asks the program and its display to end (xvfb-run then removes its
# authority file and leaves; without xvfb-run the whole group is asked), waits for the group to
# go, and kills what is left after 10 s.
xvfb_end_group() {
    local group=$1 i
    if xvfb_group_alive "$group"; then
        if [[ $(ps -o stat= -p "$group" 2>/dev/null) == [^Z]* ]]; then
            pkill -TERM -P "$group" 2>/dev/null || true
        else
            kill -TERM -- "-$group" 2>/dev/null || true
        fi
        for ((i = 0; i < 100; ++i)); do
            xvfb_group_alive "$group" || break
            sleep 0.1
        done
        kill -KILL -- "-$group" 2>/dev/null || true
    fi
    wait "$group" 2>/dev/null || true
}

# Ends every group this script started; for its EXIT trap.
xvfb_end_all() {
    local group
    for group in "${xvfb_groups[@]}"; do
        xvfb_end_group "$group"
    done
}

# A stop from outside (ctest's time-out, run_in_netns's timeout) runs the EXIT trap too.
trap 'exit 143' TERM
trap 'exit 130' INT
