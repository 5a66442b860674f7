#pragma once

// A compact JPEG-style encoder: baseline entropy-coded 4:2:0 blocks behind a 6-byte header
// (width, height, quality, little-endian 16-bit), without markers. Integer arithmetic only.
#include <cstddef>
#include <cstdint>

class CJpegEncoder
{
public:
    explicit CJpegEncoder(int quality = 50);

    // BGR rows top first, stride ((width + 1) x 3) & ~3. Fails for bad arguments or when the
    // stream would not fit in capacity bytes; count is the total, header included.
    bool Encode(const uint8_t* bgr, uint8_t* out, int capacity, int width, int height, int* count);
    int Quality() const { return m_quality; }
    const uint16_t* LuminanceDivisors() const { return m_divisors[0]; }

private:
    struct Huffman
    {
        uint16_t code[256];
        uint8_t length[256];
    };
    void encodeBlock(const int16_t* block, int table, int& predictor);
    void macroBlock(const uint8_t* bgr, size_t stride, int width, int height, int mx, int my, int16_t blocks[6][64]) const;
    uint64_t transform(const int16_t* samples, int table, int* coefficients) const;
    // The stream being written. encodeBlock works on a local copy: the compiler keeps it in
    // registers, where the stores through `out` cannot touch it.
    struct BitSink
    {
        uint64_t accumulator; // below 32 + 27 bits pending
        int bitCount;
        uint8_t* out;
        int capacity;
        int count;
        bool overflow;

        void put(uint32_t bits, int n);
        void putCoded(const Huffman& table, int symbol, int value, int size);
        void flush();
    };

    int m_quality;
    int m_scale;
    int32_t m_colour[9][256];
    uint16_t m_divisors[2][64];
    uint32_t m_reciprocals[2][64]; // ceil(2^32 / divisor): exact quotients below 2^20
    Huffman m_dc[2];
    Huffman m_ac[2];
    BitSink m_sink{};
    bool m_vectors = false; // the processor runs the vector forms
};
