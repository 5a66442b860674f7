#!/bin/sh
# Announcements inside a private namespace: one a second from the announced host, none while a
# client is served, and again after it left.
. "$(dirname "$0")/netnslib.sh"

start_host --tcp-port 49680 --stream-port 49681
probe --listen --count 2 --timeout 5 > "$work/first" || fail "no announcements"
while read -r ms source json; do
    host=$(printf '%s' "$json" | sed -n 's/.*"host":"\([^"]*\)".*/\1/p')
    [ "$host" = "$source" ] || fail "datagram from $source announces $host"
done < "$work/first"

# A client holds the connection for three seconds while a listener counts.
probe --listen --count 4 --timeout 10 > "$work/around" &
listen_pid=$!
sleep 1.5 # at least one announcement before the client
probe --connect 127.0.0.1:49680 --stream 49681 --bytes 100000000 --timeout 3 > /dev/null 2>&1
wait "$listen_pid" || fail "no announcements after the client left"
# The listener's clock: the gap that holds the client is at least two and a half seconds.
gap=$(awk 'NR > 1 && $1 - last > max { max = $1 - last } { last = $1 } END { print max + 0 }' "$work/around")
[ "$gap" -ge 2500 ] || fail "announcements went on while a client was served (largest gap $gap ms)"
host_logged "Client '127.0.0.1' disconnected" || fail "client not seen"
stop_host
echo "discovery checks passed"
