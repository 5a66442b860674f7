/*
 * Turns a region and the image sizes into the start positions and counts that the interpolation
 * passes walk, and mirrors the finished block into the plane's margins. Beginne stores the
 * arguments, has InitGeometrie compute the input part and then the output part, and applies the
 * first pass margin. All steps share the one geometry in geo and change it in place, so their
 * order matters. RandFuellen and RandKorrektur belong after the passes, since they copy pixels
 * already written.
 */
#include "hffarbinterpolation000.h"

#include "core/beschreibung.h"
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstring>

namespace {

// Smallest k >= 0 with wert + k * schritt >= grenze (schritt > 0).
std::int32_t SchritteBis(std::int64_t wert, std::int64_t grenze, std::int64_t schritt)
{
    // Rounds the quotient up: from 2 to a limit of 3 in steps of 12 takes one step. The 64-bit
    // parameters keep the sum from overflowing.
    return wert >= grenze ? 0 : static_cast<std::int32_t>((grenze - wert + schritt - 1) / schritt);
}

// Shrinks anzahl by schritt until erste + anzahl fits into grenze (same as subtracting in a loop).
void Schrumpfe(std::int32_t erste, std::int32_t& anzahl, std::int32_t grenze, std::int32_t schritt)
{
    // With erste 2, anzahl 100, grenze 98 and schritt 2 the excess is 4, so anzahl becomes 96.
    // Nothing stops at 0: a start far beyond the limit leaves a negative count.
    const std::int64_t zuViel = static_cast<std::int64_t>(erste) + anzahl - grenze;
    if (zuViel > 0)
        anzahl -= schritt * static_cast<std::int32_t>((zuViel + schritt - 1) / schritt);
}

} // namespace

void HFRahmen::Setze(const CBereich_Offset* b, const I2Matrix* ein, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    bereich = b;
    eingabe = ein;
    ebene1 = e1;
    ebene2 = e2;
    ebene3 = e3;
}

bool HFRahmen::Beginne(const CBereich_Offset& b, const I2Matrix& ein, I2Matrix& e1, I2Matrix& e2, I2Matrix& e3)
{
    Setze(&b, &ein, &e1, &e2, &e3);
    // Dereferences the region, the input and plane 1, so these must exist even if the run is then
    // refused.
    InitGeometrie();
    // Restarts the margin list, so that the next call uses rand[0].
    durchgang = 0;
    NaechsteIteration();
    // The geometry was sized from plane 1 alone, so the other two must match it before a pass may
    // write to them.
    return e2.rows == e1.rows && e3.rows == e1.rows && e2.columns == e1.columns && e3.columns == e1.columns &&
           ein.pixels && e1.pixels && e2.pixels && e3.pixels;
}

void HFBasis::InitEingang()
{
    geo.eingabeZeilen = eingabe->rows;
    geo.eingabeSpalten = eingabe->columns;
    geo.eingabeZeilen2 = 2 * eingabe->rows;
    geo.eingabeSpalten2 = 2 * eingabe->columns;
    geo.eingabeSpaltenMinus1 = eingabe->columns - 1;
    geo.eingabeSpaltenPlus1 = eingabe->columns + 1;

    const int phase = bereich->offset;
    const std::int32_t z0 = bereich->firstRow;
    const std::int32_t s0 = bereich->firstColumn;
    // Finds the first row at or after z0 with the wanted parity: z0 = 5 with the bit clear gives
    // 4, which the check below moves to 6.
    std::int32_t zeile = z0 - z0 % 2 + ((phase >> 1) & 1);
    std::int32_t spalte = s0 - s0 % 2 + (phase & 1);
    if (spalte < s0)
        spalte += 2;
    if (zeile < z0)
        zeile += 2;
    // Leaves two rows above the first site for estimators that read c[-2 * s]; steps of 2 keep the
    // parity.
    zeile += 2 * SchritteBis(zeile, 2, 2);
    // Moves by whole groups of n samples, so the position within the group is kept.
    spalte += n * SchritteBis(spalte, spaltenGrenze, n);

    const std::int32_t hoehe = bereich->lastRow - z0 + 1;
    const std::int32_t breite = bereich->lastColumn - s0 + 1;
    std::int32_t zeilen = hoehe - hoehe % 2;
    std::int32_t spalten = breite - breite % n;
    // Leaves two rows below the block as well: in a 100-row image, a start at 2 with 100 rows is
    // cut to 96.
    Schrumpfe(zeile, zeilen, geo.eingabeZeilen - 2, 2);
    Schrumpfe(spalte, spalten, geo.eingabeSpalten - 1, n);
    geo.ersteZeile = zeile;
    geo.ersteSpalte = spalte;
    geo.zeilen = zeilen;
    geo.spalten = spalten;
}

void HFBasis::InitAusgabe1x(std::int32_t ausZeilen, std::int32_t ausSpalten)
{
    // One group of n samples yields two output columns, so n / 2 input columns stand for one; n
    // must be at least 2.
    const int haelfte = n / 2;
    geo.ausgabeZeilen = ausZeilen;
    geo.ausgabeSpalten = ausSpalten;
    geo.ausgabeZeilen2 = 2 * ausZeilen;
    geo.ausgabeSpalten2 = 2 * ausSpalten;
    geo.ausgabeZeilenAnzahl = geo.zeilen;
    geo.ausgabeSpaltenAnzahl = geo.spalten / haelfte;
    geo.ersteAusgabeZeile = geo.ersteZeile - bereich->firstRow;
    geo.ersteAusgabeSpalte = (geo.ersteSpalte - bereich->firstColumn) / haelfte;
    Schrumpfe(geo.ersteAusgabeZeile, geo.ausgabeZeilenAnzahl, geo.ausgabeZeilen, 2);
    Schrumpfe(geo.ersteAusgabeSpalte, geo.ausgabeSpaltenAnzahl, geo.ausgabeSpalten, 2);
    // Carries the shortened output counts back, so that input and output describe the same block.
    geo.zeilen = geo.ausgabeZeilenAnzahl;
    geo.spalten = haelfte * geo.ausgabeSpaltenAnzahl;
}

void HFBasis::InitAusgabe2x(int teiler, std::int32_t ausZeilen, std::int32_t ausSpalten)
{
    geo.ausgabeZeilen = ausZeilen;
    geo.ausgabeSpalten = ausSpalten;
    geo.ausgabeZeilen2 = 2 * ausZeilen;
    geo.ausgabeSpalten2 = 2 * ausSpalten;
    geo.ausgabeZeilenAnzahl = 2 * geo.zeilen;
    geo.ausgabeSpaltenAnzahl = geo.spalten / teiler;
    geo.ersteAusgabeZeile = 2 * (geo.ersteZeile - bereich->firstRow);
    geo.ersteAusgabeSpalte = (geo.ersteSpalte - bereich->firstColumn) / teiler;
    // Cuts in steps of 4 because an input row pair yields four output rows: a start at 4 with 192
    // rows in a 194-row plane becomes 188 rows, or 94 input rows.
    Schrumpfe(geo.ersteAusgabeZeile, geo.ausgabeZeilenAnzahl, geo.ausgabeZeilen, 4);
    Schrumpfe(geo.ersteAusgabeSpalte, geo.ausgabeSpaltenAnzahl, geo.ausgabeSpalten, 2);
    geo.zeilen = geo.ausgabeZeilenAnzahl / 2;
    geo.spalten = teiler * geo.ausgabeSpaltenAnzahl;
}

void HFBasis::InitAusgabe2xBloecke(int spaltenJeBlock, int proben, std::int32_t ausZeilen, std::int32_t ausSpalten)
{
    geo.ausgabeZeilen = ausZeilen;
    geo.ausgabeSpalten = ausSpalten;
    geo.ausgabeZeilen2 = 2 * ausZeilen;
    geo.ausgabeSpalten2 = 2 * ausSpalten;
    geo.ausgabeZeilenAnzahl = 2 * geo.zeilen;
    geo.ausgabeSpaltenAnzahl = spaltenJeBlock * geo.spalten / proben;
    geo.ersteAusgabeZeile = 2 * (geo.ersteZeile - bereich->firstRow);
    // Multiplies before dividing, so that an offset inside a block is not lost early: 4 columns
    // per 6 samples at offset 9 give 6, where dividing first would give 4.
    geo.ersteAusgabeSpalte = spaltenJeBlock * (geo.ersteSpalte - bereich->firstColumn) / proben;
    Schrumpfe(geo.ersteAusgabeZeile, geo.ausgabeZeilenAnzahl, geo.ausgabeZeilen, 4);
    Schrumpfe(geo.ersteAusgabeSpalte, geo.ausgabeSpaltenAnzahl, geo.ausgabeSpalten, spaltenJeBlock);
    geo.zeilen = geo.ausgabeZeilenAnzahl / 2;
    geo.spalten = proben * geo.ausgabeSpaltenAnzahl / spaltenJeBlock;
}

int HFRahmen::InitGeometrie()
{
    InitEingang();
    InitAusgabe1x();
    return 1;
}

int HFBasis::NaechsteIteration()
{
    // The same margin is taken off all four sides of input and output; an entry of 0 changes
    // nothing. There are 50 entries, so durchgang must be below 50 here.
    const int m = rand[durchgang];
    ++durchgang;
    geo.ersteZeile += m;
    geo.ersteSpalte += m;
    geo.ersteAusgabeZeile += m;
    geo.ersteAusgabeSpalte += m;
    geo.zeilen -= 2 * m;
    geo.spalten -= 2 * m;
    geo.ausgabeZeilenAnzahl -= 2 * m;
    geo.ausgabeSpaltenAnzahl -= 2 * m;
    return 1;
}

int HFRahmen::RandFuellen(I2Matrix& ebene)
{
    // The block as far as it lies inside the plane; an empty one leaves the plane alone.
    const std::int32_t r0 = std::max(geo.ersteAusgabeZeile, 0);
    // Only local copies are clipped; geo keeps its values.
    const std::int32_t c0 = std::max(geo.ersteAusgabeSpalte, 0);
    const std::int32_t r1 = std::min(geo.ersteAusgabeZeile + geo.ausgabeZeilenAnzahl, ebene.rows);
    const std::int32_t c1 = std::min(geo.ersteAusgabeSpalte + geo.ausgabeSpaltenAnzahl, ebene.columns);
    if (r1 <= r0 || c1 <= c0 || !ebene.pixels)
        return 1;
    const std::int32_t h = r1 - r0;
    const std::int32_t w = c1 - c0;
    const std::size_t stride = static_cast<std::size_t>(ebene.columns);
    std::uint16_t* p = ebene.pixels;
    auto zeile = [&](std::int32_t r) { return p + static_cast<std::size_t>(r) * stride; };
    const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(std::uint16_t);
    // A margin wider than the block repeats the block's far edge instead of reading past it.
    for (std::int32_t k = 0; k < r0; ++k)
        std::memcpy(zeile(r0 - 1 - k) + c0, zeile(r0 + std::min(k, h - 1)) + c0, bytes);
    // The edge row itself is repeated first: r1 takes r1 - 1, then r1 + 1 takes r1 - 2.
    for (std::int32_t k = 0; r1 + k < ebene.rows; ++k)
        std::memcpy(zeile(r1 + k) + c0, zeile(r1 - 1 - std::min(k, h - 1)) + c0, bytes);
    // Must follow the row copies, which fill only columns c0 to c1 - 1: running over every row, it
    // also fills the corners from the mirrored rows.
    for (std::int32_t r = 0; r < ebene.rows; ++r) {
        std::uint16_t* z = zeile(r);
        for (std::int32_t k = 0; k < c0; ++k)
            z[c0 - 1 - k] = z[c0 + std::min(k, w - 1)];
        for (std::int32_t k = 0; c1 + k < ebene.columns; ++k)
            z[c1 + k] = z[c1 - 1 - std::min(k, w - 1)];
    }
    return 1;
}

int HFRahmen::RandKorrektur(int oben, int links, int unten, int rechts)
{
    // Trims the block first, so the mirror overwrites its outer rows and columns: a start at 2
    // with 96 rows, trimmed by 2 above and below, becomes 4 with 92. The change stays in geo, so a
    // second call trims further.
    geo.ersteAusgabeZeile += oben;
    geo.ersteAusgabeSpalte += links;
    geo.ausgabeSpaltenAnzahl -= links + rechts;
    geo.ausgabeZeilenAnzahl -= oben + unten;
    RandFuellen(*ebene1);
    RandFuellen(*ebene2);
    RandFuellen(*ebene3);
    return 1;
}

int HFRahmen::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    // Zeroed so that the 78 dashes below end in a terminator; a line holds at most 79 characters.
    char zeilen[20][80] = {};
    std::strcpy(zeilen[0], name);
    std::strcpy(zeilen[1], "Algorithmenbeschreibung nicht vorhanden beschrieben");
    std::memset(zeilen[2], '-', 78);
    std::strcpy(zeilen[3], "xxx");
    return BeschreibungZusammensetzen(capacity, length, text, 20, 0, &zeilen[0][0]);
}

// With a column limit of 3, a first column of 2 moves on to 14.
HFFarbinterpolation000::HFFarbinterpolation000() : HFRahmen(12, 3, "HFFarbinterpolation000::") {}

// The limit of 2 lets column 2 stand. A count changed later with SetzeN takes effect when the
// geometry is next built.
HFFarbinterpolationA000::HFFarbinterpolationA000(int schuesse) : HFRahmen(schuesse, 2, "HFFarbinterpolationA000::") {}
