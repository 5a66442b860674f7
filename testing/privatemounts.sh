#!/bin/sh
# Runs a test program in a mount namespace of its own when it runs as root, so that it may mount a
# small file system that no other process sees; the mounts end with the program. Elsewhere the
# program runs as it is and its full-disk tests skip themselves.
if [ "$(id -u)" = 0 ] && unshare --mount --propagation private true 2>/dev/null; then
    exec unshare --mount --propagation private env KESTRIX_PRIVATE_MOUNTS=1 "$@"
fi
exec "$@"
