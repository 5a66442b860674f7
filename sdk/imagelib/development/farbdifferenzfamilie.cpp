/*
 * Offers the colour-difference interpolation as a set of entry points that differ in output depth,
 * table form, accepted Bayer phases and row selection. Each one passes its fixed choices to one of
 * three helpers, which check the arguments, build an output policy and hand it to Entwickle
 * together with the selected rows. A refused call returns 1 before Entwickle runs, a completed one
 * 0. The images are dereferenced without a null test, so callers must supply them.
 */
#include "farbdifferenzfamilie.h"

#include "colour/farbtransformationskoeffizienten.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "farbdifferenzausgabe.h"

using namespace farbdifferenz;

namespace {

// Which Bayer phases an entry point accepts: all four, those with green at the origin (1 and 2),
// or those with a colour there (0 and 3).
enum class Phasen { Alle, GruenZuerst, FarbeZuerst };
// Which row selection is made: all rows, or one of the two border forms that take a and b.
enum class Raender { Keine, Blockzeilen, Zeilenpaare };

// Phases outside 0..3 are refused here, not treated as 0 as BayerPhase does.
bool PhaseGehoert(int phase, Phasen p)
{
    if (phase < 0 || phase > 3)
        return false;
    const bool farbeZuerst = phase % 2 == phase / 2;
    // Comparing two truth values covers both restricted cases: for GruenZuerst the left side is
    // false, so phases 1 and 2, where farbeZuerst is false too, match.
    return p == Phasen::Alle || (p == Phasen::FarbeZuerst) == farbeZuerst;
}

Zeilen ZeilenFuer(Raender r, int rows, int phase, int a, int b)
{
    // a and b matter only to the two border forms; callers that want all rows pass 0 for both.
    // Only the block-row form depends on the phase.
    switch (r) {
    case Raender::Blockzeilen:
        return BlockzeilenRaender(rows, phase, a, b);
    case Raender::Zeilenpaare:
        return ZeilenpaarRaender(rows, a, b);
    default:
        return AlleZeilen(rows);
    }
}

// The red colour has Bayer type = phase, so plane or byte A is red and B blue.
template <bool Zellen, class Wert>
int Acht(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int phase, int m, Wert w, Phasen p, Raender r, int a,
         int b)
{
    // The format is tested because it decides the byte order below; values other than 0 and 1 have
    // no layout here.
    if (!Passend(*d, *g, aus->rows, aus->columns) || (aus->format != 0 && aus->format != 1) || !PhaseGehoert(phase, p))
        return 1;
    // Format 0 stores red at byte 0 and blue at byte 2, format 1 the reverse. Green is at byte 1
    // in both.
    Bytes8<Wert> ausgabe{aus->pixels, aus->format == 1 ? 2 : 0, aus->format == 1 ? 0 : 2, w};
    Entwickle<Zellen>(*d, *g, phase, m, ZeilenFuer(r, d->rows, phase, a, b), ausgabe);
    return 0;
}

template <bool Zellen>
int Sechzehn(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int phase, int m, const std::uint16_t* lut,
             Phasen p, Raender r, int a, int b)
{
    // No format test is needed, since the three colours go to separate planes.
    if (!Passend(*d, *g, aus->rows, aus->columns) || !PhaseGehoert(phase, p))
        return 1;
    // Planes 0, 1, 2 receive red, green, blue. Indices are held in 0..m, so the LUT needs m + 1
    // entries.
    Ebenen16<Tabelle> ausgabe{{aus->planes[0], aus->planes[1], aus->planes[2]}, Tabelle{lut, m}};
    Entwickle<Zellen>(*d, *g, phase, m, ZeilenFuer(r, d->rows, phase, a, b), ausgabe);
    return 0;
}

// The folded colour matrix: all three channels of a pixel at once.
struct MatrixBytes
{
    // The fields are filled by position in Matrix, so their order must not change without the
    // initialiser there.
    std::uint8_t* p;
    int ir, ib;
    const std::uint16_t* t;
    // Held in 64 bits so that the products and their sum are formed without 32-bit overflow.
    std::int64_t c[9];
    std::int32_t lim[3];
    std::int64_t kapp;
    std::int32_t schwarz, indexMax;
    void operator()(std::size_t i, std::int32_t vr, std::int32_t g, std::int32_t vb, int maske) const
    {
        // Any nonzero mask writes all three bytes, unlike the other policies, because each output
        // channel mixes all three inputs.
        if (!maske)
            return;
        // The black level comes off first, then the channel's limit caps the result from above.
        // Values below black stay negative and still count in the sum.
        const std::int64_t e[3] = {std::min(vr - schwarz, lim[0]), std::min(g - schwarz, lim[1]),
                                   std::min(vb - schwarz, lim[2])};
        std::uint8_t* q = p + 3 * i;
        const int byte[3] = {ir, 1, ib};
        for (int r = 0; r < 3; ++r) {
            const std::int64_t s = c[3 * r] * e[0] + c[3 * r + 1] * e[1] + c[3 * r + 2] * e[2];
            // The sum is raised to 0 and capped at kapp before the shift takes out the coefficient
            // scale of 1024: a row of 1024, 0, 0 with 500 in the first channel gives index 500.
            // The last bound keeps the index within 2m + 1, so the table must reach that far from
            // t; for m = 1023 that is entry 2047.
            const std::int64_t idx = std::min<std::int64_t>(std::min(std::max<std::int64_t>(s, 0), kapp) >> 10, indexMax);
            q[byte[r]] = static_cast<std::uint8_t>(t[idx]);
        }
    }
};

int Matrix(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int phase, int m, const std::uint16_t* tabelle,
           int a, int b, const FarbtransformationsKoeffizienten000* k, Phasen p)
{
    // k is tested first, as its fields are read further down.
    if (!k || !Passend(*d, *g, aus->rows, aus->columns) || (aus->format != 0 && aus->format != 1) ||
        !PhaseGehoert(phase, p))
        return 1;
    // The two empty braces are the coefficients and limits, which the loops below copy from k. The
    // policy then holds its own values and does not go back to k for each pixel.
    MatrixBytes ausgabe{aus->pixels, aus->format == 1 ? 2 : 0, aus->format == 1 ? 0 : 2, tabelle, {}, {}, k->Kappgrenze,
                        k->Schwarzwert, 2 * m + 1};
    for (int i = 0; i < 9; ++i)
        ausgabe.c[i] = k->Koeffizienten[i];
    for (int i = 0; i < 3; ++i)
        ausgabe.lim[i] = k->Weissgrenzen[i];
    Entwickle<false>(*d, *g, phase, m, ZeilenpaarRaender(d->rows, a, b), ausgabe);
    return 0;
}

}  // namespace

// Uses the single table of m + 1 entries; a value outside 0..m takes the first or last entry.
int SchachbrettFarbDifferenzInterpolation00Begrenzt_8Bit(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                         int phase, int m, const std::uint16_t* lut8)
{
    return Acht<false>(d, g, aus, phase, m, Tabelle{lut8, m}, Phasen::Alle, Raender::Keine, 0, 0);
}

// The table pointer must point at the middle part of the three-part table, since colour indices
// run from -(m + 1) to 2m + 1. For m = 255 that is entry 256 of 768, read from -256 to 511.
int SchachbrettFarbDifferenzInterpolation00_8Bit(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int phase,
                                                 int m, const std::uint16_t* tabelle)
{
    return Acht<false>(d, g, aus, phase, m, DreiteiligeTabelle{tabelle, m}, Phasen::Alle, Raender::Keine, 0, 0);
}

int SchachbrettFarbDifferenzInterpolation00_16Bit(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int phase,
                                                  int m, const std::uint16_t* lut)
{
    return Sechzehn<false>(d, g, aus, phase, m, lut, Phasen::Alle, Raender::Keine, 0, 0);
}

// Differs from the plain 16-bit form in the Zellen variant of the engine and in the block-row
// selection, which takes a and b.
int SchachbrettFarbDifferenzInterpolation00Plus_16Bit(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus,
                                                      int phase, int m, const std::uint16_t* lut, int a, int b)
{
    return Sechzehn<true>(d, g, aus, phase, m, lut, Phasen::Alle, Raender::Blockzeilen, a, b);
}

// The 8-bit counterpart of 00Plus, with the table pointer at the middle part.
int SchachbrettFarbDifferenzInterpolation02Plus_8Bit(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int phase,
                                                     int m, const std::uint16_t* tabelle, int a, int b)
{
    return Acht<true>(d, g, aus, phase, m, DreiteiligeTabelle{tabelle, m}, Phasen::Alle, Raender::Blockzeilen, a, b);
}

// Same settings as 00_8Bit, but phases 0 and 3 return 1; the FarbeZuerst twin takes just those, so
// a caller has to choose by phase.
int SchachbrettFarbDifferenzInterpolation03_8BitGruenZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                            int phase, int m, const std::uint16_t* tabelle)
{
    return Acht<false>(d, g, aus, phase, m, DreiteiligeTabelle{tabelle, m}, Phasen::GruenZuerst, Raender::Keine, 0, 0);
}

int SchachbrettFarbDifferenzInterpolation03_8BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                            int phase, int m, const std::uint16_t* tabelle)
{
    return Acht<false>(d, g, aus, phase, m, DreiteiligeTabelle{tabelle, m}, Phasen::FarbeZuerst, Raender::Keine, 0, 0);
}

// Adds the row-pair selection by a and b to the 03 form and keeps its phase restriction.
int SchachbrettFarbDifferenzInterpolation03Plus_8BitGruenZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                                int phase, int m, const std::uint16_t* tabelle, int a,
                                                                int b)
{
    return Acht<false>(d, g, aus, phase, m, DreiteiligeTabelle{tabelle, m}, Phasen::GruenZuerst, Raender::Zeilenpaare,
                       a, b);
}

int SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                                int phase, int m, const std::uint16_t* tabelle, int a,
                                                                int b)
{
    return Acht<false>(d, g, aus, phase, m, DreiteiligeTabelle{tabelle, m}, Phasen::FarbeZuerst, Raender::Zeilenpaare,
                       a, b);
}

// Same rows and phases as 03Plus, but written to 16-bit planes through the single LUT, not the
// three-part table.
int SchachbrettFarbDifferenzInterpolation03aPlus_16BitGruenZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                  C3I2Matrizen* aus, int phase, int m,
                                                                  const std::uint16_t* lut, int a, int b)
{
    return Sechzehn<false>(d, g, aus, phase, m, lut, Phasen::GruenZuerst, Raender::Zeilenpaare, a, b);
}

int SchachbrettFarbDifferenzInterpolation03aPlus_16BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                  C3I2Matrizen* aus, int phase, int m,
                                                                  const std::uint16_t* lut, int a, int b)
{
    return Sechzehn<false>(d, g, aus, phase, m, lut, Phasen::FarbeZuerst, Raender::Zeilenpaare, a, b);
}

// Applies the colour matrix of k within the interpolation, so the bytes written are already colour
// corrected. A null k returns 1.
int SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitGruenZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                      C3I1Matrix* aus, int phase, int m,
                                                                      const std::uint16_t* tabelle, int a, int b,
                                                                      const FarbtransformationsKoeffizienten000* k)
{
    return Matrix(d, g, aus, phase, m, tabelle, a, b, k, Phasen::GruenZuerst);
}

int SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                      C3I1Matrix* aus, int phase, int m,
                                                                      const std::uint16_t* tabelle, int a, int b,
                                                                      const FarbtransformationsKoeffizienten000* k)
{
    return Matrix(d, g, aus, phase, m, tabelle, a, b, k, Phasen::FarbeZuerst);
}
