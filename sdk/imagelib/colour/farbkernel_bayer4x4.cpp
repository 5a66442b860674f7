#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "core/i2matrix.h"

using namespace farbkernel;

namespace {

// One group of 1, 2 or 4 blocks (given by their top-left positions) that share the means of
// their reds and blues for the green outputs; 2^schieben blocks. All samples are read first.
template <class S>
void Gruppe(const Festkomma& f, std::uint16_t* pixel, const std::ptrdiff_t* versatz, const std::ptrdiff_t* bloecke,
            int schieben)
{
    const int anzahl = 1 << schieben;
    std::int32_t x[4][4];
    std::int32_t summeR = 0;
    std::int32_t summeB = 0;
    for (int b = 0; b < anzahl; ++b) {
        const std::uint16_t* q = pixel + bloecke[b];
        const std::int32_t ein[4] = {q[versatz[0]], q[versatz[1]], q[versatz[2]], q[versatz[3]]};
        HalteBlock(f, ein, x[b]);
        summeR += x[b][0];
        summeB += x[b][3];
    }
    const std::int32_t rm = summeR >> schieben;
    const std::int32_t bm = summeB >> schieben;
    for (int b = 0; b < anzahl; ++b) {
        const std::int32_t* v = x[b];
        const std::int32_t gm = (v[1] + v[2]) >> 1;
        const S y[4] = {Zeile<S>(f.c, v[0], gm, v[3]), Zeile<S>(f.c + 3, rm, v[1], bm),
                        Zeile<S>(f.c + 3, rm, v[2], bm), Zeile<S>(f.c + 6, v[0], gm, v[3])};
        std::uint16_t* a = pixel + bloecke[b];
        for (int k = 0; k < 4; ++k)
            a[versatz[k]] = static_cast<std::uint16_t>(Ausgabe(y[k], f.kappe, f.ueber));
    }
}

template <class S>
void Lauf4x4(const Festkomma& f, int muster, I2Matrix* mosaik)
{
    const int zeilen = mosaik->rows;
    const int spalten = mosaik->columns;
    const std::ptrdiff_t zs = spalten;
    const BayerLage lage = LageVon(muster);
    std::ptrdiff_t versatz[4];
    for (int k = 0; k < 4; ++k)
        versatz[k] = lage.zeile[k] * zs + lage.spalte[k];
    const int volleZeilen = zeilen & ~3;
    const int volleSpalten = spalten & ~3;
    std::uint16_t* p = mosaik->pixels;
    for (int z = 0; z < volleZeilen; z += 4) {
        for (int s = 0; s < volleSpalten; s += 4) {
            const std::ptrdiff_t o = z * zs + s;
            const std::ptrdiff_t bloecke[4] = {o, o + 2, o + 2 * zs, o + 2 * zs + 2};
            Gruppe<S>(f, p, versatz, bloecke, 2);
        }
        if (volleSpalten < spalten) {
            const std::ptrdiff_t o = z * zs + volleSpalten;
            const std::ptrdiff_t bloecke[2] = {o, o + 2 * zs};
            Gruppe<S>(f, p, versatz, bloecke, 1);
        }
    }
    if (volleZeilen < zeilen) {
        for (int s = 0; s < volleSpalten; s += 4) {
            const std::ptrdiff_t o = volleZeilen * zs + s;
            const std::ptrdiff_t bloecke[2] = {o, o + 2};
            Gruppe<S>(f, p, versatz, bloecke, 1);
        }
        if (volleSpalten < spalten) {
            const std::ptrdiff_t bloecke[1] = {volleZeilen * zs + volleSpalten};
            Gruppe<S>(f, p, versatz, bloecke, 0);
        }
    }
}

}  // namespace

int WendeFarbtransformationBM4x4An(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                   I2Matrix* mosaik)
{
    if ((mosaik->rows & 1) || (mosaik->columns & 1))
        return 1;
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(offset, weiss, matrix);
    const Festkomma f = MitGrenzen(k, k.Kappgrenze, k.Vollwert);
    if (f.Passt32())
        Lauf4x4<std::int32_t>(f, muster, mosaik);
    else
        Lauf4x4<std::int64_t>(f, muster, mosaik);
    return 0;
}
