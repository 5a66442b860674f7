#!/usr/bin/env bash
# The class-file check fails and names file and line when a method is put into a file beside the
# one named after its class, and leaves alone what only looks like one: a class of the file's own,
# a call in a first-column initialiser, a qualified name in a string.
# Usage: check_class_files_test.sh <project root>
set -euo pipefail
check=$1/scripts/check_class_files.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir "$tmp/folder"
cat >"$tmp/folder/mvfoo.h" <<'CPP'
class MvFoo { public: void bar(); static int make(); };
CPP
cat >"$tmp/folder/mvfoo.cpp" <<'CPP'
#include "mvfoo.h"
void MvFoo::bar() {}
int MvFoo::make() { return 0; }
CPP
cat >"$tmp/folder/mvfoo_parts.cpp" <<'CPP'
#include "mvfoo.h"
namespace {
struct Helper { void run(); };
}
void Helper::run() {}
const int theMade = MvFoo::make();
const char* const kSource = "MvFoo::bar()";
CPP

failures=0
if ! output=$(bash "$check" "$tmp/folder"); then
    echo "clean folder: refused:"
    echo "$output"
    failures=$((failures + 1))
fi
cat >>"$tmp/folder/mvfoo_parts.cpp" <<'CPP'
MvFoo* theFoo = nullptr;
void MvFoo::baz(int) {}
CPP
status=0
output=$(bash "$check" "$tmp/folder") || status=$?
if [[ $status -eq 0 ]] || ! grep -q "mvfoo_parts.cpp:9: defines MvFoo::baz" <<<"$output"; then
    echo "method beside its class's file: expected the check to fail at mvfoo_parts.cpp:9, got status $status:"
    echo "$output"
    failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "The class-file check catches a method beside its class's file"
exit $((failures > 0))
