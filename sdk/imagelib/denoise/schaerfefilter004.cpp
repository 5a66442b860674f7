/*
 * Puts a table damping in front of the gain in the core step, while the run itself is inherited
 * from SchaerfeFilter003. The table is reached through Tabellen, which also keeps the damping
 * parameters. A run without a table ends with 7 at the check in the opening, before pixels change.
 */
#include "schaerfefilter004.h"

#include "schrittprotokoll.h"

int SchaerfeFilter004::TabellenPruefung()
{
    return Tabellen.AktuelleDaempfung().lut ? 0 : 7;
}

int SchaerfeFilter004::SchaerfungPlusEntsaettigung()
{
    // Looked up again because this method can also be called without Start; returning here leaves
    // the low pass in green out intact.
    const Daempfung daempfung = Tabellen.AktuelleDaempfung();
    if (!daempfung.lut)
        return 7;
    // Computes in 64 bits whatever the gains, unlike Schaerfungslauf. The second argument, the
    // low-pass level, is ignored: the damping depends on the difference alone.
    SchaerfungslaufMit<std::int64_t>(RegelPlusEntsaettigung(GwMax),
                                     [daempfung](std::int64_t d, std::int64_t) { return daempfung(d); });
    return 0;
}

int SchaerfeFilter004::SetzeDaempfungsLut(DaempfungsLut000* lut)
{
    return Tabellen.SetzeDaempfungsLut(lut);
}

int SchaerfeFilter004::AktualisiereDaempfungsLut()
{
    return Tabellen.AktualisiereDaempfungsLut();
}

void SchaerfeFilter004::SetzeBasisParameter(const SchaerfeParameter* prm)
{
    // Saved before the base call overwrites them. With a previous shift of 4 and 31 in the block,
    // 4 comes back whatever the base made of the 31; each shift is restored on its own.
    const std::int32_t vs = Verstaerkung_Shift, es = Entsaettigung_Shift;
    SchaerfeFilter003::SetzeParameter(prm);
    if (prm->Verstaerkung_Shift < 0 || prm->Verstaerkung_Shift > 30)
        Verstaerkung_Shift = vs;
    if (prm->Entsaettigung_Shift < 0 || prm->Entsaettigung_Shift > 30)
        Entsaettigung_Shift = es;
}

int SchaerfeFilter004::SetzeParameter(const SchaerfeParameter* prm)
{
    SetzeBasisParameter(prm);
    Tabellen.SetzeDaempfungsParameter(prm);
    return 1;
}

int SchaerfeFilter004::HoleParameter(SchaerfeParameter* prm)
{
    SchaerfeFilter003::HoleParameter(prm);
    Tabellen.HoleParameter(prm, false);
    return 1;
}

int SchaerfeFilter004::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter004::", "Filter (G, R-G, B-G) + unsharp mask + Lutdaempfung + Entsaettigung",
         schrittprotokoll::Lineal(), "FarbDifferenzenPur Rot-Gruen Blau-Gruen", "KastenFilter000 || GaussFilter000",
         "Vorfilterung Rot-Gruen Blau-Gruen, wenn (FilterLenRotBlau > 0)",
         "Vorfilterung Gruen, wenn (FilterLenGruen > 0)", "Filterung Gruen, wenn (FilterLen > 0)",
         "SchaerfungPlusEntsaettigung",
         " if( waGruenDiff < LutDaempfungSwl ) wGruenDiff = LutDaempfung[ waGruenDiff ] ;",
         schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(), "FarbSummenPurMitGrenze"});
}
