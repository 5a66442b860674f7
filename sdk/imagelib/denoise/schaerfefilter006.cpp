/*
 * Sharpens green and carries red and blue along by their plain differences to it, computed per
 * pixel inside the core step. As no difference planes are formed, the inputs stay readable as
 * colours throughout. Both runs share one order: open, low pass of green into green out, then the
 * core step, which overwrites that low pass with the result. NurKasten or FilterTyp selects the
 * low pass for both.
 */
#include "schaerfefilter006.h"

#include "schrittprotokoll.h"

#include "core/ebenenkopien.h"

#include <algorithm>
#include <cstdlib>

int SchaerfeFilter006::TiefpassGruen()
{
    // NurKasten wins over FilterTyp, and a refused low pass logs no step.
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
    // The inputs still hold real colours, so plain copies are enough; nothing has to be turned
    // back as in Abbruch.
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
    const std::int32_t m = GwMax;
    // The numbers arrive as 32-bit or 64-bit depending on the gains, hence the generic parameters.
    // S and E were already computed from the low pass in green out, so overwriting it here is
    // harmless.
    Schaerfungslauf([m](auto g, auto s, auto e, std::uint16_t r, std::uint16_t b, std::uint16_t& gAus,
                        std::uint16_t& rAus, std::uint16_t& bAus) {
        using Zahl = decltype(g);
        // Plain differences: pulled towards 0 by E, never across it.
        const Zahl mz = m;
        Zahl rd = r - g, bd = b - g;
        // With g 1000, r 1300 and E 100 the difference 300 shrinks to 200; with E 400 it stops at
        // 0 instead of turning negative.
        rd = rd > 0 ? std::max<Zahl>(rd - e, 0) : std::min<Zahl>(rd + e, 0);
        bd = bd > 0 ? std::max<Zahl>(bd - e, 0) : std::min<Zahl>(bd + e, 0);
        // Green is clipped before the differences are added, so red and blue follow the green
        // actually stored. With S 50 in the example above, green becomes 1050 and red 1250.
        const Zahl gNeu = std::clamp<Zahl>(g + s, 0, mz);
        gAus = static_cast<std::uint16_t>(gNeu);
        rAus = static_cast<std::uint16_t>(std::clamp<Zahl>(rd + gNeu, 0, mz));
        bAus = static_cast<std::uint16_t>(std::clamp<Zahl>(bd + gNeu, 0, mz));
    });
    return 0;
}

int SchaerfeFilter006::StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus)
{
    if (EroeffnungGruen(gruenEin, gruenAus) != 0)
        return 8;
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
    // Both sizes are tested because two negative ones would multiply to a positive count: -2 times
    // -3 gives 6.
    const std::int64_t anzahl = GruenEin->rows > 0 && GruenEin->columns > 0
                                    ? static_cast<std::int64_t>(GruenEin->rows) * GruenEin->columns
                                    : 0;
    const std::uint16_t* g = GruenEin->pixels;
    std::uint16_t* gAus = GruenAus->pixels;
    // 64 bits hold the product of a 16-bit difference and any 32-bit gain.
    const std::int64_t vz = Verstaerkung_Zaehler;
    const int vs = Verstaerkung_Shift;
    const std::int64_t m = GwMax;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        const std::int64_t gi = g[i];
        // With G 1000, low pass 1100, gain 1 and shift 1 the difference -100 becomes -50 and green
        // 950.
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
