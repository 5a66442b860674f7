/*
 * Chooses at run time how many pixels are converted in vector lanes: none, which leaves the whole
 * row to the caller, or the whole groups of the shared template in its AVX2 or SSE2 form.
 */
#include "filters/ebenenbytes.h"

#include "filters/ebenenbytes_vorlage.h"
#include "core/befehlssatz.h"

// Defined in a source of its own built for AVX2, hence declared by hand; call it only after
// MitAvx2() has agreed.
std::int64_t EbenenNachBytesAvx2(const std::uint16_t* erste, const std::uint16_t* zweite,
                                 const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa);

std::int64_t EbenenNachBytesSpuren(const std::uint16_t* erste, const std::uint16_t* zweite,
                                   const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa)
{
    if (!spuren::Aktiv())
        return 0;
    if (MitAvx2())
        return EbenenNachBytesAvx2(erste, zweite, dritte, b, n, shift, alfa);
    return ebenenbytes::Gruppen<vektor::Sse2>(erste, zweite, dritte, b, n, shift, alfa);
}
