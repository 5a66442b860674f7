/*
 * Filters one line at a time by pushing each sample through a chain of pairwise averages, so no
 * extended copy of the line is needed. The start-up fills the stages, the forward run writes most
 * outputs, and the backward run rereads the tail for the mirrored end. They must run in that
 * order, because each continues from the cursors, stage sets and last sample left in the members.
 * Rows and columns share this code and differ in stride and line length.
 */
#include "gausszeilenfilter000.h"

#include <new>
#include <utility>

namespace
{

inline std::int32_t Halb(std::int32_t u, std::int32_t v)
{
    return (u + v) >> 1;
}

}  // namespace

GaussZeilenFilter000::~GaussZeilenFilter000()
{
    delete[] puffer;
}

int GaussZeilenFilter000::Init()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    initErgebnis = 0;
    if (ausgabe->columns != spalten || ausgabe->rows != zeilen || (eingabe->pixels == ausgabe->pixels && eingabe->pixels))
        initErgebnis = -1;
    else if (n < 1)
        initErgebnis = -2;
    else if (n > spalten - 2)
        initErgebnis = -3;
    if (initErgebnis != 0)
        return initErgebnis;
    fensterLaenge = 2 * n + 1;
    kaskadenSchritte = 2 * n - 1;
    delete[] puffer;
    // Both sets share this block. Swapping moves only aktuell and vorher, so puffer remains the
    // owner and the one pointer to delete.
    puffer = new (std::nothrow) std::int32_t[2 * static_cast<std::size_t>(fensterLaenge)]();
    if (!puffer)
    {
        initErgebnis = 2;
        throw 2;
    }
    aktuell = puffer;
    vorher = puffer + fensterLaenge;
    lese = zeilenStart = spalteEin = eingabe->pixels;
    schreib = ausgabeStart = spalteAus = ausgabe->pixels;
    const std::int64_t anzahl = static_cast<std::int64_t>(zeilen) * spalten;
    eingabeEnde = eingabe->pixels + anzahl;
    ausgabeEnde = ausgabe->pixels + anzahl;
    spaltenGrenze = eingabe->pixels + spalten;
    return 0;
}

int GaussZeilenFilter000::Freigabe()
{
    delete[] puffer;
    puffer = vorher = aktuell = nullptr;
    return 1;
}

int GaussZeilenFilter000::StartZeilen(int laenge, const I2Matrix* ein, I2Matrix* aus)
{
    n = laenge;
    eingabe = ein;
    ausgabe = aus;
    if (Init() != 0)
        return initErgebnis;
    while (zeilenStart < eingabeEnde)
        FilterZeile();
    Freigabe();
    return 1;
}

int GaussZeilenFilter000::StartSpalten(int laenge, const I2Matrix* ein, I2Matrix* aus)
{
    n = laenge;
    eingabe = ein;
    ausgabe = aus;
    if (Init() != 0)
        return initErgebnis;
    // Init has already allocated at this point, so this refusal has to free the buffer.
    if (n > zeilen - 2)
    {
        Freigabe();
        return -3;
    }
    while (spalteEin < spaltenGrenze)
        FilterSpalte();
    Freigabe();
    return 1;
}

// The write cursor is not set here: a row writes 1 + (spalten - n - 1) + n = spalten outputs,
// which leaves it at the next row.
int GaussZeilenFilter000::FilterZeile()
{
    PufferZuruecksetzen();
    lese = zeilenStart;
    Anlauf();
    Vorwaertslauf();
    Rueckwaertslauf();
    zeilenStart += spalten;
    return 1;
}

int GaussZeilenFilter000::FilterSpalte()
{
    PufferZuruecksetzen();
    lese = spalteEin;
    schreib = spalteAus;
    AnlaufSpalte();
    VorwaertslaufSpalte();
    RueckwaertslaufSpalte();
    ++spalteEin;
    ++spalteAus;
    return 1;
}

// The stages need no clearing, as the start-up writes each entry of the line before it is read.
int GaussZeilenFilter000::PufferZuruecksetzen()
{
    aktuell = puffer;
    vorher = puffer + fensterLaenge;
    return 1;
}

int GaussZeilenFilter000::PufferTauschen()
{
    std::swap(aktuell, vorher);
    return 1;
}

void GaussZeilenFilter000::Schritte(int anzahl, std::int64_t leseSchritt, std::int64_t schreibSchritt)
{
    // The state lives in locals for the loop and goes back into the members at the end.
    std::int32_t* c = aktuell;
    std::int32_t* p = vorher;
    std::int32_t wert = vorherigerWert;
    const std::uint16_t* s = lese;
    std::uint16_t* w = schreib;
    const int stufen = kaskadenSchritte;
    for (int j = 0; j < anzahl; ++j, s += leseSchritt, w += schreibSchritt)
    {
        const std::int32_t x = *s;
        c[0] = Halb(wert, x);
        wert = x;
        // Stage k joins this step's stage k - 1 with the previous step's, so the last stage covers
        // 2n + 1 samples.
        for (int k = 1; k <= stufen; ++k)
            c[k] = Halb(c[k - 1], p[k - 1]);
        *w = static_cast<std::uint16_t>(c[stufen]);
        std::swap(c, p);
    }
    aktuell = c;
    vorher = p;
    vorherigerWert = wert;
    lese = s;
    schreib = w;
}

// Fills the stages as if samples n to 1 also stood before sample 0. After step t the stages up to
// 2t - 1 are valid, so after step n the last stage holds output 0.
void GaussZeilenFilter000::AnlaufMit(std::int64_t schritt)
{
    const std::uint16_t* s = lese;
    vorherigerWert = s[0];
    vorher[0] = s[0];
    for (int t = 1; t <= n; ++t)
    {
        std::int32_t* c = aktuell;
        const std::int32_t* p = vorher;
        const std::int32_t x = s[t * schritt];
        c[0] = Halb(vorherigerWert, x);
        vorherigerWert = x;
        for (int k = 1; k <= 2 * t - 2; ++k)
            c[k] = Halb(c[k - 1], p[k - 1]);
        // The two windows to be averaged here mirror each other around sample 0 and are equal, so
        // a copy suffices. For n = 1 and samples 10, 20, 40 both stages become 15.
        c[2 * t - 1] = c[2 * t - 2];
        std::swap(aktuell, vorher);
    }
    lese = s + (n + 1) * schritt;
}

void GaussZeilenFilter000::VorwaertsMit(std::int64_t schritt, int laenge)
{
    // The newest set is the previous one after the exchange.
    *schreib = static_cast<std::uint16_t>(vorher[kaskadenSchritte]);
    schreib += schritt;
    // In that example sample 40 gives stage 0 = 30 and output 1 = (30 + 15) >> 1 = 22.
    Schritte(laenge - n - 1, schritt, schritt);
}

void GaussZeilenFilter000::RueckwaertsMit(std::int64_t schritt)
{
    // The forward run left the cursor at L. Sample L - 1 is the mirror axis and already sits in
    // vorherigerWert, so it is not read again.
    lese -= 2 * schritt;  // sample L - 2, read backward
    Schritte(n, -schritt, schritt);
}

int GaussZeilenFilter000::Anlauf()
{
    AnlaufMit(1);
    return 1;
}

int GaussZeilenFilter000::Vorwaertslauf()
{
    VorwaertsMit(1, spalten);
    return 1;
}

int GaussZeilenFilter000::Rueckwaertslauf()
{
    RueckwaertsMit(1);
    return 1;
}

int GaussZeilenFilter000::AnlaufSpalte()
{
    AnlaufMit(spalten);
    return 1;
}

int GaussZeilenFilter000::VorwaertslaufSpalte()
{
    VorwaertsMit(spalten, zeilen);
    return 1;
}

int GaussZeilenFilter000::RueckwaertslaufSpalte()
{
    RueckwaertsMit(spalten);
    return 1;
}
