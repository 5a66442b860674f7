/*
 * Fills in red and blue from neighbouring colour values measured against green. The block methods
 * of the first class read the row buffers as differences, since Verhaeltnis delivers M - G here,
 * and pass them to RotBlauAusDifferenz with the step to the matching greens. Start works
 * differently: it runs whole passes over the planes g, h and v, turning samples into tones, tones
 * into shares and shares back into colours. Several passes park values in plane cells for a later
 * pass, so their order is fixed. The last two classes only change how curvature is estimated.
 */
#include "bmfarbinterpolation035.h"

#include "core/ctimetable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

float BMFarbinterpolation035::Verhaeltnis(int m, int g)
{
    return static_cast<float>(m - g);
}

// The differences d1 and d2 must belong to the two places t - s and t + s, because their sum is
// divided by the greens found there. Differences 10 and 30 over greens 80 and 80 give 40/160 + 1 =
// 1.25, so a green of 100 at t yields 125.
int BMFarbinterpolation035::RotBlauAusDifferenz(std::ptrdiff_t t, std::ptrdiff_t s, float d1, float d2)
{
    int summe = g[t - s] + g[t + s];
    if (summe == 0)
        summe = 1;
    return Klemme(static_cast<std::int64_t>(((d1 + d2) / static_cast<float>(summe) + 1.0f) * static_cast<float>(g[t])));
}

int BMFarbinterpolation035::Ebene1IP01()
{
    h[pb + 1] = static_cast<std::uint16_t>(RotBlauAusDifferenz(pb + 1, 1, oben1[blockNr], oben1[blockNr + 1]));
    return 1;
}

int BMFarbinterpolation035::Ebene1IP10()
{
    const std::ptrdiff_t P = ebenenSpalten;
    h[pb + P] = static_cast<std::uint16_t>(RotBlauAusDifferenz(pb + P, P, oben1[blockNr], unten1[blockNr]));
    return 1;
}

int BMFarbinterpolation035::Ebene1IP11()
{
    // Each diagonal is evaluated with its own two greens before both results are averaged. Entry k
    // above belongs with k + 1 below, and k below with k + 1 above; mixing them would divide
    // differences by greens from other places.
    const std::ptrdiff_t i = pb + ebeneRechtsUnten, k = blockNr;
    const int c1 = RotBlauAusDifferenz(i, ebeneRechtsUnten, oben1[k], unten1[k + 1]);
    const int c2 = RotBlauAusDifferenz(i, ebeneLinksUnten, unten1[k], oben1[k + 1]);
    h[i] = static_cast<std::uint16_t>((c1 + c2) >> 1);
    return 1;
}

int BMFarbinterpolation035::Ebene3IP01()
{
    // Entries k and k + 1 of plane 3 lie one column left and right of pb, so the vertical pair at
    // pb + 1 takes k + 1 in both rows.
    v[pb + 1] = static_cast<std::uint16_t>(
        RotBlauAusDifferenz(pb + 1, ebenenSpalten, oben3[blockNr + 1], unten3[blockNr + 1]));
    return 1;
}

int BMFarbinterpolation035::Ebene3IP10()
{
    const std::ptrdiff_t i = pb + ebenenSpalten;
    v[i] = static_cast<std::uint16_t>(RotBlauAusDifferenz(i, 1, unten3[blockNr], unten3[blockNr + 1]));
    return 1;
}

int BMFarbinterpolation035::Ebene3IP00()
{
    const std::ptrdiff_t k = blockNr;
    const int c1 = RotBlauAusDifferenz(pb, ebeneRechtsUnten, oben3[k], unten3[k + 1]);
    const int c2 = RotBlauAusDifferenz(pb, ebeneLinksUnten, unten3[k], oben3[k + 1]);
    v[pb] = static_cast<std::uint16_t>((c1 + c2) >> 1);
    return 1;
}

float BMFarbinterpolation035::VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f)
{
    // These are second differences of plane and guide; one of them beyond the threshold is enough
    // to replace a.
    const int kp = b + c - 2 * a, kg = e + f - 2 * d, k = kruemmungsSchwelle;
    if (kp <= k && kp >= -k && kg <= k && kg >= -k)
        return static_cast<float>(a);
    const int x = e + f == 0 ? 1 : e + f;
    // Subtracting x and adding 1 cancel out, leaving (b + c)/(e + f) * d. With b = 100, c = 150, e
    // = f = 100 and d = 120 the result is 1.25 * 120 = 150.
    return (static_cast<float>(b + c - x) / static_cast<float>(x) + 1.0f) * static_cast<float>(d);
}

BMFarbinterpolation036::BMFarbinterpolation036()
{
    static constexpr std::int32_t kTeiler[9] = {2800, 2833, 17540, 18870, 18520, 1872, 10990, 4184, 3861};
    iterationen = 9;
    // The nine used slots match the three green calls and the six Durchgang calls in Start. Unused
    // slots get no border and a divisor of 1000, which is neutral in the scaling at the end of
    // Start.
    for (int i = 0; i < kMaxIterationen; ++i) {
        randbreite[i] = i < 9 ? 4 : 0;
        teiler[i] = i < 9 ? kTeiler[i] : 1000;
    }
    fortschrittRest = fortschrittRestStart = fortschrittZaehler = fortschrittGesamt = 0;
    zeilenFortschritt = true;
}

// The format must take its arguments as four ints in this order; text beyond 127 characters is cut
// off.
void BMFarbinterpolation036::FormatEintrag(int tag, const char* format)
{
    char text[128];
    std::snprintf(text, sizeof text, format, gueltigZeilen, gueltigSpalten, fortschrittRest, fortschrittZaehler);
    zeitTabelle->AddEntry(tag, text);
}

int BMFarbinterpolation036::Glaetten(const std::uint16_t* e, std::ptrdiff_t i)
{
    const std::ptrdiff_t W = ebenenSpalten;
    // From a green position these steps (two columns, two rows, both diagonals) land on green
    // positions again, so tones at colour positions never enter the result.
    const std::ptrdiff_t schritte[4] = {2, 2 * W, W + 1, W - 1};
    std::int64_t S = 0, summe = 0, gewichtet = 0;
    for (int k = 0; k < 4; ++k) {
        const int a = e[i - schritte[k]], b = e[i], c = e[i + schritte[k]];
        richtungsMittel[k] = (a + b + c) / 3;
        richtungsGradient[k] = std::max(std::abs(c - b) + std::abs(b - a), 1);
        S += richtungsGradient[k];
        summe += richtungsMittel[k];
        gewichtet += static_cast<std::int64_t>(richtungsGradient[k]) * richtungsMittel[k];
    }
    // Each mean has the weight S - gradient, and the weights add up to 3S. Gradients 1, 1, 1, 7
    // with means 100, 100, 100, 200 give (10 * 500 - 1700)/30 = 110. The minimum gradient of 1
    // keeps S above zero.
    return static_cast<int>((S * summe - gewichtet) / (3 * S));
}

int BMFarbinterpolation036::AusNachbarn(const std::uint16_t* e, std::ptrdiff_t i) const
{
    const std::ptrdiff_t W = ebenenSpalten;
    const int l = e[i - 1], r = e[i + 1], o = e[i - W], u = e[i + W];
    const std::int64_t mh = (l + r) >> 1, gh = std::max(std::abs(r - l), 1);
    const std::int64_t mv = (o + u) >> 1, gv = std::max(std::abs(u - o), 1);
    // The weights are crossed: each mean is multiplied by the other direction's gradient. A pair
    // 100, 100 across and 100, 300 down gives (200 * 1 + 100 * 200)/201 = 100.
    return static_cast<int>((mv * gh + mh * gv) / (gh + gv));
}

// Inverts the tone K * M/(M + G) to regain both colours from the green, then stores all three as
// shares of K. With K = 16383, green 1000 and both tones 5461, the colours are 500 each and the
// shares 8191, 4095 and 4095. Afterwards g[i] no longer holds a green value.
void BMFarbinterpolation036::Chromatizitaet(std::ptrdiff_t i, int a, int b)
{
    const std::int64_t K = tonSkala;
    const std::int64_t gr = g[i] == 0 ? 1 : g[i];
    // Tones stay below K while greens are at least 1; the guard keeps a caller's minimum of 0 safe.
    const std::int64_t A = std::max<std::int64_t>(a * gr / std::max<std::int64_t>(K - a, 1), 1);
    const std::int64_t B = std::max<std::int64_t>(b * gr / std::max<std::int64_t>(K - b, 1), 1);
    const std::int64_t X = A + B + gr;
    g[i] = static_cast<std::uint16_t>(K * gr / X);
    h[i] = static_cast<std::uint16_t>(A * K / X);
    v[i] = static_cast<std::uint16_t>(B * K / X);
}

int BMFarbinterpolation036::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    zeitTabelle->count = 0;
    if (const int ergebnis = Beginne(r, m, e1, e2, e3))
        return ergebnis;
    const std::int64_t K = tonSkala;
    const std::ptrdiff_t P = ebenenSpalten, M = mosaikSpalten;
    FormatEintrag(0, "Start BMI : %d %d %d %d");
    GruenPass();
    FormatEintrag(1, "Gruen Kruemmungs-IP : %d %d %d %d");
    WichtungsPass();
    FormatEintrag(2, "Gruen Richtungswichtung : %d %d %d %d");
    MittelungsPass();
    FormatEintrag(3, "Gruen Richtungsmittelung : %d %d %d %d");

    // A colour equal to its green gives about K/2; a sum of 0 counts as 1 and gives tone 0.
    auto ton = [K](std::int64_t mw, std::int64_t gw) {
        const std::int64_t s = mw + gw;
        return static_cast<std::uint16_t>(K * mw / (s == 0 ? 1 : s));
    };
    Durchgang(0, [&] {
        h[pb] = ton(mb[0], g[pb]);
        v[pb + P + 1] = ton(mb[M + 1], g[pb + P + 1]);
    });
    FormatEintrag(4, "reduzierte Rot- und Blautoene auf Rot und Blau : %d %d %d %d");
    // Needs the previous pass finished over the whole plane, because h is read one block to the
    // right and one below.
    Durchgang(0, [&] {
        h[pb + 1] = static_cast<std::uint16_t>((h[pb] + h[pb + 2]) >> 1);
        h[pb + P] = static_cast<std::uint16_t>((h[pb] + h[pb + 2 * P]) >> 1);
        v[pb + 1] = static_cast<std::uint16_t>((v[pb - P + 1] + v[pb + P + 1]) >> 1);
        v[pb + P] = static_cast<std::uint16_t>((v[pb + P - 1] + v[pb + P + 1]) >> 1);
    });
    FormatEintrag(5, "reduzierte Rot- und Blautoene auf HG und DG : %d %d %d %d");
    // The smoothed tones of pb + 1 and pb + P are parked at the colour positions pb and pb + P +
    // 1. Glaetten reads only green positions, so later blocks still see unsmoothed tones.
    Durchgang(0, [&] {
        h[pb] = static_cast<std::uint16_t>(Glaetten(h, pb + 1));
        h[pb + P + 1] = static_cast<std::uint16_t>(Glaetten(h, pb + P));
        v[pb] = static_cast<std::uint16_t>(Glaetten(v, pb + 1));
        v[pb + P + 1] = static_cast<std::uint16_t>(Glaetten(v, pb + P));
    });
    FormatEintrag(6, "Richtungsmittelung red. R und B Toene auf HG und DG : %d %d %d %d");
    Durchgang(0, [&] {
        Chromatizitaet(pb + 1, h[pb], v[pb]);
        Chromatizitaet(pb + P, h[pb + P + 1], v[pb + P + 1]);
    });
    FormatEintrag(7, "Farbtoene auf Hell- und Dunkelgruen : %d %d %d %d");
    // The green estimate moves to h[pb] or v[d] before its cell in g is overwritten by a share.
    // The share missing at each place is not stored; the next pass derives it as K minus the other
    // two.
    Durchgang(0, [&] {
        const std::ptrdiff_t d = pb + P + 1;
        h[pb] = g[pb];
        g[pb] = static_cast<std::uint16_t>(AusNachbarn(g, pb));
        v[pb] = static_cast<std::uint16_t>(AusNachbarn(v, pb));
        v[d] = g[d];
        g[d] = static_cast<std::uint16_t>(AusNachbarn(g, d));
        h[d] = static_cast<std::uint16_t>(AusNachbarn(h, d));
    });
    FormatEintrag(8, "Farbtoene auf Rot und Blau : %d %d %d %d");
    auto skala = [K](std::int64_t zaehler, int gruen) { return K * zaehler / std::max(gruen, 1); };
    Durchgang(0, [&] {
        {
            // The parked green sets the scale, and h must be computed first while v and g still
            // hold shares. Green 1000 with shares g = 8191 and v = 4095 gives s = 2000, then h =
            // 500 and v = 499.
            const int gruen = h[pb];
            const std::int64_t s = skala(gruen, g[pb]);
            h[pb] = static_cast<std::uint16_t>(Klemme(s * (K - v[pb] - g[pb]) / K));
            v[pb] = static_cast<std::uint16_t>(Klemme(v[pb] * s / K));
            g[pb] = static_cast<std::uint16_t>(gruen);
        }
        for (std::ptrdiff_t o : {std::ptrdiff_t{1}, P}) {
            const std::ptrdiff_t i = pb + o;
            // At green positions the mosaic sample itself is the final green, and the smoothed
            // estimate served only to form the shares.
            const int gruen = mb[o == 1 ? 1 : M];
            const std::int64_t s = skala(gruen, g[i]);
            h[i] = static_cast<std::uint16_t>(Klemme(s * h[i] / K));
            v[i] = static_cast<std::uint16_t>(Klemme(v[i] * s / K));
            g[i] = static_cast<std::uint16_t>(gruen);
        }
        {
            const std::ptrdiff_t d = pb + P + 1;
            const int gruen = v[d];
            const std::int64_t s = skala(gruen, g[d]);
            v[d] = static_cast<std::uint16_t>(Klemme(s * (K - h[d] - g[d]) / K));
            h[d] = static_cast<std::uint16_t>(Klemme(h[d] * s / K));
            g[d] = static_cast<std::uint16_t>(gruen);
        }
    });
    FormatEintrag(9, "Farbberechnung aller Pixel : %d %d %d %d");
    RandReduktion(1, 1, 1, 1);
    Freigabe();
    FormatEintrag(10, "Bildcopy oder Randspiegelung : %d %d %d %d");
    // Converts the carry from the current divisor to base 1000: 500 at a divisor of 2000 becomes
    // 250. The 64-bit product avoids overflow.
    fortschrittRestStart = static_cast<std::int32_t>(static_cast<std::int64_t>(fortschrittRest) * 1000 / aktuellerTeiler);
    return 0;
}

int BMFarbinterpolation037::KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t s)
{
    // The offset keeps every term at 128 or more, which damps the ratio for dark samples; it is
    // subtracted again at the end. The products exceed 32 bits for large samples.
    const std::int64_t C = stelle[0] + 128, Gm = stelle[-s] + 128, Gp = stelle[s] + 128, Cm = stelle[-2 * s] + 128,
                       Cp = stelle[2 * s] + 128;
    const std::int64_t kreuz = 4 * C * (Gm + Gp) + 2 * Gm * (Cm + C) + 2 * Gp * (C + Cp);
    std::int64_t zaehler, nenner;
    // Both branches estimate the ratio of neighbours to centre and agree on flat data. Centre
    // values 0 and neighbours 128 become 128 and 256, so k = 2 and the result is 256 - 128 = 128.
    if (std::max(std::llabs(C - Cm), std::llabs(C - Cp)) >= std::llabs(Gp - Gm)) {
        zaehler = 2 * (Gm + Gp) * (Gm + Gp) + 4 * Gm * Gm + 4 * Gp * Gp;
        nenner = kreuz;
    } else {
        zaehler = kreuz;
        nenner = 8 * C * C + (C + Cm) * (C + Cm) + (C + Cp) * (C + Cp);
    }
    float k;
    if (nenner == 0)
        k = C > 0 ? static_cast<float>(Gm + Gp) / static_cast<float>(2 * C) : 1.0f;
    else
        k = static_cast<float>(zaehler) / static_cast<float>(nenner);
    return Klemme(static_cast<std::int64_t>(k * static_cast<float>(C) - 128.0f));
}

int BMFarbinterpolation040::KruemmungsIP11()
{
    // The qualified name skips overrides in the classes between; an unqualified call would recurse
    // endlessly.
    return BMFarbinterpolation014::KruemmungsIP11();
}

int BMFarbinterpolation040::KruemmungsIP00()
{
    return BMFarbinterpolation014::KruemmungsIP00();
}
