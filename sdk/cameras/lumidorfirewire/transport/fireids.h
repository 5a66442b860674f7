#pragma once

// Node ids of 1394 devices: the vendor table, reading a node id out of a device-interface path,
// and the interface class as trace text.
#include "win32system.h"
#include "win32types.h"

#include <cstdint>

bool isKnownCameraVendor(uint64_t nodeId);

// The node id of a 1394 device-interface path ("\\?\1394#vendor&model#<node id>#{class}").
bool MyGet1394GUID(const char* path, uint64_t* nodeId, const OSVERSIONINFOA* os);
// True only when the path names the expected node id; tokens receives the split path
// (tokenBufferSize bytes, at least the path's length + 1).
bool MyGet1394GUID(const char* path, uint64_t expected, char* tokens, size_t tokenBufferSize, const OSVERSIONINFOA* os);

// "guidwin={XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}\n" into a buffer of at least 64 bytes.
void formatWindowsGuid(char* text, const GUID& guid);

// Whether a version record is a current system (6.1 and up to 9.x) for path reading.
bool isCurrentSystem(const OSVERSIONINFOA& os);
