# Shared steps of the namespace tests: a host process, probes, and checks. Sourced.
set -u
bin=$1
work=$(mktemp -d)
host_pid=
cleanup() {
    [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/host.log" ] && sed 's/^/host: /' "$work/host.log" >&2
    exit 1
}

# start_host <arguments...>: runs liverelay_host and waits for its "ready" line.
start_host() {
    stop_host
    : > "$work/host.log"
    "$bin/liverelay_host" --duration 100 "$@" > "$work/host.log" 2>&1 &
    host_pid=$!
    i=0
    while ! grep -q '^ready' "$work/host.log"; do
        i=$((i + 1))
        [ $i -gt 600 ] && fail "host did not start: $*"
        kill -0 "$host_pid" 2>/dev/null || fail "host ended: $*"
        sleep 0.1
    done
}

# stop_host: terminates the host, which must end in order (exit status 0).
stop_host() {
    if [ -n "$host_pid" ]; then
        pid=$host_pid
        host_pid=
        kill "$pid" 2>/dev/null
        status=0
        wait "$pid" 2>/dev/null || status=$?
        [ "$status" -eq 0 ] || fail "host ended with exit status $status"
    fi
}

probe() {
    "$bin/netcam_probe" "$@"
}

host_logged() {
    grep -qF "log $1" "$work/host.log"
}
