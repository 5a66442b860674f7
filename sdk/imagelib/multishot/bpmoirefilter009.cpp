// Band-pass steps, inspection planes and building blocks of 001, 009 and 010.
#include "bpmoirefilter.h"

#include "bpmoirekerne.h"
#include "general/glaettung.h"
#include "general/moirehilfen.h"

using bpmoire::Gleich;

// --- 001 -------------------------------------------------------------------------------

bool BPMoireFilter001::Binomial(int n, const I2Matrix& ein, I2Matrix& aus)
{
    // Pruefe gets 0 here as the code for success. The building blocks further down return 1 when
    // they succeed, so their calls pass 1.
    return Pruefe(BinomialFilterI2(n, ein, aus), 0);
}

bool BPMoireFilter001::Kasten(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return Pruefe(KastenMittelwertI2(n, ein, aus), 0);
}

bool BPMoireFilter001::Ausbreiten(int n, const I2Matrix& ein, I2Matrix& aus, int wert)
{
    return Pruefe(MarkierungAusbreitenI2(n, ein, aus, wert, ein.columns), 0);
}

// Both box means start from the smoothed plane xs and not from each other: xf is the fine mean of
// length k1, xc the coarse one of length k3.
void BPMoireFilter001::Baender001(const I2Matrix& x, I2Matrix& xs, I2Matrix& xf, I2Matrix& xc)
{
    Binomial(k1, x, xs);
    Kasten(k1, xs, xf);
    Kasten(k3, xs, xc);
}

int BPMoireFilter001::BandpassFilter()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 5))
        return 1;
    // A sixth plane is not needed, because arbeit[0] and arbeit[1] take the coarse mean first and
    // are then overwritten with the result.
    I2Matrix &gs = e[0], &gf = e[1], &gc = e[2], &xs = e[3], &xf = e[4];
    Baender001(*ausgabe[1], gs, gf, gc);
    Baender001(*ausgabe[0], xs, xf, arbeit[0]);
    Pruefe(BandPassReduktion(*ausgabe[1], gf, gc, *ausgabe[0], xf, arbeit[0]), 1);
    // xs and xf are reused for blue, so red has to be finished before this line. gf and gc stay
    // valid for both colours.
    Baender001(*ausgabe[2], xs, xf, arbeit[1]);
    Pruefe(BandPassReduktion(*ausgabe[1], gf, gc, *ausgabe[2], xf, arbeit[1]), 1);
    // A failing step does not cut the run short; fehler is tested once, after both colours.
    if (fehler)
        SharesAlsArbeit();
    return 1;
}

int BPMoireFilter001::MoireMarkierung()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 5))
        return 1;
    I2Matrix &gs = e[0], &gf = e[1], &gc = e[2], &xs = e[3], &xf = e[4];
    Baender001(*ausgabe[1], gs, gf, gc);
    Baender001(*ausgabe[0], xs, xf, arbeit[0]);
    Pruefe(MoireGewicht(*ausgabe[1], gf, gc, *ausgabe[0], xf, arbeit[0]), 1);
    Baender001(*ausgabe[2], xs, xf, arbeit[1]);
    Pruefe(MoireGewicht(*ausgabe[1], gf, gc, *ausgabe[2], xf, arbeit[1]), 1);
    return 1;
}

int BPMoireFilter001::BandpassBild()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 3))
        return 1;
    I2Matrix &xs = e[0], &xf = e[1], &xc = e[2];
    Baender001(*ausgabe[0], xs, xf, arbeit[0]);
    Pruefe(DifferenzBetrag(xs, xf, arbeit[0]), 1);
    Baender001(*ausgabe[2], xs, xf, arbeit[1]);
    Pruefe(DifferenzBetrag(xs, xf, arbeit[1]), 1);
    // Green comes last and goes through xc, because its result replaces the share that the means
    // are computed from. If the check fails, ausgabe[1] keeps its content.
    Baender001(*ausgabe[1], xs, xf, xc);
    if (Pruefe(DifferenzBetrag(xs, xf, xc), 1))
        std::copy(xc.pixels, xc.pixels + bpmoire::Pixel(xc), ausgabe[1]->pixels);
    return 1;
}

int BPMoireFilter001::BandpassBildRot()
{
    // BandpassBild already fills the planes of all three shares in one pass, so red has no run of
    // its own.
    return BandpassBild();
}

int BPMoireFilter001::BandpassBildBlau()
{
    return BandpassBild();
}

int BPMoireFilter001::BandPassReduktion(const I2Matrix& g, const I2Matrix& gf, const I2Matrix& gc, const I2Matrix& s,
                                        const I2Matrix& sf, I2Matrix& sc)
{
    if (!Gleich(g, gf))
        return -1;
    if (!Gleich(g, gc) || !Gleich(g, s) || !Gleich(g, sf) || !Gleich(g, sc))
        return -2;
    // sc enters as the coarse mean and leaves as the result; g serves for the size check only.
    // With gf = 110 and gc = 100 green's amplitude is 100 per mille; sf = 130 and sc = 100 give d
    // = 30 and 300 per mille, so s = 135 becomes 135 - 30 + 30 * 100 / 300 = 115.
    bpmoire::Reduktion001(gf, gc, s, sf, sc);
    return 1;
}

int BPMoireFilter001::MoireGewicht(const I2Matrix& g, const I2Matrix& gf, const I2Matrix& gc, const I2Matrix& s,
                                   const I2Matrix& sf, I2Matrix& sc)
{
    if (!Gleich(g, gf))
        return -1;
    if (!Gleich(g, gc) || !Gleich(g, s) || !Gleich(g, sf) || !Gleich(g, sc))
        return -2;
    // s takes part in the size check only. Amplitudes of 100 for green and 300 for the colour give
    // 1000 - 333 = 667. A positive green amplitude that is at least the colour's gives the minimum
    // 1, and two zero amplitudes give 1000.
    bpmoire::Gewicht001(gf, gc, sf, sc);
    return 1;
}

int BPMoireFilter001::DifferenzBetrag(const I2Matrix& x, const I2Matrix& a, I2Matrix& aus)
{
    if (!Gleich(x, a))
        return -1;
    if (!Gleich(x, aus))
        return -2;
    // aus brings the second operand and is overwritten; x only lends its size. That operand is
    // raised to 1 first, so a = 5 against aus = 0 gives 4.
    bpmoire::DifferenzZuMindestens1(a, aus);
    return 1;
}

// --- 009 -------------------------------------------------------------------------------

BPMoireFilter009::BPMoireFilter009() = default;

int BPMoireFilter009::SetzeParameter(const std::int32_t* record)
{
    // The record holds four values in the order k1, k3, t1, t2; k2 is not among them.
    // HoleParameter writes the same order, so the two have to change together.
    k1 = record[0];
    k3 = record[1];
    t1 = record[2];
    t2 = record[3];
    return 1;
}

int BPMoireFilter009::HoleParameter(std::int32_t* record)
{
    record[0] = k1;
    record[1] = k3;
    record[2] = t1;
    record[3] = t2;
    return 1;
}

void BPMoireFilter009::Baender(const I2Matrix& x, I2Matrix& xs, I2Matrix& x1, I2Matrix& x2, I2Matrix& x3)
{
    Binomial(k1, x, xs);
    Kasten(k1, xs, x1);
    Kasten(k2, xs, x2);
    Kasten(k3, xs, x3);
}

// Planes: 0 smoothed share, 1-3 red bands, 4-6 blue bands, 7 Ma, 8 Mb, 9 Ma', 10 Mb'.
void BPMoireFilter009::Marken009(ArbeitsEbenen& e, int wert)
{
    Baender(*ausgabe[0], e[0], e[1], e[2], e[3]);
    // The smoothed red in e[0] is lost here, which is harmless because the rules below read the
    // raw shares and the box means.
    Baender(*ausgabe[2], e[0], e[4], e[5], e[6]);
    // Ma is set where red and blue deviate from their k1 means in opposite directions, both by
    // more than t1. With t1 = 50, red 1000 against 1080 and blue 900 against 830 give dq = 80 and
    // dp = -70, so Ma becomes 70.
    bpmoire::Gegenphase(*ausgabe[2], e[4], *ausgabe[0], e[1], e[7], t1);
    bpmoire::BandAmplitude(e[2], e[3], e[5], e[6], e[8], t2);
    // Mb', the spread mask of strong coarse bands, later acts as the veto, and Ma' as the mark of
    // Reduktion009.
    Ausbreiten(grobeAusbreitung, e[8], e[10], wert);
    Ausbreiten(feineAusbreitung, e[7], e[9], wert);
}

int BPMoireFilter009::BandpassFilter()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 11))
        return 1;
    Marken009(e, 10);
    // Where Ma' is set and Mb' is zero, the band between the k1 and k2 means is taken out: 1200
    // with means 1150 and 1100 becomes 1150. Elsewhere the share is copied. The masks are merely
    // tested against zero, and both colours use the same pair.
    bpmoire::Reduktion009(*ausgabe[0], e[1], e[2], e[9], e[10], arbeit[0]);
    bpmoire::Reduktion009(*ausgabe[2], e[4], e[5], e[9], e[10], arbeit[1]);
    if (fehler)
        SharesAlsArbeit();
    return 1;
}

int BPMoireFilter009::MoireMarkierung()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 11))
        return 1;
    Marken009(e, 1000);
    // The masks themselves are the output here: the veto goes to arbeit[0], the mark to arbeit[1].
    std::copy(e[10].pixels, e[10].pixels + bpmoire::Pixel(e[10]), arbeit[0].pixels);
    std::copy(e[9].pixels, e[9].pixels + bpmoire::Pixel(e[9]), arbeit[1].pixels);
    return 1;
}

int BPMoireFilter009::FarbBandpassBild()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 7))
        return 1;
    Baender(*ausgabe[0], e[0], e[1], e[2], e[3]);
    Baender(*ausgabe[2], e[0], e[4], e[5], e[6]);
    bpmoire::BandAmplitude(e[2], e[3], e[5], e[6], arbeit[0], t2);
    // This replaces green, which no step of this method reads. Red and blue in ausgabe stay intact
    // for the next call, which compares the raw shares with their k1 means.
    bpmoire::Gegenphase(e[4], e[5], e[1], e[2], *ausgabe[1], t1);
    bpmoire::Gegenphase(*ausgabe[2], e[4], *ausgabe[0], e[1], arbeit[1], t1);
    return 1;
}

int BPMoireFilter009::GruenBandpassBild()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 4))
        return 1;
    const I2Matrix& g = *ausgabe[1];
    Baender(g, e[0], e[1], e[2], e[3]);
    bpmoire::BetragUeber(e[2], e[3], arbeit[0], t2);
    // g is an alias of ausgabe[1], so this difference has to be taken before the next call
    // overwrites the green share.
    bpmoire::BetragUeber(g, e[1], arbeit[1], t2);
    bpmoire::BetragUeber(e[1], e[2], *ausgabe[1], t2);
    return 1;
}

int BPMoireFilter009::StartFarbBandpassBild(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                            I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return Inspektion(b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus,
                      static_cast<Ebenenlauf>(&BPMoireFilter009::FarbBandpassBild));
}

int BPMoireFilter009::StartGruenBandpassBild(CBereich* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return Inspektion(b, rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus,
                      static_cast<Ebenenlauf>(&BPMoireFilter009::GruenBandpassBild));
}

int BPMoireFilter009::BandPassReduktion(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s2,
                                        const I2Matrix& mark, const I2Matrix& veto, I2Matrix& aus)
{
    // The rules loop over the pixel count of aus and index the other planes unchecked, so this
    // test keeps them within bounds. A mismatch gives -2 whichever plane differs.
    if (!bpmoire::AlleGleich(s, s1, s2, mark, veto, aus))
        return -2;
    bpmoire::Reduktion009(s, s1, s2, mark, veto, aus);
    return 1;
}

int BPMoireFilter009::GegenphasenMarkierung(const I2Matrix& p, const I2Matrix& pf, const I2Matrix& q,
                                            const I2Matrix& qf, I2Matrix& aus)
{
    if (!bpmoire::AlleGleich(p, pf, q, qf, aus))
        return -2;
    // p and q are not interchangeable: the output is the size of p's deviation, while q only
    // decides whether it is written.
    bpmoire::Gegenphase(p, pf, q, qf, aus, t1);
    return 1;
}

int BPMoireFilter009::BandAmplitudenMarkierung(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c,
                                               const I2Matrix& d, I2Matrix& aus)
{
    if (!bpmoire::AlleGleich(a, b, c, d, aus))
        return -2;
    bpmoire::BandAmplitude(a, b, c, d, aus, t2);
    return 1;
}

// --- 010 -------------------------------------------------------------------------------

// Planes: 0 Gs, 1 G1, 2 Ga, 3 Ga', 4 smoothed share, 5-7 red bands, 8-10 blue bands,
// 11 D1, 12 |R3 - R2|, 13 D2'.
int BPMoireFilter010::BandpassFilter()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 14))
        return 1;
    Binomial(k1, *ausgabe[1], e[0]);
    Kasten(k1, e[0], e[1]);
    // The gate measures the raw green share against G1, itself a mean of the smoothed green. It is
    // computed once and read for both colours.
    Pruefe(HilfsBild(e[1], *ausgabe[1], e[2]), 1);
    Kasten(1, e[2], e[3]);
    Baender(*ausgabe[0], e[4], e[5], e[6], e[7]);
    Baender(*ausgabe[2], e[4], e[8], e[9], e[10]);
    for (int farbe = 0; farbe < 2; ++farbe)
    {
        // The first band plane is 5 for red and 8 for blue. Planes 11 to 13 are reused in the
        // second pass, so a colour must be reduced before the loop goes on.
        const int b = farbe == 0 ? 5 : 8;
        Pruefe(HilfsBild(e[b], e[b + 1], e[11]), 1);
        Pruefe(HilfsBild(e[b + 1], e[b + 2], e[12]), 1);
        Kasten(1, e[12], e[13]);
        // With t1 = 20, t2 = 40, a gate of 30, D1 = 40 and D2' = 10 all three conditions hold, so
        // s = 1120 with means 1100 (k1) and 1050 (k3) becomes 1070.
        bpmoire::Reduktion010(*ausgabe[farbe == 0 ? 0 : 2], e[b], e[b + 2], e[11], e[13], e[3], arbeit[farbe], t1,
                              t2);
    }
    if (fehler)
        SharesAlsArbeit();
    return 1;
}

int BPMoireFilter010::MoireMarkierung()
{
    ArbeitsEbenen e;
    if (!Stufenebenen(e, 5))
        return 1;
    Baender(*ausgabe[0], e[0], e[1], e[2], e[3]);
    Pruefe(HilfsBild(e[2], e[3], arbeit[0]), 1);
    // The bands come from red alone; the green plane merely receives the finer of the two
    // differences.
    Pruefe(HilfsBild(e[1], e[2], *ausgabe[1]), 1);
    Kasten(1, arbeit[0], arbeit[1]);
    return 1;
}

int BPMoireFilter010::MoireGewicht(const I2Matrix& x, const I2Matrix& a, const I2Matrix& b, const I2Matrix& c,
                                   const I2Matrix& gate, I2Matrix& aus)
{
    if (!bpmoire::AlleGleich(x, a, b, c, gate, aus))
        return -2;
    // x takes part in the size check only. With a = 120, b = 100, c = 95 the steps are 20 and 5,
    // so the weight is 15 where the gate exceeds t1. With c = 70 the second step is 30 and the
    // weight 0.
    bpmoire::Gewicht010(a, b, c, gate, aus, t1);
    return 1;
}

int BPMoireFilter010::BandPassReduktion2(const I2Matrix& s, const I2Matrix& s1, const I2Matrix& s3,
                                         const I2Matrix& d1, const I2Matrix& d2, const I2Matrix& gate, I2Matrix& aus)
{
    if (!bpmoire::AlleGleich(s, s1, s3, d1, d2, gate, aus))
        return -2;
    // The reduced value is bounded below by 0 here, by 1 in the 009 rule.
    bpmoire::Reduktion010(s, s1, s3, d1, d2, gate, aus, t1, t2);
    return 1;
}

int BPMoireFilter010::HilfsBild(const I2Matrix& a, const I2Matrix& b, I2Matrix& aus)
{
    if (!Gleich(a, b) || !Gleich(a, aus))
        return -2;
    bpmoire::Betrag(b, a, aus);
    return 1;
}
