#pragma once

// Read access to the current user's registry values. They live in an INI file under
// $XDG_CONFIG_HOME (default ~/.config), "kestrix/registry.ini": one section per key path,
// 32-bit numbers (decimal or 0x hex) as values. Anything else reads as missing.
#include "win32types.h"

#include <string>

using HKEY = void*;
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<intptr_t>(0x80000001)))
#define KEY_READ 0x20019u
#define REG_DWORD 4u

LONG RegOpenKeyExA(HKEY parent, LPCSTR subKey, DWORD options, DWORD access, HKEY* result);
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegCloseKey(HKEY key);

// The file the values are read from.
std::string win32RegistryFile();
