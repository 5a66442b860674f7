// The LLIDA temporal filter: a recursive low-pass over successive images, started again
// whenever the image, its range or the run sequence changed.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "developmentfacade/ersterfehler.h"
#include "general/bildalgorithmeninterface1.h"

#include <algorithm>

namespace {

constexpr int kTiefpassBlock = 1100;
constexpr int kTiefpassWerte = 64;

}  // namespace

// Compares the image and its settings with those noted at the last start. The two counters must
// also agree: they drift apart when a run passes without this stage, and the old reference would
// then not belong to the preceding image.
int BildEntwicklungInterface1::LlidaNeuStartNoetig(bool* neu, const int* groesse)
{
    *neu = groesse[0] != llidaGroesse[0] || groesse[1] != llidaGroesse[1] ||
           bloecke.b6000[2] != llidaEinstellungen[2] || bloecke.b6000[6] != llidaEinstellungen[6] ||
           bloecke.b6000[7] != llidaEinstellungen[7] || bloecke.b9001[0] != bloecke.b9001[1];
    return 0;
}

int BildEntwicklungInterface1::HoleLlidaBildGroesse(std::int64_t* groesse)
{
    groesse[0] = llidaGroesse[0];
    groesse[1] = llidaGroesse[1];
    return 0;
}

int BildEntwicklungInterface1::ProcessingBM_LlidaProcessing(int a)
{
    I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild)
        return 2;
    // Advances the stage's own mark first; after an unbroken sequence it meets the run counter
    // again.
    ZaehleLaufWeiter(bloecke.b9001[1]);
    const int groesse[2] = {bild->rows, bild->columns};
    bool neu = false;
    LlidaNeuStartNoetig(&neu, groesse);
    // A changed filter parameter also forces a new start.
    neu = neu || algorithmen->PrmGeaendert(kTiefpassBlock) != 0;
    ErsterFehler fehler;
    if (neu) {
        // Note the state this start is based on; the next call compares against it.
        std::copy_n(groesse, 2, llidaGroesse);
        bloecke.b9001[1] = bloecke.b9001[0];
        std::copy_n(bloecke.b6000, 11, llidaEinstellungen);
        std::copy_n(bloecke.b6000d, 7, llidaEinstellungenDoubles);
        // Smallest k from 1 to 31 with 2^k not below the maximum: 4095 and 4096 give 12, 4097
        // gives 13. The 64-bit shift keeps k = 31 from overflowing.
        int k = 1;
        while (k < 31 && (std::int64_t{1} << k) < bloecke.b6000[2])
            ++k;
        int ints[kTiefpassWerte] = {};
        double doubles[kTiefpassWerte] = {};
        fehler << algorithmen->HolePrm(kTiefpassBlock, ints, doubles);
        ints[1] = k;
        fehler << algorithmen->SetzePrm(kTiefpassBlock, ints, doubles);
        bloecke.b9001[2] = 0;
        // The first image becomes the reference; the filter step begins with the next one.
        fehler << algorithmen->InitRekursivenTiefpassReferenz(bild, a);
        // Comes after SetzePrm, so that writing k here does not count as a change and restart the
        // filter on the next run.
        algorithmen->LoeschePrmGeaendert(kTiefpassBlock);
    } else {
        // Counts the steps since the last start.
        ++bloecke.b9001[2];
        fehler << algorithmen->RekursiverTiefpassStep(bild, a);
    }
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return fehler.wert;
}
