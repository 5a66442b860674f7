/*
 * Applies 3 x 3 colour matrices in fixed point to Bayer mosaics, one 2 x 2 block at a time, with
 * the samples ordered R, Gr, Gb, B whatever the pattern type. Each entry point first turns matrix,
 * offset and white limits into coefficients with a clip pair, then runs a block loop over the
 * pixels. The 16-bit kernels overwrite their mosaic, while the 8-bit ones read one mosaic and
 * write another of equal size. Single-matrix 16-bit calls try the processor's fast kernels before
 * the portable loop; the two-matrix, pedestal and 8-bit calls go straight to the portable loops.
 */
#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "colour/farbkernel_vektor.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

using namespace farbkernel;

// Sums in 32 bits, so it may only be given coefficients for which f.Passt32() holds.
KESTRIX_VEKTORKLONE void farbkernel::Blockschritte32(const Festkomma& f, int m, const std::int32_t (*ein)[kBlock],
                                                     std::int32_t (*aus)[kBlock])
{
    Blockschritte<std::int32_t>(f, m, ein, aus);
}

namespace {

// Identity map for block loops that take a sample mapping but have no input table.
inline std::int32_t Selbst(std::int32_t v)
{
    return v;
}

// Takes the clip pair that belongs to the white limits; Bayer8 uses the output maximum's pair
// instead.
Festkomma AnGrenzen(int offset, const std::int32_t* weiss, const double* matrix)
{
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(offset, weiss, matrix);
    return MitGrenzen(k, k.Kappgrenze, k.Vollwert);
}

// The mosaic is passed as source and destination at once, so the result replaces the samples. A
// null lut means the sums themselves are written.
KESTRIX_VEKTORKLONE int Bayer16(const Festkomma& f, int muster, std::uint16_t* pixel, int zeilen, int spalten,
                                const std::uint16_t* lut)
{
    return BayerBlockschritt(f, muster, pixel, pixel, zeilen, spalten, lut, Selbst);
}

int Bayer(int muster, int offset, const std::int32_t* weiss, const double* matrix, I2Matrix* mosaik,
          const std::uint16_t* lut)
{
    const Festkomma f = AnGrenzen(offset, weiss, matrix);
    Vektorform v;
    // Has to come before the fast path, which reports no status of its own: an odd side leaves
    // half a block at the border. Nothing has been written yet at this point.
    if ((mosaik->rows & 1) || (mosaik->columns & 1))
        return 1;
    // Two conditions must hold: the processor has a fast kernel table, and these coefficients can
    // be expressed in the form it takes. If either fails, the portable loop does the same job. The
    // fast kernel receives the decoded block layout, the portable one the pattern number.
    if (const FarbKerne* kerne = SchnelleFarbKerne(); kerne && InVektorform(f, v)) {
        kerne->bayer(v, LageVon(muster), mosaik->pixels, mosaik->rows, mosaik->columns, lut);
        return 0;
    }
    return Bayer16(f, muster, mosaik->pixels, mosaik->rows, mosaik->columns, lut);
}

// The choice of the two-matrix mosaic kernels, on offset-subtracted samples R, Gr, Gb, B
// before holding; the ratio brings green to red's white.
enum class Wahl { RG, BG, RB };

// The comparison is strict, so a tie takes the second matrix. Only the first green of the block
// takes part. For RG with white limits 4000 red and 2000 green the ratio is 2048, so a green of
// 100 counts as 200: a red of 199 picks the first matrix, a red of 200 the second.
inline bool ErsteMatrix(Wahl wahl, const std::int64_t* x, std::int64_t verhaeltnis)
{
    switch (wahl) {
    case Wahl::RG: return x[0] < ((x[1] * verhaeltnis) >> kSchieben);
    case Wahl::BG: return x[3] < ((x[1] * verhaeltnis) >> kSchieben);
    default: return x[0] < x[3];
    }
}

// One decision covers the whole block, so its four outputs come from the same matrix. S is the
// type of the sums and must be wide enough for both matrices.
template <class S>
int ZweiBayer(Wahl wahl, int muster, const Festkomma& a, const Festkomma& b, std::int64_t verhaeltnis,
              I2Matrix* mosaik)
{
    return Bayerlauf(muster, mosaik->pixels, mosaik->pixels, mosaik->rows, mosaik->columns,
                     [&](const std::int32_t* ein, std::int32_t* aus) {
                         // Both coefficient sets were built from the same offset, so a.offset
                         // serves for either. The values stay unheld and may be negative; 64 bits
                         // leave room for the multiplication by the ratio.
                         const std::int64_t roh[4] = {ein[0] - a.offset, ein[1] - a.offset, ein[2] - a.offset,
                                                      ein[3] - a.offset};
                         const Festkomma& f = ErsteMatrix(wahl, roh, verhaeltnis) ? a : b;
                         std::int32_t x[4];
                         HalteBlock(f, ein, x);
                         S y[4];
                         Blocksummen<S>(f.c, x, y);
                         for (int k = 0; k < 4; ++k)
                             aus[k] = Ausgabe(y[k], f.kappe, f.ueber);
                     });
}

int ZweiBayer(Wahl wahl, int muster, int offset, const std::int32_t* weiss, const double* erste,
              const double* zweite, I2Matrix* mosaik)
{
    const Festkomma a = AnGrenzen(offset, weiss, erste);
    const Festkomma b = AnGrenzen(offset, weiss, zweite);
    // Ratio with ten fractional bits, 1024 standing for 1: limits of 3000 red and 2000 green give
    // 3000 * 1024 / 2000 = 1536, that is 1.5. Widening before the product avoids 32-bit overflow,
    // and a green limit below 1 falls back to 1024 instead of dividing by zero.
    const std::int64_t verhaeltnis =
        weiss[1] >= 1 ? static_cast<std::int64_t>(weiss[0]) * 1024 / weiss[1] : std::int64_t{1024};
    // Which matrix a block needs is known only inside the loop, so 32-bit sums are used only when
    // both sets fit.
    return a.Passt32() && b.Passt32() ? ZweiBayer<std::int32_t>(wahl, muster, a, b, verhaeltnis, mosaik)
                                      : ZweiBayer<std::int64_t>(wahl, muster, a, b, verhaeltnis, mosaik);
}

// 8-bit mosaic: samples through the map, coefficients with the output maximum's clip pair.
template <class Abbildung>
int Bayer8(const FarbtransformationsKoeffizienten000& k, int muster, const I1Matrix* quelle, I2Matrix* ziel,
           Abbildung abbildung)
{
    // The loop walks both buffers with the source's dimensions, so a differing destination is
    // refused before anything is written.
    if (ziel->rows != quelle->rows || ziel->columns != quelle->columns)
        return 1;
    return BayerBlockschritt(MitGrenzen(k, k.AusgabeKappgrenze, k.AusgabeVollwert), muster, quelle->pixels,
                             ziel->pixels, quelle->rows, quelle->columns, nullptr, abbildung);
}

}  // namespace

int WendeFarbtransformationBMAn(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                I2Matrix* mosaik)
{
    return Bayer(muster, offset, weiss, matrix, mosaik, nullptr);
}

int WendeFarbtransformationBMMitLutAn(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                      I2Matrix* mosaik, const std::uint16_t* lut)
{
    return Bayer(muster, offset, weiss, matrix, mosaik, lut);
}

int WendeFarbGamutKorrekturBMAn(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                int sockel, const std::uint16_t* tabelle, I2Matrix* mosaik)
{
    // Without a pedestal the table is not consulted at all.
    if (sockel < 1)
        return WendeFarbtransformationBMAn(muster, offset, weiss, matrix, mosaik);
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(offset, weiss, matrix);
    const Festkomma f = MitGrenzen(k, k.Kappgrenze, k.Vollwert);
    const std::int32_t maximum = k.Maximum;
    const std::int32_t p = sockel;
    return Bayerlauf(muster, mosaik->pixels, mosaik->pixels, mosaik->rows, mosaik->columns,
                     [&](const std::int32_t* ein, std::int32_t* aus) {
                         std::int32_t x[4];
                         HalteBlock(f, ein, x);
                         // Must be formed before the loop below raises the samples; afterwards the
                         // pedestal would enter the green mean twice.
                         const std::int32_t gm = ((x[1] + x[2]) >> 1) + p;
                         for (std::int32_t& v : x)
                             v += p;
                         // Red and blue outputs use the mean green, while each green output keeps
                         // its own green sample and so its detail. The sums are 64-bit here,
                         // without a Passt32 test.
                         std::int64_t y[4] = {Zeile<std::int64_t>(f.c, x[0], gm, x[3]),
                                              Zeile<std::int64_t>(f.c + 3, x[0], x[1], x[3]),
                                              Zeile<std::int64_t>(f.c + 3, x[0], x[2], x[3]),
                                              Zeile<std::int64_t>(f.c + 6, x[0], gm, x[3])};
                         std::int32_t v[4];
                         std::int32_t d = 0;
                         for (int i = 0; i < 4; ++i) {
                             // The clamp is also the bounds check for the table, which ends at
                             // maximum + pedestal.
                             v[i] = static_cast<std::int32_t>(
                                 std::clamp<std::int64_t>(y[i] >> kSchieben, 0, std::int64_t{maximum} + p));
                             // Starting from the first difference rather than from 0 lets the
                             // common shift be negative when the table lowers all four values.
                             d = i == 0 ? tabelle[v[i]] - v[i] : std::max(d, tabelle[v[i]] - v[i]);
                         }
                         // Takes the pedestal back out together with the lift. With a pedestal of
                         // 64, values 100, 80, 90, 70 and a table that changes only 70, to 76, d
                         // is 6 - 64 = -58 and the block becomes 42, 22, 32, 12. The differences
                         // between the four survive unless the final clamp cuts in.
                         d -= p;
                         for (int i = 0; i < 4; ++i)
                             aus[i] = std::clamp(v[i] + d, 0, maximum);
                     });
}

int WendeFarbtransformationBGBMAn(int muster, int offset, const std::int32_t* weiss, const double* erste,
                                  const double* zweite, I2Matrix* mosaik)
{
    return ZweiBayer(Wahl::BG, muster, offset, weiss, erste, zweite, mosaik);
}

int WendeFarbtransformationRBBMAn(int muster, int offset, const std::int32_t* weiss, const double* erste,
                                  const double* zweite, I2Matrix* mosaik)
{
    return ZweiBayer(Wahl::RB, muster, offset, weiss, erste, zweite, mosaik);
}

int WendeFarbtransformationRGBMAn(int muster, int offset, const std::int32_t* weiss, const double* erste,
                                  const double* zweite, I2Matrix* mosaik)
{
    return ZweiBayer(Wahl::RG, muster, offset, weiss, erste, zweite, mosaik);
}

int WendeFarbtransformationBM8MitOffsetAn(int muster, int offset, const std::int32_t* weiss, int ausgabeMaximum,
                                          const double* matrix, const I1Matrix* quelle, I2Matrix* ziel)
{
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzenSkaliert(offset, weiss, ausgabeMaximum, matrix);
    return Bayer8(k, muster, quelle, ziel, Selbst);
}

int WendeFarbtransformationBM8An(int muster, const std::int32_t* weiss, int ausgabeMaximum, const double* matrix,
                                 const I1Matrix* quelle, I2Matrix* ziel)
{
    return WendeFarbtransformationBM8MitOffsetAn(muster, 0, weiss, ausgabeMaximum, matrix, quelle, ziel);
}

int WendeFarbtransformationBM8MitEingangsLutUndOffsetAn(int muster, int offset, const std::int32_t* weiss,
                                                        int ausgabeMaximum, const std::uint16_t* eingang,
                                                        const double* matrix, const I1Matrix* quelle, I2Matrix* ziel)
{
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzenUndMaximum(offset, weiss, ausgabeMaximum, matrix);
    // The table is indexed without a bounds check and its entries replace the samples in the sums.
    // Only the pointer is captured, so the table must stay valid for the duration of the call.
    return Bayer8(k, muster, quelle, ziel, [eingang](std::int32_t v) { return std::int32_t{eingang[v]}; });
}

int WendeFarbtransformationBM8MitEingangsLutAn(int muster, const std::int32_t* weiss, int ausgabeMaximum,
                                               const std::uint16_t* eingang, const double* matrix,
                                               const I1Matrix* quelle, I2Matrix* ziel)
{
    return WendeFarbtransformationBM8MitEingangsLutUndOffsetAn(muster, 0, weiss, ausgabeMaximum, eingang, matrix,
                                                               quelle, ziel);
}
