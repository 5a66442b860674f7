// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "filters/ebenenbytes_vorlage.h"

#include <cstdint>

std::int64_t EbenenNachBytesAvx2(const std::uint16_t* erste, const std::uint16_t* zweite,
                                 const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa)
{
    return ebenenbytes::Gruppen<vektor::Avx2>(erste, zweite, dritte, b, n, shift, alfa);
}
