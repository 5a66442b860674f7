#pragma once

// Version records of a shared object or program: an ELF section ".verinfo" holding lines
// "Translation=<language hex 4><code page hex 4>" and "Name=value" (lines without '=' are
// skipped). The queries are those of the Windows version API over that text.
#include "win32types.h"

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle);
BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD length, LPVOID data);
// The translation sub-block gives the language and code page words; a string sub-block
// (string file info, language and code page in hex, name) a value's text and its length.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);
