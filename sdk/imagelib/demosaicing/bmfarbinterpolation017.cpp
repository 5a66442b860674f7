#include "bmfarbinterpolation017.h"

#include <cstdlib>

BMFarbinterpolation017::BMFarbinterpolation017()
{
    iterationen = 1;
    randbreite[0] = randbreite[1] = 2;
    teiler[0] = teiler[1] = 10000;
}

int BMFarbinterpolation017::InitGeometrie()
{
    const int ergebnis = BMFarbinterpolation000::InitGeometrie();
    mosaikLinksUnten = mosaikSpalten - 1;
    mosaikRechtsUnten = mosaikSpalten + 1;
    mosaikLinksUnten2 = 2 * mosaikSpalten - 2;
    mosaikRechtsUnten2 = 2 * mosaikSpalten + 2;
    ebeneLinksUnten = ebenenSpalten - 1;
    ebeneRechtsUnten = ebenenSpalten + 1;
    ebeneLinksUnten2 = 2 * ebenenSpalten - 2;
    ebeneRechtsUnten2 = 2 * ebenenSpalten + 2;
    return ergebnis;
}

int BMFarbinterpolation017::GesamtRandbreite()
{
    return 6;
}

int BMFarbinterpolation017::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    region = r;
    mosaik = m;
    ausgabe1 = e1;
    ausgabe2 = e2;
    ausgabe3 = e3;
    const int ergebnis = InitGeometrie();
    if (ergebnis != 0) {
        Freigabe();
        return ergebnis;
    }
    if (!EbenenPassen(endSchrumpf)) {
        Freigabe();
        return 1;
    }
    aktuelleIteration = 0;
    NaechsteIterationZeiger();
    Durchlauf();
    RandReduktion(endSchrumpf, endSchrumpf, endSchrumpf, endSchrumpf);
    Freigabe();
    return 0;
}

void BMFarbinterpolation017::Durchlauf()
{
    const BlockSchritte s = Schritte();
    // Greens of the whole row pair first: the colour steps read only greens of this and
    // earlier blocks, so the split keeps every result and lets each loop run straight.
    Zeilenpaare(
        [&s](const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3) {
            BlockGruen(s, m, p1, p2, p3);
        },
        [&s](const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3) {
            BlockFarbe(s, m, p1, p2, p3);
        });
}

int BMFarbinterpolation017::BlockInterpolation()
{
    Block(Schritte(), block, ebenenBlock[0][0], ebenenBlock[1][0], ebenenBlock[2][0]);
    return 1;
}

void BMFarbinterpolation017::Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                   std::uint16_t* p2, std::uint16_t* p3)
{
    BlockGruen(s, m, p1, p2, p3);
    BlockFarbe(s, m, p1, p2, p3);
}

void BMFarbinterpolation017::BlockGruen(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                        std::uint16_t* p2, std::uint16_t* p3)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    p1[0] = m[0];
    p2[1] = m[1];
    p2[P] = m[M];
    p3[P + 1] = m[M + 1];

    // Green at a colour sample c: the flatter direction, with its second-derivative term.
    auto gruen = [M](const std::uint16_t* c) {
        const int dh = 2 * c[0] - c[-2] - c[2];
        const int dv = 2 * c[0] - c[-2 * M] - c[2 * M];
        if (std::abs(dh) < std::abs(dv))
            return ((c[-1] + c[1]) >> 1) + (dh >> 2);
        return ((c[-M] + c[M]) >> 1) + (dv >> 2);
    };
    p2[0] = static_cast<std::uint16_t>(BlockClamp(gruen(m), s));
    p2[P + 1] = static_cast<std::uint16_t>(BlockClamp(gruen(m + M + 1), s));
}

void BMFarbinterpolation017::BlockFarbe(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                        const std::uint16_t* p2, std::uint16_t* p3)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // Colour differences against the green already stored.
    auto d1 = [&](std::ptrdiff_t y, std::ptrdiff_t x) { return m[y * M + x] - p2[y * P + x]; };
    p1[-1] = static_cast<std::uint16_t>(BlockClamp(m[-1] + ((d1(0, 0) + d1(0, -2)) >> 1), s));
    p1[-P] = static_cast<std::uint16_t>(BlockClamp(m[-M] + ((d1(0, 0) + d1(-2, 0)) >> 1), s));
    p1[-P - 1] = static_cast<std::uint16_t>(
        BlockClamp(p2[-P - 1] + ((d1(-2, -2) + d1(-2, 0) + d1(0, -2) + d1(0, 0)) >> 2), s));
    p3[1] = static_cast<std::uint16_t>(BlockClamp(m[1] + ((d1(1, 1) + d1(-1, 1)) >> 1), s));
    p3[P] = static_cast<std::uint16_t>(BlockClamp(m[M] + ((d1(1, 1) + d1(1, -1)) >> 1), s));
    p3[0] = static_cast<std::uint16_t>(
        BlockClamp(p2[0] + ((d1(-1, -1) + d1(1, -1) + d1(-1, 1) + d1(1, 1)) >> 2), s));
}
