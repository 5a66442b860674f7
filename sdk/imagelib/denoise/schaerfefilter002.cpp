/*
 * Smooths green on request before the unsharp mask and then joins the common main steps. Green out
 * serves as scratch for the prefilter, and its result is copied back so that the low pass and the
 * difference both start from the smoothed plane. The caller's green input is therefore changed by
 * a run with a prefilter.
 */
#include "schaerfefilter002.h"

#include "schrittprotokoll.h"

#include "core/ebenenkopien.h"

int SchaerfeFilter002::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                             I2Matrix* gruenAus, I2Matrix* blauAus)
{
    int code = EroeffnungMitDifferenzen(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus);
    if (code != 0)
        return code;
    // A prefilter type other than 0 or 1 runs nothing and copies nothing back.
    const bool vorfiltern = FilterLenGruen > 0 && (FilterTypGruen == 0 || FilterTypGruen == 1);
    // Red and blue in already hold differences here, so a refusal goes through Abbruch, which
    // turns them back into colours.
    if (vorfiltern && (code = Vorfilter(FilterTypGruen, FilterLenGruen, *GruenEin, *GruenAus)) != 0)
        return Abbruch(code);
    SchrittProtokollWert("KastenMittelung FilterLen = %d ", FilterLen);
    if (vorfiltern)
        KopiereI2(*GruenAus, *GruenEin);
    SchrittProtokoll("SchnelleBildCopy Gruen");
    return Hauptschritte(FilterTyp != 0);
}

int SchaerfeFilter002::AnzahlSchritte()
{
    // Start logs its two prefilter steps even with FilterLenGruen at 0, so the count does not
    // depend on the parameters.
    return 6;
}

int SchaerfeFilter002::SetzeParameter(const SchaerfeParameter* prm)
{
    SchaerfeFilter000::SetzeParameter(prm);
    FilterLenGruen = prm->FilterLenGruen;
    FilterTypGruen = prm->FilterTypGruen;
    return 1;
}

int SchaerfeFilter002::HoleParameter(SchaerfeParameter* prm)
{
    SchaerfeFilter000::HoleParameter(prm);
    prm->FilterLenGruen = FilterLenGruen;
    prm->FilterTypGruen = FilterTypGruen;
    return 1;
}

int SchaerfeFilter002::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter002::", "Filter(G) + unsharp mask + Entsaettigung", schrittprotokoll::Lineal(),
         "FarbDifferenzenPur", "KastenFilter000 || GaussFilter000", "Vorfilterung Gruen, wenn (FilterLenGruen > 0)", "Filterung Gruen, wenn (FilterLen > 0)",
         "SchaerfungPlusEntsaettigung", schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(),
         "FarbSummenPurMitGrenze"});
}
