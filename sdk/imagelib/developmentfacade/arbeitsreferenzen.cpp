/*
 * Clears the stage references and manages the kept buffers: each Bereitstellen returns at once
 * when the size already fits, otherwise reallocates, and leaves an empty buffer with code 6 on
 * failure.
 */
#include "developmentfacade/arbeitsreferenzen.h"

#include "core/groessen.h"

#include <cstdlib>
#include <initializer_list>

void Arbeitsreferenzen::Loesche()
{
    bm8.Loesche();
    bm16.Loesche();
    rgb16.Loesche();
    rgb8.Loesche();
}

void EigenePuffer::Freigeben()
{
    for (I2Matrix* b : {&bayerArbeitsbild, &bayerZweitbild, &zweitesGruen}) {
        // Resetting the matrix after the free lets Freigeben run twice, since freeing a null
        // pointer does nothing.
        std::free(b->pixels);
        *b = I2Matrix();
    }
    std::free(bayer8Zweitbild.pixels);
    bayer8Zweitbild = I1Matrix();
    rgb8Zweitbild.Freigabe();
}

namespace {

bool Leer(int rows, int columns)
{
    // An image without elements legitimately has no pixels, so a null pointer then still counts as
    // a match.
    return ElementAnzahl(rows, columns, 1) == 0;
}

}  // namespace

int Bereitstellen(I2Matrix& b, int rows, int columns)
{
    if (b.rows == rows && b.columns == columns && (b.pixels || Leer(rows, columns)))
        return 0;
    if (b.Create(rows, columns) == 0)
        return 0;
    b = I2Matrix();
    return 6;
}

int Bereitstellen(I1Matrix& b, int rows, int columns)
{
    if (b.rows == rows && b.columns == columns && (b.pixels || Leer(rows, columns)))
        return 0;
    // The old block goes first, so its contents are lost even if the new allocation fails.
    std::free(b.pixels);
    b = I1Matrix();
    const std::int64_t n = ElementAnzahl(rows, columns, 1);
    if (n < 0)
        return 6;
    if (n > 0) {
        b.pixels = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(n)));
        if (!b.pixels)
            return 6;
    }
    // Set only after success; a failed call therefore does not pass for a fitting buffer next
    // time.
    b.rows = rows;
    b.columns = columns;
    return 0;
}

int Bereitstellen(C3I2Matrizen& b, int rows, int columns)
{
    if (b.rows == rows && b.columns == columns && b.planeRows == rows && b.planeColumns == columns &&
        (b.planes[0] || Leer(rows, columns)))
        return 0;
    if (b.Create(rows, columns) == 0)
        return 0;
    b.Clear();
    return 6;
}

int Bereitstellen(C3I1Matrix& b, int rows, int columns, int alphaState, int format)
{
    const bool alpha = alphaState > 0;
    // Only the sign of alphaState matters for reuse: going from 1 to 2 keeps the pixels and just
    // updates the fields.
    if (b.rows == rows && b.columns == columns && (b.alphaState > 0) == alpha && (b.pixels || Leer(rows, columns))) {
        b.format = format;
        b.alphaState = alphaState;
        return 0;
    }
    if (b.Create(rows, columns, alphaState) != 0) {
        b.Freigabe();
        return 6;
    }
    b.format = format;
    return 0;
}
