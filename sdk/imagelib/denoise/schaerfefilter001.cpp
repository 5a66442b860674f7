/*
 * Runs the family's common sequence with the Gauss low pass fixed: the opening turns the red and
 * blue inputs into differences to green, and the main steps then filter, sharpen and sum the
 * colours back into the outputs.
 */
#include "schaerfefilter001.h"

#include "schrittprotokoll.h"

int SchaerfeFilter001::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                             I2Matrix* gruenAus, I2Matrix* blauAus)
{
    const int code = EroeffnungMitDifferenzen(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus);
    // The constant true picks Gauss even when FilterTyp is 0.
    return code != 0 ? code : Hauptschritte(true);
}

int SchaerfeFilter001::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter001::", "unsharp mask <Gauss> + Entsaettigung", schrittprotokoll::Lineal(),
         "FarbDifferenzenPur", "GaussFilter000", "Filterung Gruen, wenn (FilterLen > 0)",
         "SchaerfungPlusEntsaettigung", schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(),
         "FarbSummenPurMitGrenze"});
}
