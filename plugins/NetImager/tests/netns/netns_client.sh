#!/bin/sh
# The client against real servers inside a private namespace: discovery of two servers, the
# allowed servers, a lost server, and one camera with its accessories driven through DevHub.
set -u
bin=$1
work=$(mktemp -d)
pids=
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do [ -f "$log" ] && sed "s|^|$(basename "$log"): |" "$log" >&2; done
    exit 1
}

# serve <name> <script> <arguments...>: a camera server whose pid lands in $work/<name>.pid.
serve() {
    name=$1 script=$2
    shift 2
    "$bin/liverelay_host" --duration 200 --script "$script" "$@" > "$work/$name.log" 2>&1 &
    echo $! > "$work/$name.pid"
    pids="$pids $!"
    i=0
    until grep -q '^ready' "$work/$name.log"; do
        i=$((i + 1)); [ $i -gt 600 ] && fail "server $name did not start"; sleep 0.1
    done
}

# stop_server <name>: terminates it; a server ends in order (exit status 0).
stop_server() {
    pid=$(cat "$work/$1.pid")
    kill "$pid" 2>/dev/null
    status=0
    wait "$pid" 2>/dev/null || status=$?
    pids=$(echo "$pids" | sed "s/ $pid\b//")
    [ "$status" -eq 0 ] || fail "server $1 ended with exit status $status"
}

client() {
    "$bin/netimager_host" --plugins "$bin/netimager/DevicePlugins" "$@"
}

cat > "$work/a.json" << 'JSON'
{"cameras": [{"name": "RemoteA", "size": [1920, 1080], "fps": 25, "modes": [{"id": 0, "size": [1920, 1080]}]}],
 "xyStage": {}, "zDrive": {"max": 1000}, "light": {}}
JSON
# The server serves the first camera by name; as the second of its script this one has serial 2.
cat > "$work/b.json" << 'JSON'
{"cameras": [{"name": "Unserved"}, {"name": "RemoteB", "size": [640, 480], "fps": 25}]}
JSON
serve a "$work/a.json" --tcp-port 49680 --stream-port 49681
serve b "$work/b.json" --tcp-port 49690 --stream-port 49691 --serve-network --address 10.200.0.1

# Both are listed within two seconds under their announced names.
client --list 2.5 --timeout 5 > "$work/list.out" || fail "client failed"
for camera in RemoteA RemoteB; do
    ms=$(awk -v c="$camera" '$1 == "listed" && index($3, c ":") == 1 { print $2; exit }' "$work/list.out")
    [ -n "$ms" ] || fail "$camera not listed: $(cat "$work/list.out")"
    [ "$ms" -le 2000 ] || fail "$camera listed after $ms ms"
done

# Only the allowed subnet's server.
client --allowed 10.200.0.0/24 --list 2.5 --timeout 5 > "$work/allowed.out" || fail "client failed"
grep -q ' RemoteB:' "$work/allowed.out" || fail "RemoteB not listed when allowed"
grep -q ' RemoteA:' "$work/allowed.out" && fail "RemoteA listed outside the allowed servers"

# A server that stops leaves the list; the other one stays.
client --list 20 --timeout 22 > "$work/lost.out" &
watcher=$!
i=0
until grep -q ' RemoteB:' "$work/lost.out"; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "RemoteB not listed before stopping it"; sleep 0.1
done
stop_server b
wait "$watcher"
grep -q '^lost .* RemoteB:' "$work/lost.out" || fail "stopped server not reported lost: $(cat "$work/lost.out")"
grep -q '^lost .* RemoteA:' "$work/lost.out" && fail "running server reported lost"

# One camera: live view, a snapshot and the accessories. The live stream need only be seen to
# move (a loaded machine delivers fewer frames); the 25 fps source bounds it from above.
client --activate RemoteA --live 5 --save "$work/live.png" --snapshot "$work/snapshot.png" \
    --xy-move 100,-50 --z-move 40 --light 30 --timeout 60 > "$work/device.out" || fail "device run: $(cat "$work/device.out")"
grep -q '^active RemoteA:.* 1920x1080 0$' "$work/device.out" || fail "activation: $(cat "$work/device.out")"
frames=$(awk '$1 == "live" { print $2 }' "$work/device.out")
[ "${frames:-0}" -ge 2 ] && [ "$frames" -le 55 ] || fail "live pictures in 5 s: ${frames:-none}"
grep -q '^saved 1920x1080$' "$work/device.out" || fail "saved picture: $(cat "$work/device.out")"
grep -q '^snapshot ' "$work/device.out" || fail "snapshot: $(cat "$work/device.out")"
grep -q '^xy 100 -50 0 ' "$work/device.out" || fail "xy move: $(cat "$work/device.out")"
grep -q '^z 40 0 ' "$work/device.out" || fail "z move: $(cat "$work/device.out")"
grep -q '^light 0 ' "$work/device.out" || fail "light: $(cat "$work/device.out")"
stop_server a
echo "client checks passed"
