#!/usr/bin/env bash
# Every picture the program shows carries a symbol: runs the shared flat-pictures check from the
# project's root. Skipped (77) where the check is not beside the project.
# Usage: flat_pictures.sh <project root> <check script>
set -u
root=$1 check=$2
[[ -f "$check" ]] || { echo "no flat-pictures check at $check"; exit 77; }
cd "$root" && bash "$check"
