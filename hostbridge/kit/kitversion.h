#pragma once

// Version records of files and of the library holding the toolkit; address-space diagnostics.
#include <cstddef>
#include <cstdint>
#include <string>

// Copies at most length - 1 characters of the value; the result is the count copied, 0 on failure.
// The optional number packs up to four numbers, the first in the top byte.
int KitGetFileVersion(const char* path, const char* valueName, char* buffer, int length,
                      uint32_t* number = nullptr);
// "FileDescription(FileVersion)" of the library (or program) holding the toolkit.
std::string KitGetModuleVersion();

size_t KitLargestFreeRegion(void** base, bool verbose);
void KitLogLargestFreeRegion();
