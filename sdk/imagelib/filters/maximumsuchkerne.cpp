/*
 * Picks the table of row steps for the instruction set active at each call; the scalar entries run
 * the shared loops from column 0.
 */
#include "maximumsuchkerne_vorlage.h"

#include "core/befehlssatz.h"

extern const MaximumSuchKerne kMaximumSuchKerneAvx2;

namespace
{

void FensterZeileSkalar(const std::uint16_t* p, std::uint16_t* aus, std::uint16_t* ohne, int anzahl, int n)
{
    maximumsuchkerne::FensterZeileSkalar(p, aus, ohne, 0, anzahl, n);
}

void ZentrenSkalar(const std::uint16_t* p, const std::uint16_t* ohne, const std::uint16_t* const* andere, int n,
                   int anzahl, std::uint16_t* aus, std::uint64_t* eindeutig, std::uint64_t* gleich)
{
    // The scalar loop only ORs bits in, so bits left in the words would otherwise survive.
    maximumsuchkerne::Leere(eindeutig, gleich, anzahl);
    maximumsuchkerne::ZentrenSkalar(p, ohne, andere, n, 0, anzahl, aus, eindeutig, gleich);
}

// The null `welle` means no carried front, so test it before calling.
const MaximumSuchKerne kSkalar{&FensterZeileSkalar, &ZentrenSkalar, &maximumsuchkerne::ZaehleSkalar, nullptr};
const MaximumSuchKerne kSse2 = maximumsuchkerne::Kerne<vektor::Sse2>();

} // namespace

const MaximumSuchKerne& AktiveMaximumSuchKerne()
{
    switch (AktiverBefehlssatz())
    {
    // AVX-512 shares the AVX2 set.
    case Befehlssatz::Avx512:
    case Befehlssatz::Avx2: return kMaximumSuchKerneAvx2;
    case Befehlssatz::Sse2: return kSse2;
    default: return kSkalar;
    }
}
