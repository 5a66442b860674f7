/*
 * Unsharp masking on green, with red and blue carried as differences to green. The opening checks
 * sizes, stores the image pointers and sets the area; then the differences are formed, green is
 * smoothed into GruenAus, the sharpening and desaturation run follows, and the colour sums bounded
 * by GwMax end the work. The steps share the stored pointers, Bereich and GwMax, so an opening
 * must succeed before any of them.
 */
#include "schaerfefilter000.h"

#include "schrittprotokoll.h"

#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>

namespace
{

int Shift(int wert)
{
    // The bound of 30 keeps 1 << shift a positive int when the label is built; 40 becomes 30 and
    // -3 becomes 0.
    return std::clamp(wert, 0, 30);
}

}  // namespace

int SchaerfeFilter000::Eroeffnung(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                                  I2Matrix* gruenAus, I2Matrix* blauAus)
{
    // The five other planes are compared with rotEin before anything is stored, so a refusal with
    // 8 leaves the pointers of the previous opening in place.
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
    return 0;
}

int SchaerfeFilter000::EroeffnungGruen(I2Matrix* gruenEin, I2Matrix* gruenAus)
{
    // Only the green pointers are set by this opening. Red and blue keep their former values, so
    // Hauptschritte and Abbruch, which use all six planes, need the full opening instead.
    if (gruenEin->rows != gruenAus->rows || gruenEin->columns != gruenAus->columns)
        return 8;
    GruenEin = gruenEin;
    GruenAus = gruenAus;
    StartProtokoll("Start Schaerfung");
    SetzeBereich();
    return 0;
}

int SchaerfeFilter000::EroeffnungMitDifferenzen(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                                I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    int code = Eroeffnung(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus);
    // The table check is reached only with matching sizes, and both come before the differences
    // are formed, since that step works in the input planes.
    if (code == 0)
        code = TabellenPruefung();
    if (code != 0)
        return code;
    // The input planes themselves are changed here: a caller who still needs the original red and
    // blue must keep a copy.
    Bereich.FarbDifferenzenPur(*RotEin, *GruenEin, *BlauEin, GwMax);
    SchrittProtokollWert("FarbDifferenzen = %d ", GwMax);
    return 0;
}

int SchaerfeFilter000::Tiefpass(bool gauss, int laenge, const I2Matrix& ein, I2Matrix& aus)
{
    if (gauss)
    {
        GaussFilter000 filter;
        // A negative result becomes 7 and anything else 0, so a positive value does not count as
        // failure. The box filter's code below is passed on as it is.
        return filter.Start(laenge, ein, aus) < 0 ? 7 : 0;
    }
    KastenFilter000 filter;
    return filter.Start(laenge, ein, aus);
}

int SchaerfeFilter000::Vorfilter(int typ, int laenge, const I2Matrix& ein, I2Matrix& aus)
{
    // Type 0 selects the box and 1 the Gauss filter; any other gives -1 and aus is not written.
    if (typ != 0 && typ != 1)
        return -1;
    return Tiefpass(typ == 1, laenge, ein, aus);
}

int SchaerfeFilter000::Hauptschritte(bool gauss)
{
    // GruenAus first holds the smoothed green, which the sharpening run needs as its mask.
    const int code = Tiefpass(gauss, FilterLen, *GruenEin, *GruenAus);
    if (code != 0)
        return Abbruch(code);
    SchrittProtokollWert("KastenMittelung FilterLen = %d ", FilterLen);
    SchaerfungPlusEntsaettigung();
    SchrittProtokollSchaerfung();
    // This is the counterpart to the differences formed at the opening and has to come last with
    // the same GwMax, because red and blue are still differences up to here.
    Bereich.FarbSummenPurMitGrenze(*RotAus, *GruenAus, *BlauAus, GwMax);
    SchrittProtokollWert("FarbSummenMitGrenze GwMax= %d ", GwMax);
    return 0;
}

int SchaerfeFilter000::Abbruch(int code)
{
    // The inputs already hold differences at this point, so plain copies would not be a picture.
    // With the sums formed afterwards the outputs carry the unsharpened image, and the error code
    // is still returned.
    KopiereI2(*RotEin, *RotAus);
    KopiereI2(*GruenEin, *GruenAus);
    KopiereI2(*BlauEin, *BlauAus);
    Bereich.FarbSummenPurMitGrenze(*RotAus, *GruenAus, *BlauAus, GwMax);
    return code;
}

int SchaerfeFilter000::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                             I2Matrix* gruenAus, I2Matrix* blauAus)
{
    const int code = EroeffnungMitDifferenzen(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus);
    // false selects the box filter; FilterTyp is not consulted on this path.
    return code != 0 ? code : Hauptschritte(false);
}

int SchaerfeFilter000::SchaerfungPlusEntsaettigung()
{
    Schaerfungslauf(RegelPlusEntsaettigung(GwMax));
    return 0;
}

int SchaerfeFilter000::SetzeBereich()
{
    // The corners are inclusive: 640 columns and 480 rows give 639 and 479. That is why the log
    // calls pass lastRow + 1 as the row count.
    Bereich.Set(0, 0, GruenEin->columns - 1, GruenEin->rows - 1);
    return 1;
}

int SchaerfeFilter000::Erweiterung()
{
    return 0;
}

int SchaerfeFilter000::AnzahlSchritte()
{
    // Differences, low pass, sharpening and colour sums are one logged step each; the start entry
    // is not counted.
    return 4;
}

int SchaerfeFilter000::StartProtokoll(const char* label)
{
    schrittprotokoll::Oeffne(ZeitTabelle, Ueberwachung, SchrittNummer);
    if (ZeitTabelle)
        schrittprotokoll::Eintrag(ZeitTabelle, SchrittNummer, label, Bereich.lastRow + 1);
    return 0;
}

int SchaerfeFilter000::SchrittProtokoll(const char* label)
{
    schrittprotokoll::Schritt(ZeitTabelle, Ueberwachung, SchrittNummer, label, Bereich.lastRow + 1);
    return 1;
}

int SchaerfeFilter000::Protokoll(const char* label)
{
    schrittprotokoll::Eintrag(ZeitTabelle, SchrittNummer, label, Bereich.lastRow + 1);
    return 0;
}

void SchaerfeFilter000::SchrittProtokollWert(const char* format, int wert)
{
    schrittprotokoll::SchrittWert(ZeitTabelle, Ueberwachung, SchrittNummer, format, Bereich.lastRow + 1, wert);
}

void SchaerfeFilter000::SchrittProtokollSchaerfung(const char* format)
{
    char label[128];
    // format must take four ints in this order. Each shift is shown as its divisor, so numerator 3
    // with shift 2 prints as 3 and 4; a label beyond 127 characters is cut.
    std::snprintf(label, sizeof label, format, Verstaerkung_Zaehler,
                  1 << Verstaerkung_Shift, Entsaettigung_Zaehler, 1 << Entsaettigung_Shift);
    SchrittProtokoll(label);
}

int SchaerfeFilter000::SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung)
{
    Ueberwachung = ueberwachung;
    return 0;
}

int SchaerfeFilter000::SetzeZeitTabelle(CTimeTable* tabelle)
{
    ZeitTabelle = tabelle;
    return 0;
}

int SchaerfeFilter000::SetzeUeberwachung(AblaufUeberwachung* ueberwachung, CTimeTable* tabelle)
{
    Ueberwachung = ueberwachung;
    ZeitTabelle = tabelle;
    return 0;
}

int SchaerfeFilter000::SetzeParameter(const SchaerfeParameter* prm)
{
    // A length of 0 or less becomes 1, and the shifts are clamped too, so HoleParameter can return
    // other values than were set. The numerators and FilterTyp are stored unchecked.
    FilterLen = std::max(prm->FilterLen, 1);
    Verstaerkung_Zaehler = prm->Verstaerkung_Zaehler;
    Verstaerkung_Shift = Shift(prm->Verstaerkung_Shift);
    Entsaettigung_Zaehler = prm->Entsaettigung_Zaehler;
    Entsaettigung_Shift = Shift(prm->Entsaettigung_Shift);
    FilterTyp = prm->FilterTyp;
    return 1;
}

int SchaerfeFilter000::HoleParameter(SchaerfeParameter* prm)
{
    prm->FilterLen = FilterLen;
    prm->Verstaerkung_Zaehler = Verstaerkung_Zaehler;
    prm->Verstaerkung_Shift = Verstaerkung_Shift;
    prm->Entsaettigung_Zaehler = Entsaettigung_Zaehler;
    prm->Entsaettigung_Shift = Entsaettigung_Shift;
    prm->FilterTyp = FilterTyp;
    return 1;
}

int SchaerfeFilter000::SetzeGwMax(const int* wert)
{
    // Change this only between runs: the differences and the closing sums both use it, and a new
    // value between them would make the two disagree.
    GwMax = *wert;
    return 1;
}

int SchaerfeFilter000::HoleGwMax(int* wert)
{
    *wert = GwMax;
    return 1;
}

int SchaerfeFilter000::Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text)
{
    return schrittprotokoll::Beschreibung(
        kapazitaet, laenge, text,
        {"SchaerfeFilter000:: ", "unsharp mask <Kasten> + Entsaettigung ", schrittprotokoll::Lineal(),
         "FarbDifferenzenPur", "KastenFilter000", "Filterung Gruen, wenn (FilterLen > 0)",
         "SchaerfungPlusEntsaettigung", schrittprotokoll::FormelSchaerfung(), schrittprotokoll::FormelEntsaettigung(),
         "FarbSummenPurMitGrenze"});
}
