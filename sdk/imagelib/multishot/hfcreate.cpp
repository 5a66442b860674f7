/*
 * Reduces a tall multi-shot image to fewer rows: a constant rule per class says which rows of each
 * input group are copied or averaged into one or two output rows. Start stores the region and
 * images, lets the virtual BereichInit derive the area, then runs the shared loop in Laufe over
 * it. Several overrides of BereichInit trim the area so that the rows their rule reads stay inside
 * it. The area lives in members, so an object serves one run at a time.
 */
#include "hfcreate.h"

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

void HFCreateBasis::BereichAllgemein(int flags)
{
    // A reference, so the clamping below changes the caller's region.
    CBereich_Offset& b = *bereich;
    b.firstRow = std::max(b.firstRow, 0);
    b.firstColumn = std::max(b.firstColumn, 0);
    b.lastRow = std::min(b.lastRow, eingabe->rows - 1);
    b.lastColumn = std::min(b.lastColumn, eingabe->columns - 1);
    // Rounds down to an even row, then adds the parity bit: firstRow 5 gives 5 with bit 1 set, but
    // 4 with it clear, one row above the region.
    ersteZeile = b.firstRow - b.firstRow % 2 + ((flags >> 1) & 1);
    ersteSpalte = b.firstColumn - b.firstColumn % 2 + (flags & 1);
    zeilen = b.lastRow - ersteZeile + 1;
    spalten = b.lastColumn - ersteSpalte + 1;
    zeilen -= zeilen % 2;
    spalten -= spalten % 2;
}

int HFCreateBasis::BereichInit(int flags)
{
    BereichAllgemein(flags);
    return 1;
}

int HFCreateBasis::Start(CBereich_Offset& b, const I2Matrix& ein, I2Matrix& aus, int flags)
{
    bereich = &b;
    eingabe = &ein;
    ausgabe = &aus;
    // The result is dropped: an output that HFCreate000 reports as too small does not stop the
    // run, because Laufe limits itself to the output's size.
    BereichInit(flags);
    Laufe();
    return 1;
}

void HFCreateBasis::Laufe()
{
    using Pixel = std::uint16_t;
    const std::ptrdiff_t s = eingabe->columns, S = ausgabe->columns;
    if (zeilen <= 0 || spalten <= 0 || !eingabe->pixels || !ausgabe->pixels)
        return;
    // Column work per output row, bounded by the output's width.
    int breite = spalten;
    // 10 columns hold the group starts 0, 4 and 8, so (10 + 2) / 4 * 2 gives 6 output columns.
    if (regel.art == Art::HalbKopie)
        breite = (spalten + 2) / 4 * 2;  // samples 0 and 1 of every group of 4 that starts in the row
    // 20 columns have the starts 0, 4, 8 and 12 before column 16 and give 8 output columns; 4 or
    // fewer give none.
    if (regel.art == Art::Viermittel)
        breite = std::max(0, (spalten - 4 + 3) / 4) * 2;  // q runs while before the row end - 4
    // Kept even because two of the cases below write o[c] and o[c + 1] together.
    breite = std::min<int>(breite, static_cast<int>(S) - static_cast<int>(S) % 2);
    const int ende = zeilen - regel.endeAbstand;
    int ausZeile = 0;
    // A group is started only if all its output rows still fit into the output.
    for (int z = regel.anfang; z < ende && ausZeile + regel.ausgabeZeilen <= ausgabe->rows; z += regel.gruppe) {
        const Pixel* gruppe = eingabe->pixels + (static_cast<std::ptrdiff_t>(ersteZeile) + z) * s + ersteSpalte;
        for (int k = 0; k < regel.ausgabeZeilen; ++k, ++ausZeile) {
            const Pixel* a = gruppe + regel.zeile[k][0] * s;
            const Pixel* b = gruppe + regel.zeile[k][1] * s;
            Pixel* o = ausgabe->pixels + static_cast<std::ptrdiff_t>(ausZeile) * S;
            switch (regel.art) {
            case Art::Kopie:
                std::memcpy(o, a, static_cast<std::size_t>(breite) * sizeof(Pixel));
                break;
            case Art::Paarmittel:
                for (int c = 0; c < breite; ++c)
                    o[c] = static_cast<Pixel>((a[c] + b[c]) >> 1);
                break;
            case Art::HalbKopie:
                for (int c = 0; c < breite; c += 2) {
                    o[c] = a[2 * c];
                    o[c + 1] = a[2 * c + 1];
                }
                break;
            case Art::Viermittel:
                for (int c = 0; c < breite; c += 2) {
                    const Pixel* q = a + 2 * c;
                    const Pixel* r = b + 2 * c;
                    // Samples two apart have the same column parity, so the mosaic's colours are
                    // not mixed.
                    o[c] = static_cast<Pixel>((q[0] + q[2] + r[0] + r[2]) >> 2);
                    o[c + 1] = static_cast<Pixel>((q[1] + q[3] + r[1] + r[3]) >> 2);
                }
                break;
            }
        }
    }
}

// Taking 11 off the row count lets a 12-row group start only where its last row exists: 48 rows
// become 37, with starts at 0, 12, 24 and 36.
HFCreate000::HFCreate000() : HFCreate000(Regel{12, 2, {{0, 2}, {7, 9}}, Art::Paarmittel, 0, 0}, 11, 6) {}

HFCreate000::HFCreate000(const Regel& regel, int abzug, int teiler) : HFCreateBasis(regel), abzug(abzug), teiler(teiler)
{
}

int HFCreate000::BereichInit(int flags)
{
    BereichAllgemein(flags);
    zeilen -= abzug;
    int ergebnis = 0;
    // Bit 1 reports too few output rows, bit 0 too few columns; 0 means the output is large
    // enough.
    if (ausgabe->rows < eingabe->rows / teiler)
        ergebnis += 2;
    if (ausgabe->columns < eingabe->columns)
        ergebnis += 1;
    return ergebnis;
}

HFCreate001::HFCreate001() : HFCreate000(Regel{16, 2, {{0, 4}, {9, 13}}, Art::Paarmittel, 0, 0}, 15, 8) {}

HFCreate002::HFCreate002() : HFCreateBasis(Regel{4, 2, {{0, 0}, {1, 1}}, Art::Kopie, 0, 0}) {}

int HFCreate002::BereichInit(int flags)
{
    BereichAllgemein(flags);
    return 1;
}

HFCreate003::HFCreate003() : HFCreate002(Regel{4, 2, {{0, 0}, {1, 1}}, Art::HalbKopie, 0, 0}) {}

HFCreate005::HFCreate005() : HFCreate002(Regel{8, 2, {{0, 0}, {3, 3}}, Art::Kopie, 0, 0}) {}

int HFCreate005::BereichInit(int flags)
{
    BereichAllgemein(flags);
    // A remainder of 4 rows still contains row 3, the last one the rule reads: 14 rows become 12,
    // and the group at 8 reads rows 8 and 11.
    zeilen -= zeilen % 4;
    return 1;
}

HFCreate008::HFCreate008() : HFCreate002(Regel{10, 2, {{0, 0}, {5, 5}}, Art::Kopie, 0, 0}) {}

int HFCreate008::BereichInit(int flags)
{
    BereichAllgemein(flags);
    // Only whole groups of 10 count, since the second output row comes from row 5.
    zeilen -= zeilen % 10;
    return 0;
}

int HFCreate008::Start(CBereich_Offset& b, const I2Matrix& ein, I2Matrix& aus, int flags)
{
    HFCreateBasis::Start(b, ein, aus, flags);
    return 0;
}

// The odd group size makes successive output rows alternate in row parity: the groups at 0 and 5
// read rows 0, 2 and 5, 7.
HFCreate006::HFCreate006() : HFCreate006(Regel{5, 1, {{0, 2}, {0, 2}}, Art::Viermittel, 10, 0}, 5) {}

HFCreate006::HFCreate006(const Regel& regel, int zeilenFaktor) : HFCreateBasis(regel), zeilenFaktor(zeilenFaktor) {}

// Has to run before BereichInit when Start is not used, as that reads all three pointers; the
// objects are not copied and must outlive the run.
void HFCreate006::Setze(CBereich_Offset& b, const I2Matrix& ein, I2Matrix& aus)
{
    bereich = &b;
    eingabe = &ein;
    ausgabe = &aus;
}

int HFCreate006::BereichInit(int flags)
{
    BereichAllgemein(flags);
    // Caps the area at what the output can take, for callers that run their own loop over it.
    zeilen = std::min(zeilen, zeilenFaktor * ausgabe->rows);
    spalten = std::min(spalten, 2 * ausgabe->columns);
    return 0;
}

int HFCreate006::Start(CBereich_Offset& b, const I2Matrix& ein, I2Matrix& aus, int flags)
{
    HFCreateBasis::Start(b, ein, aus, flags);
    return 0;
}

HFCreate007::HFCreate007() : HFCreate006(Regel{20, 2, {{2, 8}, {13, 17}}, Art::Viermittel, 20, 0}, 10) {}
