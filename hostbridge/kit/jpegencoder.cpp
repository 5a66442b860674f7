#include "jpegencoder.h"

#include "jpegvektor.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const uint8_t kLuminanceQuant[64] = {
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
const uint8_t kChrominanceQuant[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// 16384 x the AAN row and column factors, as in the IJG fast integer DCT.
const uint16_t kAanScales[64] = {
    16384, 22725, 21407, 19266, 16384, 12873, 8867, 4520, 22725, 31521, 29692, 26722, 22725, 17855, 12299, 6270,
    21407, 29692, 27969, 25172, 21407, 16819, 11585, 5906, 19266, 26722, 25172, 22654, 19266, 15137, 10426, 5315,
    16384, 22725, 21407, 19266, 16384, 12873, 8867, 4520, 12873, 17855, 16819, 15137, 12873, 10114, 6967, 3552,
    8867, 12299, 11585, 10426, 8867, 6967, 4799, 2446, 4520, 6270, 5906, 5315, 4520, 3552, 2446, 1247};
constexpr uint8_t kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
// The zigzag position of each coefficient.
constexpr std::array<uint8_t, 64> kZigZagPosition = [] {
    std::array<uint8_t, 64> at{};
    for (int k = 0; k < 64; ++k)
        at[kZigZag[k]] = static_cast<uint8_t>(k);
    return at;
}();

const uint8_t kDcLuminanceBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kDcChrominanceBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const uint8_t kAcLuminanceBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uint8_t kAcLuminanceValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
const uint8_t kAcChrominanceBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const uint8_t kAcChrominanceValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Canonical code assignment of JPEG Annex C.
template<class Table>
void buildHuffman(Table& table, const uint8_t* bits, const uint8_t* values)
{
    memset(&table, 0, sizeof table);
    uint16_t code = 0;
    int k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < bits[length - 1]; ++i, ++k) {
            table.code[values[k]] = code++;
            table.length[values[k]] = static_cast<uint8_t>(length);
        }
        code = static_cast<uint16_t>(code << 1);
    }
}

inline int multiply(int value, int constant) { return (value * constant) >> 8; }

// The IJG fast integer forward DCT (AAN), in place, output scaled by the AAN factors.
void forwardDct(int* data)
{
    for (int pass = 0; pass < 2; ++pass) {
        const int step = pass == 0 ? 1 : 8;
        const int next = pass == 0 ? 8 : 1;
        for (int line = 0; line < 8; ++line) {
            int* d = data + line * next;
            const int tmp0 = d[0] + d[7 * step], tmp7 = d[0] - d[7 * step];
            const int tmp1 = d[step] + d[6 * step], tmp6 = d[step] - d[6 * step];
            const int tmp2 = d[2 * step] + d[5 * step], tmp5 = d[2 * step] - d[5 * step];
            const int tmp3 = d[3 * step] + d[4 * step], tmp4 = d[3 * step] - d[4 * step];
            const int tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
            const int tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
            d[0] = tmp10 + tmp11;
            d[4 * step] = tmp10 - tmp11;
            const int z1 = multiply(tmp12 + tmp13, 181);
            d[2 * step] = tmp13 + z1;
            d[6 * step] = tmp13 - z1;
            const int t10 = tmp4 + tmp5, t11 = tmp5 + tmp6, t12 = tmp6 + tmp7;
            const int z5 = multiply(t10 - t12, 98);
            const int z2 = multiply(t10, 139) + z5;
            const int z4 = multiply(t12, 334) + z5;
            const int z3 = multiply(t11, 181);
            const int z11 = tmp7 + z3, z13 = tmp7 - z3;
            d[5 * step] = z13 + z2;
            d[3 * step] = z13 - z2;
            d[step] = z11 + z4;
            d[7 * step] = z11 - z4;
        }
    }
}

int bitSize(int value)
{
    const unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
    return magnitude ? 32 - __builtin_clz(magnitude) : 0;
}

} // namespace

CJpegEncoder::CJpegEncoder(int quality)
{
    for (int i = 0; i < 256; ++i) {
        m_colour[0][i] = i * 19595;
        m_colour[1][i] = i * 38470;
        m_colour[2][i] = i * 7471 + 32768;
        m_colour[3][i] = i * -11059;
        m_colour[4][i] = i * -21709;
        m_colour[5][i] = i * 32768 + 8421375;
        m_colour[6][i] = i * 32768 + 8421375;
        m_colour[7][i] = i * -27439;
        m_colour[8][i] = i * -5329;
    }
    m_quality = std::clamp(quality, 1, 100);
    m_scale = m_quality < 50 ? 5000 / m_quality : 200 - 2 * m_quality;
    for (int i = 0; i < 64; ++i) {
        const uint8_t* tables[2] = {kLuminanceQuant, kChrominanceQuant};
        for (int t = 0; t < 2; ++t) {
            const int q = std::clamp((tables[t][i] * m_scale + 50) / 100, 1, 255);
            m_divisors[t][i] = static_cast<uint16_t>((q * kAanScales[i] + 1024) / 2048);
            m_reciprocals[t][i] = static_cast<uint32_t>(((uint64_t{1} << 32) + m_divisors[t][i] - 1) / m_divisors[t][i]);
        }
    }
    buildHuffman(m_dc[0], kDcLuminanceBits, kDcValues);
    buildHuffman(m_dc[1], kDcChrominanceBits, kDcValues);
    buildHuffman(m_ac[0], kAcLuminanceBits, kAcLuminanceValues);
    buildHuffman(m_ac[1], kAcChrominanceBits, kAcChrominanceValues);
    m_vectors = jpegvektor::available();
}

// Whole bytes wait in the accumulator until there are four of them.
inline void CJpegEncoder::BitSink::put(uint32_t bits, int n)
{
    accumulator = (accumulator << n) | (bits & ((1u << n) - 1));
    bitCount += n;
    if (bitCount < 32)
        return;
    if (count + 4 > capacity) {
        flush();
        return;
    }
    bitCount -= 32;
    const uint32_t word = static_cast<uint32_t>(accumulator >> bitCount);
    out[count] = static_cast<uint8_t>(word >> 24);
    out[count + 1] = static_cast<uint8_t>(word >> 16);
    out[count + 2] = static_cast<uint8_t>(word >> 8);
    out[count + 3] = static_cast<uint8_t>(word);
    count += 4;
}

// Every whole byte of the accumulator, as far as the capacity goes.
void CJpegEncoder::BitSink::flush()
{
    while (bitCount >= 8) {
        if (count >= capacity) {
            overflow = true;
            return;
        }
        bitCount -= 8;
        out[count++] = static_cast<uint8_t>(accumulator >> bitCount);
    }
}

// A code and the value bits that follow it, as one run of bits.
inline void CJpegEncoder::BitSink::putCoded(const Huffman& table, int symbol, int value, int size)
{
    const uint32_t bits = (uint32_t{table.code[symbol]} << size) |
                          (static_cast<uint32_t>(value < 0 ? value - 1 : value) & ((1u << size) - 1));
    put(bits, table.length[symbol] + size);
}

// Natural order; returns which coefficients are nonzero (bit i for coefficient i).
uint64_t CJpegEncoder::transform(const int16_t* samples, int table, int* coefficients) const
{
    if (m_vectors)
        return jpegvektor::transform(samples, m_divisors[table], m_reciprocals[table], coefficients);
    int data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = samples[i];
    forwardDct(data);
    // Symmetric rounding, (|v| + half) / divisor, by multiplying with the exact reciprocal.
    uint64_t nonzero = 0;
    for (int i = 0; i < 64; ++i) {
        const int half = m_divisors[table][i] / 2;
        const int v = data[i];
        const uint32_t magnitude = static_cast<uint32_t>(v >= 0 ? v + half : half - v);
        const int quotient = static_cast<int>((uint64_t{magnitude} * m_reciprocals[table][i]) >> 32);
        coefficients[i] = v >= 0 ? quotient : -quotient;
        nonzero |= uint64_t{quotient != 0} << i;
    }
    return nonzero;
}

void CJpegEncoder::encodeBlock(const int16_t* samples, int table, int& predictor)
{
    int coefficients[64];
    // The nonzero AC coefficients as bits of their zigzag positions.
    uint64_t natural = transform(samples, table, coefficients) & ~uint64_t{1};
    uint64_t nonzero = 0;
    for (; natural; natural &= natural - 1)
        nonzero |= uint64_t{1} << kZigZagPosition[__builtin_ctzll(natural)];
    const int difference = coefficients[0] - predictor;
    predictor = coefficients[0];
    BitSink sink = m_sink;
    sink.putCoded(m_dc[table], bitSize(difference), difference, bitSize(difference));
    const Huffman& ac = m_ac[table];
    int last = 0;
    while (nonzero) {
        const int k = __builtin_ctzll(nonzero);
        nonzero &= nonzero - 1;
        int run = k - last - 1;
        last = k;
        for (; run >= 16; run -= 16)
            sink.put(ac.code[0xF0], ac.length[0xF0]);
        const int v = coefficients[kZigZag[k]];
        const int size = bitSize(v);
        sink.putCoded(ac, (run << 4) | size, v, size);
    }
    if (last != 63)
        sink.put(ac.code[0x00], ac.length[0x00]);
    m_sink = sink;
}

// The macro block at (mx, my); past the right or bottom edge the last column or row repeats.
void CJpegEncoder::macroBlock(const uint8_t* bgr, size_t stride, int width, int height, int mx, int my,
                              int16_t blocks[6][64]) const
{
    if (m_vectors && mx + 16 <= width && my + 16 <= height) {
        jpegvektor::macroBlock(bgr + stride * size_t(my) + 3 * size_t(mx), stride, blocks);
        return;
    }
    for (int y = 0; y < 16; ++y) {
        const uint8_t* row = bgr + stride * size_t(std::min(my + y, height - 1));
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = row + 3 * size_t(std::min(mx + x, width - 1));
            const int b = p[0], g = p[1], r = p[2];
            const int block = (y / 8) * 2 + x / 8;
            blocks[block][(y % 8) * 8 + x % 8] =
                static_cast<int16_t>(((m_colour[0][r] + m_colour[1][g] + m_colour[2][b]) >> 16) - 128);
            if ((y & 1) == 0 && (x & 1) == 0) {
                const int at = (y / 2) * 8 + x / 2;
                blocks[4][at] = static_cast<int16_t>(((m_colour[3][r] + m_colour[4][g] + m_colour[5][b]) >> 16) - 128);
                blocks[5][at] = static_cast<int16_t>(((m_colour[6][r] + m_colour[7][g] + m_colour[8][b]) >> 16) - 128);
            }
        }
    }
}

bool CJpegEncoder::Encode(const uint8_t* bgr, uint8_t* out, int capacity, int width, int height, int* count)
{
    if (!bgr || !out || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || capacity < 6)
        return false;
    const uint16_t header[3] = {static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                                static_cast<uint16_t>(m_quality)};
    for (int i = 0; i < 3; ++i) {
        out[2 * i] = static_cast<uint8_t>(header[i] & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>(header[i] >> 8);
    }
    m_sink = BitSink{0, 0, out, capacity, 6, false};
    int predictors[3] = {0, 0, 0};
    const size_t stride = size_t((width + 1) * 3) & ~size_t{3};
    int16_t blocks[6][64];
    for (int my = 0; my < height && !m_sink.overflow; my += 16) {
        for (int mx = 0; mx < width && !m_sink.overflow; mx += 16) {
            macroBlock(bgr, stride, width, height, mx, my, blocks);
            for (int i = 0; i < 4; ++i)
                encodeBlock(blocks[i], 0, predictors[0]);
            encodeBlock(blocks[4], 1, predictors[1]);
            encodeBlock(blocks[5], 1, predictors[2]);
        }
    }
    // The last byte padded with zeros.
    if (m_sink.bitCount % 8 != 0) {
        const int padding = 8 - m_sink.bitCount % 8;
        m_sink.accumulator <<= padding;
        m_sink.bitCount += padding;
    }
    m_sink.flush();
    if (m_sink.overflow)
        return false;
    if (count)
        *count = m_sink.count;
    return true;
}
