#pragma once

#include <string>

// Paths of files the SDK loads code from (the check of such a file is TrustedModule's).

// The resolved absolute path, or an empty text when the path does not resolve.
std::string resolvedPath(const char* path);
