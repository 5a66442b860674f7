#!/bin/sh
# run_in_netns [--timeout seconds] <command> [arguments...]
# Runs the command in a private network namespace whose loopback carries multicast and the extra
# addresses 10.200.0.1/24 and 10.201.0.1/24, so discovery and address checks never leave it.
# Exits 77 (skipped) when no namespace can be made.
limit=120
if [ "$1" = "--timeout" ]; then
    limit=$2
    shift 2
fi
if [ $# -eq 0 ]; then
    echo "usage: run_in_netns [--timeout seconds] <command> [arguments...]" >&2
    exit 2
fi

setup='ip link set lo up && ip link set lo multicast on && ip route add 224.0.0.0/4 dev lo &&
       ip addr add 10.200.0.1/24 dev lo && ip addr add 10.201.0.1/24 dev lo'
unset KESTRIX_NO_DISCOVERY

if [ "$(id -u)" = 0 ] && command -v ip >/dev/null 2>&1; then
    name="kestrix-netns-$$"
    if ip netns add "$name" 2>/dev/null; then
        trap 'ip netns delete "$name" 2>/dev/null' EXIT
        trap 'exit 130' INT TERM
        if ! ip netns exec "$name" sh -c "$setup"; then
            echo "run_in_netns: cannot set up the loopback of namespace $name" >&2
            exit 77
        fi
        timeout "$limit" ip netns exec "$name" "$@"
        exit $?
    fi
fi

if ! command -v unshare >/dev/null 2>&1 || ! unshare --user --map-root-user --net true 2>/dev/null; then
    echo "run_in_netns: no network namespace can be made here (needs root with ip netns, or unprivileged user namespaces)" >&2
    exit 77
fi
# The namespace ends with its last process.
exec timeout "$limit" unshare --user --map-root-user --net sh -c "$setup"' || { echo "run_in_netns: cannot set up the loopback" >&2; exit 77; }; exec "$@"' run_in_netns "$@"
