/*
 * Applies one or two 3 x 3 colour matrices in fixed point to three separate 16-bit planes, in
 * place. The public functions differ only in how limits, offset and output table are chosen; they
 * build the coefficients and pass them to Ebenen, or to Zweimatrix when each pixel picks between
 * two matrices. Both of these prefer the processor's fast kernels and otherwise run a portable
 * loop, with 32-bit sums where the coefficients allow it and 64-bit sums elsewhere.
 */
#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "colour/farbkernel_vektor.h"

using namespace farbkernel;

namespace {

// S is the type of the sums, and MitLut settles at compile time whether lut is read, so it may be
// null when MitLut is false. The __restrict qualifiers require three planes that do not overlap.
template <class S, bool MitLut>
KESTRIX_IMMER_INLINE inline void Ebenenlauf(const Festkomma& f, std::int64_t n, std::uint16_t* __restrict p0,
                                            std::uint16_t* __restrict p1, std::uint16_t* __restrict p2,
                                            const std::uint16_t* lut)
{
    const Festkomma k = f;
    for (std::int64_t i = 0; i < n; ++i) {
        // All three inputs of the pixel are read and held before the first store, because the
        // outputs overwrite the same samples.
        const std::int32_t x0 = Halte(p0[i], k.offset, k.halt[0]);
        const std::int32_t x1 = Halte(p1[i], k.offset, k.halt[1]);
        const std::int32_t x2 = Halte(p2[i], k.offset, k.halt[2]);
        const std::int32_t y0 = Ausgabe(Zeile<S>(k.c, x0, x1, x2), k.kappe, k.ueber);
        const std::int32_t y1 = Ausgabe(Zeile<S>(k.c + 3, x0, x1, x2), k.kappe, k.ueber);
        const std::int32_t y2 = Ausgabe(Zeile<S>(k.c + 6, x0, x1, x2), k.kappe, k.ueber);
        // The table is indexed by the clipped sum, not by the input sample, so it has to cover the
        // whole output range.
        p0[i] = static_cast<std::uint16_t>(MitLut ? lut[y0] : y0);
        p1[i] = static_cast<std::uint16_t>(MitLut ? lut[y1] : y1);
        p2[i] = static_cast<std::uint16_t>(MitLut ? lut[y2] : y2);
    }
}

// Valid only for coefficients that pass Passt32, which Ebenen checks before calling.
KESTRIX_VEKTORKLONE void Ebenen32(const Festkomma& f, std::int64_t n, std::uint16_t* p0, std::uint16_t* p1,
                                  std::uint16_t* p2)
{
    Ebenenlauf<std::int32_t, false>(f, n, p0, p1, p2, nullptr);
}

// Sums of a block of pixels first (vectorised), then the table look-ups.
KESTRIX_VEKTORKLONE void Ebenen32Lut(const Festkomma& f, std::int64_t n, std::uint16_t* p0, std::uint16_t* p1,
                                     std::uint16_t* p2, const std::uint16_t* lut)
{
    // Holds the sums of one block, so the look-ups run as a separate step and write back to the
    // planes only after the whole block has been computed.
    std::uint16_t t[3][kBlock];
    for (std::int64_t start = 0; start < n; start += kBlock) {
        // The last block may be shorter than kBlock.
        const int m = static_cast<int>(std::min<std::int64_t>(kBlock, n - start));
        std::uint16_t* p[3] = {p0 + start, p1 + start, p2 + start};
        Pixelschritte<std::int32_t>(f, m, p[0], p[1], p[2], t[0], t[1], t[2]);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < m; ++i)
                p[k][i] = lut[t[k][i]];
    }
}

// Common path of all single-matrix plane kernels. A null lut writes the sums directly.
int Ebenen(const Festkomma& f, int spalten, int zeilen, std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2,
           const std::uint16_t* lut)
{
    // Widened before multiplying: 50000 x 50000 samples are 2.5 billion, more than a 32-bit int
    // holds. The planes are then treated as one continuous run, so rows must follow each other
    // without padding.
    const std::int64_t n = static_cast<std::int64_t>(spalten) * zeilen;
    if (n <= 0)
        return 0;
    Vektorform v;
    if (const FarbKerne* kerne = SchnelleFarbKerne(); kerne && InVektorform(f, v)) {
        // The same pointers serve as source and destination, which makes the fast kernel work in
        // place.
        std::uint16_t* const p[3] = {p0, p1, p2};
        kerne->ebenen(v, n, p, p, lut);
        return 0;
    }
    // Sums that can leave 32 bits (large coefficients) take the 64-bit form.
    const bool passt = f.Passt32();
    if (lut)
        passt ? Ebenen32Lut(f, n, p0, p1, p2, lut) : Ebenenlauf<std::int64_t, true>(f, n, p0, p1, p2, lut);
    else
        passt ? Ebenen32(f, n, p0, p1, p2) : Ebenenlauf<std::int64_t, false>(f, n, p0, p1, p2, nullptr);
    return 0;
}

// One maximum for all three channels, in contrast to AnGrenzen with its limit per channel.
Festkomma AmMaximum(int offset, int maximum, const double* matrix)
{
    FarbtransformationsKoeffizienten000 k;
    k.Berechne(offset, maximum, matrix);
    // The qualification is needed: this function's own name hides the overload in farbkernel that
    // takes finished coefficients.
    return farbkernel::AmMaximum(k);
}

// Clip threshold and saturated value are passed separately here, so a sum can be set to full value
// at a threshold that differs from it.
Festkomma AnGrenzen(int offset, const std::int32_t* weiss, const double* matrix)
{
    FarbtransformationsKoeffizienten000 k;
    k.BerechneMitWeissgrenzen(offset, weiss, matrix);
    return MitGrenzen(k, k.Kappgrenze, k.Vollwert);
}

// Which matrix a pixel takes: the first where channel a is strictly below channel b.
template <class S>
void Zweimatrixlauf(const FarbtransformationsKoeffizienten001& k, int a, int b, std::int64_t n,
                    std::uint16_t* p[3])
{
    const std::int32_t m = k.Maximum;
    const std::int32_t voll = k.Vollwert;
    for (std::int64_t i = 0; i < n; ++i) {
        // Samples are capped before the comparison, unlike in the two-matrix mosaic kernels. With
        // a maximum of 1023, a blue of 1100 and a green of 1200 both become 1023, count as equal
        // and take the second matrix. The copy also keeps the inputs intact while the rows below
        // overwrite the planes.
        const std::int32_t x[3] = {std::min<std::int32_t>(p[0][i], m), std::min<std::int32_t>(p[1][i], m),
                                   std::min<std::int32_t>(p[2][i], m)};
        const std::int32_t* c = x[a] < x[b] ? k.KoeffizientenA : k.KoeffizientenB;
        // Threshold and saturated value are the same here, so the output is simply limited to full
        // value.
        for (int r = 0; r < 3; ++r)
            p[r][i] = static_cast<std::uint16_t>(Ausgabe(Zeile<S>(c + 3 * r, x[0], x[1], x[2]), voll, voll));
    }
}

// a and b are plane indices, 0 red, 1 green, 2 blue; erste applies where plane a is strictly below
// plane b.
int Zweimatrix(int a, int b, int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
               std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    const std::int64_t n = static_cast<std::int64_t>(spalten) * zeilen;
    if (n <= 0)
        return 0;
    FarbtransformationsKoeffizienten001 k;
    k.Berechne(maximum, erste, zweite);
    // fa and fb restate k for the fast kernel and for the Passt32 tests, while the portable loop
    // reads k itself. A change to limits or clipping therefore has to be made in both places, or
    // the two paths give different pictures.
    Festkomma fa{};
    Festkomma fb{};
    std::copy(k.KoeffizientenA, k.KoeffizientenA + 9, fa.c);
    std::copy(k.KoeffizientenB, k.KoeffizientenB + 9, fb.c);
    for (int j = 0; j < 3; ++j)
        fa.halt[j] = fb.halt[j] = maximum;
    // A single value fills both halves of the clip pair, matching the portable loop.
    fa.kappe = fb.kappe = fa.ueber = fb.ueber = k.Vollwert;
    Vektorform va;
    Vektorform vb;
    // A pixel may need either matrix, so the fast kernel is used only if both sets convert; one
    // failure sends the whole image to the portable loop.
    if (const FarbKerne* kerne = SchnelleFarbKerne();
        kerne && InVektorform(fa, va) && InVektorform(fb, vb)) {
        kerne->zweiEbenen(va, vb, a, b, n, p0, p1, p2);
        return 0;
    }
    std::uint16_t* p[3] = {p0, p1, p2};
    // Likewise one set of large coefficients is enough to require 64-bit sums for every pixel.
    if (fa.Passt32() && fb.Passt32())
        Zweimatrixlauf<std::int32_t>(k, a, b, n, p);
    else
        Zweimatrixlauf<std::int64_t>(k, a, b, n, p);
    return 0;
}

}  // namespace

int WendeFarbtransformationAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                              std::uint16_t* p1, std::uint16_t* p2)
{
    // An offset of 0 makes this the plain case of WendeFarbtransformationMitOffsetAn.
    return Ebenen(AmMaximum(0, maximum, matrix), spalten, zeilen, p0, p1, p2, nullptr);
}

int WendeFarbtransformationMitLutAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                    std::uint16_t* p1, std::uint16_t* p2, const std::uint16_t* lut)
{
    return Ebenen(AmMaximum(0, maximum, matrix), spalten, zeilen, p0, p1, p2, lut);
}

int WendeFarbtransformation2An(const std::int32_t* weiss, const double* matrix, int spalten, int zeilen,
                               std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    // Limits per channel with an offset of 0; the variants with an offset share this path.
    return Ebenen(AnGrenzen(0, weiss, matrix), spalten, zeilen, p0, p1, p2, nullptr);
}

int WendeFarbtransformation2MitLutAn(const std::int32_t* weiss, const double* matrix, int spalten, int zeilen,
                                     std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2,
                                     const std::uint16_t* lut)
{
    return Ebenen(AnGrenzen(0, weiss, matrix), spalten, zeilen, p0, p1, p2, lut);
}

int WendeFarbtransformationMitOffsetAn(int offset, int maximum, const double* matrix, int spalten, int zeilen,
                                       std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    return Ebenen(AmMaximum(offset, maximum, matrix), spalten, zeilen, p0, p1, p2, nullptr);
}

int WendeFarbtransformationMitOffsetUndLutAn(int offset, int maximum, const double* matrix, int spalten, int zeilen,
                                             std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2,
                                             const std::uint16_t* lut)
{
    return Ebenen(AmMaximum(offset, maximum, matrix), spalten, zeilen, p0, p1, p2, lut);
}

int WendeFarbtransformation2MitOffsetAn(int offset, const std::int32_t* weiss, const double* matrix, int spalten,
                                        int zeilen, std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    return Ebenen(AnGrenzen(offset, weiss, matrix), spalten, zeilen, p0, p1, p2, nullptr);
}

int WendeFarbtransformation2MitOffsetUndLutAn(int offset, const std::int32_t* weiss, const double* matrix,
                                              int spalten, int zeilen, std::uint16_t* p0, std::uint16_t* p1,
                                              std::uint16_t* p2, const std::uint16_t* lut)
{
    return Ebenen(AnGrenzen(offset, weiss, matrix), spalten, zeilen, p0, p1, p2, lut);
}

int WendeFarbtransformationBGAn(int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
                                std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    // Blue against green: the first matrix where blue is the smaller.
    return Zweimatrix(2, 1, maximum, erste, zweite, spalten, zeilen, p0, p1, p2);
}

int WendeFarbtransformationRBAn(int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
                                std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    // Red against blue: the first matrix where red is the smaller.
    return Zweimatrix(0, 2, maximum, erste, zweite, spalten, zeilen, p0, p1, p2);
}

int WendeFarbtransformationRGAn(int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
                                std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2)
{
    // Red against green: the first matrix where red is the smaller. The samples are compared as
    // they are, without the white ratio the mosaic counterpart applies to green.
    return Zweimatrix(0, 1, maximum, erste, zweite, spalten, zeilen, p0, p1, p2);
}
