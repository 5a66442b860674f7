/*
 * Manages image buffers that are reused from run to run. The sizing methods go through PasseAn,
 * which keeps or replaces one buffer, and most pass the outcome to Ergebnis, which turns it into
 * the return code and sets the shared region to the whole image. That region therefore describes
 * the last successful sizing, whichever image it was for.
 */
#include "interpolation/arbeitsbilder.h"

#include "core/arbeitsspeicher.h"

#include <cstdint>
#include <cstdlib>

namespace {

// One routine for every kind of work image: keeps the buffer when the size is unchanged,
// else frees it and allocates the new size; on failure the image is left empty.
template <class Pixel>
bool PasseAn(std::int32_t& r, std::int32_t& c, Pixel*& pixels, int kanaele, int rows, int columns)
{
    // A kept buffer still holds the pixels of the previous run. The channel count is not compared,
    // so an image must be sized with the same one each time.
    if (pixels != nullptr && r == rows && c == columns)
        return true;
    // Freeing first avoids holding both buffers at once, and zeroing the size here leaves a
    // consistent empty image on every failure path below.
    std::free(pixels);
    pixels = nullptr;
    r = c = 0;
    if (rows < 0 || columns < 0)
        return false;
    // Widening before the multiplication keeps large sizes out of int range trouble: 50000 x 50000
    // already exceeds a 32-bit int.
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * kanaele *
                              sizeof(Pixel);
    // An empty image still gets one byte, so null can only mean failure and the next call with the
    // same size returns early.
    pixels = static_cast<Pixel*>(ArbeitsspeicherHolen(bytes > 0 ? bytes : 1));
    if (pixels == nullptr)
        return false;
    r = rows;
    c = columns;
    return true;
}

template <class Bild>
void Leere(Bild& b)
{
    std::free(b.pixels);
    b.pixels = nullptr;
    b.rows = b.columns = 0;
}

// Bounds are inclusive: rows 10 to 19 make 10 rows.
int Zeilen(const CBereich* b) { return b->lastRow - b->firstRow + 1; }
int Spalten(const CBereich* b) { return b->lastColumn - b->firstColumn + 1; }

} // namespace

Arbeitsbilder::~Arbeitsbilder() { GibArbeitsebenenFrei(); }

// Bit 0 of the phase is the column parity and bit 1 the row parity; an odd start flips its bit.
// Phase 1 at row 3, column 2 becomes 3.
int Arbeitsbilder::BayerPhase(int p, int ersteZeile, int ersteSpalte)
{
    return (((p & 1) + (ersteSpalte & 1)) & 1) + 2 * ((((p >> 1) & 1) + (ersteZeile & 1)) & 1);
}

// On failure the region keeps its earlier bounds.
int Arbeitsbilder::Ergebnis(bool ok, int columns, int rows)
{
    if (!ok)
        return 2;
    bereich.firstRow = 0;
    bereich.firstColumn = 0;
    bereich.lastRow = rows - 1;
    bereich.lastColumn = columns - 1;
    return 0;
}

// Takes rows before columns, unlike the sizing methods below.
int Arbeitsbilder::ErzeugeArbeitsebenen(const CBereich_Offset* quelle, int rows, int columns)
{
    // What the planes held is released even when the size is the same.
    for (I2Matrix& e : ebenen) {
        Leere(e);
        if (!PasseAn(e.rows, e.columns, e.pixels, 1, rows, columns))
            return 2;
    }
    // The phase is computed from the source's own start, since the bounds are then reset to plane
    // coordinates.
    if (quelle != nullptr) {
        bereich.Kopiere(quelle);
        bereich.flag = quelle->flag;
        bereich.offset = BayerPhase(quelle->offset, quelle->firstRow, quelle->firstColumn);
    }
    bereich.firstRow = 0;
    bereich.firstColumn = 0;
    bereich.lastRow = rows - 1;
    bereich.lastColumn = columns - 1;
    return 0;
}

int Arbeitsbilder::LoescheArbeitsebenen()
{
    for (I2Matrix& e : ebenen)
        Leere(e);
    return 0;
}

int Arbeitsbilder::PasseArbeitsebene2An(int columns, int rows)
{
    return Ergebnis(PasseAn(ebenen[1].rows, ebenen[1].columns, ebenen[1].pixels, 1, rows, columns), columns, rows);
}

int Arbeitsbilder::PasseArbeitsebene2AnBereich(const CBereich* b)
{
    return PasseArbeitsebene2An(Spalten(b), Zeilen(b));
}

int Arbeitsbilder::PasseArbeitsebeneI1An(int columns, int rows)
{
    return Ergebnis(PasseAn(ebeneI1.rows, ebeneI1.columns, ebeneI1.pixels, 1, rows, columns), columns, rows);
}

int Arbeitsbilder::PasseArbeitsebeneI1AnBereich(const CBereich* b)
{
    return PasseArbeitsebeneI1An(Spalten(b), Zeilen(b));
}

int Arbeitsbilder::PasseArbeitsebenenAn(int columns, int rows)
{
    // Stops at the first failure: the planes after it keep what they had.
    for (I2Matrix& e : ebenen)
        if (!PasseAn(e.rows, e.columns, e.pixels, 1, rows, columns))
            return 2;
    return Ergebnis(true, columns, rows);
}

int Arbeitsbilder::PasseArbeitsebenenAnBereich(const CBereich* b)
{
    return PasseArbeitsebenenAn(Spalten(b), Zeilen(b));
}

int Arbeitsbilder::PasseArbeitsbildC3I1An(int columns, int rows)
{
    const bool ok = PasseAn(bildC3I1.rows, bildC3I1.columns, bildC3I1.pixels, 3, rows, columns);
    // Reset even when the buffer was kept, so no alpha state carries over from an earlier run.
    bildC3I1.alphaState = 0;
    return Ergebnis(ok, columns, rows);
}

int Arbeitsbilder::PasseArbeitsbildC3I1AnBereich(const CBereich* b)
{
    return PasseArbeitsbildC3I1An(Spalten(b), Zeilen(b));
}

// May be called repeatedly, because Leere nulls each pointer; the region is not reset.
int Arbeitsbilder::GibArbeitsebenenFrei()
{
    LoescheArbeitsebenen();
    Leere(ebeneI1);
    Leere(bildC3I1);
    bildC3I1.format = 0;
    bildC3I1.alphaState = 0;
    return 0;
}
