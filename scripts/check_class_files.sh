#!/usr/bin/env bash
# Checks that a reader finds a method where the file name says: in each folder given, no file holds
# methods of a class that another file of that folder is named after (`mvfoo_parts.cpp` defining
# `MvFoo::` methods beside `mvfoo.cpp`). A class is named after by a file whose name without its
# ending is the class name in lower case; only the folder's own files count, not its subfolders.
# Usage: scripts/check_class_files.sh <folder>...   (absolute, or relative to the project)
# Prints file:line for each such method and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ $# -gt 0 ]] || { echo "usage: $0 <folder>..." >&2; exit 2; }

# Named debts: a file that still holds methods of a class another file is named after, with the
# reason. The check accepts exactly these and fails on one that no longer does, so that the list
# only shrinks.
read -r -d '' debts <<'EOF' || true
# file (from the project)                          why
app/workspace/mvgsmanippointer_keys.cpp           the pointer's keyboard half, not yet a class of its own
app/workspace/mvguistatusbar_drag.cpp             the status bar's drag of the scale bar, not yet a class of its own
app/workspace/mvguistatusbar_infoband.cpp         the status bar's info band, not yet a class of its own
app/workspace/mvrkgsmanipzoom_detail.cpp          the zoom's detail view, not yet a class of its own
app/workspace/mvsnapshotmediasaver_naming.cpp     the saver's naming of requested files, not yet a class of its own
EOF

export KESTRIX_CLASS_FILE_DEBTS=$debts
exec python3 - "$root" "$@" <<'PY'
import os, re, sys

root, folders = sys.argv[1], sys.argv[2:]
endings = (".h", ".hpp", ".cpp", ".cc", ".inc")
strings = re.compile(r'"(?:\\.|[^"\\])*"')
# A definition starts in the first column: a return type at most before the qualified name.
definition = re.compile(r"^([^=(]*?\b)?(\w+)::(~?\w+|operator\W+?)\s*\(")

debts = {}
for line in os.environ["KESTRIX_CLASS_FILE_DEBTS"].splitlines():
    fields = line.split("#", 1)[0].split(None, 1)
    if len(fields) == 2:
        debts[fields[0]] = fields[1]

failures = 0
met = set()
checked = set()
for folder in folders:
    folder = os.path.normpath(folder if os.path.isabs(folder) else os.path.join(root, folder))
    if not os.path.isdir(folder):
        print(f"{folder}: no such folder")
        failures += 1
        continue
    files = sorted(f for f in os.listdir(folder) if f.endswith(endings) and os.path.isfile(os.path.join(folder, f)))
    stems = {os.path.splitext(f)[0] for f in files}
    for name in files:
        path = os.path.join(folder, name)
        shown = os.path.relpath(path, root)
        checked.add(shown)
        stem = os.path.splitext(name)[0]
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if not line[:1].isalpha() and not line.startswith(("_", "~")):
                    continue
                match = definition.match(strings.sub('""', line))
                if not match:
                    continue
                owner = match.group(2).lower()
                if owner == stem or owner not in stems:
                    continue
                if shown in debts:
                    met.add(shown)
                    continue
                print(f"{shown}:{number}: defines {match.group(2)}::{match.group(3)}, a method of the class "
                      f"that {owner}.* is named after")
                failures += 1
for shown, why in sorted(debts.items()):
    if shown not in checked:
        continue
    if shown in met:
        print(f"Named debt: {shown}: {why}")
    else:
        print(f"{shown}: the named debt no longer holds: strike it from the debts")
        failures += 1

if failures:
    print(f"{failures} method(s) lie in a file not named after their class (scripts/check_class_files.sh)")
    sys.exit(1)
print("Class files: every method lies in the file named after its class")
PY
