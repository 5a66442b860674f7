// Checkerboard demosaicing (G line): colour positions, flat mosaics, the difference rows at
// odd sizes, damping, steps and log, monitor abort, descriptions, refusals and allocation.
#include "bayertestbilder.h"
#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "demosaicing/bmfarbinterpolationg003.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "filters/schachbrettfilter003.h"
#include "filters/schachbrettfilter004.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace demosaicing_glinie {

// Largest 12-bit value. The variants get it as their maximum, and centred colour differences use
// it as their zero point.
constexpr int kMax = 4095;

std::unique_ptr<BMFarbinterpolationG000> GVariante(int k)
{
    std::unique_ptr<BMFarbinterpolationG000> g;
    switch (k) {
    case 1: g = std::make_unique<BMFarbinterpolationG001>(); break;
    case 2: g = std::make_unique<BMFarbinterpolationG002>(); break;
    case 3: g = std::make_unique<BMFarbinterpolationG003>(); break;
    default: g = std::make_unique<BMFarbinterpolationG004>(); break;
    }
    // Set here for each variant, so the tests can rely on results being limited to 0..4095.
    g->maximum = kMax;
    return g;
}

// The three output planes of a run. They start at 9, so a test can tell a plane that was left
// alone from one that was written.
struct Drei
{
    TestBild a, g, b;
    Drei(int zeilen, int spalten) : a(zeilen, spalten, 9), g(a), b(a) {}
    int Lauf(BMFarbinterpolationG000& o, int phase, const TestBild& m)
    {
        return o.Start(phase, &m.matrix, &a.matrix, &g.matrix, &b.matrix);
    }
};

// Random samples from von to kMax. The default leaves out 0 because G001 and G002 return 1 in the
// colour planes of a zero mosaic, so a measured 0 would not come back unchanged.
TestBild Zufall(int zeilen, int spalten, std::uint32_t saat, int von = 1)
{
    TestZufall z;
    z.z = saat;
    TestBild m(zeilen, spalten);
    for (auto& p : m.pixel)
        p = static_cast<std::uint16_t>(von + z(kMax + 1 - von));
    return m;
}

// Counts the reports of a run and can abort it by throwing id at a chosen one. The count is raised
// before the comparison and starts at 1, so abbruchBei = 0 never aborts.
class GMonitor : public AblaufUeberwachung
{
public:
    int Weiter(std::int32_t) override
    {
        if (++meldungen == abbruchBei)
            throw id;
        return 1;
    }
    int meldungen = 0;
    int abbruchBei = 0;
};

// Keeps the part of each log label before " : ", as what follows may vary with the run. A label
// without that separator is kept whole, because substr accepts npos as a length.
std::vector<std::string> Labels(const CTimeTable& t)
{
    std::vector<std::string> v;
    for (int i = 0; i < t.count; ++i) {
        std::string l = t.labels[i];
        v.push_back(l.substr(0, l.find(" : ")));
    }
    return v;
}

// Collects the description line by line. The buffer is prefilled with z, so the text ends where
// HoleBeschreibung writes its terminator and not at a zero that happened to be there. Only text
// closed by a line feed becomes a line.
std::vector<std::string> Zeilen(BMFarbinterpolationG000& o, int kapazitaet)
{
    std::vector<char> text(static_cast<std::size_t>(kapazitaet), 'z');
    std::int32_t laenge = 0;
    o.HoleBeschreibung(kapazitaet, &laenge, text.data());
    const std::string t(text.data());
    std::vector<std::string> z;
    for (std::size_t a = 0, e; (e = t.find('\n', a)) != std::string::npos; a = e + 1)
        z.push_back(t.substr(a, e - a));
    return z;
}


TEST(GLinie, G001KeepsTheMeasuredColoursAtTheirSites)
{
    for (int phase = 0; phase < 4; ++phase) {
        const TestBild m = Zufall(12, 14, 40u + phase);
        auto o = GVariante(1);
        Drei d(12, 14);
        ASSERT_EQ(d.Lauf(*o, phase, m), 0);
        TestBild gruen(12, 14);
        // The parity of row + column on which green sits. In phase 0 colour 0 is at (0, 0) and
        // green at (0, 1), an odd sum, which gives 1.
        const int h = GruenParitaet(phase);
        SchachbrettFilter00(&m.matrix, &gruen.matrix, h);
        EXPECT_EQ(h, (phase == 0 || phase == 3) ? 1 : 0);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 14; ++c) {
                const int f = BayerFarbe(phase, r, c);
                // At a colour site the difference measured minus green is added back to the same
                // green, so the measured value must return exactly.
                if (f == 0) {
                    EXPECT_EQ(d.a.at(r, c), m.at(r, c)) << phase << " " << r << " " << c;
                    // The phase numbers the place of colour 0 in the 2 x 2 cell, row first: phase
                    // 3 means odd row and odd column.
                    EXPECT_EQ(r % 2 * 2 + c % 2, phase);
                } else if (f == 2) {
                    EXPECT_EQ(d.b.at(r, c), m.at(r, c)) << phase << " " << r << " " << c;
                } else {
                    // G001 takes its green from SchachbrettFilter00 without a further step, so the
                    // filter alone must reproduce it.
                    EXPECT_EQ(d.g.at(r, c), gruen.at(r, c));
                }
            }
    }
}

TEST(GLinie, FlatMosaicGivesItsValue)
{
    for (int k = 1; k <= 4; ++k)
        for (int phase = 0; phase < 4; ++phase)
            for (int v : {0, 1, 777, kMax}) {
                auto o = GVariante(k);
                // An odd width makes the right border end on the other kind of column than the
                // left one.
                const TestBild m(10, 11, static_cast<std::uint16_t>(v));
                Drei d(10, 11);
                ASSERT_EQ(d.Lauf(*o, phase, m), 0);
                for (std::size_t i = 0; i < m.pixel.size(); ++i) {
                    ASSERT_EQ(d.g.pixel[i], v) << "G00" << k;
                    // For a black mosaic only the green plane of G003 and G004 is checked.
                    if (v == 0 && k >= 3)
                        continue;
                    // G001 and G002 do not let a colour fall below 1, so black gives 0 in green
                    // and 1 in the two colour planes.
                    const int farbe = v == 0 ? 1 : v;
                    ASSERT_EQ(d.a.pixel[i], farbe) << "G00" << k << " phase " << phase << " v " << v;
                    ASSERT_EQ(d.b.pixel[i], farbe) << "G00" << k << " phase " << phase << " v " << v;
                }
            }
}

TEST(GLinie, DifferenceRowsAtOddSizes)
{
    // The difference steps are called one by one here, without Start. Rows with colour samples are
    // filled first, and the rows between them are then derived from those, so
    // FarbdifferenzInGruenzeile needs the output of FarbdifferenzInFarbzeile.
    BMFarbinterpolationG001 o;
    // 9 x 9, phase 3: colour rows and columns 1, 3, 5, 7.
    TestBild m(9, 9), g(9, 9), x(9, 9, 0xdead);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // Subtracting the flat green of 1000 leaves 10 * r + c * c, so each expected
            // difference can be worked out by hand.
            m.at(r, c) = static_cast<std::uint16_t>(1000 + 10 * r + c * c);
            g.at(r, c) = 1000;
        }
    o.FarbdifferenzInFarbzeile(3, &m.matrix, &g.matrix, &x.matrix);
    EXPECT_EQ(x.at(0, 0), 0xdead);  // other rows untouched
    // The plane stores unsigned 16-bit values, but the differences are signed; without the cast a
    // negative one would read as a number near 65535.
    EXPECT_EQ(static_cast<std::int16_t>(x.at(3, 3)), 30 + 9);
    // Column 4 lies between two colour columns and gets their mean: (39 + 55) >> 1 = 47.
    EXPECT_EQ(static_cast<std::int16_t>(x.at(3, 4)), (30 + 9 + 30 + 25) >> 1);
    // The outer columns have a colour neighbour on one side only and copy it.
    EXPECT_EQ(x.at(3, 0), x.at(3, 1));
    EXPECT_EQ(x.at(3, 8), x.at(3, 7));
    // A negative difference pair rounds towards minus infinity.
    m.at(5, 1) = 997;
    m.at(5, 3) = 998;
    o.FarbdifferenzInFarbzeile(3, &m.matrix, &g.matrix, &x.matrix);
    // The neighbours are 997 - 1000 = -3 and 998 - 1000 = -2. Their sum -5 shifted right by one
    // gives -3, whereas a division by 2 would give -2.
    EXPECT_EQ(static_cast<std::int16_t>(x.at(5, 2)), -3);
    o.FarbdifferenzInGruenzeile(3, &x.matrix);
    // Row 0 still held 0xdead after the first step; the second one replaces it with a copy of row
    // 1.
    EXPECT_EQ(x.pixel[0], x.at(1, 0));
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(x.at(0, c), x.at(1, c));
        EXPECT_EQ(x.at(8, c), x.at(7, c));
        // Inner rows take the mean of the colour rows above and below, with the same rounding
        // down.
        EXPECT_EQ(static_cast<std::int16_t>(x.at(4, c)),
                  (static_cast<std::int16_t>(x.at(3, c)) + static_cast<std::int16_t>(x.at(5, c))) >> 1);
    }
    // Phase 2 on 9 rows ends at colour row 7 as well and copies it into row 8.
    TestBild y(9, 9, 0xbeef);
    o.FarbdifferenzInFarbzeile(2, &m.matrix, &g.matrix, &y.matrix);
    o.FarbdifferenzInGruenzeile(2, &y.matrix);
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(y.at(8, c), y.at(7, c));
    EXPECT_EQ(static_cast<std::int16_t>(y.at(7, 8)), 70 + 64);  // last column is a colour column
}

TEST(GLinie, DampingPullsDifferencesTowardsGreen)
{
    BMFarbinterpolationG003 o;
    // One pixel per case: x is the difference centred on the maximum, s the amount it is damped
    // by, g the green value and farbe the expected colour.
    struct Fall
    {
        int x, s, g, farbe;
    };
    const int m = kMax;
    // A difference within s vanishes: +5 and -3 at s = 10 leave green's 300. A larger one shrinks
    // by s towards zero: +20 becomes +10, giving 310, and -20 gives 290. The last two are undamped
    // and hit the limits: 4000 + 500 ends at 4095, 100 - 500 at 0.
    const Fall faelle[] = {{m + 5, 10, 300, 300},  {m - 3, 10, 300, 300}, {m + 20, 10, 300, 310},
                           {m - 20, 10, 300, 290}, {m + 500, 0, 4000, m}, {m - 500, 0, 100, 0}};
    for (const Fall& f : faelle) {
        TestBild a(1, 1, static_cast<std::uint16_t>(f.x)), b(a), g(1, 1, static_cast<std::uint16_t>(f.g)),
            s(1, 1, static_cast<std::uint16_t>(f.s));
        o.RotBlauRekonstruktionGedaempft(&a.matrix, &g.matrix, &b.matrix, &s.matrix, m);
        EXPECT_EQ(a.pixel[0], f.farbe) << f.x;
        EXPECT_EQ(b.pixel[0], f.farbe) << f.x;
    }
    // A green above the maximum with a difference of zero: the call also limits the green plane
    // itself.
    TestBild a(1, 1, m), b(a), g(1, 1, 5000), s(1, 1, 0);
    o.RotBlauRekonstruktionGedaempft(&a.matrix, &g.matrix, &b.matrix, &s.matrix, m);
    EXPECT_EQ(g.pixel[0], m);
    EXPECT_EQ(a.pixel[0], m);  // from the unclipped green
}

TEST(GLinie, G003CollapsesSmallColourDifferencesToGreenInARun)
{
    // A grey scene with fine texture: the green activity G_GM is large where the colour
    // differences are small. The run's colours equal its green exactly where the differences
    // (from the same kernels, centred on the maximum) lie within G_GM.
    for (int phase = 0; phase < 4; ++phase) {
        TestZufall z;
        z.z = 77u + phase;
        // Strong texture common to the colours, with only 6 added to colour 0, so the real colour
        // difference is small against the green activity.
        const TestBild m = BayerMosaik(24, 28, phase, [&](int f, int, int) { return 2000 + z(400) + (f == 0 ? 6 : 0); });
        Drei aus(24, 28);
        BMFarbinterpolationG003 o;
        o.maximum = kMax;
        ASSERT_EQ(aus.Lauf(o, phase, m), 0);

        // The same green parity as GruenParitaet returns: 1 for the phases 0 and 3.
        const int h = (phase % 2 == phase / 2) ? 1 : 0;
        TestBild g(24, 28), w0(24, 28), w1(24, 28), a(24, 28), b(24, 28);
        // From here on the stages of G003 are repeated by hand: green, differences to it, the two
        // colour planes, and the activity in w1. They need this order, since each one reads the
        // output of an earlier one.
        SchachbrettFilter003 gruen;
        gruen.SetzeGewichte(0);
        gruen.Start(h, &m.matrix, &g.matrix);
        BMGruenDifferenzen(&m.matrix, &g.matrix, &w0.matrix, h, kMax);
        SchachbrettFilter004 farben;
        farben.Start(phase, &w0.matrix, &a.matrix);
        // 3 - phase is the opposite corner of the 2 x 2 cell, where the other colour sits: 0 pairs
        // with 3 and 1 with 2.
        farben.Start(3 - phase, &w0.matrix, &b.matrix);
        SchachbrettFilter00(&w0.matrix, &w1.matrix, h);
        int zusammen = 0, getrennt = 0;
        for (std::size_t i = 0; i < m.pixel.size(); ++i) {
            const int s = w1.pixel[i];
            // Looks at both colours of the pixel, each as its centred difference together with the
            // result of the run.
            for (auto [x, ergebnis] : {std::pair{int{a.pixel[i]}, aus.a.pixel[i]}, {int{b.pixel[i]}, aus.b.pixel[i]}}) {
                const bool klein = std::abs(x - kMax) <= s;
                if (klein) {
                    ASSERT_EQ(ergebnis, aus.g.pixel[i]) << "phase " << phase << " at " << i;
                }
                zusammen += klein;
                // Counts differences above the limit that left a visible colour.
                getrennt += !klein && ergebnis != aus.g.pixel[i];
            }
        }
        // Keeps the test from passing emptily: of the 1344 values per phase a good number must
        // have collapsed, and at least one must not have.
        EXPECT_GT(zusammen, 100) << phase;
        EXPECT_GT(getrennt, 0) << phase;
    }
}

TEST(GLinie, StepsLogsAndMonitor)
{
    // Expected step count, border width, reports per run and log of each variant. G001 and G002
    // report once for each step after Start, G003 and G004 once per run, although they announce
    // five steps.
    struct Fall
    {
        int k, schritte, rand, meldungen;
        std::vector<std::string> labels;
    };
    const Fall faelle[] = {
        {1, 4, 4, 4, {"Start", "InterpolateGruen...", "FarbdifferenzInFarbzeile...", "FarbdifferenzInGruenzeile...",
                      "FarbRekonstruktion..."}},
        {2, 5, 6, 5, {"Start", "InterpolateGruen...", "SchaerfungGruen...", "FarbdifferenzInFarbzeile...",
                      "FarbdifferenzInGruenzeile...", "FarbRekonstruktion..."}},
        {3, 5, 6, 1, {"Start", "Create", "SchachbrettFilter003...", "BM-Gruen-Differenzen", "RB-Gruen-Mittelungen",
                      "G-Gruen-Mittelungen", "RotBlauRekonstruktion"}},
        {4, 5, 6, 1, {"Start", "Create", "SchachbrettFilter003...", "BM-Gruen-Differenzen", "G-Gruen-Mittelungen",
                      "BM-Gruen-Differenzen1", "BM-Gruen-SchachbrettPikfilter00", "RB-Gruen-Mittelungen",
                      "RotBlauRekonstruktion"}},
    };
    // The smallest usable derived class; it gives access to the defaults of the base, 6 steps and
    // no border.
    struct Basis : BMFarbinterpolationG000
    {
        int Start(int, const I2Matrix*, I2Matrix*, I2Matrix*, I2Matrix*) override { return 0; }
    } basis;
    EXPECT_EQ(basis.SchrittAnzahl(), 6);
    EXPECT_EQ(basis.Randbreite(), 0);
    const TestBild m = Zufall(10, 12, 77);
    for (const Fall& f : faelle) {
        auto o = GVariante(f.k);
        EXPECT_EQ(o->SchrittAnzahl(), f.schritte);
        EXPECT_EQ(o->Randbreite(), f.rand);
        GMonitor mon;
        o->SetzeAblaufUeberwachung(&mon);
        Drei d(10, 12);
        // The second run shows what is carried over: the labels start afresh, while the tags go on
        // counting. For G001 with its five labels they run 0..4 and then 5..9.
        for (int lauf = 0; lauf < 2; ++lauf) {
            ASSERT_EQ(d.Lauf(*o, 1, m), 0);
            EXPECT_EQ(Labels(*o->timeTable), f.labels);
            EXPECT_EQ(std::string(o->timeTable->labels[0]), "Start : 10 12 0 0 ");
            const int n = static_cast<int>(f.labels.size());
            EXPECT_EQ(o->timeTable->tags[0], lauf * n);
            EXPECT_EQ(o->timeTable->tags[n - 1], lauf * n + n - 1);
        }
        // The monitor is never reset, so its count covers both runs.
        EXPECT_EQ(mon.meldungen, 2 * f.meldungen);
    }
}

TEST(GLinie, AbortStopsTheRunAtItsReport)
{
    const TestBild m = Zufall(10, 12, 78);
    for (int k = 1; k <= 4; ++k) {
        auto o = GVariante(k);
        GMonitor mon;
        mon.id = 99;
        // Throws at the very first report. The exception must pass through Start to the caller,
        // and the catch type has to be std::int32_t, as no conversion takes place.
        mon.abbruchBei = 1;
        o->SetzeAblaufUeberwachung(&mon);
        Drei d(10, 12);
        int gefangen = 0;
        try {
            d.Lauf(*o, 0, m);
        } catch (std::int32_t id) {
            gefangen = id;
        }
        EXPECT_EQ(gefangen, 99);
        // Only the steps before the first report are logged.
        const std::vector<std::string> erwartet =
            k >= 3 ? std::vector<std::string>{"Start", "Create"} : std::vector<std::string>{"Start"};
        EXPECT_EQ(Labels(*o->timeTable), erwartet) << "G00" << k;
    }
}

TEST(GLinie, DescriptionTexts)
{
    auto g1 = GVariante(1), g2 = GVariante(2), g3 = GVariante(3), g4 = GVariante(4);
    const auto z1 = Zeilen(*g1, 4000), z2 = Zeilen(*g2, 4000), z3 = Zeilen(*g3, 4000), z4 = Zeilen(*g4, 4000);
    for (const auto* z : {&z1, &z2, &z3, &z4}) {
        // ASSERT and not EXPECT, because the fixed indices below need these lines to exist.
        ASSERT_EQ(z->size(), 20u);
        EXPECT_EQ((*z)[2], std::string(78, '-'));
    }
    EXPECT_EQ(z1[0], "BMFarbinterpolationG001");
    EXPECT_EQ(z1[1], "Schachbrettfilter(Gruen) + Mittelung(Farbe-Gruen)");
    EXPECT_EQ(z2[0], "BMFarbinterpolationG002::");
    EXPECT_EQ(z2[1], "Schachbrettfilter(Gruen) + Schaerfung(Gruen) + Mittelung(Farbe-Gruen)");
    EXPECT_EQ(z2[4], "Gruen                           : GaussSchaerfung00");
    const std::vector<std::string> g3Zeilen = {
        "BMFarbinterpolationG003::",
        "SchachbrettfilterPlus(Gruen) + Schaerfung(Gruen) + Mittelung(Farbe-Gruen)",
        std::string(78, '-'),
        "Gruen            : SchachbrettFilter003 = G+dG (=GG )",
        "BM   - GG        : SchachbrettDifferenz00 ",
        "Farbe   - Gruen  : SchachbrettFilter004 = F - GG ",
        "BMGruen - Gruen  : SchachbrettFilter00 (Betrag dG) = G_GM ",
        "Farbe            : Farbdifferenz  + Gruen (- G_GM)",
    };
    EXPECT_EQ(std::vector<std::string>(z3.begin(), z3.begin() + 8), g3Zeilen);
    EXPECT_EQ(z3[8], "");
    // Reuses lines of the G003 text in another order: G_GM comes before the colour differences,
    // with the desaturation line between them.
    const std::vector<std::string> g4Zeilen = {
        "BMFarbinterpolationG004::",
        "SchachbrettfilterPlus + Schaerfung + Entsaettigung + Mittelung(Farbe-Gruen)",
        std::string(78, '-'),
        g3Zeilen[3],
        g3Zeilen[4],
        g3Zeilen[6],
        "Farbe   - Gruen  : SchachbrettDifferenz01 = Entsaettigung ",
        g3Zeilen[5],
        g3Zeilen[7],
    };
    EXPECT_EQ(std::vector<std::string>(z4.begin(), z4.begin() + 9), g4Zeilen);
    // Room for the first two lines and part of the third: the text stops after line two.
    const int kap = static_cast<int>(z3[0].size() + z3[1].size() + 2 + 40);
    // The capacity is 25 + 73 + 2 line feeds + 40 = 140 characters, and the 78 dashes of line
    // three do not fit into the remaining 40.
    EXPECT_EQ(Zeilen(*g3, kap), std::vector<std::string>(z3.begin(), z3.begin() + 2));
}

TEST(GLinie, RefusalsAndFailedAllocationWriteNothing)
{
    const TestBild m = Zufall(10, 12, 5);
    // 7 x 9 is refused for its size alone, as d79 has matching planes.
    const TestBild klein = Zufall(7, 9, 6);
    for (int k = 1; k <= 4; ++k) {
        auto o = GVariante(k);
        // anders has 14 columns for a mosaic of 12, and d below gets one plane of 12 rows among
        // planes of 10. These mismatches return 1, like the mosaic that is too small.
        Drei anders(10, 14), d79(7, 9);
        const Drei vorher = anders;
        Drei d(10, 12);
        d.g = TestBild(12, 12, 9);
        EXPECT_EQ(d.Lauf(*o, 0, m), 1);
        EXPECT_EQ(anders.Lauf(*o, 0, m), 1);
        EXPECT_EQ(d79.Lauf(*o, 0, klein), 1);
        EXPECT_EQ(anders.a.pixel, vorher.a.pixel);
        EXPECT_EQ(d79.a.pixel, std::vector<std::uint16_t>(63, 9));
        EXPECT_EQ(d79.g.pixel, std::vector<std::uint16_t>(63, 9));
        // A refused call leaves no trace in the log either: it is turned down before Start is
        // recorded.
        EXPECT_EQ(o->timeTable->count, 0);
        EXPECT_EQ(o->stepNumber, 0);
        // The allocation checks that follow concern G003 and G004, which request two work buffers
        // per run.
        if (k < 3)
            continue;
        Drei f(10, 12);
        const Drei fVorher = f;
        // Lets the first or the second request fail. In both cases the result is 2, the planes
        // keep their content and the log ends after Start.
        for (int ab : {1, 2}) {
            ArbeitsspeicherFehlschlagAb(ab);
            const int rc = f.Lauf(*o, 0, m);
            // The failure setting stays in force until it is cleared, so it is switched off before
            // the result is checked.
            ArbeitsspeicherFehlschlagAb(0);
            EXPECT_EQ(rc, 2);
            EXPECT_EQ(f.a.pixel, fVorher.a.pixel);
            EXPECT_EQ(f.g.pixel, fVorher.g.pixel);
            EXPECT_EQ(f.b.pixel, fVorher.b.pixel);
            EXPECT_EQ(Labels(*o->timeTable), std::vector<std::string>{"Start"});
        }
        ArbeitsspeicherZaehlerZuruecksetzen();
        EXPECT_EQ(f.Lauf(*o, 0, m), 0);
        // The object is still usable after the failures, and the successful run makes exactly two
        // requests of its own.
        EXPECT_EQ(ArbeitsspeicherAnforderungen(), 2);
    }
}

} // namespace demosaicing_glinie
