/*
 * Turns red and blue into colour differences, smooths them under the guidance of green and adds
 * green back. Eroeffnung prepares the inputs in place, the low passes fill the three outputs,
 * Glaettung combines each difference with its own low pass there, and FarbSummen restores the
 * colours. The green output holds green's low pass until both differences are done and receives
 * the real green only then. Derived classes replace the rule in Glaettung or the sequence in Start
 * and reuse the other steps.
 */
#include "kantenglaettung000.h"

#include "schrittprotokoll.h"

#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "general/gradienten.h"
#include "core/kastenfilter000.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// The product is formed in 64 bits; a plane without rows or columns gives 0, so the pixel loops do
// not run.
std::int64_t KantenGlaettung000::Anzahl(const I2Matrix* bild)
{
    return bild->rows > 0 && bild->columns > 0 ? static_cast<std::int64_t>(bild->rows) * bild->columns : 0;
}

int KantenGlaettung000::Eroeffnung(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                                   I2Matrix* gruenAus, I2Matrix* blauAus, bool differenzen)
{
    // Checked before anything is stored or logged, so an image of another size leaves members and
    // pixels as they were.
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
    if (differenzen)
    {
        Bereich.FarbDifferenzenPur(*RotEin, *GruenEin, *BlauEin, GwMax);
        SchrittProtokollWert("FarbDifferenzen = %d ", GwMax);
    }
    return 0;
}

int KantenGlaettung000::Tiefpass(const I2Matrix& ein, I2Matrix& aus)
{
    int code = 0;
    if (FilterTyp != 0)
    {
        GaussFilter000 gauss;
        // Negative results become 7 and all others count as success, while the box filter's code
        // is passed on as it is.
        code = gauss.Start(FilterLen, ein, aus) < 0 ? 7 : 0;
    }
    else
    {
        KastenFilter000 kasten;
        code = kasten.Start(FilterLen, ein, aus);
    }
    if (code == 0)
        SchrittProtokollWert(FilterTyp != 0 ? "GaussMittelung FilterLen = %d " : "KastenMittelung FilterLen = %d ",
                             FilterLen);
    return code;
}

// With farben the inputs already hold differences, so the copies have to be summed back in the
// outputs. The copies also overwrite low passes that were finished before the refusal.
int KantenGlaettung000::Abbruch(int code, bool farben)
{
    KopiereI2(*RotEin, *RotAus);
    KopiereI2(*GruenEin, *GruenAus);
    KopiereI2(*BlauEin, *BlauAus);
    if (farben)
        Bereich.FarbSummenPurMitGrenze(*RotAus, *GruenAus, *BlauAus, GwMax);
    return code;
}

void KantenGlaettung000::Gradient(const I2Matrix& ein, I2Matrix& aus)
{
    // Without rows there is no last row to clear; with a single row both clears hit the same one.
    if (SchnellerGradient(ein, aus) != 0 || aus.rows < 1)
        return;
    const std::size_t zeile = static_cast<std::size_t>(aus.columns) * sizeof(std::uint16_t);
    std::memset(aus.pixels, 0, zeile);
    std::memset(aus.pixels + static_cast<std::int64_t>(aus.rows - 1) * aus.columns, 0, zeile);
}

void KantenGlaettung000::GruenKopie(const char* label)
{
    KopiereI2(*GruenEin, *GruenAus);
    SchrittProtokoll(label);
}

void KantenGlaettung000::FarbSummen()
{
    Bereich.FarbSummenPurMitGrenze(*RotAus, *GruenAus, *BlauAus, GwMax);
    SchrittProtokollWert("FarbSummenMitGrenze GwMax= %d ", GwMax);
}

int KantenGlaettung000::TiefpaesseUndGlaettung(bool farben)
{
    int code = Tiefpass(*RotEin, *RotAus);
    if (code == 0)
        code = Tiefpass(*GruenEin, *GruenAus);
    if (code == 0)
        code = Tiefpass(*BlauEin, *BlauAus);
    if (code != 0)
        return Abbruch(code, farben);
    // Both calls read green's low pass from GruenAus, so the green copy has to come after them.
    Glaettung(RotEin, GruenEin, RotAus, GruenAus);
    SchrittProtokoll("Glaettung0 ");
    Glaettung(BlauEin, GruenEin, BlauAus, GruenAus);
    SchrittProtokoll("Glaettung0 ");
    GruenKopie("SchnelleBildCopy ");
    return 0;
}

int KantenGlaettung000::Start(I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
                              I2Matrix* gruenAus, I2Matrix* blauAus)
{
    if (const int code = Eroeffnung(rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus, true))
        return code;
    if (const int code = TiefpaesseUndGlaettung(true))
        return code;
    FarbSummen();
    return 0;
}

int KantenGlaettung000::Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg)
{
    const std::uint16_t* dp = d->pixels;
    const std::uint16_t* gp = g->pixels;
    const std::uint16_t* lgp = lg->pixels;
    std::uint16_t* fp = f->pixels;
    for (std::int64_t i = 0, n = Anzahl(d); i < n; ++i)
    {
        const std::int64_t di = dp[i], fi = fp[i];
        const std::int64_t gew = std::abs(di - fi), h = std::abs(std::int64_t{gp[i]} - lgp[i]);
        // The weights are crossed: D 1000, F 900 and a green structure of 300 give (900 x 300 +
        // 1000 x 100) / 400 = 925, nearer the low pass the stronger green's structure is. The
        // result lies between F and D, so it fits 16 bits.
        fp[i] = static_cast<std::uint16_t>(Mische(fi, h, di, gew));
    }
    return 0;
}

int KantenGlaettung000::SetzeBereich()
{
    Bereich.Set(0, 0, RotEin->columns - 1, RotEin->rows - 1);
    return 1;
}

int KantenGlaettung000::Erweiterung()
{
    return 0;
}

int KantenGlaettung000::AnzahlSchritte()
{
    // The entries logged after the opening one: differences, three low passes, two smoothings,
    // green copy and sums.
    return 8;
}

int KantenGlaettung000::StartProtokoll(const char* label)
{
    schrittprotokoll::Oeffne(ZeitTabelle, Ueberwachung, SchrittNummer);
    SchrittProtokoll(label);
    return 0;
}

int KantenGlaettung000::SchrittProtokoll(const char* label)
{
    schrittprotokoll::Schritt(ZeitTabelle, Ueberwachung, SchrittNummer, label, Bereich.lastRow + 1);
    return 1;
}

void KantenGlaettung000::SchrittProtokollWert(const char* format, int wert)
{
    schrittprotokoll::SchrittWert(ZeitTabelle, Ueberwachung, SchrittNummer, format, Bereich.lastRow + 1, wert);
}

int KantenGlaettung000::SetzeAblaufUeberwachung(AblaufUeberwachung* ueberwachung)
{
    Ueberwachung = ueberwachung;
    return 1;
}

int KantenGlaettung000::SetzeZeitTabelle(CTimeTable* tabelle)
{
    ZeitTabelle = tabelle;
    return 1;
}

int KantenGlaettung000::SetzeParameter(const SchaerfeParameter* prm)
{
    // A length of 0 or less becomes 1, and HoleParameter then reports 1.
    FilterLen = std::max(prm->FilterLen, 1);
    FilterTyp = prm->FilterTyp;
    return 1;
}

int KantenGlaettung000::HoleParameter(SchaerfeParameter* prm)
{
    prm->FilterLen = FilterLen;
    prm->FilterTyp = FilterTyp;
    return 1;
}

int KantenGlaettung000::SetzeGwMax(const int* wert)
{
    // Both the differences and the sums use this value, so it has to stay the same within a run.
    GwMax = *wert;
    return 1;
}

int KantenGlaettung000::HoleGwMax(int* wert)
{
    *wert = GwMax;
    return 1;
}
