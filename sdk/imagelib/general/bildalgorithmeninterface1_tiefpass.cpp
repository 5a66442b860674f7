// Recursive low-pass over successive frames (slots 275 to 278): the facade's reference and
// weight images (C heap) and its RekursiverTiefpass, driven from block 1100 (entries: 0
// target mode, 1 bit depth, 2 blend bits, 3 gain, 4 threshold bits, 5 knee factor, 6 knee
// shift, 7 default variant). Tables change only at the next initialisation.
#include "bildalgorithmeninterface1.h"

#include "filters/rekursivertiefpass.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

std::size_t Pixelzahl(const I2Matrix& bild)
{
    return bild.rows > 0 && bild.columns > 0 ? static_cast<std::size_t>(bild.rows) * static_cast<std::size_t>(bild.columns)
                                             : 0;
}

bool GleichGross(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// Copies the stored image into an output of exactly its size (one block copy).
bool KopiereGespeichertes(const I2Matrix& gespeichert, I2Matrix& aus)
{
    if (!GleichGross(gespeichert, aus))
        return false;
    if (const std::size_t n = Pixelzahl(aus))
        std::memcpy(aus.pixels, gespeichert.pixels, n * sizeof(std::uint16_t));
    return true;
}

using Kern = int (*)(RekursiverTiefpass*, int, I2Matrix*, I2Matrix*);
using GewichtsKern = int (*)(RekursiverTiefpass*, I2Matrix*, I2Matrix*, I2Matrix*);

// Kernels of variants 0 to 3 by target form: 0 the frame, 1 the reference, 2 both.
constexpr Kern kKerne[4][3] = {
    {TiefpassSchrittReferenzwert, TiefpassSchrittReferenzwertInReferenz, TiefpassSchrittReferenzwertInBeide},
    {TiefpassSchrittEingangswert, TiefpassSchrittEingangswertInReferenz, TiefpassSchrittEingangswertInBeide},
    {TiefpassSchrittMittelwert, TiefpassSchrittMittelwertInReferenz, TiefpassSchrittMittelwertInBeide},
    {TiefpassSchrittZweistufig, TiefpassSchrittZweistufigInReferenz, TiefpassSchrittZweistufigInBeide}};
constexpr GewichtsKern kGewichtsKerne[2][3] = {
    {TiefpassSchrittAdaptiv, TiefpassSchrittAdaptivInReferenz, TiefpassSchrittAdaptivInBeide},
    {TiefpassSchrittAdaptivGedaempft, TiefpassSchrittAdaptivGedaempftInReferenz,
     TiefpassSchrittAdaptivGedaempftInBeide}};

} // namespace

// The new images are allocated before the old ones go, so a failure keeps the previous
// state. Parameters that Init refuses leave the previous tables; the images are seeded all
// the same and the answer is 1.
int BildAlgorithmenInterface1::InitRekursivenTiefpassReferenz(const I2Matrix* bild, int)
{
    StarteSchrittLog();
    const std::size_t n = Pixelzahl(*bild);
    const std::size_t bytes = (n > 0 ? n : 1) * sizeof(std::uint16_t);
    auto* referenz = static_cast<std::uint16_t*>(std::malloc(bytes));
    auto* gewicht = static_cast<std::uint16_t*>(std::malloc(bytes));
    if (!tiefpassZustand)
        tiefpassZustand = new (std::nothrow) RekursiverTiefpass;
    if (!referenz || !gewicht || !tiefpassZustand)
    {
        std::free(referenz);
        std::free(gewicht);
        LogSchritt("InitRekursivenTiefpassReferenz");
        return 1;
    }
    std::free(tiefpassReferenz.pixels);
    std::free(tiefpassBild.pixels);
    for (I2Matrix* ziel : {&tiefpassReferenz, &tiefpassBild})
    {
        ziel->rows = n > 0 ? bild->rows : 0;
        ziel->columns = n > 0 ? bild->columns : 0;
    }
    tiefpassReferenz.pixels = referenz;
    tiefpassBild.pixels = gewicht;
    if (n > 0)
        std::memcpy(referenz, bild->pixels, n * sizeof(std::uint16_t));
    LogSchritt("BildCopy");

    const std::int32_t* prm = prmRekursiverTiefpass.IPrm;
    int ergebnis = tiefpassZustand->Init(prm[1], prm[4], prm[5], prm[6], prm[2]) != 0 ? 1 : 0;
    if (tiefpassZustand->InitGewichtsbild(tiefpassBild) != 0 || tiefpassZustand->ErzeugeDaempfungsLut() != 0)
        ergebnis = 1;
    LogSchritt("InitRekursivenTiefpassReferenz");
    return ergebnis;
}

int BildAlgorithmenInterface1::GetRekursivenTiefpassReferenz(I2Matrix* bild)
{
    return LiesTiefpassBild(tiefpassReferenz, *bild, "GetRekursivenTiefpassReferenz");
}

int BildAlgorithmenInterface1::GetRekursivenTiefpassTPBild(I2Matrix* bild)
{
    return LiesTiefpassBild(tiefpassBild, *bild, "GetRekursivenTiefpassTPBild");
}

int BildAlgorithmenInterface1::LiesTiefpassBild(const I2Matrix& gespeichert, I2Matrix& bild, const char* schritt)
{
    StarteSchrittLog();
    const bool kopiert = KopiereGespeichertes(gespeichert, bild);
    if (kopiert)
        LogSchritt("BildCopy");
    LogSchritt(schritt);
    return kopiert ? 0 : 1;
}

// Before the first initialisation there is no history: refused with 1, frame unchanged.
// Variants above 5 run variant 0 into the frame; only the frame form is followed by the copy
// of the frame into the reference.
int BildAlgorithmenInterface1::RekursiverTiefpassStep(I2Matrix* bild, int modus)
{
    StarteSchrittLog();
    if (!tiefpassZustand)
    {
        LogSchritt("RekursiverTiefpassStep");
        return 1;
    }
    const std::int32_t* prm = prmRekursiverTiefpass.IPrm;
    const int variante = modus < 0 ? prm[7] : modus;
    const bool bekannt = variante >= 0 && variante <= 5;
    const int form = bekannt && (prm[0] == 1 || prm[0] == 2) ? prm[0] : 0;
    int ergebnis;
    if (!bekannt || variante <= 3)
        ergebnis = kKerne[bekannt ? variante : 0][form](tiefpassZustand, prm[3], &tiefpassReferenz, bild);
    else
        ergebnis = kGewichtsKerne[variante - 4][form](tiefpassZustand, &tiefpassBild, &tiefpassReferenz, bild);
    if (form == 0 && ergebnis == 0 && KopiereGespeichertes(*bild, tiefpassReferenz))
        LogSchritt("BildCopy");
    LogSchritt("RekursiverTiefpassStep");
    return ergebnis;
}
