#include "development/farbschrittpaare.h"

#include "core/befehlssatz.h"

#include <algorithm>
#include <cstdlib>

extern const FarbschrittPaarKerne kFarbschrittPaareSse2;
extern const FarbschrittPaarKerne kFarbschrittPaareAvx2;

namespace
{

// The pair forms of the chosen instruction set; null when the scalar reference path is chosen.
const FarbschrittPaarKerne* Kerne()
{
    switch (AktiverBefehlssatz()) {
    case Befehlssatz::Avx512:
    case Befehlssatz::Avx2: return &kFarbschrittPaareAvx2;
    case Befehlssatz::Sse2: return &kFarbschrittPaareSse2;
    default: return nullptr;
    }
}

}  // namespace

// The colours' lanes lie within +-32767 (see FarbschrittPaareImBereich): each output's sum of
// products then fits 32 bits when the row's absolute sum times 32767 does, and no pair product
// meets -32768 x -32768.
bool FarbschrittPaareMoeglich(const FarbschrittQuelle& q)
{
    if (!spuren::Aktiv())
        return false;
    for (int k = 0; k < 3; ++k) {
        std::int64_t summe = 0;
        for (int i = 0; i < 3; ++i) {
            const std::int64_t c = std::llabs(std::int64_t{q.c[3 * k + i]});
            if (c > 32767)
                return false;
            summe += c;
        }
        if (summe * 32767 >= (std::int64_t{1} << 31))
            return false;
    }
    return true;
}

// Green less black lies within +-gruen, each difference less the maximum within +-differenz;
// the pull toward 0 only shrinks it, so red and blue lie within +-(gruen + differenz), and an
// amount of at most 32767 stays a positive 16-bit lane.
bool FarbschrittPaareImBereich(const FarbschrittQuelle& q, std::int64_t gruenMax, std::int64_t zugMax,
                               std::int64_t differenzMin, std::int64_t differenzMax)
{
    const std::int64_t K = q.schwarz, M = q.maximum;
    const std::int64_t gruen = std::max(std::llabs(K), std::llabs(gruenMax - K));
    const std::int64_t differenz = std::max(std::llabs(differenzMin - M), std::llabs(differenzMax - M));
    return zugMax <= 32767 && gruen + differenz <= 32767;
}

std::size_t FarbschrittPaare(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                             std::int32_t* g, std::int32_t* b)
{
    const FarbschrittPaarKerne* k = Kerne();
    return k ? k->indizes(q, von, anzahl, r, g, b) : 0;
}

std::size_t FarbschrittUyvyPaare(const std::int32_t y[9], const std::uint32_t* erste, const std::uint32_t* dritte,
                                 std::size_t von, std::size_t anzahl, std::uint8_t* o)
{
    const FarbschrittPaarKerne* k = Kerne();
    return k ? k->uyvy(y, erste, dritte, von, anzahl, o) : 0;
}
