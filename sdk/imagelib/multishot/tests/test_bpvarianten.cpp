// Band-pass variants 001, 009 and 010, the inspection starts and the building blocks.
#include "multishot/bpmoirefilter.h"

#include "general/glaettung.h"
#include "moiretest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace multishot_bpvarianten
{

using moiretest::Bild;
using moiretest::Ebenen;

// Ganz and Lauf are also defined in test_bpmoire.cpp; the separate namespaces let both be linked
// into one program. The end coordinates are inclusive.
CBereich Ganz(const Ebenen& e)
{
    CBereich b;
    b.Set(0, 0, e.r.m.columns - 1, e.r.m.rows - 1);
    return b;
}

// Gives the tests the mode that no operation of the family changes.
class ModusFilter : public BPMoireFilter013
{
public:
    // The value is stored unchecked, which lets a test select a mode outside the known range.
    void SetzeModus(int m) { modus = m; }
};

// Building blocks on 1 x 1 planes: six planes, the last the output.
using Baustein = std::function<int(BPMoireFilter013&, std::deque<Bild>&)>;

// One row of the table: the values fill the first planes, and the plane right after them is the
// output whose single sample must equal erwartet.
struct BausteinFall
{
    const char* name;
    Baustein lauf;
    std::vector<int> werte; // inputs, in argument order
    int erwartet;
};

class Bausteine : public ::testing::TestWithParam<BausteinFall>
{
};

TEST_P(Bausteine, PixelRule)
{
    const BausteinFall& f = GetParam();
    // A deque constructs elements in place and does not relocate them when it grows at the end. A
    // vector would need to move a Bild, which it does not allow.
    std::deque<Bild> p;
    for (int w : f.werte)
        p.emplace_back(1, 1, static_cast<std::uint16_t>(w));
    // The longest argument list reaches P(6), so seven planes are needed. The filler 7 is not an
    // expected result in the table, so a block that writes nothing fails the check.
    while (p.size() < 7)
        p.emplace_back(1, 1, 7);
    BPMoireFilter013 filter;
    // The building blocks report success as 1, the Start methods as 0.
    ASSERT_EQ(f.lauf(filter, p), 1);
    EXPECT_EQ(p[f.werte.size()](0, 0), f.erwartet);
}

// Argument helpers: planes by index.
#define P(i) p[i].m

// The qualified name picks 001's own version, although the object is a 013, whose unqualified call
// reaches a later one.
const Baustein kReduktion001 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BPMoireFilter001::BandPassReduktion(P(0), P(1), P(2), P(3), P(4), P(5));
};
const Baustein kGewicht001 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BPMoireFilter001::MoireGewicht(P(0), P(1), P(2), P(3), P(4), P(5));
};
// Planes: share, fine mean, coarser mean, mark, veto, output. With a mark and no veto the result
// is share - fine + coarser, at least 1: 100 - 300 + 50 = -150 becomes 1. A veto or an absent mark
// keeps the 100.
const Baustein kReduktion009 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BandPassReduktion(P(0), P(1), P(2), P(3), P(4), P(5));
};
// The fifth plane is a gate that has to exceed 50: for 300, 200 and 150 the result is 50 at gate
// 51 and 0 at gate 50.
const Baustein kGewicht010 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.MoireGewicht(P(0), P(1), P(2), P(3), P(4), P(5));
};
// Planes: share, fine mean, coarse mean, fine band, medium band, mark, output. The lower limit
// here is 0, not 009's 1: 100 - 300 + 50 gives 0. Mark 50 keeps the share, and so does a medium
// band of 400, since it must stay below that threshold.
const Baustein kReduktion2 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BandPassReduktion2(P(0), P(1), P(2), P(3), P(4), P(5), P(6));
};
// Depends on the mark alone, without comparing bands: 100 - 30 + 50 = 120 at mark 51, unchanged at
// 50.
const Baustein kReduktion3 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BandPassReduktion3(P(0), P(1), P(2), P(3), P(4));
};
const Baustein kDifferenz = [](BPMoireFilter013& f, std::deque<Bild>& p) { return f.DifferenzBetrag(P(0), P(1), P(2)); };
// Compares P(0) - P(1) with P(2) - P(3). Differences of -100 and +100, in either order, give 100;
// two of the same sign give 0.
const Baustein kGegenphase = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.GegenphasenMarkierung(P(0), P(1), P(2), P(3), P(4));
};
// Takes the larger of two differences and keeps it if it exceeds the threshold 400: 500 against
// 100 gives 500, 300 against 100 gives 0.
const Baustein kBand = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BandAmplitudenMarkierung(P(0), P(1), P(2), P(3), P(4));
};
// 010's version, reached by its qualified name, turns 30 and 100 into 70, where the later version
// below writes a fixed mark.
const Baustein kHilfsBild010 = [](BPMoireFilter013& f, std::deque<Bild>& p) {
    return f.BPMoireFilter010::HilfsBild(P(0), P(1), P(2));
};
// Writes 51 if the first plane exceeds both the second and 50, otherwise 0: 60 against 10 marks,
// 50 against 10 does not.
const Baustein kHilfsBild011 = [](BPMoireFilter013& f, std::deque<Bild>& p) { return f.HilfsBild(P(0), P(1), P(2)); };

// The output plane follows the inputs (001's blocks, which read their output, are below).
INSTANTIATE_TEST_SUITE_P(
    Regeln, Bausteine,
    ::testing::Values(
        BausteinFall{"R009LowestShare1", kReduktion009, {100, 300, 50, 10, 0}, 1},
        BausteinFall{"R009Vetoed", kReduktion009, {100, 300, 50, 10, 10}, 100},
        BausteinFall{"R009Unmarked", kReduktion009, {100, 300, 50, 0, 0}, 100},
        BausteinFall{"G010Falling", kGewicht010, {0, 300, 200, 150, 51}, 50},
        BausteinFall{"G010GateClosed", kGewicht010, {0, 300, 200, 150, 50}, 0},
        BausteinFall{"R2LowestShare0", kReduktion2, {100, 300, 50, 20, 10, 51}, 0},
        BausteinFall{"R2GateClosed", kReduktion2, {100, 300, 50, 20, 10, 50}, 100},
        BausteinFall{"R2MediumBandTooStrong", kReduktion2, {100, 30, 50, 500, 400, 51}, 100},
        BausteinFall{"R3Marked", kReduktion3, {100, 30, 50, 51}, 120},
        BausteinFall{"R3Unmarked", kReduktion3, {100, 30, 50, 50}, 100},
        BausteinFall{"GegenphaseRedBelow", kGegenphase, {100, 200, 300, 200}, 100},
        BausteinFall{"GegenphaseRedAbove", kGegenphase, {200, 100, 200, 300}, 100},
        BausteinFall{"GegenphaseSameWay", kGegenphase, {100, 200, 100, 200}, 0},
        BausteinFall{"BandAboveT2", kBand, {0, 500, 0, 100}, 500},
        BausteinFall{"BandBelowT2", kBand, {0, 300, 0, 100}, 0},
        BausteinFall{"HilfsBild010", kHilfsBild010, {30, 100}, 70},
        BausteinFall{"HilfsBild011Marks", kHilfsBild011, {60, 10}, 51},
        BausteinFall{"HilfsBild011FineTooWeak", kHilfsBild011, {50, 10}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// 001's reduction and weight read the coarse plane that they overwrite.
TEST(Bausteine001, ReadTheCoarsePlaneTheyOverwrite)
{
    struct Fall
    {
        // gf and gc are the fine and coarse green means, s the share, sf and sc its fine and
        // coarse means; the last two are the expected outputs. The first row gives 500 - 300 + 200
        // = 400, the last 10 - 300 + 100 = -190, which is raised to 1.
        int gf, gc, s, sf, sc, reduktion, gewicht;
    };
    // Green flat: band removed, weight 1000; colour flat but green not: share kept, weight 1;
    // green dominant: share kept; lowest share 1.
    const Fall faelle[] = {{100, 100, 500, 300, 200, 400, 1000},
                           {150, 100, 500, 200, 200, 500, 1},
                           {300, 100, 500, 110, 100, 500, 1},
                           {100, 100, 10, 300, 100, 1, 1000}};
    for (const Fall& f : faelle)
    {
        BPMoireFilter001 filter;
        // Both blocks take their coarse input from the plane they write to. w is a second copy of
        // that input, because BandPassReduktion has already overwritten sc when MoireGewicht runs.
        Bild g(1, 1), gf(1, 1, f.gf), gc(1, 1, f.gc), s(1, 1, f.s), sf(1, 1, f.sf), sc(1, 1, f.sc), w(1, 1, f.sc);
        ASSERT_EQ(filter.BandPassReduktion(g.m, gf.m, gc.m, s.m, sf.m, sc.m), 1);
        ASSERT_EQ(filter.MoireGewicht(g.m, gf.m, gc.m, s.m, sf.m, w.m), 1);
        EXPECT_EQ(sc(0, 0), f.reduktion) << f.gf << " " << f.s;
        EXPECT_EQ(w(0, 0), f.gewicht) << f.gf << " " << f.s;
    }
    BPMoireFilter001 filter;
    Bild x(1, 1), a(1, 1, 5), aus(1, 1, 0);
    ASSERT_EQ(filter.DifferenzBetrag(x.m, a.m, aus.m), 1);
    // From 0 and 5 this version yields 4, one less than the distance, so replacing it with a plain
    // absolute difference would change its results.
    EXPECT_EQ(aus(0, 0), 4);
}

struct Groessenfehler
{
    const char* name;
    // Must equal the number of planes that lauf uses, because P(i) indexes the deque without a
    // bounds check.
    int argumente;
    std::function<int(BPMoireFilter013&, std::deque<Bild>&)> lauf;
    int abweichend; // index of the plane of another size
    int code;
};

class BausteinGroessen : public ::testing::TestWithParam<Groessenfehler>
{
};

TEST_P(BausteinGroessen, RefuseAndWriteNothing)
{
    const Groessenfehler& f = GetParam();
    std::deque<Bild> p;
    for (int i = 0; i < f.argumente; ++i)
        p.emplace_back(i == f.abweichend ? 3 : 2, 2, 9);
    BPMoireFilter013 filter;
    EXPECT_EQ(f.lauf(filter, p), f.code);
    // Checks the inputs as well as the output: a refused call must leave all planes at 9, so sizes
    // have to be compared before the first write.
    for (auto& b : p)
        for (auto w : b.daten)
            ASSERT_EQ(w, 9);
}

// In 001's blocks and DifferenzBetrag a mismatch in the second plane gives -1, while the later
// planes tried here give -2. The later variants' blocks answer -2 wherever they are tried,
// including the second plane of HilfsBild011.
INSTANTIATE_TEST_SUITE_P(Codes, BausteinGroessen,
                         ::testing::Values(Groessenfehler{"R001Fine", 6, kReduktion001, 1, -1},
                                           Groessenfehler{"R001Out", 6, kReduktion001, 5, -2},
                                           Groessenfehler{"G001Fine", 6, kGewicht001, 1, -1},
                                           Groessenfehler{"G001Share", 6, kGewicht001, 3, -2},
                                           Groessenfehler{"DifferenzA", 3, kDifferenz, 1, -1},
                                           Groessenfehler{"DifferenzOut", 3, kDifferenz, 2, -2},
                                           Groessenfehler{"R009", 6, kReduktion009, 4, -2},
                                           Groessenfehler{"G010", 6, kGewicht010, 5, -2},
                                           Groessenfehler{"R2", 7, kReduktion2, 6, -2},
                                           Groessenfehler{"R3", 5, kReduktion3, 2, -2},
                                           Groessenfehler{"Gegenphase", 5, kGegenphase, 3, -2},
                                           Groessenfehler{"Band", 5, kBand, 4, -2},
                                           Groessenfehler{"HilfsBild010", 3, kHilfsBild010, 2, -2},
                                           Groessenfehler{"HilfsBild011", 3, kHilfsBild011, 1, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

int Lauf(BPMoireFilter000& f, CBereich& b, Ebenen& ein, Ebenen& aus)
{
    return f.Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m);
}

std::vector<int> Werte(const Bild& b)
{
    return std::vector<int>(b.daten.begin(), b.daten.end());
}

// 009's dilated antiphase mark, by brute force over the window as the spreading defines it.
bool Ausgebreitet(const std::vector<int>& m, int zeilen, int spalten, int n, int y, int x)
{
    // Rows closer than n to the top or bottom are never set, whatever marks lie near them: with n
    // = 2 and 48 rows, these are rows 0, 1, 46 and 47.
    if (y < n || y >= zeilen - n)
        return false;
    for (int yy = y - n; yy <= y + n; ++yy)
    {
        // Near the left and right borders the window shrinks to the pixel's own column, still over
        // 2n + 1 rows. Further in, the full square of 2n + 1 by 2n + 1 counts.
        if (x < n || x >= spalten - n)
        {
            if (m[yy * spalten + x] != 0)
                return true;
            continue;
        }
        for (int xx = x - n; xx <= x + n; ++xx)
            if (m[yy * spalten + xx] != 0)
                return true;
    }
    return false;
}

TEST(BP009, CorrectsOnlyAntiphaseAwayFromTheBorderRows)
{
    Ebenen ein(48, 56);
    moiretest::Zonenplatte(ein, 16383);
    const int z = 48, s = 56;
    // Opposite colour stripes on part of the image give antiphase deviations.
    for (int y = 20; y < 30; ++y)
        for (int x = 0; x < s; ++x)
        {
            // Red and blue swap between neighbouring columns, so where one share lies above its
            // local mean the other lies below it, which is what the antiphase mark looks for.
            ein.r(y, x) = static_cast<std::uint16_t>(x % 2 ? 9000 : 3000);
            ein.b(y, x) = static_cast<std::uint16_t>(x % 2 ? 3000 : 9000);
        }
    Ebenen aus(z, s), ohne(z, s);
    CBereich b = Ganz(ein);
    BPMoireFilter009 f;
    ASSERT_EQ(Lauf(f, b, ein, aus), 0);
    // Base run without the band-pass step, used below as the expected red output for pixels that
    // are not corrected.
    BPMoireFilter000 basis;
    ASSERT_EQ(Lauf(basis, b, ein, ohne), 0);

    // Reference of the shares, bands and marks.
    Ebenen anteile(z, s);
    Bild sum(z, s);
    for (int i = 0; i < z * s; ++i)
    {
        const int sx = ein.r.daten[i] + ein.g.daten[i] + ein.b.daten[i];
        anteile.r.daten[i] = static_cast<std::uint16_t>(sx ? 16383 * ein.r.daten[i] / sx : 0);
        anteile.b.daten[i] = static_cast<std::uint16_t>(sx ? 16383 * ein.b.daten[i] / sx : 0);
    }
    // ASSERT macros leave just the lambda and need a void return, so the planes are handed back
    // through out.
    auto baender = [&](Bild& x, std::vector<std::vector<int>>& out) {
        Bild glatt(z, s), k(z, s);
        ASSERT_EQ(BinomialFilterI2(1, x.m, glatt.m), 0);
        // All three means start from the same smoothed plane and land at index 0, 1 and 2. The
        // medium length is 10 here, not the 11 that 011 and 013 calculate from their default
        // lengths.
        for (int n : {1, 10, 20})
        {
            ASSERT_EQ(KastenMittelwertI2(n, glatt.m, k.m), 0);
            out.push_back(Werte(k));
        }
    };
    std::vector<std::vector<int>> rb, bb;
    baender(anteile.r, rb);
    baender(anteile.b, bb);
    std::vector<int> ma(z * s), mb(z * s);
    for (int i = 0; i < z * s; ++i)
    {
        // Deviation of the fine mean from the unsmoothed share, keeping its sign, which the
        // antiphase test needs.
        const int dr = rb[0][i] - anteile.r.daten[i], db = bb[0][i] - anteile.b.daten[i];
        // Both deviations must exceed 50 with opposite signs; the mark then holds the size of the
        // blue one. So dr = -60 and db = 80 give 80, while dr = 60 and db = 80 give 0.
        ma[i] = dr < -50 && db > 50 ? db : (dr > 50 && db < -50 ? -db : 0);
        // The stronger of the red and blue bands between lengths 10 and 20 counts, and above 400
        // it becomes a veto.
        const int m = std::max(std::abs(rb[1][i] - rb[2][i]), std::abs(bb[1][i] - bb[2][i]));
        mb[i] = m > 400 ? m : 0;
    }
    int korrigiert = 0;
    for (int y = 0; y < z; ++y)
        for (int x = 0; x < s; ++x)
        {
            const int i = y * s + x;
            // The antiphase mark spreads by 2 pixels and the veto by 3. One veto therefore blocks
            // both colours in its surroundings.
            const bool an = Ausgebreitet(ma, z, s, 2, y, x) && !Ausgebreitet(mb, z, s, 3, y, x);
            if (y < 2 || y >= z - 2)
            {
                // Follows from the border rule in Ausgebreitet and ties the reference to the
                // test's name.
                ASSERT_FALSE(an);
            }
            const int sx = ein.r.daten[i] + ein.g.daten[i] + ein.b.daten[i];
            for (int farbe = 0; farbe < 2; ++farbe)
            {
                const auto& band = farbe == 0 ? rb : bb;
                const int anteil = (farbe == 0 ? anteile.r : anteile.b).daten[i];
                // The fine mean is replaced by the medium one at index 1, not by the longest as in
                // the 011/013 reference. The lower limit is 1.
                const int neu = an ? std::max(1, anteil - band[0][i] + band[1][i]) : anteil;
                const int soll = sx ? std::min<std::int64_t>(16383, std::int64_t{sx} * neu / 16383) : 0;
                ASSERT_EQ((farbe == 0 ? aus.r : aus.b).daten[i], soll) << y << "," << x;
            }
            korrigiert += an;
            if (!an)
            {
                ASSERT_EQ(aus.r.daten[i], ohne.r.daten[i]);
            }
        }
    // Without at least one corrected pixel the comparison would show merely that the filter passes
    // shares through.
    EXPECT_GT(korrigiert, 0);
}

TEST(BPInspektion, BandImageOfANewObjectAndTheSharesForOtherModes)
{
    Ebenen ein(64, 64);
    moiretest::Zonenplatte(ein, 16383);
    CBereich b = Ganz(ein);
    // A new object is needed: its stored K2 is still 10, and the first marking image below depends
    // on that.
    ModusFilter f;
    CTimeTable log;
    f.SetzeTimeTable(&log);
    Ebenen bild(64, 64), marken(64, 64);
    ASSERT_EQ(f.StartBandpassBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &bild.r.m, &bild.g.m, &bild.b.m), 0);
    // 1 + 1 + 9 + 2 lines: the start's own and the green part's.
    EXPECT_EQ(log.count, 13);
    // The marking image with the stored K2 = 10 differs from the band image (length 2) only
    // in Ac'; the mark plane is 0 or T1 + 1.
    ASSERT_EQ(f.StartMarkierungsBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &marken.r.m, &marken.g.m, &marken.b.m), 0);
    // The first plane does not depend on K2, so both starts must agree on it exactly.
    EXPECT_EQ(marken.r.daten, bild.r.daten);
    EXPECT_NE(marken.b.daten, bild.b.daten);
    int markiert = 0;
    for (auto w : bild.g.daten)
    {
        ASSERT_TRUE(w == 0 || w == 51);
        markiert += w == 51;
    }
    EXPECT_GT(markiert, 0);

    // After a run the stored K2 is 11 and the marking image follows it.
    Ebenen aus(64, 64), nach(64, 64);
    // The run changes the stored K2 from 10 to 11. marken has to be taken before it and nach after
    // it, or the two would not differ.
    ASSERT_EQ(Lauf(f, b, ein, aus), 0);
    ASSERT_EQ(f.StartMarkierungsBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &nach.r.m, &nach.g.m, &nach.b.m), 0);
    EXPECT_NE(nach.b.daten, marken.b.daten);
    Bild glatt(64, 64), p1(64, 64), p2(64, 64);
    ASSERT_EQ(BinomialFilterI2(1, ein.g.m, glatt.m), 0);
    ASSERT_EQ(KastenMittelwertI2(1, glatt.m, p1.m), 0);
    // The long mean runs over p1, the already averaged plane, not over glatt. The green Ac' is
    // thus a mean of a mean, with K2 as the length.
    ASSERT_EQ(KastenMittelwertI2(11, p1.m, p2.m), 0);
    Bild ac(64, 64), acs(64, 64);
    for (int i = 0; i < 64 * 64; ++i)
        ac.daten[i] = static_cast<std::uint16_t>(std::abs(p1.daten[i] - p2.daten[i]));
    ASSERT_EQ(KastenMittelwertI2(1, ac.m, acs.m), 0);
    EXPECT_EQ(nach.b.daten, acs.daten);

    // A mode outside 0 to 5 shows the shares.
    f.SetzeModus(9);
    Ebenen anteile(64, 64);
    ASSERT_EQ(f.StartBandpassBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &anteile.r.m, &anteile.g.m, &anteile.b.m), 0);
    const int i = 20 * 64 + 30;
    const int sx = ein.r.daten[i] + ein.g.daten[i] + ein.b.daten[i];
    // The divisor cannot be 0, because the pattern has no black samples at this maximum.
    EXPECT_EQ(anteile.r.daten[i], 16383 * ein.r.daten[i] / sx);
    EXPECT_EQ(anteile.g.daten, ein.g.daten);
}

TEST(BPInspektion, RedAndBlueBandImages)
{
    Ebenen ein(64, 64);
    moiretest::Zonenplatte(ein, 16383);
    CBereich b = Ganz(ein);
    CTimeTable log;
    AblaufUeberwachung monitor;
    monitor.total = 100;
    // The inspection starts leave the monitor's divisor as they find it.
    monitor.SetzeTeiler(100);
    for (int modus : {1, 2})
    {
        // A new object for each mode, so that K2 starts at 10 both times and the check below shows
        // which mode changes it.
        ModusFilter f;
        f.SetzeTimeTable(&log);
        f.SetzeAblaufUeberwachung(&monitor);
        // The monitor is shared by both rounds, so its count has to be cleared for the expected 15
        // to hold again.
        monitor.Reset();
        f.SetzeModus(modus);
        Ebenen aus(64, 64);
        ASSERT_EQ(f.StartBandpassBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
        // The start's four lines around the 16 of the operation.
        EXPECT_EQ(log.count, 16 + 4);
        EXPECT_EQ(monitor.done, 15);
        // Mode 1 (red) recalculates the medium length as 11; mode 2 (blue) uses the stored value,
        // which is 10 in an object that has not run yet.
        EXPECT_EQ(f.K2(), modus == 1 ? 11 : 10);
        Bild& x = modus == 1 ? ein.r : ein.b;
        Bild anteil(64, 64), glatt(64, 64), x1(64, 64), x2(64, 64);
        for (int i = 0; i < 64 * 64; ++i)
        {
            const int sx = ein.r.daten[i] + ein.g.daten[i] + ein.b.daten[i];
            anteil.daten[i] = static_cast<std::uint16_t>(sx ? 16383 * x.daten[i] / sx : 0);
        }
        ASSERT_EQ(BinomialFilterI2(1, anteil.m, glatt.m), 0);
        ASSERT_EQ(KastenMittelwertI2(1, glatt.m, x1.m), 0);
        // The length must follow the K2 that the mode worked with; using the other one would
        // compare different bands.
        ASSERT_EQ(KastenMittelwertI2(modus == 1 ? 11 : 10, glatt.m, x2.m), 0);
        for (int i = 0; i < 64 * 64; ++i)
            ASSERT_EQ(aus.r.daten[i], std::abs(x1.daten[i] - x2.daten[i]));
    }
}

TEST(BPVarianten, SideBySideStepsRunAndKeepGreen)
{
    Ebenen ein(64, 64);
    moiretest::Zonenplatte(ein, 16383);
    CBereich b = Ganz(ein);
    BPMoireFilter001 v001;
    BPMoireFilter009 v009;
    BPMoireFilter010 v010;
    AblaufUeberwachung monitor;
    monitor.total = 100;
    CTimeTable log;
    // A braced list needs a single element type, so the derived pointers are cast to the base to
    // match &v001.
    for (BPMoireFilter001* f : {&v001, static_cast<BPMoireFilter001*>(&v009), static_cast<BPMoireFilter001*>(&v010)})
    {
        f->SetzeTimeTable(&log);
        f->SetzeAblaufUeberwachung(&monitor);
        monitor.Reset();
        Ebenen aus(64, 64);
        ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
        EXPECT_EQ(aus.g.daten, ein.g.daten);
        // Only the start's own lines and advances.
        EXPECT_EQ(log.count, 4);
        EXPECT_EQ(monitor.done, 2);
        Ebenen markierung(64, 64), band(64, 64);
        ASSERT_EQ(f->StartMarkierungsBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &markierung.r.m, &markierung.g.m,
                                          &markierung.b.m),
                  0);
        ASSERT_EQ(f->StartBandpassBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &band.r.m, &band.g.m, &band.b.m), 0);
    }
    // 001 keeps its own lengths whatever it is given.
    const std::int32_t prm[4] = {3, 5, 1, 1};
    v001.SetzeParameter(prm);
    Ebenen a(64, 64), c(64, 64);
    ASSERT_EQ(Lauf(v001, b, ein, a), 0);
    // A fresh object serves as the yardstick: equal output shows that neither the given parameters
    // nor the earlier starts of v001 changed its result.
    BPMoireFilter001 frisch;
    ASSERT_EQ(Lauf(frisch, b, ein, c), 0);
    EXPECT_TRUE(a == c);
    // 009's colour and green band images.
    Ebenen farbe(64, 64), gruen(64, 64);
    ASSERT_EQ(v009.StartFarbBandpassBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &farbe.r.m, &farbe.g.m, &farbe.b.m), 0);
    ASSERT_EQ(v009.StartGruenBandpassBild(&b, &ein.r.m, &ein.g.m, &ein.b.m, &gruen.r.m, &gruen.g.m, &gruen.b.m), 0);
    for (auto w : gruen.r.daten)
        ASSERT_TRUE(w == 0 || w > 400);
}

} // namespace
