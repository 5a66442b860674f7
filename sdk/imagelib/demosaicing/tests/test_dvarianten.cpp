/*
 * Compares the D variants with one another on a repeatable noisy mosaic and checks their step
 * plans, margins and parameter limits. Lauf sets maximum and parameters, starts the algorithm and
 * returns the planes together with the logged steps; GleicheEbenen then tells whether two such
 * results match pixel for pixel. Throughout, ints[4] sets the rounds, ints[6] the threshold and
 * ints[7] the green passes. Where no second variant serves as reference, a constant colour has to
 * survive the run.
 */
#include "demosaicing/bmfarbinterpolationd017.h"
#include "dtesthilfen.h"

#include <gtest/gtest.h>

#include <cctype>

namespace demosaicing_dvarianten {

// The fixed seed makes every call with the same size and phase return the same mosaic, which the
// plane comparisons between separate runs depend on.
TestBild ZufallsMosaik(int groesse, int phase, std::uint32_t saat = 12345)
{
    TestZufall z{saat};
    // Smooth colour ramps with noise and a few edges, 12-bit.
    return BayerMosaik(groesse, groesse, phase, [&](int k, int r, int c) {
        const int basis = k == 0 ? 600 + 20 * r : (k == 1 ? 900 + 15 * c : 400 + 10 * (r + c));
        // Columns 9 to 17, 27 to 35 and so on are raised by 700, which gives the vertical edges.
        // At size 80 the largest value is 2180 + 299 + 700 = 3179, so the clip to 4095 acts only
        // on larger mosaics.
        return std::min(4095, basis + z(300) + ((c / 9) % 2) * 700);
    });
}

// Holds the planes by value, so a result stays valid when the same algorithm object runs again.
struct Ergebnis
{
    DLauf ebenen;
    std::vector<std::string> schritte;
};

// Writes all of p into the algorithm before the start, so one object can serve several runs with
// different settings. The mosaic stays 12-bit whatever maximum says; a larger maximum only changes
// how the algorithm treats it.
Ergebnis Lauf(BMFarbinterpolationD001& alg, const Block2000& p, int groesse = 80, int maximum = 4095)
{
    alg.maximum = maximum;
    alg.SetzeParameter(p.ints, p.doubles);
    TestBild m = ZufallsMosaik(groesse, 0);
    CBereich_Offset b = Bereich(0, 0, groesse - 1, groesse - 1, 0);
    Ergebnis e{DLauf(groesse, groesse), {}};
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a result.
    EXPECT_EQ(e.ebenen.Start(alg, b, m), 0);
    e.schritte = Schritte(alg);
    return e;
}

// Compares the full planes including the margin, so two variants must agree at the borders too.
bool GleicheEbenen(const DLauf& a, const DLauf& b)
{
    return a.rot.pixel == b.rot.pixel && a.gruen.pixel == b.gruen.pixel && a.blau.pixel == b.blau.pixel;
}


TEST(DVarianten, D013PlanZaehlerUndSchwelle)
{
    BMFarbinterpolationD013 alg;
    Block2000 p;
    p.ints[4] = 0;
    Ergebnis null = Lauf(alg, p);
    EXPECT_EQ(null.schritte.size(), 8u);

    p.ints[4] = 2;
    Ergebnis zwei = Lauf(alg, p);
    EXPECT_EQ(Anzahl(zwei.schritte, "FarbtonGlaettung... Anz0 0 Anz1 0"), 2);
    // Every count the log carries reads 0.
    for (const std::string& s : zwei.schritte) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Only a digit after a blank is a count; the 0 and 1 in Anz0 and Anz1 follow a letter
            // and are passed over. A count of 10 would fail at its leading 1.
            if (std::isdigit(static_cast<unsigned char>(s[i])) && s[i - 1] == ' ') {
                EXPECT_EQ(s[i], '0') << s;
            }
        }
    }

    // Threshold 0x7fff: nothing is marked, the smoothing changes nothing.
    p.ints[4] = 1;
    p.ints[6] = 0x7fff;
    Ergebnis ruhig = Lauf(alg, p);
    EXPECT_TRUE(GleicheEbenen(ruhig.ebenen, null.ebenen));
    // Threshold 0 corrects.
    p.ints[6] = -5;
    Ergebnis streng = Lauf(alg, p);
    EXPECT_EQ(alg.schwelle, 0);
    EXPECT_FALSE(GleicheEbenen(streng.ebenen, null.ebenen));
    int werte[10] = {};
    double d[1] = {};
    // The values read back are those in effect, not those requested: the threshold of -5 returns
    // as 0.
    alg.HoleParameter(werte, d);
    EXPECT_EQ(werte[4], 1);
    EXPECT_EQ(werte[5], 1);
    EXPECT_EQ(werte[6], 0);
}

TEST(DVarianten, Randbreiten)
{
    for (int r = 0; r <= 10; ++r) {
        // A fresh block for each r, because ints[7] is set to 2 further down and would otherwise
        // turn the next round's 18 into 19.
        Block2000 p;
        p.ints[4] = r;
        BMFarbinterpolationD013 d13;
        BMFarbinterpolationD015 d15;
        BMFarbinterpolationD012 d12;
        BMFarbinterpolationD016 d16;
        BMFarbinterpolationD018 d18;
        for (BMFarbinterpolationD001* a : {static_cast<BMFarbinterpolationD001*>(&d13), static_cast<BMFarbinterpolationD001*>(&d15),
                                           static_cast<BMFarbinterpolationD001*>(&d12), static_cast<BMFarbinterpolationD001*>(&d16),
                                           static_cast<BMFarbinterpolationD001*>(&d18)})
            a->SetzeParameter(p.ints, p.doubles);
        EXPECT_EQ(d13.GesamtRandbreite(), 18);
        EXPECT_EQ(d15.GesamtRandbreite(), 18);
        EXPECT_EQ(d16.GesamtRandbreite(), 18);
        EXPECT_EQ(d18.GesamtRandbreite(), 18);
        // Only D012 grows with the rounds here: 20 for r = 0, 28 for r = 2 and 60 for r = 10.
        EXPECT_EQ(d12.GesamtRandbreite(), 2 * (2 * r + 8) + 4);
        p.ints[7] = 2;
        d16.SetzeParameter(p.ints, p.doubles);
        d18.SetzeParameter(p.ints, p.doubles);
        EXPECT_EQ(d16.GesamtRandbreite(), 19);
        EXPECT_EQ(d18.GesamtRandbreite(), 19);
    }
    BMFarbinterpolationD030 d30;
    Block2000 p;
    p.ints[4] = 1;
    d30.SetzeParameter(p.ints, p.doubles);
    // Each round widens the margin by 4, from 26 to 30.
    EXPECT_EQ(d30.GesamtRandbreite(), 26);
    p.ints[4] = 2;
    d30.SetzeParameter(p.ints, p.doubles);
    EXPECT_EQ(d30.GesamtRandbreite(), 30);
    // A second pass adds one iteration of width 2 on every side and one column of shift.
    p.ints[4] = 1;
    p.ints[7] = 2;
    d30.SetzeParameter(p.ints, p.doubles);
    // 26 for one round, plus 2 for the added iteration, plus 1 for the shift.
    EXPECT_EQ(d30.GesamtRandbreite(), 29);
}

TEST(DVarianten, D015WaehltInterpolationNachMaximum)
{
    BMFarbinterpolationD015 alg;
    Block2000 p;
    // 0x3fff is the last maximum that takes the integer interpolation; one more switches to float.
    EXPECT_EQ(Anzahl(Lauf(alg, p, 80, 0x3fff).schritte, "FarbtonInterpolationInt..."), 1);
    EXPECT_EQ(Anzahl(Lauf(alg, p, 80, 0x4000).schritte, "FarbtonInterpolationFloat..."), 1);
}

TEST(DVarianten, D016GruenDurchgaenge)
{
    Block2000 p;
    BMFarbinterpolationD013 d13;
    BMFarbinterpolationD016 d16;
    const Ergebnis a = Lauf(d13, p);
    const Ergebnis b = Lauf(d16, p);
    EXPECT_TRUE(GleicheEbenen(a.ebenen, b.ebenen));
    EXPECT_EQ(Anzahl(b.schritte, "FarbtonGlaettung... Anz0 0 Anz1 0 "), 2);

    p.ints[7] = 0; // runs as one pass
    EXPECT_TRUE(GleicheEbenen(Lauf(d16, p).ebenen, b.ebenen));
    p.ints[7] = 9;
    d16.SetzeParameter(p.ints, p.doubles);
    int werte[10] = {};
    double d[1] = {};
    d16.HoleParameter(werte, d);
    // A request of 9 passes is limited to 6, and HoleParameter reports the limited number.
    EXPECT_EQ(d16.durchgaenge, 6);
    EXPECT_EQ(werte[7], 6);

    // Two passes (blue plane first, then green) end on the start's parity: a constant
    // colour still comes back.
    p.ints[7] = 2;
    for (BMFarbinterpolationD001* alg : {static_cast<BMFarbinterpolationD001*>(&d16),
                                         static_cast<BMFarbinterpolationD001*>(new BMFarbinterpolationD032)}) {
        alg->SetzeParameter(p.ints, p.doubles);
        TestBild m = KonstanteFarbe(80, 80, 1, 3000, 2000, 1000);
        CBereich_Offset bereich = Bereich(0, 0, 79, 79, 1);
        DLauf l(80, 80);
        ASSERT_EQ(l.Start(*alg, bereich, m), 0);
        EXPECT_EQ(Anzahl(Schritte(*alg), "GruenAufBlauInterpolation1..."), 2);
        const int rand = alg->GesamtRandbreite();
        for (int r = rand; r < 80 - rand; ++r)
            for (int c = rand; c < 80 - rand; ++c) {
                ASSERT_EQ(l.gruen.at(r, c), 2000);
                ASSERT_NEAR(l.rot.at(r, c), 3000, 2);
            }
        // The D032 object was allocated in the list above and belongs to this loop; d16 lives on
        // the stack and must not be deleted.
        if (alg != &d16)
            delete alg;
    }
}

TEST(DVarianten, D018InterpolationsDurchgaengeUndGruenlauf)
{
    BMFarbinterpolationD018 alg;
    Block2000 p;
    for (int r : {0, 1, 10}) {
        p.ints[4] = r;
        const Ergebnis e = Lauf(alg, p);
        // The rounds act only as a switch on this count: 1 and 10 both give three interpolations,
        // 0 gives two.
        EXPECT_EQ(Anzahl(e.schritte, "FarbtonInterpolation..."), r == 0 ? 2 : 3);
        EXPECT_EQ(Anzahl(e.schritte, "FarbtonGlaettung... Anz0 0 Anz1 0 "), 0);
    }
    p.ints[4] = 2;
    const Ergebnis voll = Lauf(alg, p);

    // The green-only run leaves in the green plane what the full run leaves there.
    BMFarbinterpolationD018 gruenLauf;
    TestBild m = ZufallsMosaik(80, 0);
    TestBild g(80, 80);
    CBereich_Offset b = Bereich(0, 0, 79, 79, 0);
    EXPECT_EQ(gruenLauf.GruenInterpolation(&b, &m.matrix, &g.matrix), 0);
    EXPECT_EQ(Anzahl(Schritte(gruenLauf), "GruenAufBlauInterpolation1..."), 1);
    // The comparison keeps to rows 8 to 71 and columns 9 to 72; nothing is claimed about the two
    // runs agreeing closer to the border.
    for (int r = 8; r < 72; ++r)
        for (int c = 9; c < 73; ++c)
            ASSERT_EQ(g.at(r, c), voll.ebenen.gruen.at(r, c)) << r << "," << c;
}

TEST(DVarianten, D030PlanUndVarianten)
{
    BMFarbinterpolationD030 d30;
    BMFarbinterpolationD031 d31;
    BMFarbinterpolationD032 d32;
    Block2000 p;
    p.ints[4] = 0;
    Ergebnis e = Lauf(d30, p);
    EXPECT_EQ(e.schritte.size(), 9u); // P + 8
    EXPECT_EQ(Anzahl(e.schritte, "FarbDifferenzInterpolation Gruen..."), 1);
    EXPECT_EQ(Anzahl(e.schritte, "FarbDifferenzInterpolation Farbe..."), 0);
    p.ints[4] = 2;
    e = Lauf(d30, p);
    // Each round adds one green and one colour interpolation: 9 + 2 * 2 = 13.
    EXPECT_EQ(e.schritte.size(), 13u);
    EXPECT_EQ(Anzahl(e.schritte, "FarbDifferenzInterpolation Gruen..."), 3);
    EXPECT_EQ(Anzahl(e.schritte, "FarbDifferenzInterpolation Farbe..."), 2);

    // D031 and D032 differ by at most one unit, and rarely; D030 transfers ratios instead.
    const Ergebnis a31 = Lauf(d31, p), a32 = Lauf(d32, p);
    int unterschiede = 0, gesamt = 0;
    for (const auto& [x, y] : {std::pair{&a31.ebenen.rot, &a32.ebenen.rot}, std::pair{&a31.ebenen.blau, &a32.ebenen.blau}})
        for (std::size_t i = 0; i < x->pixel.size(); ++i, ++gesamt) {
            ASSERT_LE(std::abs(x->pixel[i] - y->pixel[i]), 1);
            unterschiede += x->pixel[i] != y->pixel[i];
        }
    // Fewer than one pixel in a hundred may differ: of the 2 * 6400 = 12800 compared, at most 127.
    EXPECT_LT(unterschiede * 100, gesamt);
    EXPECT_NE(e.ebenen.rot.pixel, a32.ebenen.rot.pixel);
}

// Full 16-bit range: the differences do not wrap.
TEST(DVarianten, D030SechzehnBit)
{
    for (int version : {2131, 2132, 2133}) {
        auto alg = ErzeugeD(version);
        Block2000 p;
        alg->maximum = 65535;
        alg->SetzeParameter(p.ints, p.doubles);
        // Red lies 50000 above green, more than a signed 16-bit value can hold. The tolerances
        // below are a thousandth of each colour.
        TestBild m = KonstanteFarbe(96, 96, 2, 60000, 10000, 5000);
        CBereich_Offset b = Bereich(0, 0, 95, 95, 2);
        DLauf l(96, 96);
        ASSERT_EQ(l.Start(*alg, b, m), 0);
        for (int r = 30; r < 66; ++r)
            for (int c = 30; c < 66; ++c) {
                ASSERT_NEAR(l.rot.at(r, c), 60000, 60) << version;
                ASSERT_NEAR(l.gruen.at(r, c), 10000, 10) << version;
                ASSERT_NEAR(l.blau.at(r, c), 5000, 5) << version;
            }
    }
}

// Runs D015's unused halved share and hue steps after the green estimate.
class D015Halb : public BMFarbinterpolationD015
{
protected:
    // Ends before any interpolation or colour calculation, so the red and blue planes still hold
    // shares when Start returns, and the test can read them there.
    void Lauf() override
    {
        SchrittGruenSchaetzung(0);
        FarbanteileHalb(1);
        SchrittGruenWichtung(2, gruen->pixels, true);
        SchrittWertAnpassung(3);
        FarbtonHalb(4);
    }
};

TEST(DVarianten, D015HalbierteAktivitaeten)
{
    // Halved activities mixed by integer division: (1, 1) halve to 0 and give the mean.
    EXPECT_EQ(dkerne::KombinationHalb(nullptr, 100, 1, 301, 1), 200);
    // The activities 4 and 2 halve to 2 and 1, and each value is weighted by the other's activity,
    // so the calmer 400 counts double: 900 / 3 = 300.
    EXPECT_EQ(dkerne::KombinationHalb(nullptr, 100, 4, 400, 2), (400 * 2 + 100 * 1) / 3);

    // On a constant colour the steps give the same shares as D013's.
    D015Halb alg;
    TestBild m = KonstanteFarbe(64, 64, 0, 3000, 2000, 1000);
    CBereich_Offset b = Bereich(0, 0, 63, 63, 0);
    DLauf l(64, 64);
    ASSERT_EQ(l.Start(alg, b, m), 0);
    for (int r = 16; r < 48; r += 2)
        for (int c = 16; c < 48; c += 2) {
            // The share is 0x7fff * (colour + 1) / (sum of the three + 3), truncated: 16380 for
            // red and 5463 for blue. Only even rows and columns are read, where red lies in phase
            // 0.
            ASSERT_EQ(l.rot.at(r, c), 0x7fff * 3001 / 6003);
            ASSERT_EQ(l.blau.at(r, c), 0x7fff * 1001 / 6003);
        }
}

TEST(DVarianten, D017UndD019)
{
    Block2000 p;
    p.ints[4] = 2;
    // One maximum on each side of the switch at 0x4000, so that D017 is held against both the
    // integer and the float path of D015.
    for (int maximum : {4095, 0x4000}) {
        BMFarbinterpolationD015 d15;
        BMFarbinterpolationD017 d17;
        const Ergebnis a = Lauf(d15, p, 80, maximum);
        const Ergebnis b = Lauf(d17, p, 80, maximum);
        EXPECT_TRUE(GleicheEbenen(a.ebenen, b.ebenen)) << maximum;
        EXPECT_EQ(a.schritte, b.schritte);
    }
    for (int maximum : {0x3fff, 0x4000}) {
        BMFarbinterpolationD019 d19;
        const Ergebnis e = Lauf(d19, p, 80, maximum);
        // Two rounds give three interpolations and no smoothing entry, as with D018, while the
        // form follows maximum as in D015.
        EXPECT_EQ(Anzahl(e.schritte, maximum < 0x4000 ? "FarbtonInterpolationInt..." : "FarbtonInterpolationFloat..."), 3);
        EXPECT_EQ(Anzahl(e.schritte, "FarbtonGlaettung... Anz0 0 Anz1 0"), 0);
        EXPECT_EQ(Anzahl(e.schritte, "FarbBerechnung..."), 1);
    }
    BMFarbinterpolationD017 d17;
    BMFarbinterpolationD019 d19;
    // The pointers are of type D016 because durchgaenge is read through them.
    for (BMFarbinterpolationD016* alg : {static_cast<BMFarbinterpolationD016*>(&d17), static_cast<BMFarbinterpolationD016*>(&d19)}) {
        p.ints[7] = 9;
        alg->SetzeParameter(p.ints, p.doubles);
        EXPECT_EQ(alg->durchgaenge, 6);
        p.ints[7] = 1;
        alg->SetzeParameter(p.ints, p.doubles);
        EXPECT_EQ(alg->GesamtRandbreite(), 18);
        p.ints[7] = 2;
        alg->SetzeParameter(p.ints, p.doubles);
        EXPECT_EQ(alg->GesamtRandbreite(), 19);
        // Two passes (blue plane first, then green): a constant colour still comes back.
        TestBild m = KonstanteFarbe(80, 80, 1, 3000, 2000, 1000);
        CBereich_Offset bereich = Bereich(0, 0, 79, 79, 1);
        DLauf l(80, 80);
        ASSERT_EQ(l.Start(*alg, bereich, m), 0);
        EXPECT_EQ(Anzahl(Schritte(*alg), "GruenAufBlauInterpolation1..."), 2);
        // 19 is the margin just checked for two passes, and 80 - 19 = 61 ends the range.
        for (int r = 19; r < 61; ++r)
            for (int c = 19; c < 61; ++c) {
                ASSERT_EQ(l.gruen.at(r, c), 2000);
                ASSERT_NEAR(l.rot.at(r, c), 3000, 2);
            }
    }
}

} // namespace demosaicing_dvarianten
