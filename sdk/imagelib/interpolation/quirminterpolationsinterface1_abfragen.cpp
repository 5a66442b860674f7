// Queries by version: border widths, descriptions, time tables and progress counts.
#include "interpolation/quirminterpolationsinterface1.h"

namespace {

// Border width of every version without an object, and of a failed selection.
constexpr int kStandardRandbreite = 60;

} // namespace

int QuirmInterpolationsInterface1::HoleRandbreite(int) { return kStandardRandbreite; }

int QuirmInterpolationsInterface1::HoleBeschreibung(int, int, int* laenge, char*)
{
    if (laenge != nullptr)
        *laenge = 0;
    return 0;
}

CTimeTable* QuirmInterpolationsInterface1::HoleAlgorithmenZeitTabelle(int) { return protokoll.dritte.get(); }

CTimeTable* QuirmInterpolationsInterface1::HoleZeitTabelle(int) { return protokoll.schritte.get(); }

CTimeTable* QuirmInterpolationsInterface1::HoleZeitTabelle2(int) { return protokoll.algorithmen.get(); }

int QuirmInterpolationsInterface1::HaengeZeitTabelleAn(CTimeTable*) { return 0; }

int QuirmInterpolationsInterface1::SetzeFortschrittsStand(int, int, int, int, int gesamt)
{
    protokoll.monitor.Reset();
    protokoll.monitor.total = gesamt;
    return 0;
}

int QuirmInterpolationsInterface1::HoleFortschrittsStand(int, int*, int*, int*) { return 0; }

int QuirmInterpolationsInterface1::HoleFortschrittsSchritte(int, const CBereich_Offset*, const I2Matrix*) { return 0; }

int QuirmInterpolationsInterface1::HoleFortschrittsSchritteMitRand(int version, const CBereich_Offset* bereich,
                                                                   const I2Matrix* bild)
{
    return HoleFortschrittsSchritte(version, bereich, bild);
}
