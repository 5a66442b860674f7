#include "processing/postprocessing/orientationtransform.h"

#include "processing/filter/orientationtable.h"

#include "core/streifenlauf.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Pixels move whole; 3- and 4-byte pixels as bytes, 6-byte pixels as three 16-bit samples.
struct Pixel3
{
    uint8_t b[3];
};
struct Pixel4
{
    uint8_t b[4];
};
struct Pixel6
{
    uint16_t s[3];
};

// Tiles of the transposing codes, destination rows by destination columns: each destination row
// is written in runs, and the source lines a tile reads stay in the first-level cache.
constexpr std::size_t kTileRows = 32;
constexpr std::size_t kTileColumns = 32;

template <typename P>
void transformRows(int32_t code, bool swapped, const P* src, std::size_t w, std::size_t h, P* dst,
                   std::size_t first, std::size_t last)
{
    if (!swapped) {
        const bool reverse = code == 1 || code == 4;
        const bool bottomUp = code == 4 || code == 5;
        for (std::size_t y = first; y < last; ++y) {
            const P* in = src + (bottomUp ? h - 1 - y : y) * w;
            P* out = dst + y * w;
            if (!reverse) {
                std::memcpy(out, in, w * sizeof(P));
                continue;
            }
            for (std::size_t x = 0; x < w; ++x)
                out[x] = in[w - 1 - x];
        }
        return;
    }
    // Destination row a is source column a (2, 7) or w - 1 - a (3, 6), read bottom-up (2, 3)
    // or top-down (6, 7); destination rows are h pixels long.
    const bool mirrored = code == 3 || code == 6;
    const bool bottomUp = code == 2 || code == 3;
    for (std::size_t x0 = 0; x0 < h; x0 += kTileColumns) {
        const std::size_t x1 = x0 + kTileColumns < h ? x0 + kTileColumns : h;
        for (std::size_t a0 = first; a0 < last; a0 += kTileRows) {
            const std::size_t a1 = a0 + kTileRows < last ? a0 + kTileRows : last;
            for (std::size_t a = a0; a < a1; ++a) {
                // Source column of destination row a, stepping one source row per pixel.
                const P* column = src + (mirrored ? w - 1 - a : a);
                P* out = dst + a * h;
                if (bottomUp) {
                    for (std::size_t x = x0; x < x1; ++x)
                        out[x] = column[(h - 1 - x) * w];
                } else {
                    for (std::size_t x = x0; x < x1; ++x)
                        out[x] = column[x * w];
                }
            }
        }
    }
}

template <typename P>
void transformParts(int32_t code, const void* source, std::size_t w, std::size_t h, void* destination,
                    bool swapsAxes, uint32_t parts)
{
    const auto* src = static_cast<const P*>(source);
    auto* dst = static_cast<P*>(destination);
    const uint64_t n = swapsAxes ? w : h;
    auto part = [&](int k) {
        const auto first = static_cast<std::size_t>(static_cast<uint64_t>(k) * n / parts);
        const auto last = static_cast<std::size_t>((static_cast<uint64_t>(k) + 1) * n / parts);
        transformRows(code, swapsAxes, src, w, h, dst, first, last);
    };
    // The strip run takes the calling thread and one worker per free core: a worker woken for a
    // busy core would hold up the frame for a scheduler slice. The parts stay as asked, so the
    // picture does not depend on who runs them.
    StreifenLauf(static_cast<int>(parts), false, part, false, 0,
                 {static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h), kNsKopie});
}

} // namespace

void transformOrientation(int32_t code, const void* source, uint32_t width, uint32_t height,
                          uint32_t bytesPerPixel, void* destination, uint32_t parts)
{
    const OrientationEntry* entry = findOrientation(code);
    if (!entry || !entry->transform || parts == 0)
        return;
    const int32_t transform = entry->transformCode;
    const bool swaps = entry->swapsAxes;
    switch (bytesPerPixel) {
    case 1:
        transformParts<uint8_t>(transform, source, width, height, destination, swaps, parts);
        break;
    case 2:
        transformParts<uint16_t>(transform, source, width, height, destination, swaps, parts);
        break;
    case 3:
        transformParts<Pixel3>(transform, source, width, height, destination, swaps, parts);
        break;
    case 4:
        transformParts<Pixel4>(transform, source, width, height, destination, swaps, parts);
        break;
    case 6:
        transformParts<Pixel6>(transform, source, width, height, destination, swaps, parts);
        break;
    default:
        // Other pixel sizes are not supported: nothing is written.
        break;
    }
}
