/*
 * Rebuilds green at the colour sites from two ratio estimates, one along the row and one along the
 * column, then derives the other colours from differences to that green. Beginne checks the planes
 * and sets up two activity images; Start then runs the passes, each finishing its sweep before the
 * next begins. The passes communicate through shared planes: estimates go into h and v, their
 * activity into ah and av, the blend into g. The colour pass overwrites h and v, so it has to come
 * last.
 */
#include "bmfarbinterpolation014.h"

#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cstdlib>

namespace {

inline int Abs(int x)
{
    return x < 0 ? -x : x;
}

// Floor of the mean of the four absolute second differences along `s` at the 4-neighbours of
// plane index i.
inline std::uint16_t Aktivitaet(const std::uint16_t* e, std::ptrdiff_t i, std::ptrdiff_t zeile, std::ptrdiff_t s)
{
    // At a colour site the four neighbours q are true greens and e[q - s], e[q + s] are estimates,
    // so each term measures how badly the estimates fit the green between them. Estimates up to
    // 16383 give at most 32766 per term, and the mean fits 16 bits.
    int summe = 0;
    for (std::ptrdiff_t q : {i - zeile, i - 1, i + 1, i + zeile})
        summe += Abs(e[q - s] + e[q + s] - 2 * e[q]);
    return static_cast<std::uint16_t>(summe >> 2);
}

} // namespace

BMFarbinterpolation014::BMFarbinterpolation014()
{
    iterationen = 5;
    for (int i = 0; i < iterationen; ++i)
        randbreite[i] = 2;
}

BMFarbinterpolation014::~BMFarbinterpolation014()
{
    std::free(aktivitaetA.pixels);
    std::free(aktivitaetB.pixels);
}

int BMFarbinterpolation014::InitGeometrie()
{
    BMFarbinterpolation000::InitGeometrie();
    mosaikLinksUnten = mosaikSpalten - 1;
    mosaikRechtsUnten = mosaikSpalten + 1;
    ebeneLinksUnten = ebenenSpalten - 1;
    ebeneRechtsUnten = ebenenSpalten + 1;
    pikSchwelle = 2000;
    // All planes share plane 1's stride, and the run reads the mosaic while writing them.
    for (const I2Matrix* e : {ausgabe2, ausgabe3})
        if (e->columns != ebenenSpalten)
            return 1;
    if (!EbenenPassen(1))
        return 1;
    // A failure can leave one of the images allocated; the Freigabe in Beginne gives it back.
    if (!ArbeitsbildAnlegen(aktivitaetA, ebenenZeilen, ebenenSpalten)
        || !ArbeitsbildAnlegen(aktivitaetB, ebenenZeilen, ebenenSpalten))
        return 2;
    g = ausgabe2->pixels;
    h = ausgabe1->pixels;
    v = ausgabe3->pixels;
    ah = aktivitaetB.pixels;
    av = aktivitaetA.pixels;
    return 0;
}

int BMFarbinterpolation014::Freigabe()
{
    std::free(aktivitaetA.pixels);
    std::free(aktivitaetB.pixels);
    // The destructor frees both images again, so they are reset here. ah and av are not, so the
    // passes may run only between Beginne and Freigabe.
    aktivitaetA = I2Matrix{};
    aktivitaetB = I2Matrix{};
    return BMFarbinterpolation000::Freigabe();
}

int BMFarbinterpolation014::SetzeParameter(const int* ints, const double*)
{
    pikSchwelle = ints[2];
    return 1;
}

int BMFarbinterpolation014::HoleParameter(int* ints, double*)
{
    ints[2] = pikSchwelle;
    return 1;
}

int BMFarbinterpolation014::Beginne(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    region = r;
    mosaik = m;
    ausgabe1 = e1;
    ausgabe2 = e2;
    ausgabe3 = e3;
    const int ergebnis = InitGeometrie();
    if (ergebnis != 0)
        Freigabe();
    aktuelleIteration = 0;
    return ergebnis;
}

int BMFarbinterpolation014::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    if (const int ergebnis = Beginne(r, m, e1, e2, e3))
        return ergebnis;
    GruenPass();
    WichtungsPass();
    MittelungsPass();
    // The 4 drops the last two blocks of each row pair, whose greens stay as MittelungsPass left
    // them.
    PikPass(4);
    RotBlauPass();
    RandReduktion(1, 1, 1, 1);
    Freigabe();
    return 0;
}

void BMFarbinterpolation014::GruenBlock()
{
    GruenUebernahme();
    KruemmungsIP11();
    KruemmungsIP00();
}

void BMFarbinterpolation014::PikBlock()
{
    PikKorrektur(mb, g + pb);
    PikKorrektur(mb + mosaikRechtsUnten, g + pb + ebeneRechtsUnten);
}

// The interpolations read green and the mosaic but not h or v, so overwriting the estimates while
// the blocks advance disturbs nothing.
void BMFarbinterpolation014::RotBlauBlock()
{
    FarbUebernahme();
    Ebene1IP01();
    Ebene1IP10();
    Ebene1IP11();
    Ebene3IP01();
    Ebene3IP10();
    Ebene3IP00();
}

void BMFarbinterpolation014::GruenPass()
{
    Durchgang(0, [this] { GruenBlock(); });
}

void BMFarbinterpolation014::WichtungsPass()
{
    Durchgang(0, [this] { RichtungsWichtung(); });
}

void BMFarbinterpolation014::MittelungsPass()
{
    Durchgang(0, [this] { RichtungsMittelung(); });
}

void BMFarbinterpolation014::PikPass(int innen)
{
    Durchgang(innen, [this] { PikBlock(); });
}

void BMFarbinterpolation014::RotBlauPass()
{
    Durchgang(0, [this] { RotBlauBlock(); });
}

int BMFarbinterpolation014::GruenUebernahme()
{
    int g01 = mb[1], g10 = mb[mosaikSpalten];
    if (gruenAnheben) {
        g01 = g01 < minimum ? minimum : g01;
        g10 = g10 < minimum ? minimum : g10;
    }
    // The true greens go into all three planes because Aktivitaet sets them against the estimates
    // in h and v.
    const std::ptrdiff_t i01 = pb + 1, i10 = pb + ebenenSpalten;
    g[i01] = h[i01] = v[i01] = static_cast<std::uint16_t>(g01);
    g[i10] = h[i10] = v[i10] = static_cast<std::uint16_t>(g10);
    return 1;
}

int BMFarbinterpolation014::FarbUebernahme()
{
    h[pb] = mb[0];
    v[pb + ebeneRechtsUnten] = mb[mosaikRechtsUnten];
    return 1;
}

int BMFarbinterpolation014::KruemmungsIP11()
{
    const std::uint16_t* s = mb + mosaikRechtsUnten;
    h[pb + ebeneRechtsUnten] = static_cast<std::uint16_t>(KruemmungsSchaetzung(s, 1));
    v[pb + ebeneRechtsUnten] = static_cast<std::uint16_t>(KruemmungsSchaetzung(s, mosaikSpalten));
    return 1;
}

int BMFarbinterpolation014::KruemmungsIP00()
{
    h[pb] = static_cast<std::uint16_t>(KruemmungsSchaetzung(mb, 1));
    v[pb] = static_cast<std::uint16_t>(KruemmungsSchaetzung(mb, mosaikSpalten));
    return 1;
}

int BMFarbinterpolation014::RichtungsWichtung()
{
    for (std::ptrdiff_t s : {pb, pb + ebeneRechtsUnten}) {
        ah[s] = Aktivitaet(h, s, ebenenSpalten, 1);
        av[s] = Aktivitaet(v, s, ebenenSpalten, ebenenSpalten);
    }
    return 1;
}

int BMFarbinterpolation014::RichtungsMittelung()
{
    for (std::ptrdiff_t s : {pb, pb + ebeneRechtsUnten}) {
        const std::int64_t a = ah[s], b = av[s];
        // The weights are crossed, so the calmer direction counts more. With ah 30, av 10, v 100
        // and h 200 the result is (3000 + 2000) / 40 = 125, closer to v. When both activities are
        // zero, the plain mean avoids dividing by zero.
        const std::int64_t x = a + b > 0 ? (v[s] * a + h[s] * b) / (a + b) : (v[s] + h[s]) >> 1;
        g[s] = static_cast<std::uint16_t>(Klemme(static_cast<std::uint16_t>(x)));
    }
    return 1;
}

BMFarbinterpolation014::Bruch BMFarbinterpolation014::KruemmungsBruch(const std::uint16_t* stelle, std::ptrdiff_t s)
{
    Bruch b{stelle[0], stelle[-s], stelle[s], stelle[-2 * s], stelle[2 * s], 0, 0};
    // Integer numerators and denominators are exact in double; one division rounds.
    if (std::max(std::llabs(b.C - b.Cm), std::llabs(b.C - b.Cp)) < std::llabs(b.Gp - b.Gm)) {
        b.zaehler = 4 * b.C * (b.Gm + b.Gp) + 2 * b.Cm * b.Gm + 2 * b.Cp * b.Gp;
        b.nenner = b.Cm * b.Cm + 6 * b.C * b.C + b.Cp * b.Cp + 2 * b.C * (b.Cm + b.Cp);
    } else {
        b.zaehler = 4 * (b.Gm * b.Gm + b.Gp * b.Gp) + (b.Gm + b.Gp) * (b.Gm + b.Gp);
        b.nenner = 2 * b.C * (b.Gm + b.Gp) + 2 * b.Gm * (b.Cm + b.C) + 2 * b.Gp * (b.C + b.Cp);
    }
    return b;
}

double BMFarbinterpolation014::Kruemmung(const Bruch& b)
{
    // With C nonzero the denominator vanishes only if both greens are zero, which makes K zero as
    // well. With C zero the 1.0 has no effect, because the caller multiplies by C.
    if (b.nenner == 0)
        return b.C == 0 ? 1.0 : static_cast<double>((b.Gm + b.Gp) / (2 * b.C));
    return static_cast<double>(b.zaehler) / static_cast<double>(b.nenner);
}

int BMFarbinterpolation014::KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t s)
{
    const Bruch b = KruemmungsBruch(stelle, s);
    return static_cast<int>(static_cast<std::int64_t>(static_cast<double>(b.C) * Kruemmung(b)));
}

int BMFarbinterpolation014::FarbDifferenzIP(const std::uint16_t* gZiel, const std::uint16_t* mZiel, std::ptrdiff_t p,
                                            std::ptrdiff_t m)
{
    const int gm = gZiel[-p], gp = gZiel[p], mm = mZiel[-m], mp = mZiel[m];
    const int dm = mm - gm, dp = mp - gp;
    const bool minusGut = gm < maximum && mm < maximum;
    const bool plusGut = gp < maximum && mp < maximum;
    // If just one of the two pairs is below the maximum, its difference is used alone, since a
    // clipped sample falsifies the difference. With differences 200 and 100 the mean is 150; if
    // the second pair is clipped, 200 is used.
    const int d = minusGut == plusGut ? (dm + dp) / 2 : (minusGut ? dm : dp);
    const int x = gZiel[0] + d;
    return x < 0 ? 0 : (x > 0x3fff ? 0x3fff : x);
}

int BMFarbinterpolation014::PikKorrektur(const std::uint16_t* ms, std::uint16_t* gs)
{
    const std::ptrdiff_t M2 = mosaikSpalten2, P2 = ebenenSpalten2;
    const int d0 = ms[0] - gs[0];
    const int oben = ms[-M2] - gs[-P2], links = ms[-2] - gs[-2], unten = ms[M2] - gs[P2], rechts = ms[2] - gs[2];
    const int T = pikSchwelle;
    const bool hoch = d0 - oben > T && d0 - links > T && d0 - unten > T && d0 - rechts > T;
    const bool tief = d0 - oben < -T && d0 - links < -T && d0 - unten < -T && d0 - rechts < -T;
    // Green changes only when the site's colour difference departs from all four neighbours in the
    // same direction by more than T. With T 2000, colour 5000, green 1000 and neighbour
    // differences of 500, 4000 exceeds each by 3500 and green becomes 4500. The pass works in
    // place, so oben and links may already be corrected.
    if (hoch || tief)
        gs[0] = static_cast<std::uint16_t>(Klemme(ms[0] - (unten + rechts + links + oben) / 4));
    return 1;
}

int BMFarbinterpolation014::Ebene1IP01()
{
    h[pb + 1] = static_cast<std::uint16_t>(FarbDifferenzIP(g + pb + 1, mb + 1, 1, 1));
    return 1;
}

int BMFarbinterpolation014::Ebene1IP10()
{
    const std::ptrdiff_t P = ebenenSpalten, M = mosaikSpalten;
    h[pb + P] = static_cast<std::uint16_t>(FarbDifferenzIP(g + pb + P, mb + M, P, M));
    return 1;
}

int BMFarbinterpolation014::Ebene1IP11()
{
    const std::ptrdiff_t P = ebeneRechtsUnten, M = mosaikRechtsUnten;
    // Plane 1's colour lies on the four diagonals of (1,1). Each call covers one diagonal and
    // handles clipping for itself before the two results are averaged.
    const int a = FarbDifferenzIP(g + pb + P, mb + M, ebeneLinksUnten, mosaikLinksUnten);
    const int b = FarbDifferenzIP(g + pb + P, mb + M, ebeneRechtsUnten, mosaikRechtsUnten);
    h[pb + P] = static_cast<std::uint16_t>((a + b) >> 1);
    return 1;
}

int BMFarbinterpolation014::Ebene3IP01()
{
    const std::ptrdiff_t P = ebenenSpalten, M = mosaikSpalten;
    // Plane 3's colour sits at (1,1), so (0,1) finds it above and below; the axes are swapped
    // compared with plane 1.
    v[pb + 1] = static_cast<std::uint16_t>(FarbDifferenzIP(g + pb + 1, mb + 1, P, M));
    return 1;
}

int BMFarbinterpolation014::Ebene3IP10()
{
    const std::ptrdiff_t P = ebenenSpalten, M = mosaikSpalten;
    v[pb + P] = static_cast<std::uint16_t>(FarbDifferenzIP(g + pb + P, mb + M, 1, 1));
    return 1;
}

int BMFarbinterpolation014::Ebene3IP00()
{
    const int a = FarbDifferenzIP(g + pb, mb, ebeneLinksUnten, mosaikLinksUnten);
    const int b = FarbDifferenzIP(g + pb, mb, ebeneRechtsUnten, mosaikRechtsUnten);
    v[pb] = static_cast<std::uint16_t>((a + b) >> 1);
    return 1;
}
