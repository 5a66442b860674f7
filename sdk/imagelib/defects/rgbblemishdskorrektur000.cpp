/*
 * Corrects double columns in three colour planes by letting the base class work on the second one
 * through overridden estimate hooks. Start stores the planes before it hands over, because
 * NachPixel looks up the first and third plane there and fills them at the same position from the
 * reference pixel it is given.
 */
#include "rgbblemishdskorrektur000.h"

#include "bildpruefung.h"

#include "core/i2matrix.h"

#include <algorithm>

int RGBBlemishDSKorrektur000::Start(I2Matrix& e1, I2Matrix& e2, I2Matrix& e3, CBlemishPixel2& l)
{
    if (!GleicheEbenen(e1, e2, e3))
        return 8;
    ebenen_[0] = &e1;
    ebenen_[1] = &e2;
    ebenen_[2] = &e3;
    return BlemishDSKorrektur000::Start(e2, l);
}

int RGBBlemishDSKorrektur000::VerhaeltnisNachbarn(const std::uint16_t*, std::int64_t)
{
    rechts = 1.0;
    return 1;
}

int RGBBlemishDSKorrektur000::VerhaeltnisMitte(const std::uint16_t*, std::int64_t)
{
    links = 1.0;
    return 1;
}

int RGBBlemishDSKorrektur000::PaarSchaetzung(const std::uint16_t* p, std::int64_t s)
{
    links = rechts = 1.0;
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[k * s]); };
    // The two pixels are estimated together from four neighbours, and a straight run continues
    // exactly: 80, 90, ?, ?, 120, 130 gives a = 160 and b = 260, thus x0 = 100 and x1 = 110.
    const double a = 4 * q(-1) - (q(-2) + q(2));
    const double b = 4 * q(2) - (q(3) + q(-1));
    x0 = 0.2 * b + 0.30000000000000004 * a;
    x1 = 0.30000000000000004 * b + 0.2 * a;
    return 1;
}

std::int32_t RGBBlemishDSKorrektur000::Verhaeltnisuebertragung(const std::uint16_t* ref, const std::uint16_t* andere,
                                                               std::int64_t a, std::int64_t b) const
{
    const double nenner = (ref[-a] ? ref[-a] : 1) + (ref[b] ? ref[b] : 1);
    const double wert = (static_cast<double>(andere[b]) + andere[-a]) / nenner * ref[0];
    return Begrenzt(wert);
}

void RGBBlemishDSKorrektur000::NachPixel(std::uint16_t* ziel, bool rechterPixel)
{
    // The line of the largest weight (the product of the other usable lines' measures),
    // ties to the row, then down-right, then up-right.
    const std::int64_t schritte[3] = {1, std::int64_t{columns} + 1, 1 - std::int64_t{columns}};
    // With no usable line the step set earlier stays in force; with only one, its weight is the
    // empty product 1. Measures 2, 4 and 8 weigh 32, 16 and 8, so the smallest measure wins.
    double bestes = -1.0;
    for (int k = 0; k < 3; ++k) {
        if (!brauchbar[k])
            continue;
        double gewicht = 1.0;
        for (int j = 0; j < 3; ++j)
            if (j != k && brauchbar[j])
                gewicht *= masse[j];
        if (gewicht > bestes) {
            bestes = gewicht;
            schritt = schritte[k];
        }
    }
    // Each step moves one column to the right, so the left pixel has its good neighbours 1 step
    // back and 2 ahead, the right one 2 back and 1 ahead.
    const std::int64_t a = rechterPixel ? 2 * schritt : schritt;
    const std::int64_t b = rechterPixel ? schritt : 2 * schritt;
    const std::int64_t index = ziel - pixel;
    for (const int k : {0, 2}) {
        std::uint16_t* andere = ebenen_[k]->pixels + index;
        *andere = static_cast<std::uint16_t>(Verhaeltnisuebertragung(ziel, andere, a, b));
    }
}

int RGBBlemishDSKorrektur003::PaarSchaetzung(const std::uint16_t* p, std::int64_t s)
{
    links = rechts = 1.0;
    Paar(p, s, glaettung);
    return 1;
}

int RGBBlemishDSKorrektur003::PaarFehlermass(const std::uint16_t* p, std::int64_t s)
{
    mass = QuadratMass(p, s, glaettung);
    return 1;
}

std::int32_t RGBBlemishDSKorrektur003::Gewichtung()
{
    // The drop threshold applies; the diagonals are not favoured.
    return GemischterWert(1.0, schwelle);
}
