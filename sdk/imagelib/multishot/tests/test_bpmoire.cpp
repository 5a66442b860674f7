// Band-pass anti-moire filters: runs against a per-pixel reference, logs, monitor,
// refusals, inspection starts and building blocks.
#include "multishot/bpmoirefilter.h"

#include "core/gaussfilter000.h"
#include "general/glaettung.h"
#include "core/kastenfilter000.h"
#include "general/moirehilfen.h"
#include "moiretest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace multishot_bpmoire
{

using moiretest::Bild;
using moiretest::Ebenen;
using Plane = std::vector<int>;

// Low passes of the reference, as plain functions on owned images.
int Gauss(int n, const I2Matrix& e, I2Matrix& a)
{
    GaussFilter000 f;
    // GaussFilter000 reports success as 1; this turns it into 0 so that both low passes fit the
    // check in Ref::Lauf.
    return f.Start(n, e, a) == 1 ? 0 : 1;
}
int Kasten000(int n, const I2Matrix& e, I2Matrix& a)
{
    KastenFilter000 f;
    return f.Start(n, e, a);
}
using Tiefpass = int (*)(int, const I2Matrix&, I2Matrix&);

// Reference settings: the pair of low passes that a variant uses, plus the two lengths and two
// thresholds, in the order in which SetzeParameter receives them.
struct Ref
{
    Tiefpass glatt, kasten;
    int k1 = 1, k3 = 20, t1 = 50, t2 = 400;
    // Runs one low pass on an int plane by way of 16-bit buffers, so x must hold values from 0 to
    // 65535. The check is an EXPECT because ASSERT macros need a function returning void.
    Plane Lauf(Tiefpass f, int n, const Plane& x, int zeilen, int spalten) const
    {
        Bild e(zeilen, spalten), a(zeilen, spalten);
        for (std::size_t i = 0; i < x.size(); ++i)
            e.daten[i] = static_cast<std::uint16_t>(x[i]);
        EXPECT_EQ(f(n, e.m, a.m), 0);
        return Plane(a.daten.begin(), a.daten.end());
    }
};

Plane Abs(const Plane& a, const Plane& b)
{
    Plane d(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        d[i] = std::abs(a[i] - b[i]);
    return d;
}

// The 011/013 run, pixel by pixel from the formulas.
void Referenz(const Ref& r, Ebenen& ein, int m, Ebenen& aus)
{
    const int z = ein.r.m.rows, s = ein.r.m.columns;
    const std::size_t n = ein.r.daten.size();
    Plane rs(n), bs(n), g(ein.g.daten.begin(), ein.g.daten.end());
    std::vector<std::int64_t> summe(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The sum of three 16-bit samples needs more than 16 bits, and its product with a share
        // more than 32. A black pixel has sum 0 and gets share 0 instead of a division by zero.
        summe[i] = std::int64_t{ein.r.daten[i]} + ein.g.daten[i] + ein.b.daten[i];
        rs[i] = summe[i] ? static_cast<int>(m * std::int64_t{ein.r.daten[i]} / summe[i]) : 0;
        bs[i] = summe[i] ? static_cast<int>(m * std::int64_t{ein.b.daten[i]} / summe[i]) : 0;
    }
    const Plane gs = r.Lauf(r.glatt, r.k1, g, z, s);
    const Plane l1 = r.Lauf(r.kasten, r.k1, gs, z, s);
    // The second green mean is taken from l1, not from gs, whereas the three colour means below
    // all start from the same smoothed plane.
    const Plane l2 = r.Lauf(r.kasten, 2 * r.k1, l1, z, s);
    const Plane af = r.Lauf(r.kasten, 1, Abs(l1, gs), z, s);
    const Plane ac = r.Lauf(r.kasten, 1, Abs(l1, l2), z, s);
    // Half the distance between the lengths, rounded up, is added to k1: 1 and 20 give 11, 1 and
    // 12 give 7, 1 and 2 give 2.
    const int k2 = r.k1 + (r.k3 - r.k1 + 1) / 2;
    auto korrigiere = [&](const Plane& x) {
        const Plane xs = r.Lauf(r.glatt, r.k1, x, z, s);
        const Plane x1 = r.Lauf(r.kasten, r.k1, xs, z, s), x2 = r.Lauf(r.kasten, k2, xs, z, s),
                    x3 = r.Lauf(r.kasten, r.k3, xs, z, s);
        Plane neu(x);
        for (std::size_t i = 0; i < n; ++i)
        {
            // The mark comes from green alone and so is the same for red and blue. Fine variation
            // must exceed both the coarser variation and t1; t1 + 1 is the smallest value that
            // passes the test against t1 below.
            const int mark = af[i] > ac[i] && af[i] > r.t1 ? r.t1 + 1 : 0;
            const int d1 = std::abs(x1[i] - x2[i]), d2 = std::abs(x2[i] - x3[i]);
            // A marked pixel is corrected if the band between k1 and k2 is stronger than the one
            // between k2 and k3, and the latter stays below t2. The correction swaps the finest
            // mean for the coarsest. The floor of 0 matters because a negative share would wrap
            // when stored in 16 bits.
            if (mark > r.t1 && d1 > d2 && d2 < r.t2)
                neu[i] = std::max(0, x[i] - x1[i] + x3[i]);
        }
        return neu;
    };
    const Plane rn = korrigiere(rs), bn = korrigiere(bs);
    aus.g.daten = ein.g.daten;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Turns the share back into a sample using the original sum. A raised share can take the
        // result above m, hence the cap.
        aus.r.daten[i] = static_cast<std::uint16_t>(summe[i] ? std::min<std::int64_t>(m, summe[i] * rn[i] / m) : 0);
        aus.b.daten[i] = static_cast<std::uint16_t>(summe[i] ? std::min<std::int64_t>(m, summe[i] * bn[i] / m) : 0);
    }
}

CBereich Ganz(const Ebenen& e)
{
    CBereich b;
    // Set takes column before row, and its end coordinates are inclusive, hence the - 1.
    b.Set(0, 0, e.r.m.columns - 1, e.r.m.rows - 1);
    return b;
}

// A number without a case of its own gives a 013. The object is returned as an 001, so K2 has to
// be reached through a cast.
std::unique_ptr<BPMoireFilter001> Neu(int version)
{
    switch (version)
    {
    case 1:
        return std::make_unique<BPMoireFilter001>();
    case 9:
        return std::make_unique<BPMoireFilter009>();
    case 10:
        return std::make_unique<BPMoireFilter010>();
    case 11:
        return std::make_unique<BPMoireFilter011>();
    default:
        return std::make_unique<BPMoireFilter013>();
    }
}

int Lauf(BPMoireFilter000& f, CBereich& b, Ebenen& ein, Ebenen& aus)
{
    return f.Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m);
}

std::string Name(int v)
{
    return "BP0" + std::string(v < 10 ? "0" : "") + std::to_string(v);
}

class BPFacade : public ::testing::TestWithParam<int>
{
};

// Runs a flat image, in which nothing is corrected, to pin down the rounding, the order of the log
// lines and the monitor count.
TEST_P(BPFacade, FlatImageRunLogsAndMonitor)
{
    auto f = Neu(GetParam());
    CTimeTable log;
    AblaufUeberwachung monitor;
    // The estimate is 25, while a complete run advances the monitor to 24.
    monitor.total = f->SchrittAnzahl(nullptr, nullptr);
    EXPECT_EQ(monitor.total, 25);
    f->SetzeAblaufUeberwachung(&monitor);
    f->SetzeTimeTable(&log);
    Ebenen ein(64, 64, 1000, 2000, 3000), aus(64, 64);
    CBereich b = Ganz(ein);
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    for (int i = 0; i < 64 * 64; ++i)
    {
        // Both divisions truncate, so flat colours lose one: 16383 * 1000 / 6000 = 2730 and 6000 *
        // 2730 / 16383 = 999. Blue goes through 8191 to 2999, while green is passed through
        // unchanged.
        ASSERT_EQ(aus.r.daten[i], 999);
        ASSERT_EQ(aus.g.daten[i], 2000);
        ASSERT_EQ(aus.b.daten[i], 2999);
    }
    // The cast is unchecked and holds for objects derived from 009, not for a plain 001.
    EXPECT_EQ(static_cast<BPMoireFilter009&>(*f).K2(), 11);
    EXPECT_EQ(monitor.done, 24);
    const char* labels[] = {"Start BP", "FarbtonErzeugung", "Speicherallokierungen", "Gauss Len = 1 ",
                            "Kasten Len = 1 ", "Kasten Len = 2 ", "Differenz Betrag = ", "Differenz Betrag ",
                            "Kasten Len = 1 ", "Kasten Len = 1 ", "MoireMarkierung ", "Rot Kasten Len = 1 ",
                            "Rot Kasten Len = 1 ", "Rot Kasten Len = 11 ", "Rot Kasten Len = 20 ",
                            "Blau Kasten Len = 1 ", "Blau Kasten Len = 1 ", "Blau Kasten Len = 11 ",
                            "Blau Kasten Len = 20 ", "Differenz Betrag ", "Differenz Betrag ", "BandPassReduktion ",
                            "Differenz Betrag ", "Differenz Betrag ", "BandPassReduktion ", "BandpassFilter",
                            "FarbErzeugung"};
    ASSERT_EQ(log.count, 27);
    for (int i = 0; i < 27; ++i)
    {
        EXPECT_EQ(log.tags[i], i);
        // The first line is written before the object knows its region, so it shows zeros.
        const std::string zahlen = i == 0 ? " : 0 0 0 0 " : " : 64 64 0 0 ";
        EXPECT_EQ(log.labels[i], std::string(labels[i]) + zahlen);
    }
    // A second run on the same object starts the log again at index 0, and its first line now
    // shows the size kept from the run before.
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    EXPECT_STREQ(log.labels[0], "Start BP : 64 64 0 0 ");
}

TEST_P(BPFacade, ZonePlateMatchesThePixelReference)
{
    auto f = Neu(GetParam());
    const std::int32_t prm[4] = {1, 12, 20, 400};
    f->SetzeParameter(prm);
    Ebenen ein(72, 80);
    moiretest::Zonenplatte(ein, 16383);
    // The pattern itself has no black pixel, so one is set to cover the zero sum.
    ein.r(5, 5) = ein.g(5, 5) = ein.b(5, 5) = 0;
    Ebenen aus(72, 80);
    CBereich b = Ganz(ein);
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    // 011 and 013 follow the same formulas but use different low passes, so the reference has to
    // be given the matching pair.
    Ref r{GetParam() == 11 ? &BinomialFilterI2 : &Gauss, GetParam() == 11 ? &KastenMittelwertI2 : &Kasten000};
    r.k3 = 12;
    r.t1 = 20;
    Ebenen soll(72, 80);
    // 0x3fff is 16383, the maximum that the pattern was built with.
    Referenz(r, ein, 0x3fff, soll);
    EXPECT_TRUE(aus == soll);
    EXPECT_EQ(aus.r(5, 5) + aus.g(5, 5) + aus.b(5, 5), 0);
    // Some pixels were corrected, none beyond the maximum.
    Ebenen ohne(72, 80);
    // The base class gives the result without correction. If no pixel met the thresholds, filter
    // and reference would agree trivially, so the output must also differ from this one.
    BPMoireFilter000 basis;
    ASSERT_EQ(Lauf(basis, b, ein, ohne), 0);
    EXPECT_FALSE(aus == ohne);
    for (std::size_t i = 0; i < aus.r.daten.size(); ++i)
        ASSERT_LE(std::max(aus.r.daten[i], aus.b.daten[i]), 0x3fff);
}

// A region inside larger planes must give the same result as a run on a cut-out copy, so samples
// outside the region may not leak into the low passes at its edges.
TEST_P(BPFacade, RegionInsideLargerInputs)
{
    auto f = Neu(GetParam());
    Ebenen ein(70, 90);
    moiretest::Zonenplatte(ein, 16383);
    CBereich b;
    // Inclusive ends: columns 7 to 70 and rows 3 to 62 make the 60 x 64 output.
    b.Set(7, 3, 7 + 63, 3 + 59);
    Ebenen aus(60, 64);
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    Ebenen teil(60, 64);
    for (int i = 0; i < 3; ++i)
        b.BereichCopyI2(ein[i].m, teil[i].m);
    Ebenen soll(60, 64);
    CBereich ganz = Ganz(teil);
    ASSERT_EQ(Lauf(*Neu(GetParam()), ganz, teil, soll), 0);
    EXPECT_TRUE(aus == soll);
}

TEST_P(BPFacade, SmallImageKeepsTheSharesAndReportsTheRefusal)
{
    auto f = Neu(GetParam());
    Ebenen ein(20, 20, 1000, 2000, 3000), aus(20, 20);
    CBereich b = Ganz(ein);
    // The step's refusal reaches the caller as a nonzero code that depends on the variant, yet the
    // colours are still written from the uncorrected shares. They are therefore the same as for
    // the larger flat image.
    EXPECT_EQ(Lauf(*f, b, ein, aus), GetParam() == 11 ? -3 : 7);
    for (int i = 0; i < 400; ++i)
    {
        ASSERT_EQ(aus.r.daten[i], 999);
        ASSERT_EQ(aus.b.daten[i], 2999);
    }
}

TEST_P(BPFacade, FullRangeSumsDoNotWrap)
{
    auto f = Neu(GetParam());
    const std::int32_t m = 65535;
    f->SetzeMaxWert(&m);
    // The sum 90000 would wrap to 24464 in 16 bits. With maximum 65535 the share is exactly 21845
    // and converts back to exactly 30000, so the output can be compared with the input directly.
    Ebenen ein(64, 64, 30000, 30000, 30000), aus(64, 64);
    CBereich b = Ganz(ein);
    ASSERT_EQ(Lauf(*f, b, ein, aus), 0);
    EXPECT_TRUE(aus == ein);
}

TEST_P(BPFacade, NoMemoryForTheStepKeepsTheShares)
{
    auto f = Neu(GetParam());
    Ebenen ein(64, 64, 1000, 2000, 3000), aus(64, 64);
    CBereich b = Ganz(ein);
    ArbeitsspeicherFehlschlagAb(5);
    const int ergebnis = Lauf(*f, b, ein, aus);
    // The setting outlives the filter, so it is reset before the checks; otherwise it would carry
    // over into later runs.
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(ergebnis, 2);
    EXPECT_EQ(aus.r(10, 10), 999);
    Ebenen unberuehrt(64, 64, 5, 5, 5);
    // With 5 the run fails but still writes colours from the shares; with 2 it returns the same
    // code and leaves the output alone. The code by itself does not tell the two apart.
    ArbeitsspeicherFehlschlagAb(2);
    EXPECT_EQ(Lauf(*f, b, ein, unberuehrt), 2);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(unberuehrt.r(10, 10), 5);
}

std::int32_t Abbruch(std::int32_t done, std::int32_t)
{
    // A nonzero result asks for the cancel, here once five steps are done.
    return done >= 5;
}

TEST_P(BPFacade, MonitorCancelLeavesAsItsId)
{
    auto f = Neu(GetParam());
    CTimeTable log;
    AblaufUeberwachung monitor;
    monitor.id = 41;
    monitor.interval = 1;
    monitor.total = 25;
    monitor.SetzeRueckruf1(&Abbruch);
    f->SetzeAblaufUeberwachung(&monitor);
    f->SetzeTimeTable(&log);
    Ebenen ein(64, 64, 1000, 2000, 3000), aus(64, 64);
    CBereich b = Ganz(ein);
    // A cancel leaves Start as a thrown std::int32_t, not as a return code, so callers that use a
    // monitor callback have to catch it.
    EXPECT_THROW(Lauf(*f, b, ein, aus), std::int32_t);
}

TEST_P(BPFacade, SizesAreCheckedBeforeAnyOutput)
{
    auto f = Neu(GetParam());
    CTimeTable log;
    f->SetzeTimeTable(&log);
    Ebenen ein(64, 64, 1000, 2000, 3000), aus(64, 64, 5, 5, 5), klein(63, 64, 5, 5, 5);
    CBereich b = Ganz(ein);
    EXPECT_EQ(Lauf(*f, b, ein, klein), 8);
    // The refused run gets no further than its opening log line.
    EXPECT_EQ(log.count, 1);
    CBereich draussen;
    // Columns 1 to 64 reach one past the last column, 63.
    draussen.Set(1, 0, 64, 63);
    EXPECT_EQ(Lauf(*f, draussen, ein, aus), 8);
    Bild anders(64, 65);
    EXPECT_EQ(f->Start(&b, &ein.r.m, &anders.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m), 8);
    // aus took part in two refused runs and must still hold its initial value.
    EXPECT_EQ(aus.r(0, 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Varianten, BPFacade, ::testing::Values(11, 13),
                         [](const auto& info) { return Name(info.param); });

TEST(BPParameter, MediumLengthAndEstimates)
{
    BPMoireFilter013 f;
    // The medium length becomes 1 + (2 - 1 + 1) / 2 = 2, equal to the longest one. It is read
    // after a run because the run is what calculates it.
    const std::int32_t prm[4] = {1, 2, 50, 400};
    f.SetzeParameter(prm);
    Ebenen ein(64, 64, 1000, 2000, 3000), aus(64, 64);
    CBereich b = Ganz(ein);
    ASSERT_EQ(Lauf(f, b, ein, aus), 0);
    EXPECT_EQ(f.K2(), 2);
    BPMoireFilter001 e;
    Bild rot(100, 100);
    CBereich r;
    r.Set(0, 0, 99, 99);
    EXPECT_EQ(e.SchrittAnzahl(&r, &rot.m), 4);
    // 001 has no parameters of its own.
    std::int32_t hole[4] = {7, 7, 7, 7};
    e.SetzeParameter(prm);
    e.HoleParameter(hole);
    // HoleParameter leaves the caller's array as it was, so the 7 survives even after
    // SetzeParameter.
    EXPECT_EQ(hole[0], 7);
}

} // namespace
