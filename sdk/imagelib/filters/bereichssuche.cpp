#include "bereichssuche.h"

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{

struct Suche
{
    const I2Matrix& bild;
    std::int64_t unten, oben, tOben;
    bool minimum;
    int hMax, vMax;

    std::uint16_t Wert(int r, int c) const { return bild.pixels[static_cast<std::size_t>(r) * bild.columns + c]; }

    // Index of the first failing pixel from (r, c) stepping (dr, dc); -1 when the border is
    // reached with every pixel passing.
    int Gehe(int r, int c, int dr, int dc, int grenze) const
    {
        std::int64_t m = Wert(r, c);
        for (int schritt = 1;; ++schritt)
        {
            r += dr;
            c += dc;
            if (r < 0 || c < 0 || r >= bild.rows || c >= bild.columns)
                return -1;
            const std::int64_t v = Wert(r, c);
            bool gut = v >= unten && v <= oben;
            if (minimum)
            {
                gut = gut && v <= m + tOben && schritt <= grenze;
                m = std::min(m, v);
            }
            if (!gut)
                return dr ? r : c;
        }
    }
};

int Lauf(int tUnten, int tOben, bool minimum, int hMax, int vMax, const int* saat, const I2Matrix& bild,
         CBereich& bereich)
{
    bereich.Set(0, 0, 0, 0);
    const int y = saat[0], x = saat[1];
    if (y < 0 || x < 0 || y >= bild.rows || x >= bild.columns)
        return -1;
    const std::int64_t s = bild.pixels[static_cast<std::size_t>(y) * bild.columns + x];
    const Suche suche{bild, s - tUnten, s + tOben, tOben, minimum, hMax < 1 ? bild.columns : hMax,
                      vMax < 1 ? bild.rows : vMax};
    const int rechts = suche.Gehe(y, x, 0, 1, suche.hMax);
    if (rechts < 0)
        return -2;
    const int links = suche.Gehe(y, x, 0, -1, suche.hMax);
    if (links < 0)
        return -3;
    int oben = y, unten = y;
    for (int c = links; c <= rechts; ++c)
    {
        const int u = suche.Gehe(y, c, 1, 0, suche.vMax);
        if (u < 0)
            return -2;
        const int o = suche.Gehe(y, c, -1, 0, suche.vMax);
        if (o < 0)
            return -2;
        unten = std::max(unten, u);
        oben = std::min(oben, o);
    }
    bereich.Set(links, oben, rechts, unten);
    return 0;
}

} // namespace

int SucheBereichUmPunkt(int tUnten, int tOben, const int* saat, const I2Matrix& bild, CBereich& bereich)
{
    return Lauf(tUnten, tOben, false, 0, 0, saat, bild, bereich);
}

int SucheBereichUmPunktMinimum(int tUnten, int tOben, const int* saat, const I2Matrix& bild, CBereich& bereich)
{
    return Lauf(tUnten, tOben, true, bild.columns, bild.rows, saat, bild, bereich);
}

int SucheBereichUmPunktBegrenzt(int tUnten, int tOben, int hMax, int vMax, const int* saat, const I2Matrix& bild,
                                CBereich& bereich)
{
    return Lauf(tUnten, tOben, true, hMax, vMax, saat, bild, bereich);
}
