// The encoder's vector forms; this file alone is compiled for AVX2 and runs only where the
// processor has it. Weights above 16 bits are split as w = s + k * 65536 with s fitting a 16-bit
// multiply-add, and (a + k * x * 65536) >> 16 == (a >> 16) + k * x, so the sums stay exact.
#include "jpegvektor.h"

#if defined(__AVX2__)

#include "vektorhelfer.h"

namespace jpegvektor
{
namespace
{

using A = vektor::Avx2;
using V = A::V;

// Shuffles putting one channel of the eight BGR pixels of a 128-bit lane into 16-bit slots:
// from the lane's first 16 bytes, and from the 16 bytes that start 8 further on.
struct ChannelMasks
{
    alignas(16) uint8_t first[3][16];
    alignas(16) uint8_t second[3][16];
};

constexpr ChannelMasks channelMasks()
{
    ChannelMasks m{};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 8; ++k) {
            const int byte = 3 * k + c;
            m.first[c][2 * k] = uint8_t(byte < 16 ? byte : 0x80);
            m.second[c][2 * k] = uint8_t(byte < 16 ? 0x80 : byte - 8);
            m.first[c][2 * k + 1] = 0x80;
            m.second[c][2 * k + 1] = 0x80;
        }
    return m;
}

constexpr ChannelMasks kMasks = channelMasks();

// The even 16-bit lanes of each 128-bit lane into its low half.
alignas(16) constexpr uint8_t kEvenWords[16] = {0, 1, 4, 5, 8, 9, 12, 13, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

__m128i load128(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
V broadcast(const uint8_t* m) { return _mm256_broadcastsi128_si256(load128(m)); }

// Two 16-bit factors for a pair (lo, hi) of one 32-bit multiply-add.
constexpr uint32_t pairTerm(int lo, int hi) { return (uint32_t(uint16_t(hi)) << 16) | uint16_t(lo); }

struct Pixels
{
    V b, g, r; // 16-bit lanes, pixel order
};

// Sixteen BGR pixels: eight per 128-bit lane.
Pixels load(const uint8_t* p)
{
    const V first = _mm256_inserti128_si256(_mm256_castsi128_si256(load128(p)), load128(p + 24), 1);
    const V second = _mm256_inserti128_si256(_mm256_castsi128_si256(load128(p + 8)), load128(p + 32), 1);
    V channel[3];
    for (int c = 0; c < 3; ++c)
        channel[c] = A::Oder(_mm256_shuffle_epi8(first, broadcast(kMasks.first[c])),
                             _mm256_shuffle_epi8(second, broadcast(kMasks.second[c])));
    return Pixels{channel[0], channel[1], channel[2]};
}

// (wr r + wg g + wb b + offset) >> 16 per pixel, each weight within 16 bits.
V weighted(const Pixels& p, int wr, int wg, int wb, int offset)
{
    const V rg = A::Setze32(pairTerm(wr, wg));
    const V b = A::Setze32(pairTerm(wb, 0));
    const V o = A::Setze32(uint32_t(offset));
    const V zero = A::Null();
    const V lo = A::Add32(A::Add32(A::PaarProdukt16(A::Unten16(p.r, p.g), rg), A::PaarProdukt16(A::Unten16(p.b, zero), b)), o);
    const V hi = A::Add32(A::Add32(A::PaarProdukt16(A::Oben16(p.r, p.g), rg), A::PaarProdukt16(A::Oben16(p.b, zero), b)), o);
    return _mm256_packs_epi32(A::SchiebeArith32(lo, 16), A::SchiebeArith32(hi, 16));
}

// A sample less 128 from its weighted part and the whole multiple of 65536 carried over.
V centred(V part, V whole) { return A::Sub16(_mm256_add_epi16(part, whole), A::Setze16(128)); }

// The eight even pixels of sixteen.
void storeEven(int16_t* out, V v)
{
    const V even = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, broadcast(kEvenWords)), 0xD8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(even));
}

V multiply(V v, int constant) { return A::SchiebeArith32(A::Mul32(v, A::Setze32(uint32_t(constant))), 8); }

// The one-dimensional fast DCT of the scalar form, on eight lines at once: d[k] holds sample k of
// each line and receives coefficient k.
inline __attribute__((always_inline)) void forwardLines(V d[8])
{
    const V tmp0 = A::Add32(d[0], d[7]), tmp7 = A::Sub32(d[0], d[7]);
    const V tmp1 = A::Add32(d[1], d[6]), tmp6 = A::Sub32(d[1], d[6]);
    const V tmp2 = A::Add32(d[2], d[5]), tmp5 = A::Sub32(d[2], d[5]);
    const V tmp3 = A::Add32(d[3], d[4]), tmp4 = A::Sub32(d[3], d[4]);
    const V tmp10 = A::Add32(tmp0, tmp3), tmp13 = A::Sub32(tmp0, tmp3);
    const V tmp11 = A::Add32(tmp1, tmp2), tmp12 = A::Sub32(tmp1, tmp2);
    d[0] = A::Add32(tmp10, tmp11);
    d[4] = A::Sub32(tmp10, tmp11);
    const V z1 = multiply(A::Add32(tmp12, tmp13), 181);
    d[2] = A::Add32(tmp13, z1);
    d[6] = A::Sub32(tmp13, z1);
    const V t10 = A::Add32(tmp4, tmp5), t11 = A::Add32(tmp5, tmp6), t12 = A::Add32(tmp6, tmp7);
    const V z5 = multiply(A::Sub32(t10, t12), 98);
    const V z2 = A::Add32(multiply(t10, 139), z5);
    const V z4 = A::Add32(multiply(t12, 334), z5);
    const V z3 = multiply(t11, 181);
    const V z11 = A::Add32(tmp7, z3), z13 = A::Sub32(tmp7, z3);
    d[5] = A::Add32(z13, z2);
    d[3] = A::Sub32(z13, z2);
    d[1] = A::Add32(z11, z4);
    d[7] = A::Sub32(z11, z4);
}

} // namespace

bool available()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

void macroBlock(const uint8_t* bgr, size_t stride, int16_t blocks[6][64])
{
    for (int y = 0; y < 16; ++y) {
        const Pixels p = load(bgr + stride * size_t(y));
        // 38470 = -27066 + 65536: the green multiple of 65536 comes back after the shift.
        const V luma = centred(weighted(p, 19595, -27066, 7471, 32768), p.g);
        int16_t* left = blocks[(y / 8) * 2] + (y % 8) * 8;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(left), _mm256_castsi256_si128(luma));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(left + 64), _mm256_extracti128_si256(luma, 1));
        if (y & 1)
            continue;
        // The blue weight of Cb and the red weight of Cr are 32768 = -32768 + 65536.
        storeEven(blocks[4] + (y / 2) * 8, centred(weighted(p, -11059, -21709, -32768, 8421375), p.b));
        storeEven(blocks[5] + (y / 2) * 8, centred(weighted(p, -32768, -27439, -5329, 8421375), p.r));
    }
}

uint64_t transform(const int16_t* samples, const uint16_t* divisors, const uint32_t* reciprocals, int* coefficients)
{
    V z[8];
    for (int i = 0; i < 8; ++i)
        z[i] = _mm256_cvtepi16_epi32(load128(samples + 8 * i));
    // The rows first, as columns of lanes; then the columns.
    A::Transponiere8x8(z);
    forwardLines(z);
    A::Transponiere8x8(z);
    forwardLines(z);
    uint64_t nonzero = 0;
    for (int k = 0; k < 8; ++k) {
        const V half = _mm256_srli_epi32(_mm256_cvtepu16_epi32(load128(divisors + 8 * k)), 1);
        const V magnitude = A::Add32(A::Betrag32(z[k]), half);
        const V quotient = A::MulHi32(magnitude, A::Lade(reciprocals + 8 * k));
        const V coefficient = A::MitVorzeichen32(quotient, z[k]);
        A::Speichere(coefficients + 8 * k, coefficient);
        const unsigned zero = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(coefficient, A::Null()))));
        nonzero |= uint64_t(~zero & 0xFFu) << (8 * k);
    }
    return nonzero;
}

} // namespace jpegvektor

#else

namespace jpegvektor
{

// Built without AVX2: never chosen.
bool available() { return false; }
void macroBlock(const uint8_t*, size_t, int16_t[6][64]) {}
uint64_t transform(const int16_t*, const uint16_t*, const uint32_t*, int*) { return 0; }

} // namespace jpegvektor

#endif
