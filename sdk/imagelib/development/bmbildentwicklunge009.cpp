/*
 * Exchanges the colour step of margin runs for kernels of the bilinear margin family, in 8 and 16
 * bits. Full runs are handed back to E008.
 */
#include "bmbildentwicklunge009.h"

#include "schachbrettfarbdifferenz.h"

int BMBildEntwicklungE009::Farbe8(C3I1Matrix& aus, bool plus, const char*& label)
{
    if (!plus)
        return BMBildEntwicklungE008::Farbe8(aus, plus, label);
    label = "SchachbrettFarbDifferenzInterpolation02";
    return SchachbrettFarbDifferenzInterpolationRandLut8(&bmgm_, gm_, &aus, Phase(), werte_.maximum, Tabelle8(), oben_,
                                                         unten_);
}

int BMBildEntwicklungE009::Farbe16(C3I2Matrizen& aus, bool plus, const char*& label)
{
    if (!plus)
        return BMBildEntwicklungE008::Farbe16(aus, plus, label);
    // The inherited helper also sets the label and passes both margins on.
    return FarbeRand16(aus, label);
}

int BMBildEntwicklungE009::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return Ueberschrift(capacity, length, text);
}
