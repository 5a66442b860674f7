#!/usr/bin/env bash
# The layer check fails and names file and line when an include across a floor, a source of
# another folder in a CMake file, or a source or include folder added to a target of another folder
# is put back, and it accepts the named debts only while they hold. Each case runs the check on its
# own copy of the tree's sources and CMake files, with one include (or, in a CMake file, one source
# or one whole command) added.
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
# expect_refusal <case> <copy> <start of the line the check must print>
expect_refusal() {
    local status=0 output
    output=$(bash "$check" "$2") || status=$?
    if [[ $status -eq 0 ]] || ! grep -q "^$3" <<<"$output"; then
        echo "$1: expected the check to fail at $3, got status $status:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "$1: caught"
    fi
}

# run_cases < table, one case a line: name | file that gets the include or source | included
# header, compiled source or a whole CMake command (\n between its lines) | what the check must name
# (the header's folder, or its words for the source or command), at the added first line
run_cases() {
    while IFS='|' read -r name file header target; do
        copy=$tmp/$name
        mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
        [[ -n "$file" ]] && line=$(($(wc -l <"$copy/$file") + 1))
        if [[ "$file" == *CMakeLists.txt && "$header" == *\(* ]]; then
            printf '%b\n' "$header" >>"$copy/$file"
            expected=$target
        elif [[ "$file" == *CMakeLists.txt ]]; then
            printf 'target_sources(layer_probe PRIVATE %s)\n' "$header" >>"$copy/$file"
            expected=$target
        elif [[ -n "$file" ]]; then
            printf '#include "%s"\n' "$header" >>"$copy/$file"
            expected="includes $target"
        fi
        if [[ -z "$file" ]]; then
            output=$(bash "$check" "$copy") || { echo "$name: the copied tree fails the check:"; echo "$output"; failures=$((failures + 1)); }
        else
            expect_refusal "$name" "$copy" "$file:$line: $expected"
        fi
        rm -rf "$copy"
    done
}

run_cases <<'CASES'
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
workspace compiling into the common floor's library|app/workspace/CMakeLists.txt|target_sources(KestrixShell PRIVATE videomode.cpp)|compiles into KestrixShell, a target of app/common
plug-in making its folder an include folder of the kernel|plugins/LiveRelay/CMakeLists.txt|target_include_directories(Nucleon PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})|adds include folders to Nucleon, a target of kernel
camera class filling the image library's sources|sdk/cameras/uusb/CMakeLists.txt|set_target_properties(imagelib\n    PROPERTIES SOURCES cameraclassuusb.cpp)|sets the sources or include folders of imagelib, a target of sdk/imagelib
processing pipeline filling the SDK common part|sdk/core/processing/CMakeLists.txt|set_property(TARGET vexcam_common APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_SOURCE_DIR})|sets the sources or include folders of vexcam_common, a target of sdk/common
CASES

# The SDK's floors: the camera-class framework below the core, the processing pipeline below the
# camera objects, the SDK's face on top, each camera line on its own; a named include debt covers
# its own file only.
run_cases <<'CASES'
framework reaching the camera object|sdk/cameras/common/abstractcamera.cpp|main/camera.h|sdk/core/main/
framework reaching a camera line|sdk/cameras/common/cameraproperties.h|cameraclasssynthcam.h|sdk/cameras/synthcam/
processing pipeline reaching the SDK's face|sdk/core/processing/histogram.cpp|api/vexcamframe.h|sdk/core/api/
camera object reaching the SDK's face beside a named debt|sdk/core/main/cameramanager.cpp|api/memorystatus.h|sdk/core/api/
camera line reaching the camera object|sdk/cameras/uusb/cameraclassuusb.cpp|main/camera.h|sdk/core/main/
camera line reaching another line|sdk/cameras/synthcam/synthcamlibrary.cpp|uusbcameraif.h|sdk/cameras/uusb/
CASES

# A named debt holds only while its crossing is there: a debt on a target that no CMake file of the
# named folder fills any more makes the check ask for the debt to be struck.
copy=$tmp/debt
mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
sed '/^# CMake file  *target  *why$/a sdk/core/processing/CMakeLists.txt    imagelib   planted' "$check" >"$tmp/check_debt.sh"
plain_check=$check check=$tmp/check_debt.sh
expect_refusal "debt without its crossing" "$copy" \
    "sdk/core/processing/CMakeLists.txt: the named debt on imagelib no longer holds"
check=$plain_check

# The image library's named include debts: one planted with its include is accepted, one whose
# include is gone asks to be struck, and the same crossing from a file the debts do not name is
# refused.
copy=$tmp/includedebt
mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
file=sdk/imagelib/colour/farbdreieck.cpp
sed "/^# file  *includes  *why\$/a $file    sdk/imagelib/interpolation/quirminterpolationsinterface1.h    planted" \
    "$check" >"$tmp/check_includedebt.sh"
plain_check=$check check=$tmp/check_includedebt.sh
printf '#include "interpolation/quirminterpolationsinterface1.h"\n' >>"$copy/$file"
if output=$(bash "$check" "$copy"); then
    echo "include debt with its include: accepted"
else
    echo "include debt with its include: refused:"; echo "$output"; failures=$((failures + 1))
fi
rm -rf "$copy" && mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
expect_refusal "include debt without its include" "$copy" "$file: the named debt on \
sdk/imagelib/interpolation/quirminterpolationsinterface1.h no longer holds"
check=$plain_check
rm -rf "$copy" && mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
file=sdk/imagelib/colour/farbkernel_bayer.cpp
line=$(($(wc -l <"$copy/$file") + 1))
printf '#include "interpolation/quirminterpolationsinterface1.h"\n' >>"$copy/$file"
expect_refusal "image library crossing not named as a debt" "$copy" "$file:$line: includes sdk/imagelib/interpolation/"
rm -rf "$copy" && mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
file=sdk/imagelib/core/streifenlauf.cpp
line=$(($(wc -l <"$copy/$file") + 1))
printf '#include "general/glaettung.h"\n' >>"$copy/$file"
expect_refusal "image library core reaching an algorithm folder" "$copy" "$file:$line: includes sdk/imagelib/general/"

# The SDK's named include debts: once the SDK main object no longer reads the memory status, the
# check asks for that debt to be struck.
rm -rf "$copy" && mkdir -p "$copy" && tar -xf "$tmp/sources.tar" -C "$copy"
sed -i '/#include "api\/memorystatus.h"/d' "$copy/sdk/core/main/sdkmain.cpp"
expect_refusal "SDK include debt without its include" "$copy" \
    "sdk/core/main/sdkmain.cpp: the named debt on sdk/core/api/memorystatus.h no longer holds"

[[ $failures -eq 0 ]]
