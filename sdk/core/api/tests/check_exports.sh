#!/bin/sh
# The library exports exactly the expected Vexcam_ functions, under their unmangled names (the
# camera-class base API beside them is checked by the camera-class tests).
# Usage: check_exports.sh <libVexcam.so> <header>
set -eu
library=$1
header=$2
expected=$(grep -o 'VEXCAM_API int32_t Vexcam_[A-Za-z_]*' "$header" | sed 's/.* //' | sort)
actual=$(nm -D --defined-only "$library" | awk '{print $3}' | grep '^Vexcam_' | sort)
if [ "$expected" != "$actual" ]; then
    echo "exported symbols differ from the header:"
    printf '%s\n' "$expected" > /tmp/vexcam-expected.$$
    printf '%s\n' "$actual" | diff /tmp/vexcam-expected.$$ - || true
    rm -f /tmp/vexcam-expected.$$
    exit 1
fi
count=$(printf '%s\n' "$actual" | wc -l)
if [ "$count" -ne 38 ]; then
    echo "expected 38 exports, found $count"
    exit 1
fi
echo "38 exports"
