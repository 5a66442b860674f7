#!/usr/bin/env bash
# Checks that every #include of the tree stays on its own floor or reaches down, never up or sideways,
# and that every folder compiles only its own sources: a source named in a CMake file lies in that
# file's folder, no source is compiled by the CMake files of two folders (the others link the
# library of its own folder), and no CMake file adds sources or include folders to a target made
# outside its own folder and the folders above it.
# Usage: scripts/check_layers.sh [tree]   (the project itself when no tree is given)
# Prints file:line for each include that crosses the table below, for each source compiled outside
# its folder and for each target filled from another folder, and fails when there is one; a named
# debt below passes only while it still happens.
set -euo pipefail
root=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)

# Floors, lowest first. A file belongs to the longest folder of the first table that holds it, and
# may include from that folder and from the folders named after it. A folder ending in /* stands for
# each of its subfolders alone (one plug-in may not include another). Folders outside the table
# (testing, bench, fuzz, scripts) are not checked.
read -r -d '' table <<'EOF' || true
# folder                      may include
platform/*                    platform
# The one writer of users' files, below every floor that saves one (the SDK and the separate programs too).
platform/savefile
# The module check sits below everything that loads code: it includes nothing of the tree.
platform/trustedmodule
kernel/core                   platform kernel/nucleon_export.h
kernel/media                  platform kernel/nucleon_export.h kernel/core
kernel/image                  platform kernel/nucleon_export.h kernel/core kernel/media
kernel/scene                  platform kernel/nucleon_export.h kernel/core kernel/media kernel/image
kernel/gui                    platform kernel/nucleon_export.h kernel/core kernel/media kernel/image kernel/scene
kernel/services               platform kernel
kernel                        platform
devhub                        platform kernel
sdk/common                    platform
sdk/external                  platform
# The image library, one row per folder with the folders it includes. A new folder includes
# nothing of the library until it has its row.
sdk/imagelib/*                      platform sdk/common sdk/external
# Images, regions, tables and the low-level kernels every algorithm folder shares.
sdk/imagelib/core                   platform sdk/common sdk/external
sdk/imagelib/linenoise              platform sdk/common sdk/external sdk/imagelib/core
sdk/imagelib/filters                platform sdk/common sdk/external sdk/imagelib/core
sdk/imagelib/general                platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters
sdk/imagelib/demosaicing            platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters
sdk/imagelib/defects                platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters sdk/imagelib/general
sdk/imagelib/multishot              platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters sdk/imagelib/general
sdk/imagelib/colour                 platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters
sdk/imagelib/development            platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters sdk/imagelib/general sdk/imagelib/demosaicing sdk/imagelib/defects sdk/imagelib/colour
sdk/imagelib/denoise                platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters sdk/imagelib/general sdk/imagelib/development
sdk/imagelib/interpolation          platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/linenoise sdk/imagelib/general sdk/imagelib/demosaicing sdk/imagelib/defects sdk/imagelib/multishot sdk/imagelib/development sdk/imagelib/denoise
# The piezo-scan calibration drives an interpolation facade of its own.
sdk/imagelib/piezoscan              platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/filters sdk/imagelib/interpolation
sdk/imagelib/developmentfacade      platform sdk/common sdk/external sdk/imagelib/core sdk/imagelib/general sdk/imagelib/colour sdk/imagelib/interpolation sdk/imagelib/piezoscan
# The camera-class framework every camera class derives from, below the SDK's core that loads the
# classes. The SDK's public C header gives it and every SDK floor above the types and result codes.
sdk/cameras/common            sdk/common sdk/core/api/Vexcam.h
# The processing pipeline, below the camera object that runs it.
sdk/core/processing           sdk/common sdk/imagelib sdk/cameras/common sdk/core/api/Vexcam.h
# The SDK main object, its camera manager and the camera objects.
sdk/core/main                 platform sdk/common sdk/cameras/common sdk/core/processing sdk/core/api/Vexcam.h
# The SDK's face: the exported functions over the SDK main object, the top of the core.
sdk/core/api                  sdk/common sdk/cameras/common sdk/core/processing sdk/core/main
# Only the core's CMake file lies here.
sdk/core
# A camera line is one unit with its subfolders (its wire format, simulator and add-ons include one
# another) and never includes another line; a line without a row of its own gets the first one.
sdk/cameras/*                 sdk/common sdk/cameras/common sdk/core/api/Vexcam.h
sdk/cameras/synthcam          sdk/common sdk/cameras/common sdk/core/api/Vexcam.h
sdk/cameras/testcam           sdk/common sdk/cameras/common sdk/core/api/Vexcam.h
sdk/cameras/uusb              sdk/common sdk/imagelib sdk/cameras/common sdk/core/api/Vexcam.h
sdk/cameras/lumidorfirewire   platform sdk/common sdk/external sdk/cameras/common sdk/core/api/Vexcam.h
sdk/cameras/lumidorusbabs     platform sdk/common sdk/external sdk/cameras/common sdk/core/api/Vexcam.h
# Only the cameras' CMake file lies here (after the row above, which takes the lines' files).
sdk/cameras
app/common                    platform kernel devhub
app/workspace                 platform kernel devhub app/common
app/mainwindow                platform kernel devhub app/common app/workspace
app                           platform kernel devhub
plugins/common                platform kernel devhub
plugins/NetCamProtocol        platform kernel
plugins/PrefPageFrame         platform kernel devhub plugins/common
plugins/LocalCamUnit          platform kernel devhub plugins/common sdk/core/api sdk/common/base
plugins/*                     platform kernel devhub plugins/common plugins/NetCamProtocol plugins/PrefPageFrame
servicetool                   platform sdk
hostbridge                    platform sdk/core/api sdk/common/base
capturefilter                 platform hostbridge
EOF

# Test programs sit on top of their module: below a folder named here, files in a tests folder may
# also include these (the program's test windows, the simulated hardware behind the SDK).
read -r -d '' tests_table <<'EOF' || true
# tests in                    may also include
devhub                        app
app/workspace                 app/mainwindow  # the camera handler drives the program's own header
sdk                           sdk
plugins                       app sdk
plugins/NetImager             plugins/LiveRelay  # the stream reader reads what the server writes
kernel                        kernel             # one library, tested through any part
EOF

# Named debts: a CMake file that still adds to a target of another folder, with the reason. The
# check accepts exactly these and fails on one that no longer happens, so that the list only shrinks.
read -r -d '' target_debts <<'EOF' || true
# CMake file                          target     why
EOF

# Named debts: an include that still runs up or sideways, with the reason; accepted exactly and
# failed on when it no longer happens, so that the list only shrinks.
read -r -d '' include_debts <<'EOF' || true
# file                                                          includes                                                    why
sdk/cameras/uusb/addon_fx3/usb30fx3memorycheck.cpp              sdk/core/api/memorystatus.h                                  the FX3 class weighs the machine's memory against the model's through the memory status, a helper of the SDK's face that belongs below its users
sdk/core/main/camera.cpp                                        sdk/core/api/memorystatus.h                                  the camera object starts acquiring only with enough free memory, read by the memory status of the SDK's face
sdk/core/main/sdkmain.cpp                                       sdk/core/api/memorystatus.h                                  the SDK main object starts only with enough free memory, read by the memory status of the SDK's face
sdk/core/processing/autocamerasetup.cpp                         sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/backgroundprocess.cpp                       sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/blackreference/autosetupprocess.cpp         sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/blackreference/generatewhitereference.cpp   sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/blackreference/jobimage.cpp                 sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/blackreference/jobimage.cpp                 sdk/core/main/cameraimagefifo.h                              the job image puts its results into the camera's result FIFO
sdk/core/processing/filter/filtercontnoise.cpp                  sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/generateblackreference.cpp                  sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/generateblackreferencewarmup.cpp            sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/generateshadingdata.cpp                     sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/imageprocessinginterface.cpp                sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/imageprocessingjob.cpp                      sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/imageprocessingjob.cpp                      sdk/core/main/internimagecore.h                              raw images go back to their camera's image thread
sdk/core/processing/processingmanager.cpp                       sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/processingqueue.cpp                         sdk/core/main/internimagecore.h                              raw images go back to their camera's image thread
sdk/core/processing/processingthread.cpp                        sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/processingthread.cpp                        sdk/core/main/internimagecore.h                              raw images go back to their camera's image thread
sdk/core/processing/processingthreadseries.cpp                  sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/processingthreadwhitebalance.cpp            sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
sdk/core/processing/resultimage.cpp                             sdk/core/main/cameraaccess.h                                 a result image reaches its camera's parameters through the camera manager
sdk/core/processing/resultimage.cpp                             sdk/core/main/userimagemanager.h                             a result image gives its handle back to the camera manager
sdk/core/processing/seriesimagecontainer.cpp                    sdk/core/main/internimagecore.h                              raw images go back to their camera's image thread
sdk/core/processing/shadingdata.cpp                             sdk/core/main/camera.h                                       the pipeline works on the camera object that runs it (its parameters, frames and results)
EOF

export KESTRIX_LAYER_TABLE=$table KESTRIX_LAYER_TESTS=$tests_table KESTRIX_LAYER_TARGET_DEBTS=$target_debts \
    KESTRIX_LAYER_INCLUDE_DEBTS=$include_debts
exec python3 - "$root" <<'PY'
import os, re, sys

root = sys.argv[1]
def read_table(name):
    table = []
    for line in os.environ[name].splitlines():
        line = line.split("#", 1)[0].split()
        if line:
            table.append((line[0], line[1:]))
    return table

rows = read_table("KESTRIX_LAYER_TABLE")
test_rows = read_table("KESTRIX_LAYER_TESTS")

def under(path, folder):
    return path == folder or path.startswith(folder + "/")

def row_of(path):
    """The table row of a file and its own unit (the folder it may always include from)."""
    best = None
    for folder, allowed in rows:
        base = folder[:-2] if folder.endswith("/*") else folder
        if not path.startswith(base + "/"):
            continue
        unit = base
        if folder.endswith("/*"):
            rest = path[len(base) + 1:].split("/")
            if len(rest) < 2:
                continue
            unit = base + "/" + rest[0]
        if best is None or len(base) > best[0]:
            best = (len(base), unit, allowed)
    return best and best[1:]

sources = []
cmake_files = []
by_name = {}
for dirpath, dirnames, filenames in os.walk(root):
    rel_dir = os.path.relpath(dirpath, root)
    dirnames[:] = sorted(d for d in dirnames
                         if not d.startswith(".") and not (rel_dir == "." and d.startswith("build")))
    for name in filenames:
        rel = os.path.normpath(os.path.join(rel_dir, name))
        by_name.setdefault(name, []).append(rel)
        if re.search(r"\.(c|cc|cpp|h|hpp|inc)$", name):
            sources.append(rel)
        elif name == "CMakeLists.txt" or name.endswith(".cmake"):
            cmake_files.append(rel)

def read_debts(name):
    """Named debts: the first two words of each row, with the rest of the row as the reason."""
    debts = {}
    for line in os.environ.get(name, "").splitlines():
        fields = line.split("#", 1)[0].split(None, 2)
        if len(fields) == 3:
            debts[(fields[0], fields[1])] = fields[2]
    return debts

def settle(debts, met, crossing):
    """Names each debt that still happens; counts each that no longer does, to be struck."""
    gone = 0
    for (place, target), why in sorted(debts.items()):
        if (place, target) in met:
            print(f"Named debt: {place} {crossing(target)}: {why}")
        else:
            print(f"{place}: the named debt on {target} no longer holds: strike it from the debts")
            gone += 1
    return gone

include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
include_debts = read_debts("KESTRIX_LAYER_INCLUDE_DEBTS")
included = set()
failures = 0
for src in sorted(sources):
    row = row_of(src)
    if row is None:
        continue
    unit, allowed = row
    permitted = [unit] + allowed
    if "tests" in src.split("/"):
        permitted += [p for folder, extra in test_rows if under(src, folder) for p in extra]
    with open(os.path.join(root, src), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            m = include.match(text)
            if not m:
                continue
            name = m.group(2)
            local = os.path.normpath(os.path.join(os.path.dirname(src), name))
            if m.group(1) == '"' and os.path.isfile(os.path.join(root, local)):
                targets = [local]
            else:
                targets = [t for t in by_name.get(os.path.basename(name), [])
                           if t == name or t.endswith("/" + name)]
            targets = [t for t in targets if row_of(t) is not None]
            if not targets or any(under(t, p) for t in targets for p in permitted):
                continue
            if (src, targets[0]) in include_debts:
                included.add((src, targets[0]))
                continue
            print(f"{src}:{number}: includes {targets[0]}, a floor that {unit} may not reach")
            failures += 1
failures += settle(include_debts, included, lambda target: f"includes {target}")

# Sources named in the CMake files of the checked folders, with the paths the files spell them by:
# relative to the file's folder, below the project's or the file's own folder, or through a plain
# set() of the same file. Generated sources and other variables are not followed.
def cmake_sources(cmake):
    folder = os.path.join(root, os.path.dirname(cmake))
    known = {"CMAKE_CURRENT_SOURCE_DIR": folder, "CMAKE_CURRENT_LIST_DIR": folder,
             "PROJECT_SOURCE_DIR": root, "CMAKE_SOURCE_DIR": root}
    variable = re.compile(r"\$\{(\w+)\}")
    with open(os.path.join(root, cmake), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            text = text.split("#", 1)[0]
            m = re.match(r"\s*set\(\s*(\w+)\s+\"?([^\s()\"]+)\"?\s*\)", text)
            if m and "$<" not in m.group(2):
                value = variable.sub(lambda v: known.get(v.group(1), v.group(0)), m.group(2))
                if "${" not in value:
                    known[m.group(1)] = os.path.normpath(os.path.join(folder, value))
            for token in re.findall(r'[^\s()"]+', text):
                if not re.search(r"\.(c|cc|cpp)$", token) or "$<" in token:
                    continue
                path = variable.sub(lambda v: known.get(v.group(1), v.group(0)), token)
                if "${" in path:
                    continue
                path = os.path.relpath(os.path.normpath(os.path.join(folder, path)), root)
                if not path.startswith("..") and os.path.isfile(os.path.join(root, path)):
                    yield number, path

def own_folder(path):
    """The nearest folder above a source that has a CMakeLists.txt of its own."""
    folder = os.path.dirname(path)
    while folder and not os.path.isfile(os.path.join(root, folder, "CMakeLists.txt")):
        folder = os.path.dirname(folder)
    return folder

compiled = {}
for cmake in sorted(c for c in cmake_files if row_of(c) is not None):
    folder = os.path.dirname(cmake)
    for number, path in cmake_sources(cmake):
        compiled.setdefault(path, []).append((cmake, number))
        if not under(path, folder):
            print(f"{cmake}:{number}: compiles {path}, a source of another folder")
            failures += 1
for path, places in sorted(compiled.items()):
    folders = {os.path.dirname(cmake) for cmake, _ in places}
    if len(folders) < 2:
        continue
    owner = own_folder(path)
    for cmake, number in places:
        if os.path.dirname(cmake) != owner and under(path, os.path.dirname(cmake)):
            print(f"{cmake}:{number}: compiles {path}, which {owner} compiles too")
            failures += 1

# The CMake commands of a file, each with its first line, its name in lower case and its arguments
# (comments and quotes dropped, bracket arguments not read).
def cmake_commands(cmake):
    with open(os.path.join(root, cmake), encoding="utf-8", errors="replace") as f:
        lines = [line.split("#", 1)[0] for line in f.read().splitlines()]
    found, number = [], 0
    while number < len(lines):
        m = re.match(r"\s*(\w+)\s*\(", lines[number])
        number += 1
        if not m:
            continue
        first, text, depth, args = number, lines[number - 1][m.end():], 1, ""
        while True:
            for char in text:
                depth += {"(": 1, ")": -1}.get(char, 0)
                if depth == 0:
                    break
                args += char
            if depth == 0 or number >= len(lines):
                break
            text, args, number = lines[number], args + " ", number + 1
        found.append((first, m.group(1).lower(), re.findall(r'[^\s()"]+', args)))
    return found

# The commands that make a target named by their first argument: CMake's own and the functions of
# the tree that pass their first parameter to one of them.
makes = {"add_library", "add_executable"}
commands = {cmake: cmake_commands(cmake) for cmake in cmake_files}
functions = []
for listed in commands.values():
    params = None
    for number, name, args in listed:
        if name in ("function", "macro") and len(args) >= 2:
            params, body = args, []
        elif name in ("endfunction", "endmacro") and params:
            functions.append((params[0].lower(), "${" + params[1] + "}", body))
            params = None
        elif params:
            body.append((name, args))
# A function may make its target through another function of the tree: repeat until none is new.
while True:
    new = {f for f, first, body in functions if f not in makes
           and any(n in makes and a[:1] == [first] for n, a in body)}
    if not new:
        break
    makes |= new

# Where each target is made: the folder of the CMake file that makes it. Names spelt through
# variables are not followed.
made_in = {}
for cmake, listed in sorted(commands.items()):
    depth = 0
    for number, name, args in listed:
        depth += {"function": 1, "macro": 1, "endfunction": -1, "endmacro": -1}.get(name, 0)
        if depth == 0 and name in makes and args and "${" not in args[0]:
            made_in.setdefault(args[0], os.path.dirname(cmake))

filled = {"SOURCES", "INTERFACE_SOURCES", "INCLUDE_DIRECTORIES", "INTERFACE_INCLUDE_DIRECTORIES"}
def filled_targets(name, args):
    """The targets a command adds sources or include folders to, with the words for what it adds."""
    if name == "target_sources" and args:
        return [(args[0], "compiles into")]
    if name == "target_include_directories" and args:
        return [(args[0], "adds include folders to")]
    if name == "set_target_properties" and "PROPERTIES" in args:
        split = args.index("PROPERTIES")
        if filled & set(args[split + 1::2]):
            return [(t, "sets the sources or include folders of") for t in args[:split]]
    if name == "set_property" and args[:1] == ["TARGET"] and "PROPERTY" in args:
        split = args.index("PROPERTY")
        if filled & set(args[split + 1:split + 2]):
            return [(t, "sets the sources or include folders of") for t in args[1:split]
                    if t not in ("APPEND", "APPEND_STRING")]
    return []

debts = read_debts("KESTRIX_LAYER_TARGET_DEBTS")
met = set()
for cmake in sorted(c for c in cmake_files if row_of(c) is not None):
    folder = os.path.dirname(cmake)
    for number, name, args in commands[cmake]:
        for target, what in filled_targets(name, args):
            home = made_in.get(target)
            if home is None or under(folder, home) or not home:
                continue
            if (cmake, target) in debts:
                met.add((cmake, target))
                continue
            print(f"{cmake}:{number}: {what} {target}, a target of {home}")
            failures += 1
failures += settle(debts, met, lambda target: f"adds to {target} of {made_in[target]}")

if failures:
    print(f"{failures} include(s) or source(s) cross the layer table in scripts/check_layers.sh")
    sys.exit(1)
print("Layers: every include stays on its floor, every folder compiles only its own sources into its own targets")
PY
