#pragma once

// The calling process: its id, its loaded modules (from the dynamic linker) and their files.
#include "win32types.h"

#define PROCESS_QUERY_INFORMATION 0x0400u
#define PROCESS_VM_READ 0x0010u

DWORD GetCurrentProcessId();
// Only the calling process can be opened; others: null.
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
// Module handles are the load addresses the dynamic linker reports, the program first.
BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded);
DWORD GetModuleFileNameExA(HANDLE process, HMODULE module, LPSTR buffer, DWORD size);
