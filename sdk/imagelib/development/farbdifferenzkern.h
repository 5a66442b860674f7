#pragma once
// The one colour-difference engine behind the checkerboard colour-difference kernels: from a
// difference plane D (colour - green + M at the colour's sites) and a full green plane G it
// interpolates both colour differences to every pixel and hands v = d + G - M of each colour
// with the green value to an output policy. Internal to this folder.
//
// Colour A has Bayer type t (sample rows y % 2 = t / 2, columns x % 2 = t % 2), colour B the
// type 3 - t. Each row is walked in column pairs that start at a sample column of the row's
// own colour, so the site class of every pixel is fixed by its place in the pair; only the
// first and last pixels of a row take the general form with the border rule.
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace farbdifferenz
{

// Rows [von, bis) written in planes A, G and B.
struct Zeilen
{
    int von[3];
    int bis[3];
};

// Every row of every plane.
inline Zeilen AlleZeilen(int rows)
{
    return Zeilen{{0, 0, 0}, {rows, rows, rows}};
}

// First row after skipping k block rows of a colour with sample-row parity r (a row above the
// first sample row belongs to the first block row); green uses r = 0.
inline int BlockzeilenAnfang(int k, int r)
{
    return k <= 0 ? 0 : 2 * k + r;
}
// End after skipping m block rows from the bottom (a last sample row alone forms a block row).
inline int BlockzeilenEnde(int rows, int m, int r)
{
    return m <= 0 ? rows : rows - 2 * m + r;
}

// Margins by block rows: the first (a+1)>>1 and last (b+1)>>1 block rows of every plane stay.
inline Zeilen BlockzeilenRaender(int rows, int t, int a, int b)
{
    const int ka = (std::max(a, 0) + 1) >> 1, kb = (std::max(b, 0) + 1) >> 1;
    const int ra = t / 2, rb = 1 - t / 2;
    return Zeilen{{BlockzeilenAnfang(ka, ra), BlockzeilenAnfang(ka, 0), BlockzeilenAnfang(ka, rb)},
                  {BlockzeilenEnde(rows, kb, ra), BlockzeilenEnde(rows, kb, 0), BlockzeilenEnde(rows, kb, rb)}};
}

// Margins by row pairs for all three planes.
inline Zeilen ZeilenpaarRaender(int rows, int a, int b)
{
    const int von = 2 * ((std::max(a, 0) + 1) >> 1), bis = rows - 2 * ((std::max(b, 0) + 1) >> 1);
    return Zeilen{{von, von, von}, {bis, bis, bis}};
}

// Sizes every kernel accepts: equal, even, at least 4 x 4.
inline bool Passend(const I2Matrix& d, const I2Matrix& g, int rows, int columns)
{
    return d.rows == g.rows && d.columns == g.columns && d.rows == rows && d.columns == columns && rows >= 4 &&
           columns >= 4 && rows % 2 == 0 && columns % 2 == 0;
}

struct Flaeche
{
    const std::uint16_t* d;
    const std::uint16_t* g;
    int rows;
    int cols;
    std::int32_t m;

    std::int32_t D(int y, int x) const { return d[static_cast<std::size_t>(y) * cols + x]; }

    // Rules 1 to 5 for a colour with sample-row parity r and sample-column parity c, optionally
    // the cell rule where the anchor lies inside rows 2 .. rows-3 and columns 0 .. cols-3.
    std::int32_t Allgemein(int y, int x, int r, int c, bool zellen) const
    {
        const bool zs = (y & 1) == r, ss = (x & 1) == c;
        if (zellen) {
            const int ay = zs ? y : y - 1, ax = ss ? x : x - 1;
            if (ay >= 2 && ay <= rows - 3 && ax >= 0 && ax <= cols - 3)
                return D(ay, ax);
        }
        // A missing neighbour is replaced by the one opposite: (a + a) >> 1 = a and
        // (2a + 2b) >> 2 = (a + b) >> 1, exactly the border rule.
        const int yo = y > 0 ? y - 1 : y + 1, yu = y < rows - 1 ? y + 1 : y - 1;
        const int xl = x > 0 ? x - 1 : x + 1, xr = x < cols - 1 ? x + 1 : x - 1;
        if (zs && ss)
            return D(y, x);
        if (zs)
            return (D(y, xl) + D(y, xr)) >> 1;
        if (ss)
            return (D(yo, x) + D(yu, x)) >> 1;
        return (D(yo, xl) + D(yo, xr) + D(yu, xl) + D(yu, xr)) >> 2;
    }
};

// Inner column pairs of one row: X is the row's own colour (samples at x0), Y the other one.
// A full row (all three planes) passes the mask as a constant so the stores lose their tests.
template <bool ZelleX, bool ZelleY, bool Voll, class Ausgabe>
inline void Paare(const std::uint16_t* o, const std::uint16_t* z, const std::uint16_t* u, const std::uint16_t* g,
                  std::int32_t m, bool xIstA, int x0, int x1, std::size_t basis, int zeilenMaske, Ausgabe& aus)
{
    const int maske = Voll ? 7 : zeilenMaske;
    for (int x = x0; x < x1; x += 2) {
        std::int32_t dx0, dx1, dy0, dy1;
        if (ZelleX) {
            dx0 = dx1 = z[x];
        } else {
            dx0 = z[x];
            dx1 = (z[x] + z[x + 2]) >> 1;
        }
        if (ZelleY) {
            dy0 = o[x - 1];
            dy1 = o[x + 1];
        } else {
            dy0 = (o[x - 1] + o[x + 1] + u[x - 1] + u[x + 1]) >> 2;
            dy1 = (o[x + 1] + u[x + 1]) >> 1;
        }
        const std::int32_t g0 = g[x], g1 = g[x + 1];
        const std::int32_t vx0 = dx0 + g0 - m, vx1 = dx1 + g1 - m;
        const std::int32_t vy0 = dy0 + g0 - m, vy1 = dy1 + g1 - m;
        if (xIstA) {
            aus(basis + x, vx0, g0, vy0, maske);
            aus(basis + x + 1, vx1, g1, vy1, maske);
        } else {
            aus(basis + x, vy0, g0, vx0, maske);
            aus(basis + x + 1, vy1, g1, vx1, maske);
        }
    }
}

// The inner pairs of one row with the cell rule resolved per colour.
template <bool Zellen, bool Voll, class Ausgabe>
inline void Zeile(bool zx, bool zy, const std::uint16_t* o, const std::uint16_t* z, const std::uint16_t* u,
                  const std::uint16_t* g, std::int32_t m, bool xIstA, int x0, int x1, std::size_t basis, int maske,
                  Ausgabe& aus)
{
    if (Zellen && zx && zy)
        Paare<true, true, Voll>(o, z, u, g, m, xIstA, x0, x1, basis, maske, aus);
    else if (Zellen && zx)
        Paare<true, false, Voll>(o, z, u, g, m, xIstA, x0, x1, basis, maske, aus);
    else if (Zellen && zy)
        Paare<false, true, Voll>(o, z, u, g, m, xIstA, x0, x1, basis, maske, aus);
    else
        Paare<false, false, Voll>(o, z, u, g, m, xIstA, x0, x1, basis, maske, aus);
}

// Runs the engine over the rows of `zeilen`; aus(index, vA, g, vB, mask) stores one pixel,
// mask bit 0 plane A, bit 1 green, bit 2 plane B.
template <bool Zellen, class Ausgabe>
void Entwickle(const I2Matrix& dIn, const I2Matrix& gIn, int t, std::int32_t m, const Zeilen& zeilen, Ausgabe& aus)
{
    const Flaeche f{dIn.pixels, gIn.pixels, dIn.rows, dIn.columns, m};
    const int rows = f.rows, cols = f.cols;
    const int ra = t / 2, ca = t % 2, rb = 1 - ra, cb = 1 - ca;
    const int y0 = std::min({zeilen.von[0], zeilen.von[1], zeilen.von[2]});
    const int y1 = std::max({zeilen.bis[0], zeilen.bis[1], zeilen.bis[2]});
    for (int y = std::max(y0, 0); y < std::min(y1, rows); ++y) {
        int maske = 0;
        for (int k = 0; k < 3; ++k)
            if (y >= zeilen.von[k] && y < zeilen.bis[k])
                maske |= 1 << k;
        if (!maske)
            continue;
        const std::size_t basis = static_cast<std::size_t>(y) * cols;
        const std::uint16_t* z = f.d + basis;
        const std::uint16_t* o = y > 0 ? z - cols : z + cols;
        const std::uint16_t* u = y < rows - 1 ? z + cols : z - cols;
        const std::uint16_t* g = f.g + basis;
        const bool xIstA = (y & 1) == ra;
        const int cx = xIstA ? ca : cb;
        // Cell rule per colour for this row: the anchor row of X is y, that of Y is y - 1.
        const bool zx = Zellen && y >= 2 && y <= rows - 3;
        const bool zy = Zellen && y >= 3 && y <= rows - 2;
        // Inner pairs: x0 >= 1 and x0 + 1 <= cols - 3 keep every fast form inside its bounds.
        const int x0 = cx == 0 ? 2 : 1;
        const int x1 = cols - 3;
        const auto einzeln = [&](int x) {
            const std::int32_t gv = g[x];
            const std::int32_t va = f.Allgemein(y, x, ra, ca, Zellen) + gv - m;
            const std::int32_t vb = f.Allgemein(y, x, rb, cb, Zellen) + gv - m;
            aus(basis + x, va, gv, vb, maske);
        };
        for (int x = 0; x < x0; ++x)
            einzeln(x);
        int x = x0;
        const int ende = x0 + ((x1 - x0 + 1) / 2) * 2;  // first column after the inner pairs
        if (maske == 7)
            Zeile<Zellen, true>(zx, zy, o, z, u, g, m, xIstA, x0, ende, basis, maske, aus);
        else
            Zeile<Zellen, false>(zx, zy, o, z, u, g, m, xIstA, x0, ende, basis, maske, aus);
        for (x = ende; x < cols; ++x)
            einzeln(x);
    }
}

// Index limits of the decided clamp: colour -(M+1) .. 2M+1 for the three-part table.
inline std::int32_t Halte(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    return std::min(std::max(v, lo), hi);
}

}  // namespace farbdifferenz
