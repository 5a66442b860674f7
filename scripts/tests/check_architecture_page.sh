#!/usr/bin/env bash
# docs/architecture.md names only files and folders that exist. A path is a name in backticks with a
# slash or a file ending (`sdk/core/main/cameraimagefifo.cpp`, `devhub/`, `qtsavefile.h`); patterns
# (`platform/*`, `plugins/<Name>/`) and commands are left alone. A path that does not exist below the
# project may be named relative to a folder named before it in the same paragraph, list item or
# table row (`processingthread.cpp` after `sdk/core/processing/processingqueue.cpp`).
# Usage: check_architecture_page.sh <project root>
# Prints page:line for each path that exists nowhere, and fails when there is one.
set -euo pipefail
root=$(cd "$1" && pwd)
exec python3 - "$root" docs/architecture.md <<'PY'
import os, re, sys

root, page = sys.argv[1], sys.argv[2]
path_like = re.compile(r"[\w.-]+(/[\w.-]*)*")

def is_path(name):
    return path_like.fullmatch(name) is not None and ("/" in name or re.search(r"\.\w+$", name)) \
        and not name.startswith(".")

missing = 0
bases = []
with open(os.path.join(root, page), encoding="utf-8") as f:
    for number, line in enumerate(f, 1):
        # A blank line, a list item or a table row starts a block of its own.
        if not line.strip() or re.match(r"\s*(-|\d+\.|\|)\s", line):
            bases = []
        for name in re.findall(r"`([^`]+)`", line):
            if not is_path(name):
                continue
            found = next((os.path.normpath(os.path.join(base, name)) for base in [""] + bases[::-1]
                          if os.path.exists(os.path.join(root, base, name))), None)
            if found is None:
                print(f"{page}:{number}: names {name}, which does not exist")
                missing += 1
                continue
            folder = found if os.path.isdir(os.path.join(root, found)) else os.path.dirname(found)
            if folder not in bases:
                bases.append(folder)

if missing:
    print(f"{missing} path(s) of {page} do not exist: mend the page to say what is true now")
    sys.exit(1)
print(f"Every path that {page} names exists")
PY
