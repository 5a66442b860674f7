#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"

using namespace farbkernel;

namespace {

// Format 0 writes R, G, B and saturates at full scale; format 1 B, G, R held at the clip limit.
template <class S, int Format>
void Fensterlauf(const Festkomma& f, int ersteZeile, int ersteSpalte, const C3I2Matrizen* quelle, C3I1Matrix* ziel,
                 const std::uint16_t* lut)
{
    const std::ptrdiff_t qs = quelle->columns;
    const int spalten = ziel->columns;
    const int erster = Format == 1 ? 2 : 0;
    for (int z = 0; z < ziel->rows; ++z) {
        const std::ptrdiff_t o = (ersteZeile + z) * qs + ersteSpalte;
        const std::uint16_t* q0 = quelle->planes[0] + o;
        const std::uint16_t* q1 = quelle->planes[1] + o;
        const std::uint16_t* q2 = quelle->planes[2] + o;
        std::uint8_t* a = ziel->pixels + static_cast<std::ptrdiff_t>(z) * spalten * 3;
        for (int s = 0; s < spalten; ++s, a += 3) {
            const std::int32_t x0 = Halte(q0[s], f.offset, f.halt[0]);
            const std::int32_t x1 = Halte(q1[s], f.offset, f.halt[1]);
            const std::int32_t x2 = Halte(q2[s], f.offset, f.halt[2]);
            a[erster] = static_cast<std::uint8_t>(lut[Ausgabe(Zeile<S>(f.c, x0, x1, x2), f.kappe, f.ueber)]);
            a[1] = static_cast<std::uint8_t>(lut[Ausgabe(Zeile<S>(f.c + 3, x0, x1, x2), f.kappe, f.ueber)]);
            a[2 - erster] = static_cast<std::uint8_t>(lut[Ausgabe(Zeile<S>(f.c + 6, x0, x1, x2), f.kappe, f.ueber)]);
        }
    }
}

template <int Format>
void Fenster(Festkomma f, int ersteZeile, int ersteSpalte, const C3I2Matrizen* quelle, C3I1Matrix* ziel,
             const std::uint16_t* lut)
{
    if (Format == 1)
        f.ueber = f.kappe;
    if (f.Passt32())
        Fensterlauf<std::int32_t, Format>(f, ersteZeile, ersteSpalte, quelle, ziel, lut);
    else
        Fensterlauf<std::int64_t, Format>(f, ersteZeile, ersteSpalte, quelle, ziel, lut);
}

}  // namespace

int WendeFarbtransformationAufRGB888An(int offset, const std::int32_t* weiss, const double* matrix, int ersteZeile,
                                       int ersteSpalte, const C3I2Matrizen* quelle, C3I1Matrix* ziel,
                                       const std::uint16_t* lut)
{
    // A window starting before the source is refused like one reaching past it.
    if (ersteZeile < 0 || ersteSpalte < 0 ||
        static_cast<std::int64_t>(ersteSpalte) + ziel->columns > quelle->columns ||
        static_cast<std::int64_t>(ersteZeile) + ziel->rows > quelle->rows)
        return 1;
    if (ziel->format != 0 && ziel->format != 1)
        return 1;
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(offset, weiss, matrix);
    const Festkomma f = MitGrenzen(k, k.Kappgrenze, k.Vollwert);
    if (ziel->format == 0)
        Fenster<0>(f, ersteZeile, ersteSpalte, quelle, ziel, lut);
    else
        Fenster<1>(f, ersteZeile, ersteSpalte, quelle, ziel, lut);
    return 0;
}
