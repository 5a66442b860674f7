#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Crc32Update, StandardCheckValueAndResidue)
{
    EXPECT_EQ(crc32Update(0, "", 0), 0u);
    EXPECT_EQ(crc32Update(0xFFFFFFFFu, "123456789", 9) ^ 0xFFFFFFFFu, 0xCBF43926u);
    // Running in pieces gives the same value.
    uint32_t crc = crc32Update(0xFFFFFFFFu, "1234", 4);
    crc = crc32Update(crc, "56789", 5);
    EXPECT_EQ(crc ^ 0xFFFFFFFFu, 0xCBF43926u);
    // Data followed by its stored CRC (little-endian) leaves the residue of the inverted form.
    unsigned char data[13] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const uint32_t stored = 0xCBF43926u;
    std::memcpy(data + 9, &stored, 4);
    EXPECT_EQ(crc32Update(0xFFFFFFFFu, data, 13) ^ 0xFFFFFFFFu, 0x2144DF1Cu);
}

TEST(CheckIoctlBuffers, Cases)
{
    char in[8] = {};
    char out[8] = {};
    int32_t outSize = 8;
    int32_t smallSize = 4;
    struct Case
    {
        const char* what;
        const void* input;
        int32_t inSize;
        void* output;
        int32_t* outSizePointer;
        int32_t requiredIn;
        int32_t requiredOut;
        int32_t result;
    };
    const Case cases[] = {
        {"nothing required", nullptr, 0, nullptr, nullptr, 0, 0, E_OK},
        {"enough of both", in, 8, out, &outSize, 8, 8, E_OK},
        {"input missing", nullptr, 8, out, &outSize, 4, 4, E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
        {"input short", in, 3, out, &outSize, 4, 4, E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
        {"input checked first", in, 3, nullptr, nullptr, 4, 4, E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
        {"output missing", in, 8, nullptr, &outSize, 4, 4, E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER},
        {"size pointer missing", in, 8, out, nullptr, 4, 4, E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER},
        {"output short", in, 8, out, &smallSize, 4, 8, E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER},
        {"output not required", in, 8, nullptr, nullptr, 4, 0, E_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkIoctlBuffers(c.input, c.inSize, c.output, c.outSizePointer, c.requiredIn, c.requiredOut),
                  c.result);
        const IoctlBuffers buffers{c.input, c.inSize, c.output, c.outSizePointer};
        EXPECT_EQ(buffers.check(c.requiredIn, c.requiredOut), c.result);
    }
}

TEST(FindMarkerInBuffer, Cases)
{
    const char text[] = "abcPRODUCT:xyzPRODUCT:"; // 22 bytes without the terminator
    const int32_t length = 22;
    struct Case
    {
        const char* what;
        const char* data;
        int32_t length;
        const char* marker;
        int32_t result;
        int32_t offset;
    };
    const Case cases[] = {
        {"first occurrence", text, length, "PRODUCT:", E_OK, 3},
        {"at the start", text, length, "abc", E_OK, 0},
        {"absent", text, length, "MISSING", E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER, -1},
        // "yz" can start at 20 at most; positions 19 and 20 are never tried.
        {"second to last start", "0123456789ABCDEFGHIJKLMNOPQRSTxy", 32, "xy", E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER, -1},
        {"last start", "0123456789ABCDEFGHIJKLMNOPQRSxyT", 32, "xy", E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER, -1},
        {"last tried start", "0123456789ABCDEFGHIJKLMNOPQRxyST", 32, "xy", E_OK, 28},
        {"marker longer than buffer", "ab", 2, "abcdef", E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER, -1},
        {"negative length", text, -5, "abc", E_MISC_FUNCTIONS_FIND_MARKER_NO_MARKER, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t offset = -1;
        EXPECT_EQ(findMarkerInBuffer(c.data, c.length, c.marker, &offset), c.result);
        EXPECT_EQ(offset, c.offset);
    }
}

} // namespace
