// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "maximumsuchkerne_vorlage.h"

void MaximumSucheWelleAvx2(const std::uint16_t* bild, int zeilen, int spalten, int n, std::uint16_t* aus,
                           MaximaListe* liste, std::vector<std::uint16_t>& arbeit);

namespace
{
constexpr MaximumSuchKerne MitWelle(MaximumSuchKerne kerne)
{
    kerne.welle = &MaximumSucheWelleAvx2;
    return kerne;
}
} // namespace

extern const MaximumSuchKerne kMaximumSuchKerneAvx2 = MitWelle(maximumsuchkerne::Kerne<vektor::Avx2>());
