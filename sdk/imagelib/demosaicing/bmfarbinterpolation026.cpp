/*
 * Runs the full pass sequence of 026 and supplies the estimates with which 026 and 030 correct
 * their planes. Start builds green, corrects it, derives the two colours from it and corrects
 * those, in that order because each stage reads what the one before stored. The correction loops
 * decide per pixel between copying and re-estimating; the estimate itself comes from virtual
 * methods, so 030 replaces the selection rule and leaves the loops as they are. The planes g, h
 * and v carry the results between stages.
 */
#include "bmfarbinterpolation026.h"

#include "core/ctimetable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

BMFarbinterpolation026::BMFarbinterpolation026()
{
    // One entry per pass: three for green, one for red-blue and one for each green and each colour
    // correction, which makes 8 with two corrections. The count is taken here, so a later change
    // of korrekturen needs it and the borders below set again.
    iterationen = 3 + 2 * korrekturen + 1;
    for (int i = 0; i < iterationen; ++i)
        randbreite[i] = 2;
}

int BMFarbinterpolation026::SetzeParameter(const int* ints, const double* doubles)
{
    pikSchwelle = ints[2];
    blendGewicht = doubles[0];
    // The passes calculate with this single-precision copy, while HoleParameter hands back the
    // double, so the two must be set together.
    w = static_cast<float>(blendGewicht);
    return 1;
}

int BMFarbinterpolation026::HoleParameter(int* ints, double* doubles)
{
    ints[2] = pikSchwelle;
    doubles[0] = blendGewicht;
    return 1;
}

void BMFarbinterpolation026::Eintrag(int tag, const char* text)
{
    // 031 clears protokoll, which keeps the correction loops it shares with 026 from writing to
    // the table.
    if (protokoll)
        zeitTabelle->AddEntry(tag, text);
}

int BMFarbinterpolation026::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    zeitTabelle->count = 0;
    if (const int ergebnis = Beginne(r, m, e1, e2, e3))
        return ergebnis;
    Eintrag(0, "Start BMI");
    GruenPass();
    Eintrag(1, "Gruen Kruemmungs-IP");
    WichtungsPass();
    Eintrag(2, "Gruen Richtungswichtung");
    MittelungsPass();
    Eintrag(3, "Gruen Richtungsmittelung");
    GruenKorrekturen(65535);
    RotBlauPass();
    Eintrag(4 + korrekturen, "Rot-Blau Initialisierung");
    FarbKorrekturen();
    RandReduktion(1, 1, 1, 1);
    Freigabe();
    Eintrag(5 + 2 * korrekturen, " Bildcopy oder Randspiegelung");
    return 0;
}

void BMFarbinterpolation026::GruenKorrekturen(std::uint16_t fuellwert)
{
    std::uint16_t* spare = aktivitaetB.pixels;
    // The fill plays the part of an earlier round: against a green of 1000 it differs by 64535,
    // far above the threshold of 100, so 026's GruenNeu has that site estimated in round one.
    std::fill(spare, spare + static_cast<std::size_t>(ebenenZeilen) * ebenenSpalten, fuellwert);
    for (korrekturZaehler = 0; korrekturZaehler < korrekturen; ++korrekturZaehler) {
        // Even rounds go from g to the spare and odd rounds back again. The last result therefore
        // lies in g, where the later passes read it, when korrekturen is even.
        const bool gerade = korrekturZaehler % 2 == 0;
        const std::uint16_t* quelle = gerade ? g : spare;
        std::uint16_t* ziel = gerade ? spare : g;
        Durchgang(4, [&] {
            // The measured greens must travel along, or the round back into g would replace them
            // with the fill.
            ziel[pb + 1] = quelle[pb + 1];
            ziel[pb + ebenenSpalten] = quelle[pb + ebenenSpalten];
            for (int o = 0; o < 2; ++o) {
                const std::ptrdiff_t i = pb + (o ? ebeneRechtsUnten : 0);
                // The test runs before the store, while ziel still holds the plane from one round
                // before quelle, so 026 compares two consecutive states.
                ziel[i] = static_cast<std::uint16_t>(
                    GruenNeu(quelle, ziel, i)
                        ? PikKorrektur(mb + (o ? mosaikRechtsUnten : 0), const_cast<std::uint16_t*>(quelle) + i)
                        : quelle[i]);
            }
        });
        Eintrag(4 + korrekturZaehler, "Gruen Pik-Iteration");
    }
}

void BMFarbinterpolation026::FarbKorrekturen()
{
    std::uint16_t* spare1 = aktivitaetA.pixels;
    std::uint16_t* spare3 = aktivitaetB.pixels;
    const std::size_t n = static_cast<std::size_t>(ebenenZeilen) * ebenenSpalten;
    std::fill(spare1, spare1 + n, std::uint16_t{257});
    std::fill(spare3, spare3 + n, std::uint16_t{257});
    const std::ptrdiff_t P = ebenenSpalten, PP = ebeneRechtsUnten;
    for (korrekturZaehler = 0; korrekturZaehler < korrekturen; ++korrekturZaehler) {
        const bool gerade = korrekturZaehler % 2 == 0;
        const std::uint16_t* q1 = gerade ? h : spare1;
        const std::uint16_t* q3 = gerade ? v : spare3;
        std::uint16_t* z1 = gerade ? spare1 : h;
        std::uint16_t* z3 = gerade ? spare3 : v;
        auto schritt = [&](const std::uint16_t* q, std::uint16_t* z, std::ptrdiff_t i) {
            // z has not been overwritten yet, so from round two on d is what the previous round
            // changed: a value moved from 1000 to 1050 is copied at a threshold of 100, one moved
            // to 1200 is estimated again.
            const int d = z[i] - q[i];
            z[i] = static_cast<std::uint16_t>((d > aenderungsSchwelle || d < -aenderungsSchwelle)
                                                  ? FarbPikKorrektur(g + i, q + i)
                                                  : q[i]);
        };
        // The eight steps may run in any order, as each reads the source planes and green and
        // writes a position of its own.
        Durchgang(4, [&] {
            schritt(q1, z1, pb);
            schritt(q3, z3, pb + PP);
            schritt(q1, z1, pb + 1);
            schritt(q1, z1, pb + P);
            schritt(q1, z1, pb + PP);
            schritt(q3, z3, pb + 1);
            schritt(q3, z3, pb + P);
            schritt(q3, z3, pb);
        });
        Eintrag(5 + korrekturen + korrekturZaehler, "Rot-Blau Pikiteration");
    }
}

int BMFarbinterpolation026::FarbDifferenzIP(const std::uint16_t* gZiel, const std::uint16_t* mZiel, std::ptrdiff_t p,
                                            std::ptrdiff_t m)
{
    const int gm = gZiel[-p], gp = gZiel[p], mm = mZiel[-m], mp = mZiel[m];
    float x;
    if (gm > 0 || gp > 0) {
        float summe = 0.0f;
        int n = 0;
        if (gm > 0) {
            summe += static_cast<float>(mm - gm) / static_cast<float>(gm);
            ++n;
        }
        if (gp > 0) {
            summe += static_cast<float>(mp - gp) / static_cast<float>(gp);
            ++n;
        }
        x = static_cast<float>(gZiel[0]) * (1.0f + summe / static_cast<float>(n));
    } else {
        // Without green on either side no ratio exists, so the plain mean of the two colours is
        // used.
        x = static_cast<float>(mm + mp) / 2.0f;
    }
    return Klemme(static_cast<std::int64_t>(x));
}

// Scales the guide's centre d by the mean ratio of plane to guide at the two neighbours: b 150
// over e 100, c equal to f and d 200 give 250. The current value a matters only when both guide
// neighbours are 0, and then comes back unchanged.
float BMFarbinterpolation026::VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f)
{
    float summe = 0.0f;
    int n = 0;
    if (e >= 1) {
        summe += static_cast<float>(b - e) / static_cast<float>(e);
        ++n;
    }
    if (f >= 1) {
        summe += static_cast<float>(c - f) / static_cast<float>(f);
        ++n;
    }
    if (n == 0)
        return static_cast<float>(a);
    return static_cast<float>(d) * (1.0f + summe / static_cast<float>(n));
}

// Takes the estimate nearer to s, the first one on a tie, and moves s towards it by the share 1 -
// w. With w 0.75, s 1000 and estimates 1100 and 700 the result is 1025. The fraction is cut off
// before the clamp.
int BMFarbinterpolation026::Mischung(float hs, float vs, int s) const
{
    const float sf = static_cast<float>(s);
    const float e = std::fabs(hs - sf) <= std::fabs(vs - sf) ? hs : vs;
    return Klemme(static_cast<std::int64_t>((1.0f - w) * e + w * sf));
}

// Neighbours lie two apart because only there does the mosaic hold the same colour as at the
// centre; that colour guides the green.
int BMFarbinterpolation026::PikKorrektur(const std::uint16_t* ms, std::uint16_t* gs)
{
    const std::ptrdiff_t M2 = mosaikSpalten2, P2 = ebenenSpalten2;
    const float hs = VerhaeltnisSchaetzung(gs[0], gs[2], gs[-2], ms[0], ms[2], ms[-2]);
    const float vs = VerhaeltnisSchaetzung(gs[0], gs[P2], gs[-P2], ms[0], ms[M2], ms[-M2]);
    return Mischung(hs, vs, gs[0]);
}

// Here green is the guide, so the green corrections have to be finished first.
int BMFarbinterpolation026::FarbPikKorrektur(const std::uint16_t* gs, const std::uint16_t* ss)
{
    const std::ptrdiff_t P2 = ebenenSpalten2;
    const float hs = VerhaeltnisSchaetzung(ss[0], ss[2], ss[-2], gs[0], gs[2], gs[-2]);
    const float vs = VerhaeltnisSchaetzung(ss[0], ss[P2], ss[-P2], gs[0], gs[P2], gs[-P2]);
    return Mischung(hs, vs, ss[0]);
}

BMFarbinterpolation030::BMFarbinterpolation030() = default;

int BMFarbinterpolation030::SetzeParameter(const int* ints, const double* doubles)
{
    BMFarbinterpolation026::SetzeParameter(ints, doubles);
    kruemmungsSchwelle = ints[3];
    return 1;
}

int BMFarbinterpolation030::HoleParameter(int* ints, double* doubles)
{
    BMFarbinterpolation026::HoleParameter(ints, doubles);
    ints[3] = kruemmungsSchwelle;
    return 1;
}

int BMFarbinterpolation030::KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t s)
{
    const Bruch b = KruemmungsBruch(stelle, s);
    float k;
    // With a zero denominator k becomes the ratio of mean green to the centre, so the product is
    // that mean: C 100 with greens 100 and 150 gives 1.25 and 125. A centre of 0 yields 0.
    if (b.nenner == 0)
        k = b.C > 0 ? static_cast<float>(b.Gm + b.Gp) / static_cast<float>(2 * b.C) : 1.0f;
    else
        k = static_cast<float>(b.zaehler) / static_cast<float>(b.nenner);
    return static_cast<int>(static_cast<std::int64_t>(static_cast<float>(b.C) * k));
}

float BMFarbinterpolation030::SelektiveSchaetzung(int a, int b, int c, int d, int e, int f)
{
    const int kp = b + c - 2 * a, kg = e + f - 2 * d, k = kruemmungsSchwelle;
    const bool beide = (kp > k || kp < -k) && (kg > k || kg < -k);
    // The class name in the call is essential: 031 and 033 route their override back here, and a
    // virtual call would recurse without end.
    return beide ? BMFarbinterpolation026::VerhaeltnisSchaetzung(a, b, c, d, e, f) : static_cast<float>(a);
}

// Blending happens only if all estimates are at least the change threshold away. With threshold
// 100, s 1000 and estimates 1300 and 1050, the second one makes the result 1000 although the first
// was far off.
int BMFarbinterpolation030::Auswahl(const float* e, int n, int s) const
{
    const float sf = static_cast<float>(s);
    int beste = 0;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(sf - e[i]) < static_cast<float>(aenderungsSchwelle))
            return s;
        if (std::fabs(e[i] - sf) < std::fabs(e[beste] - sf))
            beste = i;
    }
    return Klemme(static_cast<std::int64_t>((1.0f - w) * e[beste] + w * sf));
}

int BMFarbinterpolation030::PikKorrektur(const std::uint16_t* ms, std::uint16_t* gs)
{
    const std::ptrdiff_t M2 = mosaikSpalten2, P2 = ebenenSpalten2;
    // Mosaic and plane have separate strides, so entry i of both lists must name the same
    // direction; the negated offset gives the opposite neighbour.
    const std::ptrdiff_t mr[4] = {2, M2, M2 + 2, M2 - 2}, pr[4] = {2, P2, P2 + 2, P2 - 2};
    float e[4];
    for (int i = 0; i < 4; ++i)
        e[i] = VerhaeltnisSchaetzung(gs[0], gs[pr[i]], gs[-pr[i]], ms[0], ms[mr[i]], ms[-mr[i]]);
    return Auswahl(e, 4, gs[0]);
}

int BMFarbinterpolation030::FarbPikKorrektur(const std::uint16_t* gs, const std::uint16_t* ss)
{
    const std::ptrdiff_t P2 = ebenenSpalten2;
    const float e[2] = {VerhaeltnisSchaetzung(ss[0], ss[2], ss[-2], gs[0], gs[2], gs[-2]),
                        VerhaeltnisSchaetzung(ss[0], ss[P2], ss[-P2], gs[0], gs[P2], gs[-P2])};
    return Auswahl(e, 2, ss[0]);
}
