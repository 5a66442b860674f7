// A frame as a T27-family camera delivers it into a pool buffer of exactly the transfer's size:
// the header is decoded against that size and compressed pixels are expanded in place; nothing
// may be written outside the buffer.
#include "t27frameheader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* buffer = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(buffer, data, size);
    T27FrameInfo info{};
    if (decodeT27FrameHeader(buffer, size, info) == 0) {
        const uint64_t pixels = uint64_t(info.binnedWidth) * uint64_t(info.binnedHeight);
        if (info.binnedWidth <= 0 || info.binnedHeight <= 0 || info.headerBytes + 2 * pixels > size)
            abort();
        if (info.compression)
            expandT27Frame(buffer, info);
    }
    std::free(buffer);
    return 0;
}
