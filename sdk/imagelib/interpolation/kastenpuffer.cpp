/*
 * Switches one image header between owned and borrowed samples; eigen alone decides whether a
 * release frees the pixels or merely forgets them.
 */
#include "interpolation/kastenpuffer.h"

#include <cstdlib>

KastenPuffer::~KastenPuffer() { Leere(); }

void KastenPuffer::Leere()
{
    if (eigen)
        std::free(bild.pixels);
    bild = I2Matrix{};
    eigen = false;
}

int KastenPuffer::PasseAn(int rows, int columns)
{
    if (eigen && bild.pixels != nullptr && bild.rows == rows && bild.columns == columns)
        return 0;
    Leere();
    if (rows < 1 || columns < 1 || bild.Create(rows, columns) != 0) {
        bild = I2Matrix{};
        return 2;
    }
    eigen = true;
    return 0;
}

void KastenPuffer::Leihe(const I2Matrix& mosaik)
{
    // Own samples go first, because the header assignment below would overwrite the pointer needed
    // to free them.
    Leere();
    bild = mosaik;
}

void KastenPuffer::GibGeliehenesZurueck()
{
    if (!eigen)
        bild = I2Matrix{};
}
