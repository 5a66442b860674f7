// The vector row loops against the scalar reference path: every kernel that has them gives
// the same output and result code under each instruction set this processor runs, forced
// through the library's own run-time choice.
#include "core/befehlssatz.h"
#include "general/binning.h"
#include "core/gaussfilter000.h"
#include "general/glaettung.h"
#include "core/kastenfilter000.h"
#include "core/zeilenkerne.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace general_vektorpfad
{

// Puts the processor's widest set back after each test.
class BefehlssatzWahl : public ::testing::Test
{
protected:
    // The forced set outlives the fixture object, so without this a later test would run under the
    // set of an earlier one. GoogleTest calls TearDown even when a fatal assertion has ended the
    // test body.
    void TearDown() override { SetzeBefehlssatz(BesterBefehlssatz()); }
};

// A kernel run on one input into one output; the output's size follows from the input's.
struct Kern
{
    std::string name;
    std::function<int(const I2Matrix&, I2Matrix&)> lauf;
    // The output rows are the input rows divided by this and rounded down: 67 rows with 3 give 22.
    // The columns follow the same rule with spaltenTeiler.
    int zeilenTeiler = 1;
    int spaltenTeiler = 1;
};

int KastenFilter(int n, const I2Matrix& ein, I2Matrix& aus)
{
    // A new filter object per run keeps state from a run under another instruction set out of the
    // comparison.
    KastenFilter000 filter;
    return filter.Start(n, ein, aus);
}

int GaussFilter(int n, const I2Matrix& ein, I2Matrix& aus)
{
    GaussFilter000 filter;
    return filter.Start(n, ein, aus);
}

std::vector<Kern> Kerne()
{
    // The names become part of the test names, so they must be unique and use letters, digits and
    // underscores alone.
    std::vector<Kern> kerne;
    for (int n : {1, 2, 3, 5, 7, 8, 9})
        kerne.push_back({"KastenFilter000_n" + std::to_string(n),
                         [n](const I2Matrix& e, I2Matrix& a) { return KastenFilter(n, e, a); }});
    for (int n : {1, 2, 5, 8, 9})
        kerne.push_back({"KastenMittelwertI2_n" + std::to_string(n),
                         [n](const I2Matrix& e, I2Matrix& a) { return KastenMittelwertI2(n, e, a); }});
    for (int n : {1, 2, 3, 12})
    {
        kerne.push_back({"GaussFilter000_n" + std::to_string(n),
                         [n](const I2Matrix& e, I2Matrix& a) { return GaussFilter(n, e, a); }});
        kerne.push_back({"BinomialFilterI2_n" + std::to_string(n),
                         [n](const I2Matrix& e, I2Matrix& a) { return BinomialFilterI2(n, e, a); }});
    }
    kerne.push_back({"BinomialFilterI4_n1", [](const I2Matrix& e, I2Matrix& a) { return BinomialFilterI4(1, e, a); }});
    const int faktoren[][2] = {{2, 2}, {1, 2}, {3, 2}, {4, 4}, {1, 4}, {3, 4}, {2, 1}};
    for (const auto& f : faktoren)
    {
        // Local copies for the lambda to capture by value: the factor table is gone when Kerne
        // returns, but the lambdas live on in the result.
        const int k = f[0];
        const int m = f[1];
        const std::string groesse = std::to_string(k) + "x" + std::to_string(m);
        kerne.push_back({"BinningMittelI2_" + groesse,
                         [k, m](const I2Matrix& e, I2Matrix& a) { return BinningMittelI2(k, m, 0, 0, e, a); }, k, m});
    }
    // The start (1, 1) can push the last block past the input: 4 rows give 2 output rows, whose
    // blocks start at rows 1 and 3, and the second would need row 4. Whatever the kernel does
    // then, the vector sets must match the scalar path.
    kerne.push_back({"BinningMittelI2_2x2_versetzt",
                     [](const I2Matrix& e, I2Matrix& a) { return BinningMittelI2(2, 2, 1, 1, e, a); }, 2, 2});
    kerne.push_back({"BinningSummeI2_2x2",
                     [](const I2Matrix& e, I2Matrix& a) { return BinningSummeI2(2, 2, 0, 0, e, a); }, 2, 2});
    kerne.push_back({"BinningSummeI2_3x4",
                     [](const I2Matrix& e, I2Matrix& a) { return BinningSummeI2(3, 4, 0, 0, e, a); }, 3, 4});
    // Four random 16-bit samples mostly add up to more than 4095, so this entry exercises the
    // clipping far more than the plain sum.
    kerne.push_back({"BinningSummeBegrenztI2_2x2",
                     [](const I2Matrix& e, I2Matrix& a) { return BinningSummeBegrenztI2(4095, 2, 2, 0, 0, e, a); }, 2,
                     2});
    return kerne;
}

struct Lauf
{
    int antwort;
    std::vector<std::uint16_t> pixel;
};

Lauf Fuehre(const Kern& kern, const TestBild& ein, const TestBild& ausVorher, Befehlssatz satz)
{
    SetzeBefehlssatz(satz);
    // Each run works on its own copy of the same earlier output. Pixels a kernel leaves unwritten
    // therefore compare equal, and a vector loop that writes too much is noticed.
    TestBild aus(ausVorher);
    const int antwort = kern.lauf(ein, aus);
    return {antwort, aus.Werte()};
}

// Odd and even sizes from 1 to 67, the small ones all present.
const std::vector<int> kGroessen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 23, 24, 31, 32, 33, 34, 47, 53, 64, 67};

class VektorPfad : public BefehlssatzWahl, public ::testing::WithParamInterface<Kern>
{
protected:
    // Compares every vector set with the scalar path on one input.
    void Vergleiche(const TestBild& ein, std::mt19937& zufall)
    {
        const Kern& kern = GetParam();
        // Small inputs can give an empty output, such as 1 / 3 = 0 rows. These cases are kept,
        // since the result codes are compared as well.
        TestBild ausVorher(ein.bild.rows / kern.zeilenTeiler, ein.bild.columns / kern.spaltenTeiler);
        for (auto& p : ausVorher.pixel)
            p = static_cast<std::uint16_t>(zufall());
        const Lauf referenz = Fuehre(kern, ein, ausVorher, Befehlssatz::Skalar);
        for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
        {
            // The library limits a request to what the processor has, so a set beyond that would
            // just repeat a lower one.
            if (static_cast<int>(satz) > static_cast<int>(BesterBefehlssatz()))
                continue;
            const Lauf schnell = Fuehre(kern, ein, ausVorher, satz);
            ASSERT_EQ(schnell.antwort, referenz.antwort)
                << ein.bild.rows << " x " << ein.bild.columns << ", set " << static_cast<int>(satz);
            ASSERT_EQ(schnell.pixel, referenz.pixel)
                << ein.bild.rows << " x " << ein.bild.columns << ", set " << static_cast<int>(satz);
        }
    }
};

TEST_P(VektorPfad, GleichDemSkalarenPfadAufZufallsbildern)
{
    // The fixed seed gives the same images on each run, and the standard fixes the sequence of
    // mt19937, so a failure can be repeated.
    std::mt19937 zufall(79);
    for (int zeilen : kGroessen)
        for (int spalten : kGroessen)
        {
            TestBild ein(zeilen, spalten);
            // Full 16-bit range, with runs of the largest value where sums are largest.
            for (auto& p : ein.pixel)
                p = zufall() % 4 == 0 ? 65535 : static_cast<std::uint16_t>(zufall());
            Vergleiche(ein, zufall);
            // A fatal assertion leaves Vergleiche but not this loop. Without the check the
            // remaining ones of the 26 x 26 size pairs would still run after a failure.
            if (HasFatalFailure())
                return;
        }
}

TEST_P(VektorPfad, GleichDemSkalarenPfadAufEinemVollbild)
{
    std::mt19937 zufall(1920);
    // Rows of 1920 pixels keep the vector loops going much longer than the sizes up to 67 above.
    TestBild ein(1200, 1920);
    for (auto& p : ein.pixel)
        p = static_cast<std::uint16_t>(zufall());
    Vergleiche(ein, zufall);
}

INSTANTIATE_TEST_SUITE_P(Kerne, VektorPfad, ::testing::ValuesIn(Kerne()),
                         [](const ::testing::TestParamInfo<Kern>& info) { return info.param.name; });

TEST_F(BefehlssatzWahl, WahlIstAufDenProzessorBegrenzt)
{
    EXPECT_EQ(SetzeBefehlssatz(Befehlssatz::Skalar), Befehlssatz::Skalar);
    // No table of fast row kernels exists for the scalar choice; this null pointer is what makes
    // the forced scalar run a true reference.
    EXPECT_EQ(SchnelleZeilenKerne(), nullptr);
    EXPECT_EQ(SetzeBefehlssatz(Befehlssatz::Sse2), Befehlssatz::Sse2);
    EXPECT_NE(SchnelleZeilenKerne(), nullptr);
    // The smaller of the two sets: on a processor whose best is Sse2 a request for Avx2 must
    // return Sse2.
    const Befehlssatz avx2 = BesterBefehlssatz() < Befehlssatz::Avx2 ? BesterBefehlssatz() : Befehlssatz::Avx2;
    EXPECT_EQ(SetzeBefehlssatz(Befehlssatz::Avx2), avx2);
    EXPECT_EQ(SetzeBefehlssatz(Befehlssatz::Avx512), BesterBefehlssatz());
    // The value returned by the last request must also be the set in force, not merely a report.
    EXPECT_EQ(AktiverBefehlssatz(), BesterBefehlssatz());
}

} // namespace
