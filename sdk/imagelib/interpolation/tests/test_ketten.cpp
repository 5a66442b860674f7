// Development chains through the facade: choice by version in both runs, set-up from the
// blocks and work images, logs and flags.
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace interpolation_ketten {

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;

// Largest 14-bit value. Tables indexed by pixel value need kMax + 1 entries so that kMax itself is
// a valid index.
constexpr int kMax = 16383;

// A facade with the chain block of a neutral development and its work images.
struct Kettenaufbau {
    // Declared first and therefore destroyed last, after the tables and images whose addresses it
    // was given.
    Fassade f{ErzeugeQuirmInterpolationsInterface1(kMax)};
    std::vector<std::uint16_t> lut = std::vector<std::uint16_t>(kMax + 1);
    std::vector<std::uint16_t> lut8 = std::vector<std::uint16_t>(kMax + 1);
    // Owns the mosaic pixels; mosaik merely points into this vector, which is why the destructor
    // does not free mosaik.
    std::vector<std::uint16_t> mosaikDaten;
    I2Matrix mosaik, gruen;
    C3I2Matrizen arbeit;
    C3I1Matrix aus8;
    C3I2Matrizen aus16;

    explicit Kettenaufbau(int rows = 8, int columns = 8, std::uint16_t wert = 1000)
        : mosaikDaten(std::size_t(rows) * columns, wert)
    {
        // lut passes values through unchanged, while lut8 drops six bits to reach the 8-bit range.
        for (int i = 0; i <= kMax; ++i) {
            lut[i] = static_cast<std::uint16_t>(i);
            lut8[i] = static_cast<std::uint16_t>(i >> 6);
        }
        mosaik.rows = rows;
        mosaik.columns = columns;
        mosaik.pixels = mosaikDaten.data();
        gruen.Create(rows, columns);
        arbeit.Create(rows, columns);
        aus8.Create(rows, columns, 0);
        aus16.Create(rows, columns);
        // The second int is the maximum and the fourth the border mode. The doubles are three
        // factors of 1 followed by a 3x3 identity matrix, so the development leaves values alone.
        int ints[6] = {0, kMax, 0, 1, 0, 0};
        double doubles[12] = {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
        f->SetzeParameter(21001, ints, doubles);
        ZeigerParameter z;
        z.feld[0] = &gruen;
        z.feld[1] = &arbeit;
        z.feld[2] = lut.data();
        z.feld[3] = lut8.data();
        // The facade now holds addresses of this object's own members, so a Kettenaufbau must not
        // be copied or moved.
        f->SetzeZeigerParameter(21001, &z);
    }
    ~Kettenaufbau()
    {
        std::free(gruen.pixels);
        aus8.Freigabe();
        arbeit.Clear();
        aus16.Clear();
    }
    std::vector<std::string> Algorithmen() const
    {
        std::vector<std::string> e;
        const CTimeTable& t = *f->protokoll.algorithmen;
        for (int i = 0; i < t.count; ++i)
            e.push_back(t.labels[i]);
        return e;
    }
    std::vector<std::string> Lauf8(int v)
    {
        // The return code is dropped on purpose of comparison: the algorithm log is the
        // fingerprint of the chain. It restarts with each run, otherwise repeated runs could not
        // compare equal.
        f->FuehreBildEntwicklungAus(v, &mosaik, &aus8);
        return Algorithmen();
    }
    std::vector<std::string> Lauf16(int v)
    {
        f->FuehreBildEntwicklungAus2(v, &mosaik, &aus16);
        return Algorithmen();
    }
};

std::string Beschreibung(QuirmInterpolationsInterface1& f, int v)
{
    char text[2000] = {};
    int laenge = 0;
    EXPECT_EQ(f.HoleEntwicklungsBeschreibung(v, sizeof text, &laenge, text), 0);
    return text;
}

TEST(Ketten, VersionsChooseTheirChainInBothRuns)
{
    Kettenaufbau k(16, 16);
    const std::vector<std::string> a001 = k.Lauf8(21002);
    // An empty log would make the equalities below hold without any chain having run.
    ASSERT_FALSE(a001.empty());
    EXPECT_EQ(k.Lauf8(21402), a001);
    EXPECT_EQ(k.Lauf16(21402), k.Lauf16(21002));
    EXPECT_EQ(k.Lauf16(21103), k.Lauf16(21002));
    // 21103 has a chain of its own in the 8-bit run but shares that of 21002 in the 16-bit run.
    // Likewise -1 selects 21404 in one and 21002 in the other.
    EXPECT_NE(k.Lauf8(21103), a001);
    EXPECT_EQ(k.Lauf8(-1), k.Lauf8(21404));
    EXPECT_EQ(k.Lauf16(-1), k.Lauf16(21002));

    EXPECT_EQ(k.f->HoleEntwicklungsRandbreite(21008), 8);
    EXPECT_EQ(k.f->HoleEntwicklungsRandbreite(21009), 4);
    EXPECT_EQ(Beschreibung(*k.f, 21510), Beschreibung(*k.f, 21410));
    // An unknown number falls back to the description of 21002.
    EXPECT_EQ(Beschreibung(*k.f, 21002), Beschreibung(*k.f, 9999));
    EXPECT_NE(Beschreibung(*k.f, 21410), Beschreibung(*k.f, 21002));
}

TEST(Ketten, RunLogsStartAndEndClearsFlagsAndKeepsTheBorderMode)
{
    Kettenaufbau k;
    k.f->bayerRandmodus = 2;
    k.f->protokoll.kette = true;
    // Set-up raised this flag; the run has to lower it again.
    ASSERT_TRUE(k.f->bloecke.Block(21001)->geaendert);
    k.f->FuehreBildEntwicklungAus(21303, &k.mosaik, &k.aus8);
    const CTimeTable& t = *k.f->protokoll.schritte;
    ASSERT_EQ(t.count, 2);
    EXPECT_STREQ(t.labels[0], "Start : 8 8 0 0");
    EXPECT_EQ(t.tags[0], 0);
    EXPECT_STREQ(t.labels[1], "Ende : 8 8 0 0");
    EXPECT_EQ(t.tags[1], 1);
    EXPECT_FALSE(k.f->protokoll.kette);
    EXPECT_FALSE(k.f->bloecke.Block(21001)->geaendert);
    int ints[6] = {};
    double doubles[12] = {};
    k.f->HoleParameter(21001, ints, doubles);
    // The block was set up with border mode 1. Reading 2 shows that the later change to
    // bayerRandmodus survives the run.
    EXPECT_EQ(ints[3], 2);
}

TEST(Ketten, FlatMosaicThroughB001GivesTheShiftedValue)
{
    Kettenaufbau k(8, 8, 1000);
    ASSERT_EQ(k.f->FuehreBildEntwicklungAus(21103, &k.mosaik, &k.aus8), 0);
    // 1000 >> 6 = 15 for each of the 8 * 8 * 3 values, as factors, matrix and a flat image change
    // nothing else.
    for (int i = 0; i < 8 * 8 * 3; ++i)
        ASSERT_EQ(k.aus8.pixels[i], 15) << i;
}

TEST(Ketten, NullWorkDescriptorEndsAnALineRunWithOne)
{
    Kettenaufbau k;
    // Default-built pointers replace the work images with null. The run then returns 1 with start
    // and end logged but no algorithm entry.
    ZeigerParameter z;
    k.f->SetzeZeigerParameter(21001, &z);
    EXPECT_EQ(k.f->FuehreBildEntwicklungAus2(21002, &k.mosaik, &k.aus16), 1);
    EXPECT_EQ(k.f->protokoll.schritte->count, 2);
    EXPECT_EQ(k.f->protokoll.algorithmen->count, 0);
}

} // namespace
