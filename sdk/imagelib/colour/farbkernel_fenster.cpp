/*
 * Transforms a window of three 16-bit source planes into interleaved 8-bit pixels, as many as the
 * destination holds. The entry point checks window and format and builds the fixed-point form;
 * Fenster then picks the summing step: a vector entry, 32-bit scalar sums or 64-bit scalar sums.
 * Whichever is picked runs inside the same block loop and leaves its shifted sums in a small stack
 * buffer, from which the look-up table makes the bytes.
 */
#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "colour/farbkernel_vektor.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "filters/tabellenbytes.h"

using namespace farbkernel;

namespace {

// The sums of m pixels by the scalar step.
template <class S>
auto Skalar(const Festkomma& f)
{
    return [&f](int m, const std::uint16_t* const* q, std::uint16_t (*t)[kBlock]) {
        Pixelschritte<S>(f, m, q[0], q[1], q[2], t[0], t[1], t[2]);
    };
}

// Format 0 writes R, G, B and saturates at full scale; format 1 B, G, R held at the clip limit.
// Row by row in blocks: the sums first (vectorised), then table look-up and interleaving.
template <class Summen>
KESTRIX_IMMER_INLINE inline void Fensterlauf(int format, int ersteZeile, int ersteSpalte,
                                             const C3I2Matrizen* quelle, C3I1Matrix* ziel, const std::uint16_t* lut,
                                             Summen summen)
{
    const std::ptrdiff_t qs = quelle->columns;
    const int spalten = ziel->columns;
    // For format 1 the first byte comes from t[2] and the third from t[0]; green stays in the
    // middle.
    const int erster = format == 1 ? 2 : 0;
    std::uint16_t t[3][kBlock];
    for (int z = 0; z < ziel->rows; ++z) {
        // With 100 source columns and a window at row 2, column 5, destination row 1 starts at
        // sample 3 * 100 + 5 = 305.
        const std::ptrdiff_t o = (ersteZeile + z) * qs + ersteSpalte;
        std::uint8_t* a = ziel->pixels + static_cast<std::ptrdiff_t>(z) * spalten * 3;
        // A row of 1300 pixels runs as 512, 512 and 276, so t never needs more than kBlock entries
        // per plane.
        for (int start = 0; start < spalten; start += kBlock) {
            const int m = std::min(kBlock, spalten - start);
            const std::uint16_t* const q[3] = {quelle->planes[0] + o + start, quelle->planes[1] + o + start,
                                               quelle->planes[2] + o + start};
            summen(m, q, t);
            TabelleNachBytes(t[erster], t[1], t[2 - erster], a, m, lut);
            a += 3 * m;
        }
    }
}

// Requires f.Passt32(), since the sums are formed in 32 bits.
KESTRIX_VEKTORKLONE void Fenster32(const Festkomma& f, int format, int ersteZeile, int ersteSpalte,
                                   const C3I2Matrizen* quelle, C3I1Matrix* ziel, const std::uint16_t* lut)
{
    Fensterlauf(format, ersteZeile, ersteSpalte, quelle, ziel, lut, Skalar<std::int32_t>(f));
}

// Format 1 holds sums above the clip limit at the clip limit itself.
void Fenster(Festkomma f, int format, int ersteZeile, int ersteSpalte, const C3I2Matrizen* quelle, C3I1Matrix* ziel,
             const std::uint16_t* lut)
{
    // f is a copy, so the caller's value stays. This must precede InVektorform, which copies ueber
    // into v.
    if (format == 1)
        f.ueber = f.kappe;
    Vektorform v;
    if (const FarbKerne* kerne = SchnelleFarbKerne(); kerne && InVektorform(f, v)) {
        Fensterlauf(format, ersteZeile, ersteSpalte, quelle, ziel, lut,
                                  [&](int m, const std::uint16_t* const* q, std::uint16_t (*t)[kBlock]) {
                                      std::uint16_t* const a[3] = {t[0], t[1], t[2]};
                                      // No table is passed here, because Fensterlauf applies lut
                                      // itself after every kind of step.
                                      kerne->ebenen(v, m, q, a, nullptr);
                                  });
    } else if (f.Passt32()) {
        Fenster32(f, format, ersteZeile, ersteSpalte, quelle, ziel, lut);
    } else {
        Fensterlauf(format, ersteZeile, ersteSpalte, quelle, ziel, lut, Skalar<std::int64_t>(f));
    }
}

}  // namespace

// Returns 0 on success and 1 on refusal, before any pixel is written. The bounds are added in 64
// bits, so a large start plus the window size cannot wrap and pass the test.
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
    Fenster(f, ziel->format, ersteZeile, ersteSpalte, quelle, ziel, lut);
    return 0;
}
