/*
 * Repairs pairs of adjacent defective columns directly in the image, row by row, first the left
 * and then the right pixel. For each of three lines through a pixel it fits a colour ratio on both
 * sides, solves for the two unknown pixels and rates the result; the lines are then mixed into one
 * value. The steps hand their results on through member fields, so ratios, estimate and rating
 * must run in this order for one line before the next begins. Derived classes can replace single
 * steps because these are virtual.
 */
#include "blemishdskorrektur000.h"

#include "basisregeln.h"

#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>

int BlemishDSKorrektur000::SetzeParameter(const std::int32_t* ints)
{
    if (ints)
        rowOffset = ints[0], columnOffset = ints[1];
    return 1;
}

int BlemishDSKorrektur000::HoleParameter(std::int32_t* ints) const
{
    if (ints)
        ints[0] = rowOffset, ints[1] = columnOffset;
    return 1;
}

int BlemishDSKorrektur000::InitGeometrie()
{
    basisregeln::Geometrie(*this, bild, 9);
    doppelSpalten = liste ? &liste->doubleColumns : nullptr;
    // Without a list the count is 0 and Start corrects nothing.
    doubleColumnCount = doppelSpalten ? doppelSpalten->Gueltig() : 0;
    return 1;
}

int BlemishDSKorrektur000::SetzeBildZeiger()
{
    pixel = bild ? bild->pixels : nullptr;
    return 1;
}

int BlemishDSKorrektur000::Start(I2Matrix& b, CBlemishPixel2& l)
{
    bild = &b;
    liste = &l;
    InitGeometrie();
    for (std::int32_t i = 0; i < doubleColumnCount; ++i)
        KorrigiereDoppelSpalte(i);
    return 1;
}

int BlemishDSKorrektur000::KorrigiereDoppelSpalte(std::int32_t i)
{
    if (!doppelSpalten || i < 0 || i >= doppelSpalten->Gueltig() || !pixel)
        return 0;
    const PunktWert& e = (*doppelSpalten)[i];  // {left column, first row, last row}
    // The offsets turn list coordinates into image coordinates: left column 120 with an offset of
    // 100 is image column 20.
    const std::int64_t c = std::int64_t{e.row} - columnOffset;
    const std::int64_t von = std::int64_t{e.column} - rowOffset, bis = std::int64_t{e.value} - rowOffset;
    // The fits read from 7 steps before to 8 steps after the left position, on the diagonals in
    // rows too, so pairs near the side edges are skipped whole. Rows are only clipped: with 100
    // rows and a margin of 9, an entry 0..99 is corrected in rows 9 to 90.
    if (c < columnMargin || c >= columns - 10 || bis < rowMargin || von >= rows - 10)
        return 0;
    const std::int64_t C = columns;
    for (std::int64_t r = std::max<std::int64_t>(von, rowMargin); r <= std::min<std::int64_t>(bis, rows - 10); ++r)
    {
        std::uint16_t* p = pixel + r * C + c;
        const std::uint16_t* const linksBasis[3] = {p, p, p};
        Pixel(p, linksBasis, false);
        // The right pixel must be position 1 of every line, so the diagonals start one row up or
        // down: p - C plus step C + 1 is p + 1, and so is p + C plus step 1 - C. Positions 0 and 1
        // are never read, so the left pixel just written does not influence this one.
        const std::uint16_t* const rechtsBasis[3] = {p, p - C, p + C};
        Pixel(p + 1, rechtsBasis, true);
    }
    return 1;
}

void BlemishDSKorrektur000::Pixel(std::uint16_t* ziel, const std::uint16_t* const basis[3], bool rechterPixel)
{
    const std::int64_t C = columns;
    const std::int64_t schritte[3] = {1, C + 1, 1 - C};
    for (int k = 0; k < 3; ++k)
    {
        PaarSchaetzung(basis[k], schritte[k]);
        brauchbar[k] = rechts != 0.0;
        // An unusable line keeps old numbers in werte and masse, hence Mischung has to check
        // brauchbar.
        if (!brauchbar[k])
            continue;
        PaarFehlermass(basis[k], schritte[k]);
        werte[k] = rechterPixel ? x1 : x0;
        masse[k] = mass;
    }
    // Saved before the write as the fallback for an empty mix.
    alterWert = *ziel;
    *ziel = static_cast<std::uint16_t>(Gewichtung());
    NachPixel(ziel, rechterPixel);
}

double BlemishDSKorrektur000::QuadratMass(const std::uint16_t* p, std::int64_t s, double g) const
{
    double d[4], c[4];
    Terme(p, s, d, c);
    const double m = g * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3])
                     + (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
    return std::max(m, 1.0);
}

// Fits rechts on positions 2 to 8, as the factor that lifts odd positions to the level of even
// ones: with 100 on odd and 200 on even positions every pair is {200, 400} and the ratio is 2.
// VerhaeltnisMitte does the same for links on positions -7 to -1.
int BlemishDSKorrektur000::VerhaeltnisNachbarn(const std::uint16_t* p, std::int64_t s)
{
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[(5 + k) * s]); };
    const double paare[5][2] = {{q(0) + q(-2), 2 * q(-1)}, {2 * q(0), q(-1) + q(1)}, {q(2) + q(0), 2 * q(1)},
                                {2 * q(-2), q(-3) + q(-1)}, {2 * q(2), q(3) + q(1)}};
    rechts = Verhaeltnis(paare);
    return 1;
}

int BlemishDSKorrektur000::VerhaeltnisMitte(const std::uint16_t* p, std::int64_t s)
{
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[(-4 + k) * s]); };
    const double paare[5][2] = {{2 * q(-1), q(-2) + q(0)}, {q(1) + q(-1), 2 * q(0)}, {2 * q(1), q(2) + q(0)},
                                {q(-3) + q(-1), 2 * q(-2)}, {q(3) + q(1), 2 * q(2)}};
    links = Verhaeltnis(paare);
    return 1;
}

void BlemishDSKorrektur000::Paar(const std::uint16_t* p, std::int64_t s, double g)
{
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[k * s]); };
    // Solves e·x0 - 4·r = a and e·r - 4·x0 = b, where r is x1 times rechts. With g = 0, both
    // ratios 2, odd pixels 100 and even pixels 200, a = b = 400 and e = 6, giving x0 = 4000 / 20 =
    // 200 and x1 = 4000 / 40 = 100. For g of 0 or more the determinant is at least 20.
    const double a = 4 * links * q(-1) - (1 - g) * (q(-2) + q(2));
    const double b = 4 * q(2) - (1 - g) * (rechts * q(3) + links * q(-1));
    const double e = 2 * g + 6;
    x0 = (e * a + 4 * b) / (e * e - 16);
    x1 = rechts == 0.0 ? 0.0 : (e * b + 4 * a) / ((e * e - 16) * rechts);
}

int BlemishDSKorrektur000::PaarSchaetzung(const std::uint16_t* p, std::int64_t s)
{
    VerhaeltnisNachbarn(p, s);
    VerhaeltnisMitte(p, s);
    Paar(p, s, 0.0);
    return 1;
}

void BlemishDSKorrektur000::Terme(const std::uint16_t* p, std::int64_t s, double (&d)[4], double (&c)[4]) const
{
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[k * s]); };
    // Odd positions are scaled by their side's ratio so that all terms compare at the level of
    // position 0. d holds differences between samples two apart, c the bend at positions 0, -1, 1
    // and 2.
    const double l1 = links * q(-1), r1 = rechts * x1;
    d[0] = std::abs(l1 - r1);
    d[1] = std::abs(q(-2) - x0);
    d[2] = std::abs(x0 - q(2));
    d[3] = std::abs(r1 - rechts * q(3));
    c[0] = std::abs(l1 + r1 - 2 * x0);
    c[1] = std::abs(x0 + q(-2) - 2 * l1);
    c[2] = std::abs(x0 + q(2) - 2 * r1);
    c[3] = std::abs(rechts * (x1 + q(3)) - 2 * q(2));
}

int BlemishDSKorrektur000::PaarFehlermass(const std::uint16_t* p, std::int64_t s)
{
    double d[4], c[4];
    Terme(p, s, d, c);
    mass = std::max({c[1] + d[1], c[0] + d[0], c[2] + d[2], c[3] + d[3]});
    // The floor of 1 keeps a perfect fit from zeroing the products that weight the other lines.
    mass = std::max(mass, 1.0);
    return 1;
}

double BlemishDSKorrektur000::Mischung(double diagonalFaktor, double schwelle, bool& leer) const
{
    const double m[3] = {masse[0], masse[1] * diagonalFaktor, masse[2] * diagonalFaktor};
    // Each line weighted by the product of the other usable lines' measures.
    double w[3] = {0, 0, 0}, summe = 0.0;
    for (int k = 0; k < 3; ++k)
    {
        if (!brauchbar[k])
            continue;
        // Measures 2, 4 and 8 give products 32, 16 and 8, the same proportions as 1/2, 1/4 and 1/8
        // but without a division. A single usable line gets weight 1.
        double prod = 1.0;
        bool erster = true;
        for (int j = 0; j < 3; ++j)
            if (j != k && brauchbar[j])
                prod = erster ? m[j] : prod * m[j], erster = false;
        w[k] = prod;
        summe += prod;
    }
    leer = summe == 0.0;
    if (leer)
        return 0.0;
    double zaehler = 0.0, nenner = 0.0;
    for (int k = 0; k < 3; ++k)
    {
        if (!brauchbar[k])
            continue;
        // A negative threshold switches dropping off. With 0.2, the weights 32, 16 and 8 become
        // shares 0.57, 0.29 and 0.14, and the third line is left out; nenner then rescales the
        // rest.
        const double gewicht = schwelle < 0.0 ? w[k] : w[k] / summe;
        if (schwelle >= 0.0 && !(gewicht > schwelle))
            continue;
        zaehler += gewicht * werte[k];
        nenner += gewicht;
    }
    // A high threshold can drop every line, for example three equal shares at 0.4.
    leer = nenner == 0.0;
    return leer ? 0.0 : zaehler / nenner;
}

std::int32_t BlemishDSKorrektur000::Begrenzt(double v) const
{
    const double t = std::trunc(std::clamp(v, -1e9, 1e9));
    // The upper bound is raised to minimum if needed, because std::clamp requires ordered bounds.
    return static_cast<std::int32_t>(std::clamp<double>(t, minimum, std::max(minimum, maximum)));
}

std::int32_t BlemishDSKorrektur000::GemischterWert(double diagonalFaktor, double schwelle) const
{
    bool leer = false;
    const double v = Mischung(diagonalFaktor, schwelle, leer);
    return leer ? alterWert : Begrenzt(v);
}

std::int32_t BlemishDSKorrektur000::Gewichtung()
{
    return GemischterWert(1.0, -1.0);
}
