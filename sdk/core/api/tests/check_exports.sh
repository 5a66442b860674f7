#!/bin/sh
# The library exports exactly the C functions of the header, under their unmangled names; any
# other exported symbol is a C++ one (the camera-class interface), never a stray C name.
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
stray=$(printf '%s\n' "$defined" | grep -v '^Vexcam_' | grep -v '^_Z' || true)
if [ -n "$stray" ]; then
    echo "unexpected exported symbols:"
    printf '%s\n' "$stray"
    exit 1
fi
echo "38 exports"
