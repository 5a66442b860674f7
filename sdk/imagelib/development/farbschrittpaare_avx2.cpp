// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "development/farbschrittpaare_vorlage.h"

std::size_t FarbschrittPaareAvx2(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                                 std::int32_t* g, std::int32_t* b)
{
    return farbschrittpaare::Indizes<vektor::Avx2>(q, von, anzahl, r, g, b);
}

std::size_t FarbschrittUyvyPaareAvx2(const std::int32_t y[9], const std::uint32_t* erste, const std::uint32_t* dritte,
                                  std::size_t von, std::size_t anzahl, std::uint8_t* o)
{
    return farbschrittpaare::Uyvy<vektor::Avx2>(y, erste, dritte, von, anzahl, o);
}
