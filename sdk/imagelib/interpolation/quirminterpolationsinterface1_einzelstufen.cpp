// Single-stage services of the interpolation facade on raw mosaics: line-noise compensation of
// 16- and 8-bit Bayer images through the facade's two compensators.
#include "interpolation/quirminterpolationsinterface1.h"

#include "interpolation/laufergebnis.h"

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
