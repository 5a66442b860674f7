// Single-stage services of the interpolation facade: lens-distortion correction of developed
// planes, and line-noise compensation of 16- and 8-bit Bayer images through the facade's two
// compensators.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/c3i2matrizen.h"
#include "interpolation/laufergebnis.h"
#include "interpolation/quirminterpolationsinterface1_laufmuster.h"

namespace {

// One logged compensator run: the thread setting as slice count, the parallel mode, the
// block's apply mode and noise scale times the caller's factor.
template <class T, class Bild>
int LinienrauschLauf(QuirmInterpolationsInterface1& f, LineNoiseCompensator<T>& kompensator, int version,
                     Bild* bild, int* offset, int bits, double faktor)
{
    if (bild == nullptr)
        return -3;
    const int rows = bild->rows;
    const int columns = bild->columns;
    f.protokoll.schritte->Clear();
    f.protokoll.Eintrag(0, "Start : %d %d %d %d", rows, columns, 0, 0);
    f.protokoll.innen = true;
    if (version < 0)
        version = f.bloecke.Block(18001)->ints[17];
    const int threads = f.bloecke.Block(1999)->ints[2];
    kompensator.workerCount = static_cast<std::uint32_t>(threads < 1 ? 1 : threads);
    kompensator.executionMode = 2;
    const ParameterBlock& lnc = *f.bloecke.Block(23001);
    const int ergebnis = OhneWurf([&] {
        return kompensator.Compensate(bild->pixels, static_cast<std::uint32_t>(columns < 0 ? 0 : columns),
                                      static_cast<std::uint32_t>(rows < 0 ? 0 : rows), offset,
                                      static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(lnc.ints[0]),
                                      faktor * lnc.doubles[0]);
    });
    if (ergebnis > 0)
        OhneWurf([&] { return f.protokoll.monitor.Fertig(); });
    f.protokoll.Eintrag(1, "LNCFilter %d : %d %d %d %d", version, rows, columns, 0, 0);
    f.protokoll.innen = false;
    return ergebnis;
}

} // namespace

int QuirmInterpolationsInterface1::LNCFilterI2(int version, I2Matrix* bild, int* offset, int bits, double faktor)
{
    return LinienrauschLauf(*this, linienrauschen16, version, bild, offset, bits, faktor);
}

int QuirmInterpolationsInterface1::LNCFilterI1(int version, I1Matrix* bild, int* offset, int bits, double faktor)
{
    return LinienrauschLauf(*this, linienrauschen8, version, bild, offset, bits, faktor);
}

int QuirmInterpolationsInterface1::FuehreVerzeichnungAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3,
                                                         I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (!ein1 || !ein2 || !ein3 || !aus1 || !aus2 || !aus3)
        return 8;
    const int spalten = ein1->columns;
    const int zeilen = ein1->rows;
    const bool mitStart = !protokoll.innen;
    if (mitStart) {
        protokoll.schritte->Clear();
        protokoll.algorithmen->Clear();
        protokoll.Eintrag(0, "Start : %d %d %d %d", spalten - 1, zeilen - 1, 0, 0);
        protokoll.innen = true;
    }
    if (version < 0)
        version = bloecke.Block(18001)->ints[8];
    ParameterBlock& b = *bloecke.Block(19001);
    int ergebnis = 0;
    // Sizes outside 1..65535 initialise nothing and correct nothing.
    const bool gueltig = b.ints[1] >= 1 && b.ints[1] <= 65535 && b.ints[2] >= 1 && b.ints[2] <= 65535;
    if (b.geaendert && gueltig) {
        verzeichnung.SetzeParameter(b.doubles, b.ints[0], b.doubles + 9, b.ints[1], b.ints[2]);
        ergebnis = OhneWurf([&] { return verzeichnung.ErzeugeKoordinaten(); });
        b.geaendert = false;
    }
    if (ergebnis == 0 && gueltig && spalten == b.ints[1]) {
        C3I2Matrizen quelle, ziel;
        quelle.SetzeDaten(zeilen, spalten, ein1->pixels, ein2->pixels, ein3->pixels);
        ziel.SetzeDaten(aus1->rows, aus1->columns, aus1->pixels, aus2->pixels, aus3->pixels);
        ergebnis = version == 19002 ? verzeichnung.KorrigiereNaechster(quelle, ziel)
                                    : verzeichnung.KorrigiereInterpoliert(quelle, ziel);
    }
    protokoll.Eintrag(mitStart ? 1 : 0, "Ende : %d %d %d %d", spalten - 1, zeilen - 1, 0, 0);
    protokoll.innen = false;
    return ergebnis;
}

int QuirmInterpolationsInterface1::FuehreVerzeichnungBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2,
                                                             I2Matrix* ebene3)
{
    if (ebene1 == nullptr || ebene2 == nullptr || ebene3 == nullptr)
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[8];
    I2Matrix* bilder[3] = {ebene1, ebene2, ebene3};
    return GanzesBildMuster("RauschFilter %d : %d %d %d %d", version, bilder, 3,
                            [&](CBereich_Offset*, I2Matrix* const* q, I2Matrix* const* z) {
                                return FuehreVerzeichnungAus(version, q[0], q[1], q[2], z[0], z[1], z[2]);
                            });
}
