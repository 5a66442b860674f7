#!/bin/sh
# Serving address, allowed clients and the stream peer, inside a private namespace.
. "$(dirname "$0")/netnslib.sh"

# Serving off: loopback only.
start_host --tcp-port 49680 --stream-port 49681
probe --connect 127.0.0.1:49680 --timeout 5 > "$work/lines" || fail "loopback client not served"
probe --connect 10.200.0.1:49680 --timeout 5 > /dev/null 2>&1 && fail "control port answers on 10.200.0.1"
probe --connect 127.0.0.1:49680 --stream 49681 --bytes 36 --timeout 5 > /dev/null || fail "no stream on loopback"

# Serving on 10.200.0.1 with the default allowed clients: its own subnet.
start_host --tcp-port 49680 --stream-port 49681 --serve-network --address 10.200.0.1
probe --connect 10.200.0.1:49680 --bind 10.201.0.1 --timeout 5 > "$work/refused" 2>/dev/null && fail "client from 10.201.0.1 served"
[ -s "$work/refused" ] && fail "refused client got a line"
host_logged "Connection from '10.201.0.1' refused" || fail "refusal not logged"
probe --connect 10.200.0.1:49680 --bind 10.200.0.1 --timeout 5 > /dev/null || fail "client from 10.200.0.1 not served"
probe --connect 127.0.0.1:49680 --timeout 3 > /dev/null 2>&1 && fail "loopback served while serving on the network"

# A stream connection from another address than the control client's is closed; the control
# client's own gets the header.
probe --connect 127.0.0.1:49680 --stream-only --stream 49681 --bytes 1 --timeout 3 > /dev/null 2>&1 &&
    fail "stream served without a control client"
probe --connect 10.200.0.1:49680 --bind 10.200.0.2 --timeout 4 --stream 49681 --bytes 100000000 > /dev/null 2>&1 &
control_pid=$!
i=0
until host_logged "Client '10.200.0.2' connected"; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "control client 10.200.0.2 not served"; sleep 0.1
done
probe --connect 10.200.0.1:49680 --bind 10.201.0.1 --stream-only --stream 49681 --bytes 1 --timeout 2 > /dev/null 2>&1 &&
    fail "stream served to 10.201.0.1"
wait "$control_pid"
# The host reports the refusal from its own thread: give it a moment to reach the log.
i=0
until grep -qF "Stream connection from '10.201.0.1' refused" "$work/host.log"; do
    i=$((i + 1)); [ $i -gt 50 ] && fail "stream refusal not logged"; sleep 0.1
done
probe --connect 10.200.0.1:49680 --bind 10.200.0.2 --stream 49681 --bytes 36 --timeout 5 > /dev/null ||
    fail "control client's own stream got no header"

# Allowed clients "10.201.0.0/24" reverse both.
start_host --tcp-port 49680 --stream-port 49681 --serve-network --address 10.200.0.1 --allowed 10.201.0.0/24
probe --connect 10.200.0.1:49680 --bind 10.201.0.1 --timeout 5 > /dev/null || fail "listed client not served"
probe --connect 10.200.0.1:49680 --bind 10.200.0.1 --timeout 5 > /dev/null 2>&1 && fail "unlisted client served"
host_logged "Connection from '10.200.0.1' refused" || fail "refusal of 10.200.0.1 not logged"
stop_host
echo "serving checks passed"
