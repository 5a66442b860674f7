/*
 * Runs the frame around a filter on three colour planes: it fits the work area to the 2 x 2 colour
 * pattern, shrinks it by a margin before each pass, and counts progress. Start stores the six
 * planes, lets InitGeometrie check them and then calls Durchlauf. NaechsteIterationIntern moves
 * the area and the row pointers together, using the iteration count to pick margin and weight.
 * Fortschritt turns processed samples into weighted units, reports them to a callback and ends the
 * run by an exception if the callback asks for it.
 */
#include "rgbmoirefilter000.h"

#include "fortschrittseinheiten.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

RGBMoireFilter000::RGBMoireFilter000() : zeitTabelle(new CTimeTable)
{
    // Defined weights for every iteration, so that no rescale divides by zero.
    std::fill(std::begin(gewichte), std::end(gewichte), 10000);
}

RGBMoireFilter000::~RGBMoireFilter000()
{
    delete zeitTabelle;
}

// The second value is kept apart because InitGeometrie reloads rest from it; the first one
// therefore lasts only until the next run starts.
void RGBMoireFilter000::SetzeFortschrittsStand(std::int32_t r, std::int32_t s, std::int32_t z, std::int32_t g)
{
    rest = r;
    startRest = s;
    zaehler = z;
    gesamt = g;
}

void RGBMoireFilter000::HoleFortschrittsStand(std::int32_t* r, std::int32_t* s, std::int32_t* z, std::int32_t* g) const
{
    *r = rest;
    *s = startRest;
    *z = zaehler;
    *g = gesamt;
}

// One mode serves both callback kinds, so the later call decides, and a null function here or in
// SetzeFortschrittsFunktion2 switches reporting off.
int RGBMoireFilter000::SetzeFortschrittsFunktion(Fortschrittsfunktion f)
{
    rueckruf1 = f;
    rueckrufModus = f ? 1 : 0;
    return 0;
}

int RGBMoireFilter000::SetzeFortschrittsFunktion2(Fortschrittsfunktion2 f)
{
    rueckruf2 = f;
    rueckrufModus = f ? 2 : 0;
    return 0;
}

void RGBMoireFilter000::Arbeitsbereich()
{
    const I2Matrix& rot = *ebene[0];
    eingabeZeilen = rot.rows;
    eingabeSpalten = rot.columns;
    y0 = bereich->firstRow;
    x0 = bereich->firstColumn;
    // The last row and column belong to the area, hence the + 1.
    bereichZeilen = bereich->lastRow - y0 + 1;
    bereichSpalten = bereich->lastColumn - x0 + 1;
    const int phase = bereich->offset;
    // Red at the top left of every block: remainders keep the dividend's sign.
    auto ausrichten = [](std::int32_t anfang, int paritaet, std::int32_t anzahl, std::int32_t eingabe,
                         std::int32_t& erste, std::int32_t& arbeit) {
        // Rounds to an even position, adds the parity and steps up if that lies before the area.
        // Start 5, count 10 and parity 0 give 4, then 6; the count drops to 8, so the work area is
        // 6 to 13 inside 5 to 14.
        erste = anfang - anfang % 2 + paritaet;
        if (erste < anfang)
            erste += 2;
        std::int32_t zahl = anzahl - anzahl % 2;
        while (erste + zahl > anfang + anzahl)
            zahl -= 2;
        std::int32_t letzte = erste + zahl - 1;
        // The end is already fixed at this point, so raising a negative start shortens the area
        // and does not shift it.
        while (erste < 0)
            erste += 2;
        // Steps back by an even amount to keep whole pairs: an end of 13 becomes 11 with 12 input
        // rows and 9 with 11.
        if (letzte >= eingabe)
            letzte -= 2 + 2 * ((letzte - eingabe) / 2);
        arbeit = letzte - erste + 1;
    };
    // Bit 1 of the offset gives the row parity of red, bit 0 the column parity.
    ausrichten(y0, (phase >> 1) & 1, bereichZeilen, eingabeZeilen, ersteZeile, arbeitsZeilen);
    ausrichten(x0, phase & 1, bereichSpalten, eingabeSpalten, ersteSpalte, arbeitsSpalten);
    protokollZeilen = arbeitsZeilen;
    protokollSpalten = arbeitsSpalten;
}

int RGBMoireFilter000::InitGeometrie()
{
    Arbeitsbereich();
    const I2Matrix& ein = *ebene[0];
    const I2Matrix& aus = *ebene[3];
    ausgabeZeilen = aus.rows;
    ausgabeSpalten = aus.columns;
    for (int i = 1; i < 3; ++i)
        if (ebene[i]->rows != ein.rows || ebene[i]->columns != ein.columns || ebene[3 + i]->rows != aus.rows ||
            ebene[3 + i]->columns != aus.columns)
            return 8;
    if (bereich->flag)
    {
        ausgabeZeile0 = y0;
        ausgabeSpalte0 = x0;
    }
    else
    {
        // Here the output's origin is the area's origin, so what remains is the shift by
        // alignment: an area from row 5 with its first red row at 6 starts at output row 1.
        ausgabeZeile0 = ersteZeile - y0;
        ausgabeSpalte0 = ersteSpalte - x0;
    }
    // An empty work area passes, as nothing will be written. One check covers later passes too
    // while margins are not negative, because a margin w moves the start by w and takes 2w off the
    // size.
    if (arbeitsZeilen > 0 && arbeitsSpalten > 0 &&
        (ausgabeZeile0 < 0 || ausgabeSpalte0 < 0 || ausgabeZeile0 + arbeitsZeilen > ausgabeZeilen ||
         ausgabeSpalte0 + arbeitsSpalten > ausgabeSpalten))
        return 8;
    iteration = 0;
    rest = startRest;
    gewicht = 1000;
    return 0;
}

int RGBMoireFilter000::Freigabe()
{
    return 1;
}

// The count is not checked here; a run must not make more calls than raender and gewichte have
// entries.
void RGBMoireFilter000::NaechsteIterationIntern(bool zeiger)
{
    const std::int32_t w = raender[iteration];
    ersteZeile += w;
    ersteSpalte += w;
    ausgabeZeile0 += w;
    ausgabeSpalte0 += w;
    arbeitsZeilen -= 2 * w;
    arbeitsSpalten -= 2 * w;
    protokollZeilen -= 2 * w;
    protokollSpalten -= 2 * w;
    const std::int32_t neu = gewichte[iteration];
    // Converts the carried remainder to the new weight so that no progress is lost: 300 at weight
    // 1000 becomes 3000 at 10000. The product is formed in 64 bits.
    rest = static_cast<std::int32_t>(std::int64_t{rest} * neu / std::max(gewicht, 1));
    gewicht = neu;
    ++iteration;
    if (!zeiger)
        return;
    const std::ptrdiff_t ein = static_cast<std::ptrdiff_t>(ersteZeile) * eingabeSpalten + ersteSpalte;
    const std::ptrdiff_t aus = static_cast<std::ptrdiff_t>(ausgabeZeile0) * ausgabeSpalten + ausgabeSpalte0;
    for (int i = 0; i < 6; ++i)
    {
        zeile_[i] = ebene[i]->pixels + (i < 3 ? ein : aus);
        schritt_[i] = i < 3 ? eingabeSpalten : ausgabeSpalten;
    }
    zeile_[kMarke] = marken ? marken + aus : nullptr;
    schritt_[kMarke] = ausgabeSpalten;
    // A negative row count after large margins is held at 0, so the end never lies before the
    // start.
    flaechenEnde = zeile_[kRotEin] + static_cast<std::ptrdiff_t>(std::max(arbeitsZeilen, 0)) * eingabeSpalten;
}

int RGBMoireFilter000::NaechsteIterationZeiger()
{
    NaechsteIterationIntern(true);
    return 1;
}

int RGBMoireFilter000::NaechsteIteration()
{
    NaechsteIterationIntern(false);
    return 1;
}

int RGBMoireFilter000::ZeilenAnfang()
{
    ZeilenAnfangIntern();
    return 1;
}

int RGBMoireFilter000::NaechsterBlock()
{
    NaechsterBlockIntern();
    return 1;
}

int RGBMoireFilter000::NaechsteZeile()
{
    NaechsteZeileIntern();
    return 1;
}

// Output position (0, 0) corresponds to the area's start. Parts outside the input are left
// untouched: with y0 = -2 the first two output rows are not written.
int RGBMoireFilter000::BildCopy(const I2Matrix& ein, I2Matrix& aus)
{
    const std::int32_t z0 = std::max(0, -y0), s0 = std::max(0, -x0);
    const std::int32_t z1 = std::min(ausgabeZeilen, ein.rows - y0);
    const std::int32_t s1 = std::min(ausgabeSpalten, ein.columns - x0);
    if (s1 <= s0)
        return 1;
    for (std::int32_t z = z0; z < z1; ++z)
        std::memcpy(aus.pixels + static_cast<std::ptrdiff_t>(z) * aus.columns + s0,
                    ein.pixels + static_cast<std::ptrdiff_t>(y0 + z) * ein.columns + x0 + s0,
                    static_cast<std::size_t>(s1 - s0) * sizeof(std::uint16_t));
    return 1;
}

int RGBMoireFilter000::Fortschritt()
{
    // One call stands for a row pair. With a remainder of 300, 640 columns and weight 1000, the
    // sum 1580 gives one unit and carries 580.
    const std::int64_t s = std::int64_t{rest} + 2 * std::int64_t{arbeitsSpalten};
    const std::int32_t w = std::max(gewicht, 1);
    const std::int64_t neu = s / w;
    zaehler += static_cast<std::int32_t>(neu);
    rest = static_cast<std::int32_t>(s % w);
    if (rueckrufModus == 0 || neu == 0 || zaehler % meldePeriode != 0)
        return 1;
    const std::int32_t antwort = rueckrufModus == 1 ? rueckruf1(zaehler, gesamt, 0)
                                                     : rueckruf2(zaehler, gesamt, benutzerDaten);
    if (antwort != 0)
    {
        // Freigabe has to run before the throw, which leaves this method at once; Start does not
        // catch the exception.
        Freigabe();
        throw std::int32_t{3};
    }
    return 1;
}

int RGBMoireFilter000::Fortschrittseinheiten(CBereich_Offset* b, I2Matrix* rotEin)
{
    // Overwrites the stored area and red plane, so it should not be called in the middle of a run;
    // Start sets them again.
    bereich = b;
    ebene[0] = rotEin;
    Arbeitsbereich();
    return FortschrittseinheitenZaehlen(arbeitsZeilen, arbeitsSpalten, raender, gewichte, iterationen);
}

void RGBMoireFilter000::ProtokollMitZahlen(std::int32_t tag, const char* text)
{
    char zeile[CTimeTable::kLabelLaenge * 2];
    std::snprintf(zeile, sizeof zeile, "%s : %d %d %d %d", text, protokollZeilen, protokollSpalten, rest, zaehler);
    zeitTabelle->AddEntry(tag, zeile);
}

int RGBMoireFilter000::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    bereich = b;
    // The order is fixed: the code takes indices 0 to 2 as inputs and 3 to 5 as outputs.
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    std::copy(alle, alle + 6, ebene);
    if (const int code = InitGeometrie())
        return code;
    Durchlauf([] {}, [] {});
    return 0;
}
