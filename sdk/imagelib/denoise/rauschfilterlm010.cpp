/*
 * Each group smooths the input into aus, takes the gradient magnitude of that as weight into
 * arbeit, smooths the input again into aus and blends. The green group leaves its weight image in
 * WichtungsBild, which the colour-difference group reads, so green has to run first.
 */
#include "rauschfilterlm010.h"

#include "schrittprotokoll.h"
#include "wichtungsfilter.h"

#include "general/gradienten.h"

#include <algorithm>
#include <cstring>

void RauschfilterLM010::GradientGewicht(const I2Matrix& y, I2Matrix& w)
{
    // The clearing is done only after a gradient result of 0; with another code w is left as the
    // call left it.
    if (GradientBetragBM(y, w) == 0)
    {
        const std::int64_t breite = w.columns;
        for (std::int64_t r = 0; r < w.rows; ++r)
        {
            std::uint16_t* zeile = w.pixels + r * breite;
            // In an image of 6 rows and 8 columns, rows 0, 1, 4 and 5 are cleared whole, and rows
            // 2 and 3 only in columns 0, 1, 6 and 7. With four rows or fewer everything becomes 0.
            // Without this, old contents of the work image would act as weights.
            if (r < 2 || r >= w.rows - 2)
                std::memset(zeile, 0, static_cast<std::size_t>(breite) * sizeof(std::uint16_t));
            else
                for (std::int64_t c = 0; c < breite; ++c)
                    if (c < 2 || c >= breite - 2)
                        zeile[c] = 0;
        }
    }
    ProtokolliereSchritt("BildDifferenzAbsolut", 0, 0);
}

int RauschfilterLM010::TiefpassDifferenzWichtungA(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle,
                                                  int typ1, int laenge1, int typ2, int laenge2)
{
    GlaettungsFilterI2(typ1, laenge1, *ein, *aus);
    ProtokolliereSchritt("TP1", typ1, laenge1);
    // The gradient has to be taken now, because the next low pass overwrites aus.
    GradientGewicht(*aus, *arbeit);
    GlaettungsFilterI2(typ2, laenge2, *ein, *aus);
    ProtokolliereSchritt("TP2", typ2, laenge2);
    WichtungsFilterA(*ein, *aus, *arbeit, schwelle);
    // Only the pointer is kept, so this image must live and stay unchanged until the
    // colour-difference groups are done.
    WichtungsBild = arbeit;
    ProtokolliereSchritt("WichtungsFilterA", schwelle, 0);
    return 0;
}

int RauschfilterLM010::TiefpassDifferenzWichtungB(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle1,
                                                  int schwelle2, int typ3, int laenge3, int typ4, int laenge4)
{
    GlaettungsFilterI2(typ3, laenge3, *ein, *aus);
    ProtokolliereSchritt("TP3", typ3, laenge3);
    GradientGewicht(*aus, *arbeit);
    GlaettungsFilterI2(typ4, laenge4, *ein, *aus);
    ProtokolliereSchritt("TP4", typ4, laenge4);
    // The green weight is judged by schwelle1 and the group's own gradient by schwelle2. arbeit
    // must therefore be a different image from WichtungsBild, or the gradient above would already
    // have replaced the green weight.
    WichtungsFilterB(*ein, *aus, *WichtungsBild, schwelle1, *arbeit, schwelle2);
    ProtokolliereSchritt("WichtungsFilterB", schwelle1, schwelle2);
    return 0;
}

int RauschfilterLM010::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"RauschfilterLM010::", "Glaettung + Wichtung( Original, Glaettung) Zeilenvaiante", schrittprotokoll::Lineal(),
         "FarbDifferenzenPur", "FilterA", "FilterB", "FilterB", "FarbSummenPurMitGrenze"});
}
