#!/bin/sh
# The library exports every C function of the header, and no other Vexcam_ function, under their
# unmangled names; the SDK frame's internals stay hidden.
# Usage: check_exports.sh <libVexcam.so> <header>
set -eu
library=$1
header=$2
expected=$(grep -o 'VEXCAM_API int32_t Vexcam_[A-Za-z_]*' "$header" | sed 's/.* //' | sort)
defined=$(nm -D --defined-only "$library" | awk 'NF == 3 && $2 != "A" {print $3}' | sort)
actual=$(printf '%s\n' "$defined" | grep '^Vexcam_' || true)
if [ "$expected" != "$actual" ]; then
    echo "exported Vexcam_ functions differ from the header:"
    printf '%s\n' "$expected" > "${TMPDIR:-/tmp}/vexcam-expected.$$"
    printf '%s\n' "$actual" | diff "${TMPDIR:-/tmp}/vexcam-expected.$$" - || true
    rm -f "${TMPDIR:-/tmp}/vexcam-expected.$$"
    exit 1
fi
count=$(printf '%s\n' "$actual" | wc -l)
if [ "$count" -ne 38 ]; then
    echo "expected 38 exports, found $count"
    exit 1
fi
# The frame's own internals stay hidden.
leaked=$(printf '%s\n' "$defined" | grep -E 'SdkMain|lockCameraByHandle|interimCameraExport|getMemoryStatusMB|parameterName' || true)
if [ -n "$leaked" ]; then
    echo "internal symbols exported:"
    printf '%s\n' "$leaked"
    exit 1
fi
echo "38 exports"
