// Output, Bayer and gamut LUTs over the real general-algorithms facade.
#include "aufzeichnendestufen.h"

#include "core/ctimetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace developmentfacade_luts {

class Luts : public ::testing::Test
{
protected:
    Aufzeichnung a;
    StufenFassade f{&a};

    void Korrektur(std::initializer_list<std::pair<int, int>> ints, std::initializer_list<std::pair<int, double>> d = {})
    {
        AendereBlock(f, 4000, ints, d);
    }
    struct Kette
    {
        std::vector<int> a, aus, c, gamma;
    };
    // Fetches the output table together with the tables it is composed of, each cut to the length
    // the facade reports.
    Kette HoleKette()
    {
        Kette k{std::vector<int>(20000, -1), std::vector<int>(20000, -1), std::vector<int>(20000, -1),
                std::vector<int>(20000, -1)};
        int n = 0;
        EXPECT_EQ(f.HoleLutKette(20000, &n, k.a.data(), k.aus.data(), k.c.data(), k.gamma.data()), 0);
        // The count can be negative when the capacity is too small, so it is held at 0 before
        // being used as a size.
        for (auto* v : {&k.a, &k.aus, &k.c, &k.gamma})
            v->resize(std::max(n, 0));
        return k;
    }
    int Zaehle(const char* label)
    {
        // Counts exact matches only, so UpdateLuts and UpdateLutCG are kept apart.
        const CTimeTable* t = f.HoleTimeTable();
        int n = 0;
        for (int i = 0; i < t->count; ++i)
            n += std::strcmp(t->labels[i], label) == 0;
        return n;
    }
};

TEST_F(Luts, LengthsFollowTheMaximumAndTheGamutHeadroom)
{
    Korrektur({{2, 4095}, {26, 512}, {27, 100}});
    int n = 0;
    std::vector<int> lut(5000);
    f.HoleAusgabeLut(5000, &n, lut.data());
    // The indices run from 0 to the maximum, so 4095 needs 4096 entries. The field laenge holds
    // the last index, hence the + 1 two lines on.
    EXPECT_EQ(n, 4096);
    f.UpdateLutsBM();
    EXPECT_EQ(f.Luts().bayer.laenge + 1, 4096);
    f.UpdateLutCG();
    f.HoleLutCG(5000, &n, lut.data());
    // The gamut table extends past the maximum by the headroom at index 26: 4096 + 512 = 4608.
    EXPECT_EQ(n, 4608);

    int ints[2] = {};
    double d[40] = {};
    f.AlgorithmenKopie(0)->HolePrm(1403, ints, d);
    EXPECT_EQ(ints[0], 9);
    EXPECT_DOUBLE_EQ(d[3], 100.0 / 4095);
    EXPECT_DOUBLE_EQ(d[4], 512.0 / 100);
    EXPECT_DOUBLE_EQ(d[8], 1024.0 / 4095);
}

TEST_F(Luts, GammaCurve)
{
    struct Fall
    {
        double gamma;
        int invers;
        double exponent;
    };
    // Zero and negative gammas count as 1 and give a straight line. The flag at index 10 chooses
    // the exponent 1 / 2.2, its absence 2.2.
    for (const Fall& fall : {Fall{0.0, 0, 1.0}, Fall{-3.0, 0, 1.0}, Fall{2.2, 1, 1 / 2.2}, Fall{2.2, 0, 2.2}}) {
        Korrektur({{1, 0}, {2, 1023}, {10, fall.invers}}, {{3, fall.gamma}});
        const Kette k = HoleKette();
        ASSERT_EQ(k.gamma.size(), 1024u);
        for (int i : {0, 1, 100, 511, 1000, 1023}) {
            // Rounds by adding 0.5 and cutting off, then caps at 1023. For exponent 2.2 and i =
            // 511 the power gives about 222.2, so the entry is 222.
            const int soll = std::min<int>(std::trunc(1023 * std::pow(i / 1023.0, fall.exponent) + 0.5), 1023);
            EXPECT_EQ(k.gamma[i], soll) << fall.gamma << " " << fall.invers << " at " << i;
        }
    }
}

TEST_F(Luts, OrderFlagChangesTheChain)
{
    int ints[2] = {2, 0};
    double d[40] = {1.0, 1.0, 0.5};
    f.AlgorithmenKopie(0)->SetzePrm(1400, ints, d);
    Korrektur({{1, 0}, {2, 1023}, {13, 1}}, {{3, 2.2}});
    const Kette eins = HoleKette();
    Korrektur({{13, 0}});
    const Kette null = HoleKette();
    EXPECT_EQ(f.Luts().gammaReihenfolge, 0);
    for (int i = 0; i <= 1023; ++i) {
        // With the flag set, an input passes through a, then gamma, then c. With the flag at 0
        // gamma comes first, as the next line shows.
        ASSERT_EQ(eins.aus[i], eins.c[eins.gamma[eins.a[i]]]) << i;
        ASSERT_EQ(null.aus[i], null.c[null.a[null.gamma[i]]]) << i;
    }
    // Without this check the test would also pass if the two orders happened to give the same
    // table and the flag had no effect.
    EXPECT_NE(eins.aus, null.aus);

    // The inverse and 8-bit tables follow the output LUT.
    unsigned short* aus = nullptr;
    unsigned short* inv = nullptr;
    int l = 0;
    f.HoleAusgabeLuts(&aus, &inv, &l);
    ASSERT_EQ(l, 1023);
    for (int v = 0; v <= l; ++v) {
        int j = 0;
        while (j <= l && aus[j] < v)
            ++j;
        // The inverse of v is the first index whose output reaches v. If no entry does, the last
        // index is used, so the table has no gaps.
        ASSERT_EQ(inv[v], std::min(j, l)) << v;
        // Integer scaling to 0 to 255, where adding l / 2 rounds to nearest: 512 gives (130560 +
        // 511) / 1023 = 128.
        ASSERT_EQ(f.Luts().ausgabe8.werte[v], (aus[v] * 255 + l / 2) / l) << v;
    }
}

TEST_F(Luts, BlackLevelAtTheMaximumMapsEveryBayerEntryToTheLast)
{
    Korrektur({{2, 4095}, {12, 1}});
    // Black level and maximum are both 4095, so the range to stretch is 4095 - 4095 = 0. The table
    // must not divide by it and holds the maximum throughout.
    AendereBlock(f, 6000, {{0, 4095}});
    EXPECT_EQ(f.UpdateLutsBM(), 0);
    const Lut& b = f.Luts().bayer;
    ASSERT_EQ(b.laenge, 4095);
    for (int i = 0; i <= b.laenge; ++i)
        ASSERT_EQ(b.werte[i], 4095) << i;
}

TEST_F(Luts, BlackStretchRescalesTheBayerLut)
{
    Korrektur({{2, 1000}, {12, 1}});
    AendereBlock(f, 6000, {{0, 200}});
    f.UpdateLutsBM();
    const Lut& b = f.Luts().bayer;
    // The factor is 1000 / (1000 - 200) = 1.25. Entry 600 becomes 400 * 1.25 = 500, while entry
    // 199 would be negative and is held at 0.
    for (int i : {0, 199, 200, 600, 1000})
        EXPECT_EQ(b.werte[i], std::clamp<int>(std::trunc((i - 200) * 1.25 + 0.5), 0, 1000)) << i;
}

TEST_F(Luts, CopyQueriesRespectTheCapacity)
{
    std::vector<int> lut(100, -7);
    int n = -7;
    Korrektur({{2, 0}});
    f.HoleAusgabeLut(100, &n, lut.data());
    EXPECT_EQ(n, 0);
    Korrektur({{2, 50}});
    f.HoleAusgabeLut(50, &n, lut.data());
    // A maximum of 50 needs 51 entries, one more than offered. The count comes back negative and
    // nothing is copied, so callers must check the sign before using the buffer.
    EXPECT_EQ(n, -50);
    EXPECT_EQ(lut[0], -7);
    f.HoleAusgabeLut(51, &n, lut.data());
    EXPECT_EQ(n, 51);
    EXPECT_EQ(lut[50], 50);
    // Only the 51 entries are written; the rest of the caller's buffer stays as it was.
    EXPECT_EQ(lut[51], -7);
}

TEST_F(Luts, GamutQueryNeverBuildsAFreshTable)
{
    std::vector<int> lut(100, -7);
    int n = -7;
    EXPECT_EQ(f.HoleLutCG(100, &n, lut.data()), 0);
    EXPECT_EQ(n, 0);
    // The query answers 0 entries and leaves the table null, so UpdateLutCG has to be called
    // before there is anything to read.
    EXPECT_EQ(f.Luts().gamut.werte, nullptr);
    EXPECT_EQ(Zaehle("UpdateLutCG"), 0);
}

TEST_F(Luts, CurveIsAbsentUntilSetAndAfterAReset)
{
    short kurve[256];
    int maximum = 0;
    EXPECT_EQ(f.HoleKurve256(&maximum, kurve), 2);
    EXPECT_EQ(f.ErzeugeKurve256(16383), 0);
    EXPECT_EQ(f.HoleKurve256(&maximum, kurve), 0);
    EXPECT_EQ(maximum, 16383);
    // Index i maps to i * 64, so the last entry is 255 * 64 = 16320 and stays below the maximum
    // 16383.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(static_cast<unsigned short>(kurve[i]), i << 6) << i;
    f.SetzeStandardWerte();
    EXPECT_EQ(f.HoleKurve256(&maximum, kurve), 2);
}

TEST_F(Luts, TimeTableStepsAndLazyRebuilds)
{
    Korrektur({{2, 255}, {11, 1}});
    int n = 0;
    std::vector<int> lut(300);
    f.HoleAusgabeLut(300, &n, lut.data());
    // A mark left in a table survives the next refresh when nothing changed.
    f.Luts().ausgabe.werte[7] = 999;
    f.HoleAusgabeLut(300, &n, lut.data());
    EXPECT_EQ(lut[7], 999);
    f.UpdateLutsBM();
    f.Luts().bayer.werte[7] = 999;
    f.UpdateLutsBM();
    EXPECT_EQ(f.Luts().bayer.werte[7], 999);
    AendereBlock(f, 6000, {{0, 1}});  // the black level matters only with the black stretch
    f.UpdateLutsBM();
    EXPECT_EQ(f.Luts().bayer.werte[7], 999);
    Korrektur({{12, 1}});
    f.UpdateLutsBM();
    // With the stretch switched on, the black level 1 set earlier takes effect, so this refresh
    // rebuilds the table and the mark disappears.
    EXPECT_NE(f.Luts().bayer.werte[7], 999);
    f.UpdateLutCG();
    EXPECT_EQ(Zaehle("UpdateLuts"), 2);
    EXPECT_EQ(Zaehle("UpdateLutCG"), 1);
    // Seven calls that refresh a table leave three entries, since a refresh that finds nothing
    // changed adds none.
    EXPECT_EQ(f.HoleTimeTable()->count, 3);
}

}  // namespace
