#!/usr/bin/env bash
# The layer check fails and names file and line when an include across a floor is put back. Each
# case runs the check on its own copy of the tree's sources, with one include added.
# Usage: check_layers_test.sh <project root>
set -euo pipefail
root=$1
check=$root/scripts/check_layers.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(cd "$root" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.inc' \) -print0 |
    tar --null -cf - -T -) >"$tmp/sources.tar"

failures=0
# name | file that gets the include | included header | folder the check must name
while IFS='|' read -r name file header target; do
    copy=$tmp/$name
    mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
    if [[ -n "$file" ]]; then
        printf '#include "%s"\n' "$header" >>"$copy/$file"
        line=$(wc -l <"$copy/$file")
    fi
    status=0
    output=$(bash "$check" "$copy") || status=$?
    if [[ -z "$file" ]]; then
        [[ $status -eq 0 ]] || { echo "$name: the copied tree fails the check:"; echo "$output"; failures=$((failures + 1)); }
    elif [[ $status -eq 0 ]] || ! grep -q "^$file:$line: includes $target" <<<"$output"; then
        echo "$name: expected a failure at $file:$line on $target, got status $status:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "$name: caught"
    fi
    rm -rf "$copy"
done <<'CASES'
untouched copy passes|||
image floor reaching the scene editor|kernel/image/rkeditorrefresh.cpp|rkgseditor.h|kernel/scene/
scene floor reaching a kernel widget|kernel/scene/rkgsmanipulator.h|mvtoolbase.h|kernel/gui/
core reaching the request services|kernel/core/rksignalcenter.h|rkimagetools.h|kernel/services/
stand-in reaching the kernel|platform/win32/win32.h|rkappsettings.h|kernel/core/
kernel reaching DevHub|kernel/gui/mvtoolbase.h|rkphotodevicedriver.h|devhub/include/
plug-in reaching another plug-in|plugins/LiveRelay/mvtcpvideowriterff.cpp|mvffvideowriter.h|plugins/ClipDeck/
DevHub reaching a plug-in|devhub/src/rkphotodevice.cpp|simcamdevice.h|plugins/SimCamUnit/
CASES

[[ $failures -eq 0 ]]
