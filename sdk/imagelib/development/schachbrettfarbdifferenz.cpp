/*
 * Turns a colour-difference plane and a green plane into finished colours. Each entry point checks
 * the sizes, picks an output writer (clipping, clipping with a shift, or a table) and a set of
 * rows, and hands both to Entwickle, which does the interpolation. The entry points thus differ
 * only in writer, row set and Entwickle's template flag, apart from the 16-bit RGB form, which
 * also repairs one colour's border afterwards. A failed check returns 1 before anything is
 * written.
 */
#include "schachbrettfarbdifferenz.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "farbdifferenzausgabe.h"

#include <cstring>

using namespace farbdifferenz;

namespace {

bool Passend16(const I2Matrix* d, const I2Matrix* g, const C3I2Matrizen* aus)
{
    return Passend(*d, *g, aus->rows, aus->columns);
}

// The format must be 0 or 1, because Bytes treats everything other than 1 as format 0.
bool Passend8(const I2Matrix* d, const I2Matrix* g, const C3I1Matrix* aus)
{
    return Passend(*d, *g, aus->rows, aus->columns) && (aus->format == 0 || aus->format == 1);
}

// The format decides the byte order within a pixel: format 1 puts the first colour at byte 2 and
// the third at byte 0, format 0 the reverse.
template <class Wert>
Bytes8<Wert> Bytes(C3I1Matrix* aus, Wert w)
{
    return Bytes8<Wert>{aus->pixels, aus->format == 1 ? 2 : 0, aus->format == 1 ? 0 : 2, w};
}

template <class Wert>
Ebenen16<Wert> Ebenen(C3I2Matrizen* aus, Wert w)
{
    return Ebenen16<Wert>{{aus->planes[0], aus->planes[1], aus->planes[2]}, w};
}

}  // namespace

int SchachbrettFarbDifferenzInterpolationEbene(const I2Matrix* d, const I2Matrix* g, I2Matrix* aus, int t, int m)
{
    if (!Passend(*d, *g, aus->rows, aus->columns))
        return 1;
    t &= 3;
    // Only the first plane exists here; the other two pointers are null.
    Ebenen16<Geklippt> ausgabe{{aus->pixels, nullptr, nullptr}, Geklippt{m}};
    Zeilen zeilen = AlleZeilen(d->rows);
    // Empty row ranges for the other two colours must be set before Entwickle runs, as they have
    // no plane to be written to.
    zeilen.bis[1] = zeilen.bis[2] = 0;  // the colour of type t only
    Entwickle<false>(*d, *g, t, m, zeilen, ausgabe);
    return 0;
}

int SchachbrettFarbDifferenzInterpolationRGB16(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int t, int m)
{
    if (!Passend16(d, g, aus))
        return 1;
    // The type is compared unmasked, unlike in the other functions: anything but exactly 0 or 3
    // returns 0 and leaves the output untouched.
    if (t != 0 && t != 3)
        return 0;
    auto ausgabe = Ebenen(aus, Geklippt{m});
    Entwickle<false>(*d, *g, t, m, AlleZeilen(d->rows), ausgabe);
    // The type-3 colour repeats its second row and column into the first.
    std::uint16_t* e = aus->planes[t == 0 ? 2 : 0];
    const int n = aus->columns;
    // The row is copied before the column, so the corner pixel ends up with the value from row 1,
    // column 1.
    std::memcpy(e, e + n, static_cast<std::size_t>(n) * sizeof *e);
    for (int y = 0; y < aus->rows; ++y)
        e[static_cast<std::size_t>(y) * n] = e[static_cast<std::size_t>(y) * n + 1];
    return 0;
}

int SchachbrettFarbDifferenzInterpolationRGB8(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int t, int m)
{
    if (!Passend8(d, g, aus))
        return 1;
    // The shift is derived from the maximum m, so the writer can bring clipped values down to
    // bytes.
    auto ausgabe = Bytes(aus, GeklipptVerschoben{m, Verschiebung8(m)});
    Entwickle<false>(*d, *g, t & 3, m, AlleZeilen(d->rows), ausgabe);
    return 0;
}

int SchachbrettFarbDifferenzBlockInterpolationLut16(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int t,
                                                    int m, const std::uint16_t* lut)
{
    if (!Passend16(d, g, aus))
        return 1;
    // The table takes the place of the plain clipping used by the RGB16 form.
    auto ausgabe = Ebenen(aus, Tabelle{lut, m});
    Entwickle<true>(*d, *g, t & 3, m, AlleZeilen(d->rows), ausgabe);
    return 0;
}

int SchachbrettFarbDifferenzBlockInterpolationLut8(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int t,
                                                   int m, const std::uint16_t* tabelle)
{
    if (!Passend8(d, g, aus))
        return 1;
    auto ausgabe = Bytes(aus, DreiteiligeTabelle{tabelle, m});
    Entwickle<true>(*d, *g, t & 3, m, AlleZeilen(d->rows), ausgabe);
    return 0;
}

int SchachbrettFarbDifferenzInterpolationRandLut16(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int t,
                                                   int m, const std::uint16_t* lut, int a, int b)
{
    if (!Passend16(d, g, aus))
        return 1;
    auto ausgabe = Ebenen(aus, Tabelle{lut, m});
    // Writes through the same kind of table as the block form, but only for the rows that
    // BlockzeilenRaender selects from a and b. The type is masked in both calls so that the row
    // choice and the interpolation agree.
    Entwickle<false>(*d, *g, t & 3, m, BlockzeilenRaender(d->rows, t & 3, a, b), ausgabe);
    return 0;
}

int SchachbrettFarbDifferenzInterpolationRandLut8(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int t,
                                                  int m, const std::uint16_t* tabelle, int a, int b)
{
    if (!Passend8(d, g, aus))
        return 1;
    // The same writer as in the 8-bit block form, so rows from either function go through the
    // table alike.
    auto ausgabe = Bytes(aus, DreiteiligeTabelle{tabelle, m});
    Entwickle<false>(*d, *g, t & 3, m, BlockzeilenRaender(d->rows, t & 3, a, b), ausgabe);
    return 0;
}
