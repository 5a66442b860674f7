// Light sources under stable ids on the real development facade with the built-in colour data.
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "processing/illumination/illuminations.h"
#include "processing/processlibinterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// lightSources() gives these functions identical strength tables, while columns() reads the count
// back from 89 alone.
constexpr int kLightFunctions[] = {89, 10, 11, 12, 13, 115};

class IlluminationsTest : public testing::Test
{
protected:
    ProcessLibInterface facade;
    ProzessPrmListe2 list;
    // Built from the address of facade, so facade has to stay declared above it.
    Illuminations illuminations{&facade, nullptr};

    // Runs before the test body, so the facade has its list by the time lightSources() saves
    // strength tables into a list.
    void SetUp() override { facade.SetzeProzessPrmListe(&list); }

    // columns strength columns for every light function, column k on version k + 1, whose
    // light set has colour temperature 4000 + version.
    void lightSources(int columns)
    {
        // Three leading values, then the version of each column: four columns give {1, 4, 100, 1,
        // 2, 3, 4}.
        std::vector<int> table{1, columns, 100};
        // The leading 6 equals the number of entries in kLightFunctions, and four values follow
        // for each of them, 25 in total. A function added there needs this number raised too.
        std::vector<int> strengths{6};
        for (int v = 1; v <= columns; ++v) {
            table.push_back(v);
            const int ints[2] = {0, 0};
            // Version 2 gets {0.95, 1.0, 0.82, 4002.0, 0.0}. The differing temperatures let a test
            // tell from an entry which version it came from.
            const double doubles[5] = {0.95, 1.0, 0.8 + 0.01 * v, 4000.0 + v, 0.0};
            facade.SetzeFunktionsParameter(89, v, ints, doubles);
        }
        for (int f : kLightFunctions) {
            facade.SetzeStaerkeTabelle(f, table.data(), nullptr);
            facade.SpeichereStaerkeTabelleInListe(f, 0);
            strengths.insert(strengths.end(), {f, 0, 0, 0});
        }
        facade.SetzeParameter(8000, strengths.data(), nullptr);
    }
    int columns()
    {
        int n = 0;
        facade.HoleStaerkeSpaltenAnzahl(89, &n);
        return n;
    }
    std::vector<int32_t> ids() { return illuminations.getIds(); }
    int32_t add(const std::vector<double>& pairs, AddedIlluminationRecord* record, int32_t outSize = 48)
    {
        // A local copy, because the ioctl takes the output size by address. Passing less than 48
        // in outSize provokes the output buffer error.
        int32_t size = outSize;
        IoctlBuffers b{pairs.data(), static_cast<int32_t>(pairs.size() * sizeof(double)), record, &size};
        const int32_t result = illuminations.ioctl(0x491, b);
        if (result == E_OK) {
            EXPECT_EQ(size, 48);
        }
        return result;
    }
    int32_t remove(uint32_t id)
    {
        IoctlBuffers b{&id, sizeof id, nullptr, nullptr};
        return illuminations.ioctl(0x492, b);
    }
    // A smooth daylight-like spectrum, every 10 nm from 380 to 780.
    static std::vector<double> daylight()
    {
        std::vector<double> pairs;
        for (int w = 380; w <= 780; w += 10)
            pairs.insert(pairs.end(), {double(w), 80.0 + 20.0 * std::sin((w - 380) / 80.0)});
        return pairs;
    }
};

TEST_F(IlluminationsTest, InitKeepsTheBuiltInLightSourcesAndLoadsTheColourData)
{
    // Six columns go in, yet init leaves four columns and three ids. The library thus has one
    // column more than there are ids, as it also does when four columns go in.
    lightSources(6);
    ASSERT_EQ(illuminations.init(), E_OK);
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(columns(), 4);
    IlluminationEntry e;
    ASSERT_EQ(illuminations.getEntry(1, &e), E_OK);
    EXPECT_EQ(e.libraryIndex, 1);
    // Column 1 carries version 2, hence 4000 + 2.
    EXPECT_EQ(e.colorTemperature, 4002.0);
    EXPECT_DOUBLE_EQ(e.whiteBalanceGains[1], 1.0);
    EXPECT_EQ(illuminations.getEntry(3, &e), E_ILLUMINATIONS_USER_INDEX_NOT_FOUND);
    // An unknown id gives index 0 here, the same answer as for id 0, so a caller that must tell
    // them apart needs getEntry, which reports an error.
    EXPECT_EQ(illuminations.getLibraryIndex(7), 0);
    ProzessPrmListe2* colour = nullptr;
    facade.HoleFarbmanagementPrmListe(&colour);
    ASSERT_NE(colour, nullptr);
    ProzessPrm block;
    const int32_t key[3] = {10, 7, 0};
    ASSERT_EQ(colour->HoleNachSchluessel(3, key, &block), 0);
    EXPECT_STREQ(block.name, "P1_G");
}

TEST_F(IlluminationsTest, BadRequestsChangeNothing)
{
    lightSources(4);
    ASSERT_EQ(illuminations.init(), E_OK);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<double> pairs;
        int32_t outSize;
        int32_t expected;
    };
    // Three pairs are 48 bytes and fail the size check, while four pairs (64 bytes) pass it. Nine
    // doubles are 72 bytes, which is no multiple of the 16-byte pair. In the NaN and infinity
    // cases one of four pairs is unusable, and the three left are too few samples.
    const Case cases[] = {
        {"three pairs", {400, 1, 500, 1, 600, 1}, 48, E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
        {"half a pair", {400, 1, 500, 1, 600, 1, 700, 1, 800}, 48, E_ILLUMINATIONS_ADD_IN_BUFFER_SIZE_DOUBLE_PAIR},
        {"small output", daylight(), 40, E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER},
        {"a NaN value", {400, 1, 500, nan, 600, 1, 700, 1}, 48, E_ILLUMINATIONS_NOT_ENOUGH_SAMPLES},
        {"an infinite wavelength", {400, 1, 500, 1, 600, 1, INFINITY, 1}, 48, E_ILLUMINATIONS_NOT_ENOUGH_SAMPLES},
        {"below the range", {100, 1, 150, 1, 200, 1, 250, 1}, 48, E_ILLUMINATIONS_NOT_ENOUGH_SAMPLES},
        {"above the range", {810, 1, 850, 1, 900, 1, 950, 1}, 48, E_ILLUMINATIONS_NOT_ENOUGH_SAMPLES},
    };
    for (const Case& c : cases) {
        AddedIlluminationRecord record{};
        EXPECT_EQ(add(c.pairs, &record, c.outSize), c.expected) << c.name;
        // Ids and library columns are compared after each refusal, since a request that failed
        // halfway could leave one of them changed.
        EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 2})) << c.name;
        EXPECT_EQ(columns(), 4) << c.name;
    }
    EXPECT_EQ(remove(9), E_ILLUMINATIONS_REMOVE_NOT_FOUND);
    IoctlBuffers none{nullptr, 0, nullptr, nullptr};
    EXPECT_EQ(illuminations.ioctl(0x493, none), E_ILLUMINATIONS_IOCTL_NOT_IMPLEMENTED);
}

TEST_F(IlluminationsTest, AddedLightSourcesKeepTheirIdsAcrossRemovals)
{
    lightSources(4);
    ASSERT_EQ(illuminations.init(), E_OK);
    AddedIlluminationRecord record{};
    ASSERT_EQ(add(daylight(), &record), E_OK);
    EXPECT_EQ(record.id, 3u);
    EXPECT_GT(record.colorTemperature, 3000.0);
    EXPECT_LT(record.colorTemperature, 9000.0);
    for (double gain : record.gains)
        EXPECT_TRUE(std::isfinite(gain) && gain > 0.0) << gain;
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(illuminations.getLibraryIndex(3), 3);
    IlluminationEntry found;
    // Looks up index 2 before the removal, where it belongs to id 2. The same lookup after
    // remove(1) must give id 3, so a stale answer would show.
    ASSERT_EQ(illuminations.findByLibraryIndex(2, &found), E_OK);
    EXPECT_EQ(found.id, 2u);

    ASSERT_EQ(remove(1), E_OK);
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 2, 3}));
    // Removing id 1 closes the gap in the library: id 2 moves from index 2 to 1 and id 3 from 3 to
    // 2, while the ids themselves stay.
    for (auto [id, index] : {std::pair<uint32_t, int32_t>{0, 0}, {2, 1}, {3, 2}})
        EXPECT_EQ(illuminations.getLibraryIndex(id), index) << id;
    // The cache followed the renumbering.
    ASSERT_EQ(illuminations.findByLibraryIndex(2, &found), E_OK);
    EXPECT_EQ(found.id, 3u);
    EXPECT_EQ(illuminations.findByLibraryIndex(3, &found), E_ILLUMINATIONS_INDEX_NOT_FOUND);

    ASSERT_EQ(add(daylight(), &record), E_OK);
    // The new source takes id 4 although three sources are left and its library index is 3. Ids
    // count on and do not follow the indices.
    EXPECT_EQ(record.id, 4u);

    // A light source the library no longer has.
    facade.AktualisiereFarbtransformationen(3);
    facade.AktualisiereFarbtransformationen(2);
    // Id 4 is still listed, but the library no longer has its column. The removal fails, and the
    // id stays in the list.
    EXPECT_EQ(remove(4), E_ILLUMINATIONS_UNREMOVEABLE_INDEX);
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 2, 3, 4}));
}

} // namespace
