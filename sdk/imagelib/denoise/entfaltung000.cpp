/*
 * Sharpens green by adding a damped deconvolution correction and lets red and blue follow it.
 * Start turns red and blue into differences against green in their input planes, runs the low pass
 * three times with the output planes as storage, corrects green pixel by pixel and adds it back to
 * the differences. StartGruen does the green part alone, with two buffers of its own in place of
 * the red and blue outputs. The planes of a run are kept in members, so one object serves one run
 * at a time. Parameters and borrowed tables must be set beforehand.
 */
#include "entfaltung000.h"

#include "entsaettigung.h"
#include "schrittprotokoll.h"

#include "filters/akastenfilter000.h"
#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>

// The filter object lives for one call, so it carries nothing over to the next low pass. The box
// filters' codes are passed through; from the Gauss filter only a negative result counts as a
// refusal and becomes 7.
int Entfaltung000::Tiefpass(const I2Matrix& ein, I2Matrix& aus) const
{
    if (FilterTyp == 0)
    {
        KastenFilter000 kasten;
        return kasten.Start(FilterLen, ein, aus);
    }
    if (FilterTyp == 2)
    {
        AKastenFilter000 kasten;
        return kasten.Start(FilterLen, ein, aus);
    }
    GaussFilter000 gauss;
    return gauss.Start(FilterLen, ein, aus) < 0 ? 7 : 0;
}

// Each stage reads the plane the one before it wrote, and a refusal skips the rest. By then a or b
// may already hold a low pass, so the callers copy the input back to their outputs.
int Entfaltung000::TiefpassKette(I2Matrix& a, I2Matrix& b, I2Matrix& c)
{
    int code = Tiefpass(*GruenEin, a);
    if (code == 0)
        code = Tiefpass(a, b);
    if (code == 0)
        code = Tiefpass(b, c);
    if (code == 0)
        SchrittProtokollWert("Filterung FilterLen = %d ", FilterLen);
    return code;
}

template <class Regel>
bool Entfaltung000::Entfaltungslauf(Regel regel)
{
    WurzelDaempfung daempfung{};
    if (!Tabellen.AktuelleWurzelDaempfung(daempfung, GwMax))
        return false;
    const std::int64_t anzahl = static_cast<std::int64_t>(GruenEin->rows) * GruenEin->columns;
    const std::uint16_t* g = GruenEin->pixels;
    const std::uint16_t* a = GruenAus->pixels;
    const std::uint16_t* b = RotAus->pixels;
    const std::uint16_t* c = BlauAus->pixels;
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        // The weights 3, 4, -6 and -1 add up to 0, so a flat area gives d = 0. G = 110, A = 104, B
        // = 102 and C = 101 give 330 + 408 - 624 - 101 = 13.
        const std::int64_t gi = g[i], ai = a[i];
        // B and C are read here, before the rule overwrites them.
        const std::int64_t d = 3 * gi + 4 * std::int64_t{b[i]} - 6 * ai - c[i];
        regel(gi, daempfung(d, ai), i);
    }
    return true;
}

int Entfaltung000::EntfaltungPlusEntsaettigung()
{
    const auto entsaettige = RegelPlusEntsaettigung(GwMax);
    const std::int64_t vz = Verstaerkung_Zaehler, ez = Entsaettigung_Zaehler;
    const int vs = Verstaerkung_Shift, es = Entsaettigung_Shift;
    const std::uint16_t* r = RotEin->pixels;
    const std::uint16_t* b = BlauEin->pixels;
    std::uint16_t* gAus = GruenAus->pixels;
    std::uint16_t* rAus = RotAus->pixels;
    std::uint16_t* bAus = BlauAus->pixels;
    const bool gelaufen = Entfaltungslauf([&](std::int64_t g, std::int64_t d, std::int64_t i) {
        // The desaturation step is made non-negative before its shift, as RegelPlusEntsaettigung
        // picks the direction itself. The gain keeps its sign and its shift rounds down: with gain
        // 1 and shift 2, d = 13 adds 3 and d = -13 adds -4.
        const std::int64_t de = d * ez;
        entsaettige(g, (d * vz) >> vs, (de < 0 ? -de : de) >> es, r[i], b[i], gAus[i], rAus[i], bAus[i]);
    });
    return gelaufen ? 0 : 7;
}

int Entfaltung000::EntfaltungGruen()
{
    const std::int64_t vz = Verstaerkung_Zaehler, m = GwMax;
    const int vs = Verstaerkung_Shift;
    std::uint16_t* gAus = GruenAus->pixels;
    const bool gelaufen = Entfaltungslauf([&](std::int64_t g, std::int64_t d, std::int64_t i) {
        gAus[i] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(g + ((d * vz) >> vs), 0, m));
    });
    return gelaufen ? 0 : 7;
}

// RotEin and BlauEin are rewritten as colour differences and stay so after a full run. The outputs
// must be planes of their own, because the low passes fill them while green in and the differences
// are still needed.
int Entfaltung000::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                         I2Matrix* gruenAus, I2Matrix* blauAus)
{
    for (const I2Matrix* bild : {gruenEin, blauEin, rotAus, gruenAus, blauAus})
        if (bild->rows != rotEin->rows || bild->columns != rotEin->columns)
            return 8;
    RotEin = rotEin;
    GruenEin = gruenEin;
    BlauEin = blauEin;
    RotAus = rotAus;
    GruenAus = gruenAus;
    BlauAus = blauAus;
    StartProtokoll("Start Schaerfung");
    SetzeBereich();
    WurzelDaempfung tabellen{};
    // Asked before FarbDifferenzenPur alters the inputs, so a 7 leaves the planes as they were.
    // The core step repeats the query with the same GwMax.
    if (!Tabellen.AktuelleWurzelDaempfung(tabellen, GwMax))
        return 7;
    Bereich.FarbDifferenzenPur(*RotEin, *GruenEin, *BlauEin, GwMax);
    SchrittProtokollWert("FarbDifferenzen = %d ", GwMax);
    // Entfaltungslauf relies on this order: F G in green out, F^2 G in red out, F^3 G in blue out.
    if (const int code = TiefpassKette(*GruenAus, *RotAus, *BlauAus))
    {
        // Nothing is sharpened against an unwritten plane: the inputs, colours restored.
        KopiereI2(*RotEin, *RotAus);
        KopiereI2(*GruenEin, *GruenAus);
        KopiereI2(*BlauEin, *BlauAus);
        Bereich.FarbSummenPurMitGrenze(*RotAus, *GruenAus, *BlauAus, GwMax);
        return code;
    }
    EntfaltungPlusEntsaettigung();
    SchrittProtokollWert("EntfaltungPlusEntsaettigung  %d/%d ", Entsaettigung_Zaehler, 1 << Entsaettigung_Shift);
    // Green out is sharpened by now, so adding it carries the correction into red and blue. With
    // GwMax = 16383 a stored difference of 16184 gives 100 for green 300 and 150 for green 350.
    Bereich.FarbSummenPurMitGrenze(*RotAus, *GruenAus, *BlauAus, GwMax);
    SchrittProtokollWert("FarbSummenMitGrenze GwMax= %d ", GwMax);
    return 0;
}

int Entfaltung000::StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus)
{
    if (gruenEin->rows != gruenAus->rows || gruenEin->columns != gruenAus->columns)
        return 8;
    GruenEin = gruenEin;
    GruenAus = gruenAus;
    StartProtokoll("Start Schaerfung");
    SetzeBereich();
    WurzelDaempfung tabellen{};
    if (!Tabellen.AktuelleWurzelDaempfung(tabellen, GwMax))
        return 7;
    // Two work images in the red-out and blue-out places, freed on every path.
    const std::size_t anzahl = static_cast<std::size_t>(std::max(gruenEin->rows, 0)) *
                               static_cast<std::size_t>(std::max(gruenEin->columns, 0));
    // The extra element keeps the allocation non-empty for an image without pixels; nothrow turns
    // a lack of memory into null and code 2.
    std::unique_ptr<std::uint16_t[]> pixel1(new (std::nothrow) std::uint16_t[anzahl + 1]);
    std::unique_ptr<std::uint16_t[]> pixel2(new (std::nothrow) std::uint16_t[anzahl + 1]);
    if (!pixel1 || !pixel2)
        return 2;
    I2Matrix arbeit1{gruenEin->rows, gruenEin->columns, pixel1.get()};
    I2Matrix arbeit2{gruenEin->rows, gruenEin->columns, pixel2.get()};
    RotAus = &arbeit1;
    BlauAus = &arbeit2;
    // Declared after the buffers and so destroyed before them: RotAus and BlauAus are null before
    // their memory is freed, also when an int leaves the run.
    struct Zuruecksetzen
    {
        Entfaltung000* filter;
        ~Zuruecksetzen() { filter->RotAus = filter->BlauAus = nullptr; }
    } zuruecksetzen{this};
    if (const int code = TiefpassKette(*GruenAus, arbeit1, arbeit2))
    {
        KopiereI2(*GruenEin, *GruenAus);
        return code;
    }
    EntfaltungGruen();
    SchrittProtokollWert("EntfaltungPlusEntsaettigung  %d/%d ", Entsaettigung_Zaehler, 1 << Entsaettigung_Shift);
    return 0;
}

int Entfaltung000::SetzeBereich()
{
    Bereich.Set(0, 0, GruenEin->columns - 1, GruenEin->rows - 1);
    return 1;
}

int Entfaltung000::Erweiterung()
{
    return 0;
}

int Entfaltung000::SetzeDaempfungsLut(DaempfungsLut000* lut)
{
    return Tabellen.SetzeDaempfungsLut(lut);
}

int Entfaltung000::AktualisiereDaempfungsLut()
{
    return Tabellen.AktualisiereDaempfungsLut();
}

int Entfaltung000::SetzeWurzelLuts(WurzelLuts000* luts)
{
    return Tabellen.SetzeWurzelLuts(luts, GwMax);
}

int Entfaltung000::AktualisiereWurzelLuts()
{
    return Tabellen.AktualisiereWurzelLuts(GwMax);
}

// Only a negative level needs raising to 0 here, since WurzelDaempfung limits the upper end. If
// invers is 32, wurzel 128, both shifts 6 and lut[10] = 4 lies below the limit, v = 20 becomes w =
// 10 and then (4 * 128) >> 6 = 8.
int Entfaltung000::DaempfeWert(int v, int i)
{
    WurzelDaempfung daempfung{};
    if (!Tabellen.AktuelleWurzelDaempfung(daempfung, GwMax))
        return v;
    return static_cast<int>(daempfung(v, std::max(i, 0)));
}

// The logged steps of a full Start: differences, low passes, core step, sums.
int Entfaltung000::AnzahlSchritte()
{
    return 4;
}

int Entfaltung000::StartProtokoll(const char* label)
{
    schrittprotokoll::Oeffne(ZeitTabelle, Ueberwachung, SchrittNummer);
    if (ZeitTabelle)
        schrittprotokoll::Eintrag(ZeitTabelle, SchrittNummer, label, Bereich.lastRow + 1);
    return 0;
}

int Entfaltung000::SchrittProtokoll(const char* label)
{
    schrittprotokoll::Schritt(ZeitTabelle, Ueberwachung, SchrittNummer, label, Bereich.lastRow + 1);
    return 1;
}

int Entfaltung000::Protokoll(const char* label)
{
    schrittprotokoll::Eintrag(ZeitTabelle, SchrittNummer, label, Bereich.lastRow + 1);
    return 0;
}

void Entfaltung000::SchrittProtokollWert(const char* format, int a, int b)
{
    schrittprotokoll::SchrittWert(ZeitTabelle, Ueberwachung, SchrittNummer, format, Bereich.lastRow + 1, a, b);
}

int Entfaltung000::SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung)
{
    Ueberwachung = ueberwachung;
    return 0;
}

int Entfaltung000::SetzeZeitTabelle(CTimeTable* tabelle)
{
    ZeitTabelle = tabelle;
    return 0;
}

int Entfaltung000::SetzeUeberwachung(AblaufUeberwachung* ueberwachung, CTimeTable* tabelle)
{
    Ueberwachung = ueberwachung;
    ZeitTabelle = tabelle;
    return 0;
}

// GwMax is passed on to the square-root tables here, so SetzeGwMax belongs before this call.
int Entfaltung000::SetzeParameter(const SchaerfeParameter* prm)
{
    FilterLen = std::max(prm->FilterLen, 1);
    FilterTyp = prm->FilterTyp;
    Verstaerkung_Zaehler = prm->Verstaerkung_Zaehler;
    // Added in 64 bits so that the largest int cannot overflow. The gain is Verstaerkung_Zaehler /
    // 2^(shift + 1): 5 with shift 3 gives 5/16.
    const std::int64_t shift = std::int64_t{prm->Verstaerkung_Shift} + 1;
    if (shift <= 30)
        Verstaerkung_Shift = static_cast<std::int32_t>(std::max<std::int64_t>(shift, 0));
    Entsaettigung_Zaehler = prm->Entsaettigung_Zaehler;
    if (prm->Entsaettigung_Shift <= 30)
        Entsaettigung_Shift = std::max(prm->Entsaettigung_Shift, 0);
    Tabellen.SetzeDaempfungsParameter(prm);
    Tabellen.SetzeWurzelParameter(prm, GwMax);
    return 1;
}

int Entfaltung000::HoleParameter(SchaerfeParameter* prm)
{
    prm->FilterLen = FilterLen;
    prm->FilterTyp = FilterTyp;
    prm->Verstaerkung_Zaehler = Verstaerkung_Zaehler;
    // Undoes the plus one of SetzeParameter: 3 is kept as 4 and comes back as 3.
    prm->Verstaerkung_Shift = Verstaerkung_Shift - 1;
    prm->Entsaettigung_Zaehler = Entsaettigung_Zaehler;
    prm->Entsaettigung_Shift = Entsaettigung_Shift;
    Tabellen.HoleParameter(prm, true);
    return 1;
}

// Stores the value only; the square-root tables get it with the next AktualisiereWurzelLuts,
// SetzeWurzelLuts or SetzeParameter.
int Entfaltung000::SetzeGwMax(const int* wert)
{
    GwMax = *wert;
    return 1;
}

int Entfaltung000::HoleGwMax(int* wert)
{
    *wert = GwMax;
    return 1;
}

int Entfaltung000::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"Entfaltung000::", "unsharp mask <Entfaltung> + Lutdaempfung + Poisson + Entsaettigung",
         schrittprotokoll::Lineal(), "FarbDifferenzenPur Rot-Gruen Blau-Gruen", "KastenFilter000 || GaussFilter000",
         "EntfaltungPlusEntsaettigung", " waGruenDiff = (wdiff*LutWurzelInvers[iwref])>>LutWurzelInversShift ",
         " ifak        = LutWurzel[ iwref ] ",
         " if(waGruenDiff < LutDaempfungSwl) (ifak*LutDaempfung[ aw ] )>>LutWurzelShift;",
         schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(), "FarbSummenPurMitGrenze"});
    return 0;
}
