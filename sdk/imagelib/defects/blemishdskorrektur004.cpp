/*
 * Replaces the fits, estimate, rating and mix of the double-column repair, while the base class
 * still walks the rows and lines. Estimate and rating share the weight glaettung.
 */
#include "blemishdskorrektur004.h"

#include <algorithm>

namespace
{
// 1 / 1.414: favours the diagonals in the mix.
constexpr double kDiagonale = 0.7072135785007072;
}  // namespace

// Fits the left side, positions -5 to -1, and VerhaeltnisMitte the right side, 2 to 6; the base
// class assigns the sides the other way round.
int BlemishDSKorrektur004::VerhaeltnisNachbarn(const std::uint16_t* p, std::int64_t s)
{
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[(-3 + k) * s]); };
    const double paare[3][2] = {{2 * q(0), q(1) + q(-1)}, {q(-2) + q(0), 2 * q(-1)}, {q(2) + q(0), 2 * q(1)}};
    links = Verhaeltnis(paare);
    return 1;
}

int BlemishDSKorrektur004::VerhaeltnisMitte(const std::uint16_t* p, std::int64_t s)
{
    const auto q = [&](std::int64_t k) { return static_cast<double>(p[(4 + k) * s]); };
    const double paare[3][2] = {{2 * q(-1), q(-2) + q(0)}, {q(1) + q(-1), 2 * q(0)}, {2 * q(1), q(2) + q(0)}};
    rechts = Verhaeltnis(paare);
    return 1;
}

int BlemishDSKorrektur004::PaarSchaetzung(const std::uint16_t* p, std::int64_t s)
{
    VerhaeltnisNachbarn(p, s);
    VerhaeltnisMitte(p, s);
    Paar(p, s, glaettung);
    return 1;
}

int BlemishDSKorrektur004::PaarFehlermass(const std::uint16_t* p, std::int64_t s)
{
    mass = QuadratMass(p, s, glaettung);
    return 1;
}

std::int32_t BlemishDSKorrektur004::Gewichtung()
{
    // Equal measures give the row a share of about 0.26 and each diagonal 0.37.
    return GemischterWert(kDiagonale, schwelle);
}
