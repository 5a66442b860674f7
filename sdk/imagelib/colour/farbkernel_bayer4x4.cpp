#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "colour/farbkernel_vektor.h"
#include "core/i2matrix.h"

using namespace farbkernel;

namespace {

// One band of four rows (two when the mosaic ends after the first row pair): blocks pair up
// side by side into squares, and the reds and blues of a square (or of an edge pair, or of
// the lone corner block) are averaged for the green outputs. All held samples of a block run
// are read before any output is written.
template <class S>
KESTRIX_IMMER_INLINE inline void Band(const Festkomma& f, const BayerLage& lage, std::uint16_t* pixel, int spalten,
                                      bool zweiPaare)
{
    const int bloecke = spalten / 2;
    const int paare = zweiPaare ? 2 : 1;
    const int kanal[4] = {0, 1, 1, 2};
    std::int32_t x[2][4][kBlock];
    std::int32_t rm[kBlock];
    std::int32_t bm[kBlock];
    std::uint16_t* unten = zweiPaare ? pixel + 2 * spalten : pixel;
    std::uint16_t* zeilen[2][2] = {{pixel, pixel + spalten}, {unten, unten + spalten}};
    // Block runs start at even blocks, so the two blocks of a square stay in one run.
    for (int start = 0; start < bloecke; start += kBlock) {
        const int m = std::min(kBlock, bloecke - start);
        for (int p = 0; p < paare; ++p)
            for (int k = 0; k < 4; ++k) {
                const std::uint16_t* q = zeilen[p][lage.zeile[k]] + 2 * start + lage.spalte[k];
                const std::int32_t grenze = f.halt[kanal[k]];
                for (int j = 0; j < m; ++j)
                    x[p][k][j] = Halte(q[2 * j], f.offset, grenze);
            }
        for (int j = 0; j < m; j += 2) {
            const bool partner = j + 1 < m;
            const int schieben = (partner ? 1 : 0) + (zweiPaare ? 1 : 0);
            std::int32_t sr = 0;
            std::int32_t sb = 0;
            for (int p = 0; p < paare; ++p) {
                sr += x[p][0][j] + (partner ? x[p][0][j + 1] : 0);
                sb += x[p][3][j] + (partner ? x[p][3][j + 1] : 0);
            }
            rm[j] = sr >> schieben;
            bm[j] = sb >> schieben;
            if (partner) {
                rm[j + 1] = rm[j];
                bm[j + 1] = bm[j];
            }
        }
        for (int p = 0; p < paare; ++p) {
            std::int32_t aus[4][kBlock];
            const std::int32_t* r = x[p][0];
            const std::int32_t* gr = x[p][1];
            const std::int32_t* gb = x[p][2];
            const std::int32_t* b = x[p][3];
            for (int j = 0; j < m; ++j) {
                const std::int32_t gm = (gr[j] + gb[j]) >> 1;
                aus[0][j] = Ausgabe(Zeile<S>(f.c, r[j], gm, b[j]), f.kappe, f.ueber);
                aus[1][j] = Ausgabe(Zeile<S>(f.c + 3, rm[j], gr[j], bm[j]), f.kappe, f.ueber);
                aus[2][j] = Ausgabe(Zeile<S>(f.c + 3, rm[j], gb[j], bm[j]), f.kappe, f.ueber);
                aus[3][j] = Ausgabe(Zeile<S>(f.c + 6, r[j], gm, b[j]), f.kappe, f.ueber);
            }
            for (int k = 0; k < 4; ++k) {
                std::uint16_t* a = zeilen[p][lage.zeile[k]] + 2 * start + lage.spalte[k];
                for (int j = 0; j < m; ++j)
                    a[2 * j] = static_cast<std::uint16_t>(aus[k][j]);
            }
        }
    }
}

template <class S>
KESTRIX_IMMER_INLINE inline void Lauf4x4(const Festkomma& f, int muster, I2Matrix* mosaik)
{
    const BayerLage lage = LageVon(muster);
    const int zeilen = mosaik->rows;
    const int spalten = mosaik->columns;
    for (int z = 0; z < zeilen; z += 4)
        Band<S>(f, lage, mosaik->pixels + static_cast<std::ptrdiff_t>(z) * spalten, spalten, z + 2 < zeilen);
}

KESTRIX_VEKTORKLONE void Lauf4x4_32(const Festkomma& f, int muster, I2Matrix* mosaik)
{
    Lauf4x4<std::int32_t>(f, muster, mosaik);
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
    Vektorform v;
    if (const FarbKerne* kerne = SchnelleFarbKerne(); kerne && InVektorform(f, v))
        kerne->bayer4x4(v, LageVon(muster), mosaik->pixels, mosaik->rows, mosaik->columns);
    else if (f.Passt32())
        Lauf4x4_32(f, muster, mosaik);
    else
        Lauf4x4<std::int64_t>(f, muster, mosaik);
    return 0;
}
