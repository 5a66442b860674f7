#pragma once

#include <cstddef>
#include <cstdint>

// One CRC-32 step (reflected polynomial 0xEDB88320) over length bytes. No initial value and no
// final inversion are applied: callers supply both.
uint32_t crc32Update(uint32_t crc, const void* data, std::size_t length);

// Checks the buffers of an Ioctl request: -11101 when requiredIn > 0 and the input is missing or
// shorter, -11102 when requiredOut > 0 and the output or its size is missing or smaller.
int32_t checkIoctlBuffers(const void* inBuffer, int32_t inSize, const void* outBuffer,
                          const int32_t* outSizePointer, int32_t requiredIn, int32_t requiredOut);

// The buffers of one Ioctl call as passed on to its receiver.
struct IoctlBuffers
{
    const void* input;
    int32_t inputSize;
    void* output;
    int32_t* outputSize;

    int32_t check(int32_t requiredIn, int32_t requiredOut) const
    {
        return checkIoctlBuffers(input, inputSize, output, outputSize, requiredIn, requiredOut);
    }
};

// The first position i with 0 <= i < length - strlen(marker) - 1 at which marker occurs;
// -11103 when there is none (a marker at one of the last two possible positions is not found).
int32_t findMarkerInBuffer(const void* data, int32_t length, const char* marker, int32_t* offset);
