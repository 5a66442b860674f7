/*
 * Implements two variants of 030 that differ in how green arises. 031 has its own Start: one pass
 * stores green directly, a second maps its curvature, and that map then steers the green
 * corrections. 033 only replaces the block steps that fill h and v, and leaves the run to the
 * inherited Start. Both send their ratio estimates through the curvature test of
 * SelektiveSchaetzung.
 */
#include "bmfarbinterpolation031.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

BMFarbinterpolation031::BMFarbinterpolation031()
{
    // Seven passes with two corrections: green, curvature, two for green, red-blue and two for the
    // colours.
    iterationen = 2 * korrekturen + 3;
    protokoll = false;
    gruenAnheben = false;
}

int BMFarbinterpolation031::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    if (const int ergebnis = Beginne(r, m, e1, e2, e3))
        return ergebnis;
    Durchgang(0, [this] {
        g[pb + 1] = mb[1];
        g[pb + ebenenSpalten] = mb[mosaikSpalten];
        KruemmungsIP11();
        KruemmungsIP00();
    });
    // This needs a pass of its own, since the curvature at (1,1) reads greens of the next blocks
    // to the right and below.
    Durchgang(0, [this] { KruemmungsAktivitaet(); });
    GruenKorrekturen(257);
    RotBlauPass();
    FarbKorrekturen();
    RandReduktion(1, 1, 1, 1);
    Freigabe();
    return 0;
}

bool BMFarbinterpolation031::GruenNeu(const std::uint16_t*, const std::uint16_t*, std::ptrdiff_t i) const
{
    // The map dates from before the first correction, so every round estimates the same sites,
    // whatever the planes hold by then.
    return av[i] > kruemmungsSchwelle;
}

void BMFarbinterpolation031::GruenAusResiduen(const std::uint16_t* stelle, std::ptrdiff_t i)
{
    // The residual must be fetched before the second call, which overwrites rest.
    const std::int64_t eh = KruemmungsSchaetzung(stelle, 1), rh = rest;
    const std::int64_t ev = KruemmungsSchaetzung(stelle, mosaikSpalten), rv = rest;
    // Each estimate is weighted with the other direction's residual, so the better fit counts
    // more: estimates 100 and 200 with residuals 10 and 30 give 5000 / 40 = 125. Two zero
    // residuals leave the plain mean.
    const std::int64_t x = rh + rv > 0 ? (rh * ev + rv * eh) / (rh + rv) : (eh + ev) / 2;
    g[i] = static_cast<std::uint16_t>(Klemme(static_cast<std::uint16_t>(x)));
}

int BMFarbinterpolation031::KruemmungsIP11()
{
    GruenAusResiduen(mb + mosaikRechtsUnten, pb + ebeneRechtsUnten);
    return 1;
}

int BMFarbinterpolation031::KruemmungsIP00()
{
    GruenAusResiduen(mb, pb);
    return 1;
}

int BMFarbinterpolation031::KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t s)
{
    const Bruch b = KruemmungsBruch(stelle, s);
    const double k = Kruemmung(b);
    const double est = static_cast<double>(static_cast<std::int64_t>(static_cast<double>(b.C) * k));
    // The residual is the worst of three misfits: the greens on either side against the mean of
    // their scaled neighbours, and the estimate against the mean of both greens.
    const double r = std::max({std::fabs(k * static_cast<double>(b.Cp) + est - 2.0 * static_cast<double>(b.Gp)),
                               std::fabs(static_cast<double>(b.Gm + b.Gp) - 2.0 * est),
                               std::fabs(k * static_cast<double>(b.Cm) + est - 2.0 * static_cast<double>(b.Gm))});
    rest = static_cast<std::int32_t>(r);
    return static_cast<int>(est);
}

float BMFarbinterpolation031::VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f)
{
    return SelektiveSchaetzung(a, b, c, d, e, f);
}

int BMFarbinterpolation031::KruemmungsAktivitaet()
{
    const std::ptrdiff_t P = ebenenSpalten;
    for (std::ptrdiff_t i : {pb, pb + ebeneRechtsUnten}) {
        const int dh = std::abs(g[i - 1] + g[i + 1] - 2 * g[i]);
        const int dv = std::abs(g[i - P] + g[i + P] - 2 * g[i]);
        // The smaller bend counts, so a straight edge, flat along its own direction, is not marked
        // for correction.
        av[i] = static_cast<std::uint16_t>(std::min(dh, dv));
    }
    return 1;
}

void BMFarbinterpolation033::VierGruen(const std::uint16_t* stelle, std::ptrdiff_t i, int gh, int gv)
{
    // gh and gv are sums of two greens, hence the shift by 2: 410 and 420 differ by 10, below 100,
    // and store 207 in both planes.
    if (std::abs(gh - gv) < aenderungsSchwelle) {
        h[i] = v[i] = static_cast<std::uint16_t>((gh + gv) >> 2);
    } else {
        h[i] = static_cast<std::uint16_t>(KruemmungsSchaetzung(stelle, 1));
        v[i] = static_cast<std::uint16_t>(KruemmungsSchaetzung(stelle, mosaikSpalten));
    }
}

int BMFarbinterpolation033::KruemmungsIP11()
{
    const std::ptrdiff_t M = mosaikSpalten;
    VierGruen(mb + mosaikRechtsUnten, pb + ebeneRechtsUnten, mb[M] + mb[M + 2], mb[1] + mb[2 * M + 1]);
    return 1;
}

int BMFarbinterpolation033::KruemmungsIP00()
{
    const std::ptrdiff_t M = mosaikSpalten;
    VierGruen(mb, pb, mb[-1] + mb[1], mb[-M] + mb[M]);
    return 1;
}

float BMFarbinterpolation033::VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f)
{
    return SelektiveSchaetzung(a, b, c, d, e, f);
}
