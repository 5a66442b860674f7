/*
 * Replaces both colour steps by block kernels that look up their output values. The 8-bit kernel
 * takes the chain's own table from Tabelle8, the 16-bit kernel takes lut_ directly. Green stage
 * and sharpening stay those of E003, which asks LutFormen for the form of the sum.
 */
#include "bmbildentwicklunge004.h"

#include "schachbrettfarbdifferenz.h"

int BMBildEntwicklungE004::Farbe8(C3I1Matrix& aus, bool, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation02";
    return SchachbrettFarbDifferenzBlockInterpolationLut8(&bmgm_, gm_, &aus, Phase(), werte_.maximum, Tabelle8());
}

int BMBildEntwicklungE004::Farbe16(C3I2Matrizen& aus, bool, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation00";
    return SchachbrettFarbDifferenzBlockInterpolationLut16(&bmgm_, gm_, &aus, Phase(), werte_.maximum, lut_);
}

int BMBildEntwicklungE004::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    SchaerfungsBeschreibung("Schachbrettfilter<BM> + Schaerfefilter + FarbDifferenzInterpolation",
                            "RGB :  SchachbrettFarbDifferenzInterpolation02( BM_GM, GM,  )", false, false, capacity,
                            length, text);
    return 0;
}
