#pragma once
// Internal: 8-bit RGB -> Y'CbCr 4:2:0 for the video paths, one pair of rows at a time (BT.601
// limited range, 16-bit fixed point). The vector forms (128-bit with SSE4.1, 256-bit with AVX2,
// chosen at run time) do the leading pixels of a row pair; the scalar form does the rest and
// is what they must match to the bit; the tests hold them side by side.

#include "pixengine_export.h"

#include <cstdint>

namespace pixengine {

// Two source rows (the same row twice for an odd last row) into their luma rows and the one
// chroma row between them. chromaStep: 1 for separate Cb and Cr planes, 2 for NV12 (cr = cb + 1).
struct RowPair420
{
    const std::uint8_t* src0;
    const std::uint8_t* src1;
    std::uint8_t* y0;
    std::uint8_t* y1;
    std::uint8_t* cb;
    std::uint8_t* cr;
    int width;
    int chromaStep;
};

// Encodes the leading pixels of `rows` from pixels of `channels` (3 or 4) bytes, RGB or BGR
// order; returns how many it did (even; the rest is left to the caller).
using VectorRows420 = int (*)(const RowPair420& rows, int channels, bool bgr);

PIXENGINE_EXPORT int encodeRows420Sse41(const RowPair420& rows, int channels, bool bgr);
PIXENGINE_EXPORT int encodeRows420Avx2(const RowPair420& rows, int channels, bool bgr);
// The fastest vector form this processor runs, or nullptr.
PIXENGINE_EXPORT VectorRows420 fastestVectorRows420();

// The whole row pair: `vector` (may be nullptr) first, the scalar form after it.
PIXENGINE_EXPORT void encodeRowPair420(const RowPair420& rows, int channels, bool bgr, VectorRows420 vector);

} // namespace pixengine
