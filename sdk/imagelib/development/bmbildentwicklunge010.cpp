/*
 * Selects colour kernels by the order of colours in the Bayer phase. Farbe8 uses the 03 kernels
 * for full and margin runs alike, while Farbe16 does so for margin runs only. FarbeZuerst decides
 * between the two forms of a kernel, and both forms get the same planes, phase, maximum and table.
 */
#include "bmbildentwicklunge010.h"

#include "farbdifferenzfamilie.h"

int BMBildEntwicklungE010::Farbe8(C3I1Matrix& aus, bool plus, const char*& label)
{
    const int p = Phase(), m = werte_.maximum;
    if (plus) {
        label = "SchachbrettFarbDifferenzInterpolation03Plus";
        // The kernel must match the phase: a Gruenflag of 1 takes the colour-first form, any other
        // value the green-first form.
        return FarbeZuerst()
                   ? SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst(&bmgm_, gm_, &aus, p, m, Tabelle8(),
                                                                                 oben_, unten_)
                   : SchachbrettFarbDifferenzInterpolation03Plus_8BitGruenZuerst(&bmgm_, gm_, &aus, p, m, Tabelle8(),
                                                                                 oben_, unten_);
    }
    label = "SchachbrettFarbDifferenzInterpolation03";
    return FarbeZuerst() ? SchachbrettFarbDifferenzInterpolation03_8BitFarbeZuerst(&bmgm_, gm_, &aus, p, m, Tabelle8())
                         : SchachbrettFarbDifferenzInterpolation03_8BitGruenZuerst(&bmgm_, gm_, &aus, p, m, Tabelle8());
}

int BMBildEntwicklungE010::Farbe16(C3I2Matrizen& aus, bool plus, const char*& label)
{
    // A full 16-bit run keeps the block kernel of E008, and the label comes from there too.
    if (!plus)
        return BMBildEntwicklungE008::Farbe16(aus, plus, label);
    label = "SchachbrettFarbDifferenzInterpolation03aPlus";
    const int p = Phase(), m = werte_.maximum;
    return FarbeZuerst()
               ? SchachbrettFarbDifferenzInterpolation03aPlus_16BitFarbeZuerst(&bmgm_, gm_, &aus, p, m, lut_, oben_, unten_)
               : SchachbrettFarbDifferenzInterpolation03aPlus_16BitGruenZuerst(&bmgm_, gm_, &aus, p, m, lut_, oben_,
                                                                               unten_);
}

int BMBildEntwicklungE010::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return Ueberschrift(capacity, length, text);
}
