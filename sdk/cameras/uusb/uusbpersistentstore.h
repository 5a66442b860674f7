#pragma once

#include <cstdint>

class UUsbCameraIf;

// Short values kept under a tag (at most 31 characters) in the camera's own store, at most 448
// bytes each.
int32_t setPersistentValue(UUsbCameraIf& camera, const char* tag, const void* value, uint32_t length);
// length: the buffer's size in, the value's length out (unchanged on failure).
int32_t getPersistentValue(UUsbCameraIf& camera, const char* tag, void* buffer, uint32_t& length);
