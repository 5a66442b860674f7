/*
 * Damps the difference relative to the low-pass level, using the damping table together with two
 * square-root tables, and offers a run for a single green plane. The colour run comes from the
 * base classes and reaches this code through the overridden table check and core step. GwMax goes
 * into each table lookup and update because the square-root tables are built for it. In both core
 * steps green out holds the low pass on entry and the result on return.
 */
#include "schaerfefilter005.h"

#include "schrittprotokoll.h"

#include "core/ebenenkopien.h"

#include <algorithm>

int SchaerfeFilter005::TabellenPruefung()
{
    // Only the success of the lookup counts here; the fetched values are dropped and looked up
    // again by the core step.
    WurzelDaempfung daempfung{};
    return Tabellen.AktuelleWurzelDaempfung(daempfung, GwMax) ? 0 : 7;
}

int SchaerfeFilter005::DaempfeWert(int v, int i)
{
    WurzelDaempfung daempfung{};
    // Without tables the value passes undamped, whereas the core steps refuse with 7. A negative
    // level is treated as level 0.
    if (!Tabellen.AktuelleWurzelDaempfung(daempfung, GwMax))
        return v;
    return static_cast<int>(daempfung(v, std::max(i, 0)));
}

int SchaerfeFilter005::SchaerfungPlusEntsaettigung()
{
    WurzelDaempfung daempfung{};
    if (!Tabellen.AktuelleWurzelDaempfung(daempfung, GwMax))
        return 7;
    // The damping receives the difference and the low-pass value of the same pixel, so equal
    // differences can be damped differently in dark and bright areas.
    SchaerfungslaufMit<std::int64_t>(RegelPlusEntsaettigung(GwMax), daempfung);
    return 0;
}

int SchaerfeFilter005::SchaerfungGruen()
{
    WurzelDaempfung daempfung{};
    if (!Tabellen.AktuelleWurzelDaempfung(daempfung, GwMax))
        return 7;
    const std::int64_t anzahl = static_cast<std::int64_t>(GruenEin->rows) * GruenEin->columns;
    const std::uint16_t* g = GruenEin->pixels;
    std::uint16_t* aus = GruenAus->pixels;
    const std::int64_t vz = Verstaerkung_Zaehler, m = GwMax;
    const int vs = Verstaerkung_Shift;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        const std::int64_t gi = g[i];
        // Green out is read as the low pass and overwritten in the next line, so a second call
        // without a new low pass would take the sharpened plane for it.
        const std::int64_t d = daempfung(gi - aus[i], aus[i]);
        // With G 1000, low pass 900, a difference left at 100 by the damping, gain 3 and shift 1,
        // the result is 1000 + 150 = 1150. Results outside 0..GwMax are clipped.
        aus[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(gi + ((d * vz) >> vs), 0, m));
    }
    return 0;
}

int SchaerfeFilter005::StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus)
{
    if (EroeffnungGruen(gruenEin, gruenAus) != 0)
        return 8;
    // Ruling out missing tables here is what allows the result of SchaerfungGruen to be ignored
    // further down.
    if (const int code = TabellenPruefung())
        return code;
    // A refused filter leaves green out as green in; nothing is sharpened.
    auto abbruch = [&](int code) {
        KopiereI2(*GruenEin, *GruenAus);
        return code;
    };
    if (FilterLenGruen > 0)
    {
        const bool laeuft = FilterTypGruen == 0 || FilterTypGruen == 1;
        if (laeuft)
            if (const int code = Vorfilter(FilterTypGruen, FilterLenGruen, *GruenEin, *GruenAus))
                return abbruch(code);
        SchrittProtokollWert("KastenMittelung FilterLen = %d ", FilterLen);
        // The low pass writes into green out next, so the prefiltered plane must move to green in
        // first. If that low pass is then refused, green out receives the smoothed plane.
        if (laeuft)
            KopiereI2(*GruenAus, *GruenEin);
        SchrittProtokoll("SchnelleBildCopy ");
    }
    if (const int code = Tiefpass(FilterTyp != 0, FilterLen, *GruenEin, *GruenAus))
        return abbruch(code);
    SchrittProtokollWert("KastenMittelung FilterLen = %d ", FilterLen);
    SchaerfungGruen();
    SchrittProtokollSchaerfung("SchaerfungPlus S %d/%d E %d/%d ");
    return 0;
}

int SchaerfeFilter005::SetzeWurzelLuts(WurzelLuts000* luts)
{
    return Tabellen.SetzeWurzelLuts(luts, GwMax);
}

int SchaerfeFilter005::AktualisiereWurzelLuts()
{
    return Tabellen.AktualisiereWurzelLuts(GwMax);
}

int SchaerfeFilter005::SetzeParameter(const SchaerfeParameter* prm)
{
    // The damping part is set first, then the square-root part, which also needs GwMax to bring
    // its tables up to date.
    SchaerfeFilter004::SetzeParameter(prm);
    Tabellen.SetzeWurzelParameter(prm, GwMax);
    return 1;
}

int SchaerfeFilter005::HoleParameter(SchaerfeParameter* prm)
{
    SchaerfeFilter004::HoleParameter(prm);
    Tabellen.HoleParameter(prm, true);
    return 1;
}

int SchaerfeFilter005::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter005::", "Filter(G, R-G, B-G) + unsharp mask + Lutdaempfung + Poisson + Entsaettigung",
         schrittprotokoll::Lineal(), "FarbDifferenzenPur Rot-Gruen Blau-Gruen", "KastenFilter000 || GaussFilter000",
         "Vorfilterung Rot-Gruen Blau-Gruen, wenn (FilterLenRotBlau > 0)",
         "Vorfilterung Gruen, wenn (FilterLenGruen > 0)", "Filterung Gruen, wenn (FilterLen > 0)",
         "SchaerfungPlusEntsaettigung", " waGruenDiff = (wdiff*LutWurzelInvers[iwref])>>LutWurzelInversShift ",
         " ifak        = LutWurzel[ iwref ] ",
         " if(waGruenDiff < LutDaempfungSwl) (ifak*LutDaempfung[ aw ] )>>LutWurzelShift;",
         schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(), "FarbSummenPurMitGrenze"});
}
