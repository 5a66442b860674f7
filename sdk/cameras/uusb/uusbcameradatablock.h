#pragma once

#include <cstdint>

class UUsbCameraIf;

// A camera data block as the camera ioctls 0x20020 (read) and 0x20021 (write) take it.
struct UUsbCameraDataBlock
{
    uint32_t blockId;
    void* data;
    uint32_t length; // in/out: a read with null data reads 4 bytes into it
};
static_assert(sizeof(UUsbCameraDataBlock) == 24, "the block record is 24 bytes");

// Reads or writes one block with generic command 0x2000; inLength is the record's size as the
// caller gave it. -2008 when the camera does not know the command.
int32_t transferCameraDataBlock(UUsbCameraIf& camera, bool write, UUsbCameraDataBlock* block, uint32_t inLength);
