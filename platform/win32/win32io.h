#pragma once

// Device files: open by path, I/O control requests with OVERLAPPED completion, cancellation.
#include "win32types.h"

struct SECURITY_ATTRIBUTES;

struct OVERLAPPED
{
    ULONG_PTR Internal;     // status: ERROR_IO_PENDING while the request runs
    ULONG_PTR InternalHigh; // bytes transferred
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;          // signalled when the request completes
};

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define OPEN_EXISTING 3u
#define FILE_FLAG_OVERLAPPED 0x40000000u

// Opens a device path served by a registered device opener; anything else is not found.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* attributes,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL DeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                     DWORD* bytesReturned, OVERLAPPED* overlapped);
BOOL GetOverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* bytes, BOOL wait);
// Cancels every request issued on the handle, from any thread.
BOOL CancelIo(HANDLE device);
