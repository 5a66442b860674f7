/*
 * Produces 2x output by pairing a green estimator with a colour rule and running the passes
 * through Laufe or, where Laufe does not fit, directly through DreiDurchgaenge. The runs go ahead
 * only when Beginne returns true, and the Start methods return 1 either way. InitGeometrie derives
 * the output spacing and bStrich from n, and the B runs read bStrich from there. StartMosaik uses
 * no estimator and copies samples straight into one plane.
 */
#include "hffarbinterpolationb001.h"

namespace {

int BStrich(int n)
{
    const int v = n / 4;
    // An even quarter steps down to stay odd: n = 16 gives v = 4 and returns 3, n = 12 gives v = 3
    // and returns it unchanged.
    return v % 2 ? v : v - 1;
}

} // namespace

int HFFarbinterpolationB001::InitGeometrie()
{
    InitEingang();
    InitAusgabe2x(n / 4);
    bStrich = BStrich(n);
    return 1;
}

template <class Gruen, class Farbe>
int HFFarbinterpolationB001::Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& e1, I2Matrix& e2,
                                   I2Matrix& e3, const int* tabelle)
{
    if (Beginne(bereich, eingabe, e1, e2, e3))
        hf::DreiDurchgaenge<Gruen, Farbe>(Lauf2x(bStrich, tabelle));
    return 1;
}

int HFFarbinterpolationB001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenKante2x, hf::FarbeB<false>>(bereich, eingabe, ebene1, ebene2, ebene3);
}

int HFFarbinterpolationB001::StartMosaik(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& mosaik)
{
    // Beginne takes three output planes, so the single mosaic plane is passed for each of them;
    // the loop below writes through e1 alone.
    if (!Beginne(bereich, eingabe, mosaik, mosaik, mosaik))
        return 1;
    const hf::Lauf2x l = Lauf2x(bStrich, nullptr);
    for (int y = 0; y < l.Paare(); ++y) {
        // The cursor is fetched anew for each row pair, so the steps taken in the inner loop do
        // not carry over to the next pair.
        hf::Block2x k = l.Anfang(y);
        const std::ptrdiff_t s = k.s, S = k.S, b = k.b;
        for (int x = 0; x < l.Bloecke(); ++x) {
            const hf::Pixel* p = k.p;
            hf::Pixel* m = k.e1;
            m[0] = p[0];
            m[1] = p[b];
            // The second input row lands two output rows down, leaving the row between free for
            // the fill pass.
            m[2 * S] = p[s];
            m[2 * S + 1] = p[s + b];
            k.p += k.h;
            k.e1 += 2;
        }
    }
    // Has to follow the loop, since it completes the rows skipped there; with one plane a single
    // call is enough.
    hf::FuellDurchgang(l, l.e1);
    return 1;
}

int HFFarbinterpolationB002::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenPaarGewichtet, hf::FarbeB<false>>(bereich, eingabe, ebene1, ebene2, ebene3);
}

int HFFarbinterpolationB004::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenLaplace, hf::FarbeB<true>>(bereich, eingabe, ebene1, ebene2, ebene3);
}

int HFFarbinterpolationB009::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenMittel, hf::FarbeMittel>(bereich, eingabe, ebene1, ebene2, ebene3);
}

int HFFarbinterpolationB006::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenErweitertWahl, hf::FarbeB<true>>(bereich, eingabe, ebene1, ebene2, ebene3);
}

int HFFarbinterpolationB007::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe<hf::GruenErweitertGewichtet, hf::FarbeB<true>>(bereich, eingabe, ebene1, ebene2, ebene3);
}

int HFFarbinterpolationB008::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    // The only rule here that is given a table; the other runs through Laufe keep its nullptr
    // default.
    return Laufe<hf::GruenErweitertSchieben, hf::FarbeB<true>>(bereich, eingabe, ebene1, ebene2, ebene3,
                                                               tabelle->eintrag);
}

int HFFarbinterpolationB012::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    // Laufe has no way to pass the third template argument, so the passes are started directly,
    // and without the inherited shift table.
    if (Beginne(bereich, eingabe, ebene1, ebene2, ebene3))
        hf::DreiDurchgaenge<hf::GruenMittel, hf::FarbeB012, true>(Lauf2x(bStrich, nullptr));
    return 1;
}

int HFFarbinterpolation007::InitGeometrie()
{
    InitEingang();
    // 3 is n / 4 for 12 shots, the same spacing B001 would derive.
    InitAusgabe2x(3);
    return 1;
}

int HFFarbinterpolation007::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                  I2Matrix& ebene2, I2Matrix& ebene3)
{
    // The fixed offset 3 equals BStrich(12).
    if (Beginne(bereich, eingabe, ebene1, ebene2, ebene3))
        hf::DreiDurchgaenge<hf::GruenKante2x, hf::FarbeB<false>>(Lauf2x(3, nullptr));
    return 1;
}
