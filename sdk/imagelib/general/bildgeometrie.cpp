// Rotations of rows and columns, pixel replication and 2x enlargement (the enlargements are
// members of I2Matrix and C3I2Matrizen).
#include "pixelarithmetik.h"

#include "core/pixelhilfen.h"

#include "core/c3i1matrix.h"

#include <algorithm>
#include <cstring>

using namespace pixelhilfen;

namespace
{

// Non-negative remainder.
int Rest(int k, int n)
{
    // The sign of % follows k: -3 % 10 is -3, which becomes 7. n must not be 0, so callers test
    // for an empty image first.
    const int r = k % n;
    return r < 0 ? r + n : r;
}

} // namespace

// Moves whole rows in place, so the content of every column shifts down by k; a negative k shifts
// it up. Rows pushed out at one end return at the other, and k may exceed the height.
int RotiereSpalten(int k, I2Matrix& bild)
{
    if (k == 0 || PixelAnzahl(bild) == 0)
        return 0;
    const int schritt = Rest(k, bild.rows);
    if (schritt == 0)
        return 0;
    // Row r moves to row r + k: the last k rows come to the front.
    std::uint16_t* anfang = bild.pixels;
    std::uint16_t* ende = anfang + PixelAnzahl(bild);
    // With 10 rows and k = 3, row 7 becomes the first and row 0 lands at row 3. One rotation over
    // the whole block is enough because the rows lie directly behind each other.
    std::rotate(anfang, Zeile(bild, bild.rows - schritt), ende);
    return 0;
}

int RotiereZeilen(int k, I2Matrix& bild)
{
    if (PixelAnzahl(bild) == 0)
        return 0;
    const int schritt = Rest(k, bild.columns);
    if (schritt == 0)
        return 0;
    for (int y = 0; y < bild.rows; ++y)
    {
        std::uint16_t* zeile = Zeile(bild, y);
        // With 8 columns and k = -1, schritt is 7: pixel 1 moves to the front and pixel 0 to the
        // end of the row.
        std::rotate(zeile, zeile + bild.columns - schritt, zeile + bild.columns);
    }
    return 0;
}

// Turns each pixel into a block of faktor x faktor. aus may be larger than needed, and the surplus
// is set to 0. Returns -2 for a factor below 1 and -1 for an output that is too small, in both
// cases before anything is written. ein and aus must not share pixels.
int PixelVervielfachung(int faktor, const I2Matrix& ein, I2Matrix& aus)
{
    if (faktor < 1)
        return -2;
    const std::int64_t hoehe = static_cast<std::int64_t>(faktor) * ein.rows;
    const std::int64_t breite = static_cast<std::int64_t>(faktor) * ein.columns;
    if (aus.rows < hoehe || aus.columns < breite)
        return -1;
    const std::size_t zeilenBytes = static_cast<std::size_t>(aus.columns) * sizeof(std::uint16_t);
    for (int y = 0; y < ein.rows; ++y)
    {
        const std::uint16_t* quelle = Zeile(ein, y);
        std::uint16_t* ziel = Zeile(aus, static_cast<std::int64_t>(y) * faktor);
        std::uint16_t* z = ziel;
        for (int x = 0; x < ein.columns; ++x)
        {
            std::fill(z, z + faktor, quelle[x]);
            z += faktor;
        }
        // Clears the right margin before the row is copied, so the copies below carry it too. With
        // 3 input columns, factor 2 and 8 output columns, the last 2 pixels become 0.
        std::fill(z, ziel + aus.columns, std::uint16_t{0});
        for (int k = 1; k < faktor; ++k)
            std::memcpy(ziel + static_cast<std::ptrdiff_t>(k) * aus.columns, ziel, zeilenBytes);
    }
    for (std::int64_t y = hoehe; y < aus.rows; ++y)
        std::memset(Zeile(aus, y), 0, zeilenBytes);
    return 0;
}

namespace
{

// The 2x enlargement of one plane of `zeilen` x `spalten` samples; schreibe(row, column,
// value) is called for every output position inside ausZeilen x ausSpalten.
template <bool Diagonal, class Schreiber>
void Verdopple(const std::uint16_t* ebene, int zeilen, int spalten, int ausZeilen, int ausSpalten, Schreiber schreibe)
{
    // Input pixel (y, x) lands at output (2y, 2x), and the odd positions are filled with averages
    // that round down. The loops end with the input or the output, whichever is used up first, so
    // a smaller output shows the upper left part.
    for (int y = 0; y < zeilen && 2 * y < ausZeilen; ++y)
    {
        const std::uint16_t* z = ebene + static_cast<std::ptrdiff_t>(y) * spalten;
        const bool letzteZeile = y == zeilen - 1;
        const std::uint16_t* u = letzteZeile ? z : z + spalten;
        const bool unten = 2 * y + 1 < ausZeilen;
        for (int x = 0; x < spalten && 2 * x < ausSpalten; ++x)
        {
            const int p = z[x];
            int rechts, runter, diagonal;
            // There is no right neighbour in the last column, so the pixel itself stands in for it
            // and the diagonal value equals the one below. The last row is treated likewise.
            if (x == spalten - 1)
            {
                rechts = p;
                runter = letzteZeile ? p : (p + u[x]) >> 1;
                diagonal = runter;
            }
            else if (letzteZeile)
            {
                rechts = (p + z[x + 1]) >> 1;
                runter = p;
                diagonal = rechts;
            }
            else
            {
                rechts = (p + z[x + 1]) >> 1;
                runter = (p + u[x]) >> 1;
                // For p = 10, right 20, below 30 and lower right 60, the mean of four is 120 >> 2
                // = 30, while the diagonal form gives 70 >> 1 = 35. This is the only place where
                // the two forms differ.
                diagonal = Diagonal ? (p + u[x + 1]) >> 1 : (p + z[x + 1] + u[x] + u[x + 1]) >> 2;
            }
            // An output of odd width ends on an even column: with 5 columns, x = 2 writes column 4
            // and has no right partner.
            const bool rechtsDrin = 2 * x + 1 < ausSpalten;
            schreibe(2 * y, 2 * x, p);
            if (rechtsDrin)
                schreibe(2 * y, 2 * x + 1, rechts);
            if (unten)
            {
                schreibe(2 * y + 1, 2 * x, runter);
                if (rechtsDrin)
                    schreibe(2 * y + 1, 2 * x + 1, diagonal);
            }
        }
    }
}

template <bool Diagonal>
int VerdoppleI2(const I2Matrix& ein, I2Matrix& aus)
{
    // An output of more than twice the input would keep pixels that no input pixel reaches, so it
    // is refused; a smaller one is allowed.
    if (aus.rows > 2LL * ein.rows || aus.columns > 2LL * ein.columns)
        return -1;
    if (PixelAnzahl(ein) == 0 || PixelAnzahl(aus) == 0)
        return 0;
    std::uint16_t* ziel = aus.pixels;
    const std::ptrdiff_t c = aus.columns;
    Verdopple<Diagonal>(ein.pixels, ein.rows, ein.columns, aus.rows, aus.columns,
                        [=](int r, int s, int wert) { ziel[r * c + s] = static_cast<std::uint16_t>(wert); });
    return 0;
}

} // namespace

int I2Matrix::BildVerdopplung(I2Matrix& aus) const
{
    return VerdoppleI2<false>(*this, aus);
}

int I2Matrix::BildVerdopplungDiagonal(I2Matrix& aus) const
{
    return VerdoppleI2<true>(*this, aus);
}

// Writes interleaved 3-byte pixels, with plane k going to byte k of each. r is the right shift
// that brings samples down to 8 bits: 4095 with r = 4 gives 255. Only the low 8 bits of the result
// are stored, so r must suit the range of the planes.
int C3I2Matrizen::BildVerdopplungC3I1(C3I1Matrix& aus, int r) const
{
    if (aus.rows > 2LL * planeRows || aus.columns > 2LL * planeColumns)
        return -1;
    if (PixelAnzahl(planeRows, planeColumns) == 0 || PixelAnzahl(aus.rows, aus.columns) == 0)
        return 0;
    // Shifting an int by a negative count or by 32 and more is undefined. At 31 every 16-bit
    // sample becomes 0.
    const int schieben = std::clamp(r, 0, 31);
    const std::ptrdiff_t zeilenBytes = 3 * static_cast<std::ptrdiff_t>(aus.columns);
    for (int k = 0; k < 3; ++k)
    {
        std::uint8_t* ziel = aus.pixels + k;
        Verdopple<false>(planes[k], planeRows, planeColumns, aus.rows, aus.columns,
                         [=](int zeile, int spalte, int wert) {
                             ziel[zeile * zeilenBytes + 3 * spalte] = static_cast<std::uint8_t>(wert >> schieben);
                         });
    }
    return 0;
}
