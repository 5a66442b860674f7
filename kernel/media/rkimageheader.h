#pragma once
// Image sizes read from the headers of the formats that FreeImage decodes only whole.

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

namespace rkfreeimage {

struct HeaderSize
{
    std::uint64_t pixels = 0;
    // At most, in bytes: the decoded bitmap, and all that decoding allocates (the bitmap and the
    // decoder's own planes and tables).
    std::uint64_t bitmapBytes = 0;
    std::uint64_t decodeBytes = 0;
};

// Whether four bytes can name a chunk of PNG or MNG: ASCII letters only. The decoders refuse any
// other, so a walk over the chunks stops at the first damaged one instead of running through
// whatever follows.
bool isChunkType(const BYTE* type);

// Reads the size from the header of an SGI, PICT, JPEG 2000 (JP2) or MNG file; false for any other
// format and for a header that cannot be read. Every size the decoder meets counts (the codestream
// of a JP2 file it reads, every image of an MNG file), so none can hide a larger one.
bool readHeaderSize(FREE_IMAGE_FORMAT format, const BYTE* data, std::size_t length, HeaderSize& size);

// How much of a JPEG or JP2 file its decoder is given: the header, and what the image's samples
// can take when coded. What follows is trailing data, so a real header before gigabytes of
// anything costs what the image costs. The whole length for other formats and for a header that
// cannot be read.
std::size_t decodedLength(FREE_IMAGE_FORMAT format, const BYTE* data, std::size_t length);

} // namespace rkfreeimage
