/*
 * Prefilters green and the two colour differences, each under its own length and type, before the
 * common unsharp mask. The output planes take the filtered results first; they are copied over the
 * inputs once every prefilter has succeeded. The lengths decide which steps are logged, and
 * AnzahlSchritte has to follow the same conditions for the progress count to match.
 */
#include "schaerfefilter003.h"

#include "schrittprotokoll.h"

#include "core/ebenenkopien.h"

#include <initializer_list>
#include <utility>

int SchaerfeFilter003::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                             I2Matrix* gruenAus, I2Matrix* blauAus)
{
    int code = EroeffnungMitDifferenzen(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus);
    if (code != 0)
        return code;
    // A prefilter type other than 0 or 1 runs nothing and copies nothing back; the log
    // keeps its steps.
    const bool gruen = FilterLenGruen > 0;
    const bool rotBlau = FilterLenRotBlau > 0;
    // The length alone decides the logging, the type whether pixels change: length 3 with type 2
    // logs its steps but leaves the plane as it is.
    const bool gruenLaeuft = gruen && (FilterTypGruen == 0 || FilterTypGruen == 1);
    const bool rotBlauLaeuft = rotBlau && (FilterTypRotBlau == 0 || FilterTypRotBlau == 1);
    if (gruen)
    {
        if (gruenLaeuft && (code = Vorfilter(FilterTypGruen, FilterLenGruen, *GruenEin, *GruenAus)) != 0)
            return Abbruch(code);
        SchrittProtokollWert("KastenMittelung FilterLen = %d ", FilterLen);
    }
    if (rotBlau)
    {
        // Both inputs hold differences to green since the opening, so this smooths colour noise
        // and not the red and blue planes themselves.
        for (auto [ein, aus] : {std::pair{RotEin, RotAus}, std::pair{BlauEin, BlauAus}})
        {
            if (rotBlauLaeuft && (code = Vorfilter(FilterTypRotBlau, FilterLenRotBlau, *ein, *aus)) != 0)
                return Abbruch(code);
            SchrittProtokollWert("KastenMittelung FilterLen = %d ", FilterLen);
        }
    }
    // Copying back waits until here so that a refusal, even one on blue, still finds all inputs
    // unsmoothed for Abbruch to rebuild the colours from.
    if (rotBlauLaeuft)
    {
        KopiereI2(*RotAus, *RotEin);
        KopiereI2(*BlauAus, *BlauEin);
    }
    if (gruenLaeuft)
        KopiereI2(*GruenAus, *GruenEin);
    // One step covers all copies, however many planes were copied.
    if (gruen || rotBlau)
        SchrittProtokoll("SchnelleBildCopy ");
    return Hauptschritte(FilterTyp != 0);
}

int SchaerfeFilter003::AnzahlSchritte()
{
    const bool gruen = FilterLenGruen > 0;
    const bool rotBlau = FilterLenRotBlau > 0;
    // With both prefilters: 4 basic steps, 1 for green, 2 for the differences and 1 shared copy
    // step make 8.
    if (gruen && rotBlau)
        return 8;
    if (rotBlau)
        return 7;
    return gruen ? 6 : 4;
}

int SchaerfeFilter003::SetzeParameter(const SchaerfeParameter* prm)
{
    SchaerfeFilter002::SetzeParameter(prm);
    FilterLenRotBlau = prm->FilterLenRotBlau;
    FilterTypRotBlau = prm->FilterTypRotBlau;
    return 1;
}

int SchaerfeFilter003::HoleParameter(SchaerfeParameter* prm)
{
    SchaerfeFilter002::HoleParameter(prm);
    prm->FilterLenRotBlau = FilterLenRotBlau;
    prm->FilterTypRotBlau = FilterTypRotBlau;
    return 1;
}

int SchaerfeFilter003::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter003::", "Vorfilter G, R-G, B-G + unsharp mask + Entsaettigung ", schrittprotokoll::Lineal(),
         "FarbDifferenzenPur Rot-Gruen Blau-Gruen", "KastenFilter000 || GaussFilter000",
         "Vorfilterung Rot-Gruen Blau-Gruen, wenn (FilterLenRotBlau > 0)",
         "Vorfilterung Gruen, wenn (FilterLenGruen > 0)", "Filterung Gruen, wenn (FilterLen > 0)", "SchaerfungPlusEntsaettigung",
         schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(), "FarbSummenPurMitGrenze"});
}
