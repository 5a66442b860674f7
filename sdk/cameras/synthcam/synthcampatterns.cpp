#include "synthcampatterns.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::atomic<int32_t> g_counter{0};

inline uint32_t pair(uint16_t left, uint16_t right)
{
    uint32_t v;
    const uint16_t p[2] = {left, right};
    std::memcpy(&v, p, 4);
    return v;
}

// Pixels a block store writes: four pairs.
constexpr int32_t kBlockPixels = 8;

// Fills a row with one pixel pair repeated, a block of four pairs a store: a frame is millions of
// pixels at every frame's pace.
inline void fillPairs(uint16_t* row, int32_t width, uint32_t value)
{
    const uint32_t block[kBlockPixels / 2] = {value, value, value, value};
    int32_t x = 0;
    for (; x + kBlockPixels <= width; x += kBlockPixels)
        std::memcpy(row + x, block, sizeof block);
    for (; x < width; x += 2)
        std::memcpy(row + x, &value, 4);
}

void colourBars(uint16_t* pixels, int32_t width, int32_t height, int32_t startX, int32_t startY)
{
    // At least one column per bar, so that ROIs narrower than eight pixels work.
    const int32_t barWidth = std::max(1, width / 8);
    for (int32_t j = 0; j < height; j += 2) {
        const uint16_t c = uint16_t((startY + j) % 4096);
        uint16_t* top = pixels + int64_t(j) * width;
        uint16_t* bottom = top + width;
        // One span of cells per bar: a cell belongs to the bar of its top-left column.
        for (int32_t i = 0; i < width;) {
            const int32_t b = (startX + i) / barWidth;
            int32_t end = std::min(width, (b + 1) * barWidth - startX);
            end += end & 1;
            const uint16_t tl = (b & 1) ? c : 0;
            const uint16_t mid = (b & 2) ? c : 0;
            const uint16_t br = (b & 4) ? c : 0;
            fillPairs(top + i, end - i, pair(tl, mid));
            fillPairs(bottom + i, end - i, pair(mid, br));
            i = end;
        }
    }
}

void xorPattern(uint16_t* pixels, int32_t width, int32_t height, int32_t startX, int32_t startY, uint16_t value)
{
    // Both rows of a cell from the same values: a copy of the top row would read it again.
    for (int32_t j = 0; j < height; j += 2) {
        uint16_t* top = pixels + int64_t(j) * width;
        uint16_t* bottom = top + width;
        const uint16_t row = uint16_t(value ^ (startY + j));
        int32_t i = 0;
#if defined(__SSE2__)
        // A block of four cells a store: each pixel pair's column (the 16 bits that the sum keeps)
        // XOR the row's value.
        const __m128i rowValue = _mm_set1_epi16(short(row));
        const __m128i cellOffsets = _mm_setr_epi16(0, 0, 2, 2, 4, 4, 6, 6);
        for (; i + kBlockPixels <= width; i += kBlockPixels) {
            const __m128i columns = _mm_add_epi16(_mm_set1_epi16(short(startX + i)), cellOffsets);
            const __m128i cells = _mm_xor_si128(columns, rowValue);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(top + i), cells);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bottom + i), cells);
        }
#endif
        for (; i < width; i += 2) {
            const uint16_t v = uint16_t(row ^ (startX + i));
            const uint32_t p = pair(v, v);
            std::memcpy(top + i, &p, 4);
            std::memcpy(bottom + i, &p, 4);
        }
    }
}

} // namespace

void writeSynthPattern(uint16_t* pixels, int32_t width, int32_t height, int32_t startX, int32_t startY,
                       SynthPattern pattern, uint16_t value)
{
    switch (pattern) {
    case SynthPattern::ColourBars:
        colourBars(pixels, width, height, startX, startY);
        break;
    case SynthPattern::FlatField:
        for (int32_t j = 0; j < height; ++j)
            fillPairs(pixels + int64_t(j) * width, width, pair(value, value));
        break;
    case SynthPattern::Xor:
        xorPattern(pixels, width, height, startX, startY, value);
        break;
    }
}

int32_t synthCamNextCounter(int32_t* newValue)
{
    int32_t old = g_counter.load();
    int32_t next;
    do {
        next = old >= 4095 ? 0 : old + 1;
    } while (!g_counter.compare_exchange_weak(old, next));
    *newValue = next;
    return old;
}

int32_t synthCamCounter()
{
    return g_counter.load();
}
