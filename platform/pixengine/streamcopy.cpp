#include "streamcopy.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixengine {

namespace {

// Below this the targets still fit the caches, and two plain copies are as quick and leave the
// pixels cached for their next reader.
constexpr std::size_t kStreamFromBytes = std::size_t(4) << 20;

#if defined(__SSE2__)
bool aligned16(const void* p)
{
    return (reinterpret_cast<std::uintptr_t>(p) & 15u) == 0;
}

void streamTwice(unsigned char* first, unsigned char* second, const unsigned char* source, std::size_t bytes)
{
    std::size_t at = 0;
    for (; at + 64 <= bytes; at += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at + 48));
        const auto store = [&](unsigned char* target) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(target), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(target + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(target + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(target + 48), d);
        };
        store(first + at);
        store(second + at);
    }
    // Streamed stores are weakly ordered: visible before whoever is handed the targets next.
    _mm_sfence();
    std::memcpy(first + at, source + at, bytes - at);
    std::memcpy(second + at, source + at, bytes - at);
}
#endif

} // namespace

void copyBytesTwice(void* first, void* second, const void* source, std::size_t bytes)
{
#if defined(__SSE2__)
    if (bytes >= kStreamFromBytes && aligned16(first) && aligned16(second)) {
        streamTwice(static_cast<unsigned char*>(first), static_cast<unsigned char*>(second),
                    static_cast<const unsigned char*>(source), bytes);
        return;
    }
#endif
    std::memcpy(first, source, bytes);
    std::memcpy(second, source, bytes);
}

} // namespace pixengine
