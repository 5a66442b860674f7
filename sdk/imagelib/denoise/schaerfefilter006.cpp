#include "schaerfefilter006.h"

#include "schrittprotokoll.h"

#include "general/ebenenkopien.h"

#include <algorithm>
#include <cstdlib>

int SchaerfeFilter006::TiefpassGruen()
{
    const bool kasten = FilterTyp == 0 || NurKasten;
    const int code = Tiefpass(!kasten, FilterLen, *GruenEin, *GruenAus);
    if (code == 0)
        SchrittProtokollWert(kasten ? "KastenMittelung FilterLen = %d " : "GaussMittelung FilterLen = %d ",
                             FilterLen);
    return code;
}

int SchaerfeFilter006::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                             I2Matrix* gruenAus, I2Matrix* blauAus)
{
    int code = Eroeffnung(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus);
    if (code != 0)
        return code;
    if ((code = TiefpassGruen()) != 0)
    {
        KopiereI2(*RotEin, *RotAus);
        KopiereI2(*GruenEin, *GruenAus);
        KopiereI2(*BlauEin, *BlauAus);
        return code;
    }
    SchaerfungPlusEntsaettigung();
    SchrittProtokollSchaerfung();
    return 0;
}

int SchaerfeFilter006::SchaerfungPlusEntsaettigung()
{
    const std::int64_t anzahl =
        RotAus->rows > 0 && RotAus->columns > 0 ? static_cast<std::int64_t>(RotAus->rows) * RotAus->columns : 0;
    const std::uint16_t* g = GruenEin->pixels;
    const std::uint16_t* r = RotEin->pixels;
    const std::uint16_t* b = BlauEin->pixels;
    std::uint16_t* gAus = GruenAus->pixels;
    std::uint16_t* rAus = RotAus->pixels;
    std::uint16_t* bAus = BlauAus->pixels;
    const std::int64_t vz = Verstaerkung_Zaehler, ez = Entsaettigung_Zaehler;
    const int vs = Verstaerkung_Shift, es = Entsaettigung_Shift;
    const std::int64_t m = GwMax;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        const std::int64_t gi = g[i];
        const std::int64_t d = gi - gAus[i];
        const std::int64_t s = (d * vz) >> vs;
        const std::int64_t e = std::llabs(d * ez) >> es;
        std::int64_t rd = r[i] - gi, bd = b[i] - gi;
        rd = rd > 0 ? std::max<std::int64_t>(rd - e, 0) : std::min<std::int64_t>(rd + e, 0);
        bd = bd > 0 ? std::max<std::int64_t>(bd - e, 0) : std::min<std::int64_t>(bd + e, 0);
        const std::int64_t gNeu = std::clamp<std::int64_t>(gi + s, 0, m);
        gAus[i] = static_cast<std::uint16_t>(gNeu);
        rAus[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(rd + gNeu, 0, m));
        bAus[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(bd + gNeu, 0, m));
    }
    return 0;
}

int SchaerfeFilter006::StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus)
{
    if (gruenEin->rows != gruenAus->rows || gruenEin->columns != gruenAus->columns)
        return 8;
    GruenEin = gruenEin;
    GruenAus = gruenAus;
    StartProtokoll("Start Schaerfung");
    SetzeBereich();
    const int code = TiefpassGruen();
    if (code != 0)
    {
        KopiereI2(*GruenEin, *GruenAus);
        return code;
    }
    SchaerfungGruen();
    SchrittProtokollSchaerfung();
    return 0;
}

int SchaerfeFilter006::SchaerfungGruen()
{
    const std::int64_t anzahl = GruenEin->rows > 0 && GruenEin->columns > 0
                                    ? static_cast<std::int64_t>(GruenEin->rows) * GruenEin->columns
                                    : 0;
    const std::uint16_t* g = GruenEin->pixels;
    std::uint16_t* gAus = GruenAus->pixels;
    const std::int64_t vz = Verstaerkung_Zaehler;
    const int vs = Verstaerkung_Shift;
    const std::int64_t m = GwMax;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        const std::int64_t gi = g[i];
        gAus[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(gi + (((gi - gAus[i]) * vz) >> vs), 0, m));
    }
    return 0;
}

int SchaerfeFilter006::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter006::", "unsharp mask <Kasten||Gauss> + Entsaettigung", schrittprotokoll::Lineal(),
         "KastenFilter000 || GaussFilter000", "Filterung Gruen, wenn (FilterLenGruen > 0)",
         "SchaerfungPlusEntsaettigung", schrittprotokoll::FormelSchaerfung(),
         schrittprotokoll::FormelEntsaettigung()});
}
