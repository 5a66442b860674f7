#!/usr/bin/env bash
# The layer check fails and names file and line when an include across a floor, or a source of
# another folder in a CMake file, is put back. Each case runs the check on its own copy of the
# tree's sources and CMake files, with one include (or, in a CMake file, one source) added.
# Usage: check_layers_test.sh <project root>
set -euo pipefail
root=$1
check=$root/scripts/check_layers.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(cd "$root" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.inc' \
       -o -name CMakeLists.txt -o -name '*.cmake' \) -print0 |
    tar --null -cf - -T -) >"$tmp/sources.tar"

failures=0
# name | file that gets the include or source | included header or compiled source | what the check
# must name (the header's folder, or "compiles" and the source)
while IFS='|' read -r name file header target; do
    copy=$tmp/$name
    mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
    if [[ "$file" == *CMakeLists.txt ]]; then
        printf 'target_sources(layer_probe PRIVATE %s)\n' "$header" >>"$copy/$file"
        expected=$target
    elif [[ -n "$file" ]]; then
        printf '#include "%s"\n' "$header" >>"$copy/$file"
        expected="includes $target"
    fi
    [[ -n "$file" ]] && line=$(wc -l <"$copy/$file")
    status=0
    output=$(bash "$check" "$copy") || status=$?
    if [[ -z "$file" ]]; then
        [[ $status -eq 0 ]] || { echo "$name: the copied tree fails the check:"; echo "$output"; failures=$((failures + 1)); }
    elif [[ $status -eq 0 ]] || ! grep -q "^$file:$line: $expected" <<<"$output"; then
        echo "$name: expected a failure at $file:$line on $expected, got status $status:"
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
program's common floor reaching the workspace|app/common/guilookconstants.cpp|mvguistatusbar.h|app/workspace/
workspace reaching the main window|app/workspace/videomode.cpp|mvguimainwindow.h|app/mainwindow/
test compiling its library's source|sdk/cameras/testcam/tests/CMakeLists.txt|../testcammodel.cpp|compiles sdk/cameras/testcam/testcammodel.cpp, a source of another folder
tool test compiling an SDK source|servicetool/common/tests/CMakeLists.txt|${PROJECT_SOURCE_DIR}/sdk/cameras/uusb/uusb-api/usbwireformat.cpp|compiles sdk/cameras/uusb/uusb-api/usbwireformat.cpp, a source of another folder
plug-in test compiling the program's test helper|plugins/LocalCamUnit/tests/CMakeLists.txt|${CMAKE_CURRENT_SOURCE_DIR}/../../../app/mainwindow/tests/app/appprocess.cpp|compiles app/mainwindow/tests/app/appprocess.cpp, a source of another folder
SDK core compiling its tests' fake camera again|sdk/core/CMakeLists.txt|main/tests/modules/fakecamera.cpp|compiles sdk/core/main/tests/modules/fakecamera.cpp, which sdk/core/main/tests compiles too
CASES

[[ $failures -eq 0 ]]
