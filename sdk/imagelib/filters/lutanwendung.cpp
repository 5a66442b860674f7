#include "filters/lutanwendung.h"

#include <algorithm>

int WendeLutAufDreiEbenenAn(int breite, int hoehe, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3,
                            int anzahl, const std::uint16_t* lut)
{
    const std::int64_t n = static_cast<std::int64_t>(breite) * hoehe;
    if (n <= 0 || anzahl < 0)
        return 0;
    const std::int32_t grenze = anzahl;
    for (std::int64_t i = 0; i < n; ++i) {
        p1[i] = lut[std::min<std::int32_t>(p1[i], grenze)];
        p2[i] = lut[std::min<std::int32_t>(p2[i], grenze)];
        p3[i] = lut[std::min<std::int32_t>(p3[i], grenze)];
    }
    return 0;
}

namespace {

// Unrolled, the loads of several samples overlap: a quarter faster on a block in the
// first-level cache. Built without vector extensions, so that the compiler never makes a
// gather of it, which is slower than plain loads from a table of this size. A table that
// covers every 16-bit sample needs no limit.
template <bool Begrenzt>
void Ebene(std::uint16_t* __restrict p, std::int64_t n, std::int32_t grenze, const std::uint16_t* __restrict lut)
{
#pragma GCC unroll 8
    for (std::int64_t i = 0; i < n; ++i)
        p[i] = lut[Begrenzt ? std::min<std::int32_t>(p[i], grenze) : p[i]];
}

}  // namespace

int WendeLutAufEbeneAn(int breite, int hoehe, std::uint16_t* ebene, int anzahl, const std::uint16_t* lut)
{
    const std::int64_t n = static_cast<std::int64_t>(breite) * hoehe;
    if (n <= 0 || anzahl < 0)
        return 0;
    if (anzahl >= 65535)
        Ebene<false>(ebene, n, anzahl, lut);
    else
        Ebene<true>(ebene, n, anzahl, lut);
    return 0;
}
