#pragma once

#include <string>

// Checks on files the SDK loads code from.

// The resolved absolute path, or an empty text when the path does not resolve.
std::string resolvedPath(const char* path);

// A module is loaded only when nobody but this user (or root) can have put code into it: a
// regular file, not writable by group or others, owned by this user or root.
bool isTrustedModuleFile(const std::string& path);
