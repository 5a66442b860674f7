/*
 * Supplies the 8-bit colour step and the description text of this variant. The green stage and the
 * run frame are inherited, and Farbe8 works on the planes that stage leaves behind.
 */
#include "bmbildentwicklunge002.h"

#include "farbdifferenzfamilie.h"

int BMBildEntwicklungE002::Farbe8(C3I1Matrix& aus, bool, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation00";
    // Reads bmgm_ and gm_, so the green stage must have filled both before; the plus flag changes
    // nothing here.
    return SchachbrettFarbDifferenzInterpolation00_8Bit(&bmgm_, gm_, &aus, Phase(), werte_.maximum, Tabelle8());
}

int BMBildEntwicklungE002::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    static const char* const zellen[] = {"GM                      : Schachbrettfilter(BM)",
                                         "BM_GM = BM-GM + GwMax   : BildDifferenzVerschoben",
                                         "RGB :  SchachbrettFarbDifferenzInterpolation01( BM_GM, GM,  )"};
    Beschreibe("Schachbrettfilter<BM> + SchachbrettFarbDifferenzInterpolation", zellen, 3, capacity, length, text);
    return 0;
}
