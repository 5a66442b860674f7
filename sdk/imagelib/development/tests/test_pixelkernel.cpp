#include "core/binomialfilter.h"
#include "core/extrema.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "core/weissabgleichmosaik.h"
#include "core/wurzelquantisierung.h"
#include "entwicklungstest.h"
#include "core/befehlssatz.h"
#include "general/tests/gleichelaeufe.h"

#include <gtest/gtest.h>

namespace development_pixelkernel {

using Filter = int (*)(const I2Matrix*, I2Matrix*, int);


TEST(SchachbrettFilter, DreiMalDreiZeileKopiertDasLetzteGruen)
{
    // 5 x 6, g = 0: in row 1 the greens lie at odd columns, the last pixel (5) is green;
    // in row 2 greens at even columns, the last pixel non-green, so column 4 is copied.
    Mosaik ein(5, 6);
    ein.Zufall(1, 1000);
    Mosaik aus(5, 6);
    ASSERT_EQ(SchachbrettFilter00(&ein.bild, &aus.bild, 0), 0);
    const auto e = [&](int y, int x) { return static_cast<unsigned>(ein.at(y, x)); };
    EXPECT_EQ(aus.at(2, 4), e(2, 4));
    EXPECT_EQ(aus.at(2, 5), (e(1, 5) + e(3, 5)) >> 1);
    EXPECT_EQ(aus.at(1, 1), (4 * e(1, 1) + e(0, 0) + e(0, 2) + e(2, 0) + e(2, 2)) >> 3);
    EXPECT_EQ(aus.at(2, 1), (e(1, 1) + e(3, 1) + e(2, 0) + e(2, 2)) >> 2);
    EXPECT_EQ(aus.at(1, 5), e(1, 5));
    EXPECT_EQ(aus.at(1, 0), (e(0, 0) + e(2, 0)) >> 1);
    // Edge row 0: greens at even columns kept, non-green mean of the row neighbours, the last one copied.
    EXPECT_EQ(aus.at(0, 2), e(0, 2));
    EXPECT_EQ(aus.at(0, 3), (e(0, 2) + e(0, 4)) >> 1);
    EXPECT_EQ(aus.at(0, 5), e(0, 4));
    Mosaik zweite(5, 6);
    ASSERT_EQ(SchachbrettFilter3x3_mitZeilenFiltern(&ein.bild, &zweite.bild, 0), 0);
    EXPECT_EQ(aus.daten, zweite.daten);
}

// The checkerboard rows in vector lanes against the scalar pairs: random frames of odd and even
// sizes, both green phases, 12-bit and full 16-bit values (whose sums leave 16 bits), each filter
// whose rows include 3x3 ones and both difference kernels (offset the maximum), into another
// plane and in place.
TEST(SchachbrettFilter, SpurenWieSkalar)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    const Groesse groessen[] = {{1, 1}, {2, 2}, {3, 3}, {5, 7}, {16, 16}, {20, 21}, {33, 31}, {52, 66}, {53, 67}, {1200, 1920}};
    using Kern = int (*)(const I2Matrix*, I2Matrix*, int g, int maximum);
    const Kern kerne[] = {
        [](const I2Matrix* e, I2Matrix* a, int g, int) { return SchachbrettFilter00(e, a, g); },
        [](const I2Matrix* e, I2Matrix* a, int g, int) { return SchachbrettFilter5x5_mitZeilenFiltern(e, a, g); },
        [](const I2Matrix* e, I2Matrix* a, int g, int) { return SchachbrettFilter7x7_mitZeilenFiltern(e, a, g); },
        [](const I2Matrix* e, I2Matrix* a, int g, int w) { return SchachbrettDifferenzFilter(e, a, g, w); },
        [](const I2Matrix* e, I2Matrix* a, int g, int w) { return SchachbrettDifferenzFilterMitGrenze(e, a, g, w); },
    };
    unsigned saat = 11;
    for (const Groesse& gr : groessen)
        for (int maximum : {4095, 65535})
            for (int g = 0; g < 2; ++g)
                for (int k = 0; k < 5; ++k)
                    for (bool vorOrt : {false, true}) {
                        ++saat;
                        if (gr.zeilen > 100 && (maximum > 4095 || vorOrt || k == 1 || k == 2))
                            continue;
                        Mosaik ein(gr.zeilen, gr.spalten);
                        ein.Zufall(saat, maximum);
                        const auto lauf = [&](Befehlssatz satz) {
                            SetzeBefehlssatz(satz);
                            Mosaik m = ein;
                            m.bild.pixels = m.daten.data();
                            Mosaik aus(gr.zeilen, gr.spalten, 0x1234);
                            Mosaik& ziel = vorOrt ? m : aus;
                            const int ergebnis = kerne[k](&m.bild, &ziel.bild, g, maximum);
                            ziel.daten.push_back(static_cast<std::uint16_t>(ergebnis));
                            return ziel.daten;
                        };
                        const std::vector<std::uint16_t> skalar = lauf(Befehlssatz::Skalar);
                        for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2}) {
                            if (SetzeBefehlssatz(satz) != satz)
                                continue;
                            EXPECT_TRUE(lauf(satz) == skalar)
                                << gr.spalten << " x " << gr.zeilen << " maximum " << maximum << " g " << g << " kernel "
                                << k << (vorOrt ? " in place" : "") << " set " << static_cast<int>(satz);
                        }
                    }
    SetzeBefehlssatz(BesterBefehlssatz());
}

TEST(SchachbrettFilter, PlusDifferenzAuchAnKopiertenEcken)
{
    Mosaik ein(8, 10);
    ein.Zufall(2, 16383);
    Mosaik gruen(8, 10), diff(8, 10), referenz(8, 10);
    ASSERT_EQ(SchachbrettFilter00_PlusDifferenz(16383, &ein.bild, &gruen.bild, &diff.bild, 1), 0);
    ASSERT_EQ(SchachbrettFilter00(&ein.bild, &referenz.bild, 1), 0);
    EXPECT_EQ(gruen.daten, referenz.daten);
    for (std::size_t i = 0; i < ein.daten.size(); ++i)
        ASSERT_EQ(diff.daten[i], std::min(65535, ein.daten[i] + 16383 - gruen.daten[i])) << i;
    // Corner (0, 0) is non-green for g = 1 and copies (0, 1).
    EXPECT_EQ(gruen.at(0, 0), ein.at(0, 1));
}

TEST(SchachbrettFilter, GrosseFilterEndenInDerLetztenSpalte)
{
    for (Filter f : {&SchachbrettFilter5x5_mitZeilenFiltern, &SchachbrettFilter7x7_mitZeilenFiltern}) {
        for (int spalten : {20, 21}) {
            Mosaik ein(18, spalten);
            ein.Zufall(3, 4000);
            Mosaik a(18, spalten), b(18, spalten);
            ASSERT_EQ(f(&ein.bild, &a.bild, 0), 0);
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 4; ++x)
                    ein.at(y, x) = 9999;
            ASSERT_EQ(f(&ein.bild, &b.bild, 0), 0);
            for (int y = 0; y < 18; ++y)
                for (int x = spalten - 8; x < spalten; ++x)
                    ASSERT_EQ(a.at(y, x), b.at(y, x)) << y << " " << x;
        }
        Mosaik klein(15, 16), aus(15, 16);
        EXPECT_EQ(f(&klein.bild, &aus.bild, 0), 1);
    }
}

TEST(SchachbrettFilter, KonstantesBildBleibtKonstant)
{
    Mosaik ein(20, 22, 1234);
    for (Filter f : {&SchachbrettFilter00, &SchachbrettFilter5x5_mitZeilenFiltern, &SchachbrettFilter7x7_mitZeilenFiltern}) {
        Mosaik aus(20, 22);
        ASSERT_EQ(f(&ein.bild, &aus.bild, 1), 0);
        for (auto v : aus.daten)
            ASSERT_EQ(v, 1234);
    }
    Mosaik aus(20, 22);
    ASSERT_EQ(GaussFilter3x3(&ein.bild, &aus.bild), 0);
    for (auto v : aus.daten)
        ASSERT_EQ(v, 1234);
    ASSERT_EQ(GaussFilter5x5(&ein.bild, &aus.bild), 0);
    for (auto v : aus.daten)
        ASSERT_EQ(v, 1234);
    ASSERT_EQ(GaussSchaerfungsFilter(&ein.bild, &aus.bild, 16383), 0);
    for (auto v : aus.daten)
        ASSERT_EQ(v, 1234);
    Mosaik winzig(2, 5), wa(2, 5);
    EXPECT_EQ(GaussFilter5x5(&winzig.bild, &wa.bild), 1);
}

TEST(SchachbrettFilter, PlusDifferenzSubSchaerftGruen)
{
    // A difference image at the offset leaves green unchanged; one of offset + 8 adds 8 f >> s.
    Mosaik diff(10, 10, 16383), gruen(10, 10, 500);
    ASSERT_EQ(SchachbrettFilter00_PlusDifferenzSub(16383, 16383, &diff.bild, &gruen.bild, 0, 3, 1), 0);
    for (auto v : gruen.daten)
        ASSERT_EQ(v, 500);
    Mosaik hoch(10, 10, 16391);
    ASSERT_EQ(SchachbrettFilter00_PlusDifferenzSub(16383, 16383, &hoch.bild, &gruen.bild, 0, 3, 1), 0);
    for (auto v : gruen.daten)
        ASSERT_EQ(v, 512);
    // A factor too large for 31 bits is halved with the shift: 2^20 >> 10 becomes 2^16 >> 6.
    Mosaik g2(10, 10, 500);
    ASSERT_EQ(SchachbrettFilter00_PlusDifferenzSub(16383, 16383, &hoch.bild, &g2.bild, 0, 1 << 20, 10), 0);
    EXPECT_EQ(g2.at(5, 5), 500 + 8 * 1024);
}

TEST(SchachbrettPikfilter, SpitzenUndGleicheNachbarn)
{
    Mosaik m(11, 11, 100);
    m.at(4, 4) = 200;  // green for g = 0 (4 + 4 even): a peak
    m.at(8, 8) = 20;   // a pit
    m.at(5, 4) = 900;  // not a green site
    ASSERT_EQ(BMGruenSchachbrettPikfilter00(&m.bild, 0, 0), 0);
    EXPECT_EQ(m.at(4, 4), 100);
    EXPECT_EQ(m.at(8, 8), 100);
    EXPECT_EQ(m.at(5, 4), 900);
    Mosaik gleich(11, 11, 100);
    gleich.at(4, 4) = 200;
    gleich.at(4, 6) = 200;  // equal neighbours block each other
    ASSERT_EQ(BMGruenSchachbrettPikfilter00(&gleich.bild, 0, 0), 0);
    EXPECT_EQ(gleich.at(4, 4), 200);
    EXPECT_EQ(gleich.at(4, 6), 200);
    // In reading order: (4, 4) becomes a pit only once the pit at (2, 2) is corrected.
    Mosaik folge(9, 9, 100);
    folge.at(2, 2) = 50;
    folge.at(4, 4) = 96;
    ASSERT_EQ(BMGruenSchachbrettPikfilter00(&folge.bild, 0, 0), 0);
    EXPECT_EQ(folge.at(2, 2), (7 * 100 + 96) >> 3);
    EXPECT_EQ(folge.at(4, 4), (7 * 100 + 99) >> 3);
}

// The listed peaks and the chains against the scalar loop on one worker: random planes of odd
// and even sizes, thresholds from peaks at most sites (each correction feeding the test of the
// site right of it and two rows below; the chains run) to a few (the walk over the list runs),
// both green phases, for each instruction set on four workers.
TEST(SchachbrettPikfilter, LanesAndStripsEqualTheScalarLoop)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    const Groesse groessen[] = {{1, 1}, {3, 3}, {5, 20}, {9, 11}, {53, 67}, {67, 53}, {52, 66}, {1200, 1920}};
    unsigned saat = 5;
    for (const Groesse& gr : groessen)
        for (int schwelle : {0, 40, 300, 900})
            for (int g : {0, 1}) {
                Mosaik ein(gr.zeilen, gr.spalten);
                ein.Zufall(++saat, 1000);
                const auto lauf = [&](Befehlssatz satz) {
                    SetzeBefehlssatz(satz);
                    Mosaik m = ein;
                    m.bild.pixels = m.daten.data();
                    EXPECT_EQ(BMGruenSchachbrettPikfilter00(&m.bild, g, schwelle), gr.zeilen < 3 ? 1 : 0);
                    return m.daten;
                };
                testhilfe::VierArbeiterWieEiner(lauf, [&] {
                    return ::testing::Message() << gr.spalten << " x " << gr.zeilen << " threshold " << schwelle
                                                << " g " << g;
                });
            }
}

// The white balance in fixed point, the green differences (both kinds of site, and one kind in
// place), the shifted differences and the colour means in lanes against their scalar loops: random mosaics of odd and even sizes with extreme samples, every phase,
// gains and black levels whose products fit 32 bits and one that does not (the scalar loop then
// runs), for each instruction set.
TEST(PixelschrittSpuren, LanesEqualTheScalarLoops)
{
    struct Groesse
    {
        int zeilen, spalten;
    };
    struct Weiss
    {
        double r, g, b;
        int schwarz, maximum;
    };
    const Groesse groessen[] = {{1, 1}, {3, 3}, {2, 17}, {9, 11}, {53, 67}, {52, 66}, {1200, 1920}};
    const Weiss weiss[] = {{1.0, 1.0, 1.0, 0, 16383}, {0.5, 1.0, 0.25, 64, 4095}, {2.0, 1.0, 0.7, -300, 70000},
                           {1.0, 0.001, 1.0, 10, 65535}};
    unsigned saat = 71;
    for (const Groesse& gr : groessen)
        for (int phase = 0; phase < 4; ++phase) {
            Mosaik ein(gr.zeilen, gr.spalten);
            ein.Zufall(++saat, 65535);
            for (std::size_t i = 0; i < ein.daten.size(); i += 7)
                ein.daten[i] = i % 2 ? 65535 : 0;
            Mosaik gruen(gr.zeilen, gr.spalten);
            gruen.Zufall(++saat, 65535);
            const auto lauf = [&](Befehlssatz satz) {
                SetzeBefehlssatz(satz);
                std::vector<std::uint16_t> alles;
                for (const Weiss& w : weiss) {
                    Mosaik m = ein;
                    m.bild.pixels = m.daten.data();
                    const double f[3] = {w.r, w.g, w.b};
                    EXPECT_EQ(WeissAbgleich01(&m.bild, w.maximum, f, phase, w.schwarz), 0);
                    alles.insert(alles.end(), m.daten.begin(), m.daten.end());
                }
                Mosaik d(gr.zeilen, gr.spalten);
                const int dErgebnis = BMGruenDifferenzen(&ein.bild, &gruen.bild, &d.bild, phase, 16383);
                EXPECT_EQ(dErgebnis, gr.zeilen < 3 || gr.spalten < 3 ? 1 : 0);
                alles.insert(alles.end(), d.daten.begin(), d.daten.end());
                // One kind of site each, the others kept: into a copy of the green plane (in place).
                for (int art = 0; art < 2; ++art) {
                    Mosaik e = gruen;
                    e.bild.pixels = e.daten.data();
                    const int r = art == 0 ? BMGruenDifferenzen1(&ein.bild, &e.bild, &e.bild, phase, 9000)
                                           : SchachbrettDifferenzVerschoben(&ein.bild, &e.bild, &e.bild, phase, -700);
                    EXPECT_EQ(r, dErgebnis);
                    alles.insert(alles.end(), e.daten.begin(), e.daten.end());
                }
                Mosaik c = ein;
                c.bild.pixels = c.daten.data();
                EXPECT_EQ(BMFarbeMitteln(&c.bild, phase), gr.zeilen < 3 || gr.spalten < 3 ? 1 : 0);
                alles.insert(alles.end(), c.daten.begin(), c.daten.end());
                return alles;
            };
            testhilfe::WieSkalar(lauf, [&] {
                return ::testing::Message() << gr.spalten << " x " << gr.zeilen << " phase " << phase;
            });
        }
}

TEST(SchachbrettDifferenzen, VorzeichenRaenderUndModulo)
{
    Mosaik ein(6, 8);
    ein.Zufall(4, 3000);
    Mosaik aus(6, 8);
    const int o = 100;
    ASSERT_EQ(SchachbrettDifferenzFilter(&ein.bild, &aus.bild, 0, o), 0);
    const auto e = [&](int y, int x) { return static_cast<int>(ein.at(y, x)); };
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(aus.at(0, x), o);
        EXPECT_EQ(aus.at(5, x), o);  // last row o, nothing below read
    }
    for (int y = 1; y < 5; ++y) {
        EXPECT_EQ(aus.at(y, 0), o);
        EXPECT_EQ(aus.at(y, 7), o);
        const int s = (y & 1) ? 1 : -1;
        for (int x = 1; x < 7; ++x) {
            int erwartet;
            if ((y + x) % 2 == 0)
                erwartet = x == 6 ? o : o + ((s * (e(y - 1, x - 1) + e(y - 1, x + 1) + e(y + 1, x - 1) + e(y + 1, x + 1) - 4 * e(y, x))) >> 2);
            else
                erwartet = o + ((s * (e(y - 1, x) + e(y + 1, x) - e(y, x - 1) - e(y, x + 1))) >> 1);
            ASSERT_EQ(aus.at(y, x), static_cast<std::uint16_t>(erwartet)) << y << " " << x;
        }
    }
    Mosaik grenze(6, 8);
    ASSERT_EQ(SchachbrettDifferenzFilterMitGrenze(&ein.bild, &grenze.bild, 0, 0), 0);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 7; ++x)
            ASSERT_LT(grenze.at(y, x), 65535 / 2);
    EXPECT_EQ(grenze.at(5, 1), ein.at(5, 1));  // diagonal site of the last row copied
    EXPECT_EQ(grenze.at(5, 7), 0);
}

TEST(GruenDifferenzen, NurDieVorgesehenenStellen)
{
    Mosaik m(4, 4), g(4, 4), aus(4, 4, 7);
    m.Zufall(5, 2000);
    g.Zufall(6, 2000);
    ASSERT_EQ(BMGruenDifferenzen(&m.bild, &g.bild, &aus.bild, 1, 1000), 0);
    EXPECT_EQ(aus.at(0, 1), std::abs(m.at(0, 1) - g.at(0, 1)));  // green: y + x + 1 even
    EXPECT_EQ(aus.at(0, 0), static_cast<std::uint16_t>(m.at(0, 0) + 1000 - g.at(0, 0)));
    Mosaik aus1(4, 4, 7);
    ASSERT_EQ(BMGruenDifferenzen1(&m.bild, &g.bild, &aus1.bild, 1, 1000), 0);
    EXPECT_EQ(aus1.at(0, 1), 7);
    const int mm = m.at(1, 1), gg = g.at(1, 1);
    EXPECT_EQ(aus1.at(1, 1), mm > 1000 ? std::max(1000, mm - gg) : std::min(1000, mm + gg));
    Mosaik falsch(4, 5);
    EXPECT_EQ(BMGruenDifferenzen(&m.bild, &g.bild, &falsch.bild, 1, 0), 1);
}

TEST(FarbeMitteln, NurDieGegenueberliegendenStellen)
{
    Mosaik e(4, 4);
    e.Zufall(8, 1000);
    Mosaik vorher = e;
    vorher.bild.pixels = vorher.daten.data();
    ASSERT_EQ(BMFarbeMitteln(&e.bild, 0), 0);  // samples at (even, even), targets at (odd, odd)
    const auto v = [&](int y, int x) { return static_cast<unsigned>(vorher.at(y, x)); };
    EXPECT_EQ(e.at(1, 1), (v(0, 0) + v(0, 2) + v(2, 0) + v(2, 2)) >> 2);
    EXPECT_EQ(e.at(3, 1), (v(2, 0) + v(2, 2)) >> 1);
    EXPECT_EQ(e.at(3, 3), v(2, 2));
    EXPECT_EQ(e.at(0, 1), v(0, 1));
    EXPECT_EQ(e.at(1, 0), v(1, 0));
    // Samples at (odd, odd): the targets start at column 0, whose inner rows take the edge site
    // alone and then groups of eight.
    Mosaik b(5, 40);
    b.Zufall(9, 1000);
    Mosaik b0 = b;
    b0.bild.pixels = b0.daten.data();
    ASSERT_EQ(BMFarbeMitteln(&b.bild, 3), 0);
    const auto w = [&](int y, int x) { return static_cast<unsigned>(b0.at(y, x)); };
    EXPECT_EQ(b.at(2, 0), (w(1, 1) + w(3, 1)) >> 1);
    EXPECT_EQ(b.at(2, 2), (w(1, 1) + w(1, 3) + w(3, 1) + w(3, 3)) >> 2);
    EXPECT_EQ(b.at(2, 20), (w(1, 19) + w(1, 21) + w(3, 19) + w(3, 21)) >> 2);
    EXPECT_EQ(b.at(0, 0), w(1, 1));
    EXPECT_EQ(b.at(2, 1), w(2, 1));
}

TEST(Extrema, PlateauRegeln)
{
    Mosaik ein(3, 4), aus(3, 4);
    const std::uint16_t hoch[] = {3, 5, 5, 3}, tief[] = {5, 3, 3, 5};
    std::copy(hoch, hoch + 4, &ein.at(1, 0));
    ASSERT_EQ(ExtremaZeilen(0, 4, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.at(1, 1), 5);
    EXPECT_EQ(aus.at(1, 2), 0);
    std::copy(tief, tief + 4, &ein.at(1, 0));
    ASSERT_EQ(ExtremaZeilen(4, 100, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.at(1, 1), 0);
    EXPECT_EQ(aus.at(1, 2), 3);
    Mosaik spalte(4, 3), sa(4, 3);
    for (int y = 0; y < 4; ++y)
        spalte.at(y, 1) = hoch[y];
    ASSERT_EQ(ExtremaSpalten(0, 4, &spalte.bild, &sa.bild), 0);
    EXPECT_EQ(sa.at(1, 1), 5);
    Mosaik d(4, 4), da(4, 4);
    for (int i = 0; i < 4; ++i)
        d.at(i, i) = hoch[i];
    ASSERT_EQ(ExtremaHauptdiagonale(0, 4, &d.bild, &da.bild), 0);
    EXPECT_EQ(da.at(1, 1), 5);
    Mosaik nd(4, 4), nda(4, 4);
    for (int i = 0; i < 4; ++i)
        nd.at(i, 3 - i) = hoch[i];
    ASSERT_EQ(ExtremaNebendiagonale(0, 4, &nd.bild, &nda.bild), 0);
    EXPECT_EQ(nda.at(1, 2), 5);
    Mosaik falsch(3, 5);
    EXPECT_EQ(ExtremaZeilen(0, 0, &ein.bild, &falsch.bild), -1);
}

TEST(WurzelQuantisierung, EndpunkteUndGrosseWerte)
{
    Mosaik m(1, 4);
    m.at(0, 0) = 16383;
    m.at(0, 1) = 0;
    m.at(0, 2) = 65535;  // above n: taken as n
    m.at(0, 3) = 4096;
    ASSERT_EQ(WurzelQuantisierung(&m.bild, 16383, 8), 0);
    EXPECT_EQ(m.at(0, 0), 16383);
    EXPECT_EQ(m.at(0, 1), 0);
    EXPECT_EQ(m.at(0, 2), 16383);
    const long l = static_cast<long>(std::sqrt(4096.0 / 16383) * 255 + 0.5);
    EXPECT_EQ(m.at(0, 3), l * l * 16383 / (255 * 255));
    Mosaik q(1, 2);
    q.at(0, 0) = 255;
    q.at(0, 1) = 65535;
    ASSERT_EQ(BildQuadrieren(&q.bild, 16383, 8), 0);
    EXPECT_EQ(q.at(0, 0), 16383);
    EXPECT_EQ(WurzelQuantisierung(&q.bild, 0, 8), 1);
}

TEST(WeissAbgleich, EinsLaesstUnveraendertUndUngueltigesWeiss)
{
    Mosaik m(4, 6);
    m.Zufall(9, 16383);
    Mosaik vorher = m;
    const double eins[3] = {1, 1, 1};
    ASSERT_EQ(WeissAbgleich01(&m.bild, 16383, eins, 2, 64), 0);
    EXPECT_EQ(m.daten, vorher.daten);
    const double null[3] = {1, 0, 1};
    EXPECT_EQ(WeissAbgleich01(&m.bild, 16383, null, 0, 0), -1);
    EXPECT_EQ(m.daten, vorher.daten);
    // Gains 2 for red and blue at phase 1: red at (0, 1).
    const double weiss[3] = {1, 2, 1};
    ASSERT_EQ(WeissAbgleich01(&m.bild, 65535, weiss, 1, 10), 0);
    EXPECT_EQ(m.at(0, 1), 10 + 2 * (vorher.at(0, 1) - 10));
    EXPECT_EQ(m.at(1, 0), 10 + 2 * (vorher.at(1, 0) - 10));
    EXPECT_EQ(m.at(0, 0), vorher.at(0, 0));
    Mosaik f = vorher;
    f.bild.pixels = f.daten.data();
    ASSERT_EQ(WeissAbgleich(&f.bild, 65535, weiss, 1, 10), 0);
    EXPECT_EQ(f.daten, m.daten);
}

} // namespace development_pixelkernel
