/*
 * Builds red, green and blue test planes of equal size and fills them with a ring pattern that
 * provokes false colour. Zonenplatte first samples a grey scene into one mosaic, then interpolates
 * the two absent colours at each pixel from its neighbours. Since the scene has no colour,
 * differences between the planes come from that interpolation.
 */
#pragma once
// Three-plane test images of the anti-moire filters.

#include "hftest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace moiretest {

using hftest::Bild;

struct Ebenen
{
    Bild r, g, b;
    Ebenen(int zeilen, int spalten, int wr = 0, int wg = 0, int wb = 0)
        : r(zeilen, spalten, static_cast<std::uint16_t>(wr)), g(zeilen, spalten, static_cast<std::uint16_t>(wg)),
          b(zeilen, spalten, static_cast<std::uint16_t>(wb))
    {
    }
    // Any index other than 0 or 1 gives b.
    Bild& operator[](int i) { return i == 0 ? r : i == 1 ? g : b; }
    // Compares samples, not shapes: 2 x 3 and 3 x 2 planes with the same sequence are equal.
    bool operator==(const Ebenen& o) const { return r.daten == o.r.daten && g.daten == o.g.daten && b.daten == o.b.daten; }
};

// Zone plate sampled on a Bayer mosaic of phase 0 and demosaiced by plain bilinear means, so
// that colour moire appears; values in 0..maximum.
inline void Zonenplatte(Ebenen& e, int maximum)
{
    const int zeilen = e.r.m.rows, spalten = e.r.m.columns;
    Bild mosaik(zeilen, spalten);
    // The phase grows with the squared distance, so the rings tighten outwards: half the longer
    // side from the centre, it advances by about 0.83 pi per pixel, close to the sampling limit.
    // Values stay between 5 and 95 percent of maximum, so 16383 never yields a zero sample.
    const double cy = zeilen / 2.0, cx = spalten / 2.0, k = 3.14159265358979 / (1.2 * std::max(zeilen, spalten));
    mosaik.Fuelle([&](int y, int x) {
        const double d = (y - cy) * (y - cy) + (x - cx) * (x - cx);
        return static_cast<int>(maximum * (0.5 + 0.45 * std::cos(k * d)));
    });
    // Reflecting about the edge sample keeps the parity, so neighbours keep their mosaic colour:
    // row -1 reads row 1, and row zeilen reads row zeilen - 2.
    auto wert = [&](int y, int x) {
        // Mirrored at the edges (clamped where an image is too small to mirror).
        y = std::clamp(y < 0 ? -y : (y >= zeilen ? 2 * zeilen - 2 - y : y), 0, zeilen - 1);
        x = std::clamp(x < 0 ? -x : (x >= spalten ? 2 * spalten - 2 - x : x), 0, spalten - 1);
        return static_cast<int>(mosaik(y, x));
    };
    for (int y = 0; y < zeilen; ++y)
        for (int x = 0; x < spalten; ++x)
        {
            const bool rotZeile = y % 2 == 0, rotSpalte = x % 2 == 0;
            const int kreuz = (wert(y - 1, x) + wert(y + 1, x) + wert(y, x - 1) + wert(y, x + 1)) / 4;
            const int diag = (wert(y - 1, x - 1) + wert(y - 1, x + 1) + wert(y + 1, x - 1) + wert(y + 1, x + 1)) / 4;
            const int waag = (wert(y, x - 1) + wert(y, x + 1)) / 2;
            const int senk = (wert(y - 1, x) + wert(y + 1, x)) / 2;
            const int v = wert(y, x);
            int r, g, b;
            // At a red or blue pixel green lies in the cross and the opposite colour on the
            // diagonals. At a green pixel red lies beside it in a red row, but above and below it
            // in a blue row.
            if (rotZeile && rotSpalte)
                r = v, g = kreuz, b = diag;
            else if (!rotZeile && !rotSpalte)
                b = v, g = kreuz, r = diag;
            else if (rotZeile)
                g = v, r = waag, b = senk;
            else
                g = v, r = senk, b = waag;
            e.r(y, x) = static_cast<std::uint16_t>(r);
            e.g(y, x) = static_cast<std::uint16_t>(g);
            e.b(y, x) = static_cast<std::uint16_t>(b);
        }
}

} // namespace moiretest
