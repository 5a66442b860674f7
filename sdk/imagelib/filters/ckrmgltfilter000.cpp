/*
 * Runs one smoothing pass over a region of a 16-bit image and writes it to the top left of a
 * second image. Start and StartBereich set the region, and Durchlauf stores the images, checks
 * them with Passend, then calls Init and the virtual Filter. Init copies the image's border pixels
 * and leaves row pointers to the rest in the object. Filter moves those pointers to the end, so
 * another Filter run needs Init again.
 */
#include "ckrmgltfilter000.h"

#include "ckrmgltkern.h"

#include <algorithm>
#include <cstring>

bool CKrmGltFilter000::Passend() const
{
    const I2Matrix& e = *Eingang;
    const I2Matrix& a = *Ausgang;
    const CBereich& b = Bereich;
    if (e.rows < 2 || e.columns < 2 || !e.pixels || !a.pixels || e.pixels == a.pixels)
        return false;
    if (b.firstRow < 0 || b.firstColumn < 0 || b.lastRow >= e.rows || b.lastColumn >= e.columns ||
        b.lastRow < b.firstRow || b.lastColumn < b.firstColumn)
        return false;
    // The subtractions cannot overflow, because the region has already been found to be ordered
    // and inside the input.
    if (a.rows < b.lastRow - b.firstRow + 1 || a.columns < b.lastColumn - b.firstColumn + 1)
        return false;
    // Init copies a first image row over the output's width.
    return b.firstRow != 0 || b.firstColumn + static_cast<std::int64_t>(a.columns) <=
                                  static_cast<std::int64_t>(e.rows) * e.columns;
}

int CKrmGltFilter000::Start(I2Matrix* ein, I2Matrix* aus)
{
    Bereich.Set(0, 0, ein->columns - 1, ein->rows - 1);
    return Durchlauf(ein, aus);
}

int CKrmGltFilter000::StartBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus)
{
    Bereich.Kopiere(bereich);
    return Durchlauf(ein, aus);
}

int CKrmGltFilter000::Durchlauf(I2Matrix* ein, I2Matrix* aus)
{
    Eingang = ein;
    Ausgang = aus;
    if (!Passend())
        return 1;
    Init();
    Filter();
    return 0;
}

int CKrmGltFilter000::Init()
{
    Zeilen = Eingang->rows;
    Spalten = Eingang->columns;
    AusgangsSpalten = Ausgang->columns;
    const std::ptrdiff_t w = Spalten, wa = AusgangsSpalten;
    PixelProZeile = Bereich.lastColumn - Bereich.firstColumn + 1;
    int n = Bereich.lastRow - Bereich.firstRow + 1;
    std::uint16_t* zeile = Eingang->pixels + Bereich.firstRow * w + Bereich.firstColumn;
    AusgangsZeile = Ausgang->pixels;
    // Row limit for the loop in Lauf. In a full 5 x 6 image it starts at 30; the border steps
    // leave Zeile at 7, Ende at 24 and PixelProZeile at 4, so rows start at 7, 13 and 19.
    Ende = zeile + n * w;
    if (Bereich.firstRow == 0)
    {
        std::memcpy(AusgangsZeile, zeile, static_cast<std::size_t>(std::max(0, AusgangsSpalten)) * 2);
        zeile += w;
        AusgangsZeile += wa;
        --n;
    }
    // Stepping one pixel right leaves Ende alone: the row starts move by less than a stride, so
    // the number of rows below Ende stays the same.
    if (Bereich.firstColumn == 0)
    {
        for (int i = 0; i < n; ++i)
            AusgangsZeile[i * wa] = zeile[i * w];
        ++zeile;
        ++AusgangsZeile;
        --PixelProZeile;
    }
    // Just the image's own border is copied. A region edge inside the image is filtered, with
    // neighbours read from beyond the region.
    if (Bereich.lastRow == Zeilen - 1 && n > 0)
    {
        --n;
        std::memcpy(AusgangsZeile + n * wa, zeile + n * w, static_cast<std::size_t>(std::max(0, PixelProZeile)) * 2);
        Ende -= w;
    }
    if (Bereich.lastColumn == Spalten - 1 && PixelProZeile > 0)
    {
        for (int i = 0; i < n; ++i)
            AusgangsZeile[i * wa + PixelProZeile - 1] = zeile[i * w + PixelProZeile - 1];
        --PixelProZeile;
    }
    Zeile = zeile;
    return 0;
}

namespace
{

// The axial rule of 000 and 001 on limited curvatures.
inline std::int32_t Achsen(std::int32_t mh, std::int32_t sh, std::int32_t mv, std::int32_t sv)
{
    // Each value is weighted by the other direction's curvature, so the flatter direction
    // dominates: mh = 300, sh = 1000, mv = 100, sv = 2000 give 700000 / 400 = 1750. With
    // curvatures limited to 4095 and 16-bit pixels, the sum of products stays below 2^31.
    return mh + mv > 0 ? (sh * mv + sv * mh) / (mh + mv) : (sh + sv) >> 1;
}

}  // namespace

int CKrmGltFilter000::Filter()
{
    using namespace krmglt;
    Lauf(*this, [](const std::uint16_t* e, std::ptrdiff_t w) {
        const std::int32_t c = e[0], l = e[-1], r = e[1], o = e[-w], u = e[w];
        return Achsen(Begrenzt(Kruemmung(c, l, r)), Wert121(c, l, r), Begrenzt(Kruemmung(c, o, u)),
                      Wert121(c, o, u));
    });
    return 0;
}

int CKrmGltFilter001::Filter()
{
    using namespace krmglt;
    // A shift by a negative count or by 32 and more is undefined for an int32, hence the clamp.
    const int tor = std::clamp(Verschiebung, 0, 31);
    Lauf(*this, [tor](const std::uint16_t* e, std::ptrdiff_t w) {
        const std::int32_t c = e[0], l = e[-1], r = e[1], o = e[-w], u = e[w];
        const std::int32_t mh = Begrenzt(Kruemmung(c, l, r)), mv = Begrenzt(Kruemmung(c, o, u));
        const std::int32_t md = Begrenzt(Kruemmung(c, e[-w - 1], e[w + 1]));
        const std::int32_t ma = Begrenzt(Kruemmung(c, e[-w + 1], e[w - 1]));
        // The comparison is strict, so a flat spot (0 < 0) is copied. With tor = 1 and axial
        // curvatures 400 and 100 the limit is 200: a diagonal curvature of 199 smooths, 200
        // copies.
        if (std::max(md, ma) < (std::max(mh, mv) >> tor))
            return Achsen(mh, Wert121(c, l, r), mv, Wert121(c, o, u));
        return c;
    });
    return 0;
}

namespace
{

// The difference term lets a straight ramp count although its curvature is 0: p = 90, c = 100, q =
// 110 measure 0 + 20 = 20.
inline constexpr auto KplusG = [](std::int32_t c, std::int32_t p, std::int32_t q) { return krmglt::Begrenzt(krmglt::Kruemmung(c, p, q) + std::abs(p - q)); };

inline constexpr auto NurK = [](std::int32_t c, std::int32_t p, std::int32_t q) { return krmglt::Begrenzt(krmglt::Kruemmung(c, p, q)); };

// The weights add up to 8, hence the shift by 3. The centre counts for a quarter instead of the
// half in Wert121: p = 10, c = 50, q = 20 give 190 >> 3 = 23, against 32 there.
inline constexpr auto Wert323 = [](std::int32_t c, std::int32_t p, std::int32_t q) { return (3 * p + 2 * c + 3 * q) >> 3; };

inline constexpr auto WertPaar = [](std::int32_t /*c*/, std::int32_t p, std::int32_t q) { return (p + q) >> 1; };

}  // namespace

int CKrmGltFilter003::Filter()
{
    krmglt::LaufDiagonal<std::int32_t>(*this, KplusG, krmglt::Wert121);
    return 0;
}

int CKrmGltFilter004::Filter()
{
    krmglt::LaufDiagonal<std::int32_t>(*this, NurK, Wert323);
    return 0;
}

int CKrmGltFilter005::Filter()
{
    krmglt::LaufDiagonal<std::int32_t>(*this, KplusG, Wert323);
    return 0;
}

int CKrmGltFilter007::Filter()
{
    krmglt::LaufDiagonal<std::int32_t>(*this, NurK, WertPaar);
    return 0;
}

int CKrmGltFilter008::Filter()
{
    // With a bias of at least 1 no measure is 0, so the zero-sum branches of Mische are not taken.
    // A bias of 4095 lifts all measures to the limit and weights the directions equally.
    krmglt::LaufDiagonal<std::int32_t>(*this, krmglt::MitBias(Bias), WertPaar);
    return 0;
}
