// The extended black reference record: validation, sorting and the black prediction.
#include "processing/blackshadingdataext.h"

#include "blackrecord.h"
#include "cameras/common/cameraguid.h"
#include "common/base/errorcodes.h"
#include "common/utils/stopwatch.h"
#include "core/befehlssatz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The GUID the records are built with. checkCamera compares against it, so a text that differs in
// one digit ("Cls::Model::43") must be refused as the wrong camera.
constexpr const char* kCamera = "Cls::Model::42";

// Reads 32 bits at a byte offset from the start of the record. Nothing checks the offset, so the
// caller must keep offset + 4 within the vector. The tests use the header fields at 4 to 244 and
// the 64-byte entries from 248, where an entry has its exposure at 0, its image offset at 4 and
// its gain at 8.
uint32_t field(const std::vector<uint8_t>& b, std::size_t offset)
{
    return LoadStoreShadingData::readField(b.data() + offset);
}

// The counterpart of field, used to damage a valid record in one place. The vector is not grown,
// so a case that also resizes must leave the written offset inside the new length.
void setField(std::vector<uint8_t>& b, std::size_t offset, uint32_t value)
{
    LoadStoreShadingData::writeField(b.data() + offset, value);
}

std::vector<uint16_t> flat(int32_t count, uint16_t level)
{
    return std::vector<uint16_t>(static_cast<std::size_t>(count), level);
}

struct Prediction
{
    int32_t result = 0;
    // Points at a matrix the CBlackRefData hands out, and nothing here frees it. A later call on
    // the same object can hand out the same matrix again, so pixels have to be checked or copied
    // before the next predict.
    I2Matrix* image = nullptr;
    int32_t maximum = 0;
    int32_t blackLevel = 0;
    double median = 0.0;
    // 1 when the call calculated a prediction, 0 when it kept the one from before.
    int32_t computed = 0;
};

// Gathers the output arguments of calcBlackReference in one value. The level is that of the
// frame's own black lines; it matters for records with a warm-up entry, and the other tests leave
// it at 0.
Prediction predict(CBlackRefData& data, int32_t exposureUs, double gain, double level = 0.0)
{
    Prediction p;
    p.result = data.calcBlackReference(exposureUs, gain, level, &p.image, &p.maximum, &p.blackLevel, &p.median,
                                       &p.computed);
    return p;
}

TEST(CBlackRefData, EntriesComeBackSortedByGainThenExposure)
{
    const auto image = flat(8, 500);
    const auto record = extendedRecord(kCamera, 4, 2,
                                       {{1000, 2.0, 10, 10, 0, {}},
                                        {4000000, 1.0, 20, 20, 0, image},
                                        {1000, 1.0, 30, 30, 0, {}},
                                        {4000000, 2.0, 40, 40, 0, image}});
    CBlackRefData data;
    ASSERT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), E_OK);
    uint32_t length = 0;
    // A null buffer asks for the length only. The second call must offer at least that many bytes,
    // and the test first offers one byte less to see it refused.
    ASSERT_EQ(data.getData(nullptr, length), E_OK);
    ASSERT_EQ(length, record.size());
    std::vector<uint8_t> out(length);
    --length;
    EXPECT_EQ(data.getData(out.data(), length), E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH);
    ++length;
    ASSERT_EQ(data.getData(out.data(), length), E_OK);
    // Gains are stored in 1/65536 steps, so 1.0 reads as 65536 and 2.0 as 131072. The entries went
    // in as (2.0, 1000), (1.0, 4000000), (1.0, 1000), (2.0, 4000000) and must come back by gain
    // first, then by exposure within one gain.
    const uint32_t expected[4][2] = {{65536, 1000}, {65536, 4000000}, {131072, 1000}, {131072, 4000000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(field(out, 248 + 64 * i + 8), expected[i][0]) << i;
        EXPECT_EQ(field(out, 248 + 64 * i), expected[i][1]) << i;
    }
    EXPECT_EQ(data.checkCamera(CameraGuid::fromText(kCamera)), E_OK);
    EXPECT_EQ(data.checkCamera(CameraGuid::fromText("Cls::Model::43")), E_LOAD_STORE_SHADING_DATA_WRONG_CAMERA);
    // Once cleared, the object must answer every query with the no-data code, including the camera
    // check that succeeded just before.
    data.clearData();
    EXPECT_FALSE(data.hasData());
    EXPECT_EQ(data.getData(nullptr, length), E_LOAD_STORE_SHADING_DATA_NODATA);
    EXPECT_EQ(data.checkCamera(CameraGuid::fromText(kCamera)), E_LOAD_STORE_SHADING_DATA_NODATA);
    EXPECT_EQ(predict(data, 1000, 1.0).result, E_LOAD_STORE_SHADING_DATA_NODATA);
}

struct RecordCase
{
    const char* name;
    // Changes a valid record in place before setData sees it. It may resize the vector too, as the
    // length is taken afterwards.
    std::function<void(std::vector<uint8_t>&)> damage;
    // 0 means the record is accepted. The refusals use two codes: NODATA where lengths, version,
    // counts or variant do not fit, ERROR where the image size, the images or the settings cannot
    // be used.
    int32_t expected;
};

class CBlackRefDataCheck : public testing::TestWithParam<RecordCase>
{};

TEST_P(CBlackRefDataCheck, RefusesRecordsItCannotUse)
{
    auto record = flatBlackRecord(kCamera, 4, 2);
    GetParam().damage(record);
    CBlackRefData data;
    EXPECT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), GetParam().expected);
    // Being accepted and holding data must go together: a refused record may not leave anything
    // behind that a later prediction would use.
    EXPECT_EQ(data.hasData(), GetParam().expected == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CBlackRefDataCheck,
    testing::Values(
        RecordCase{"Valid", [](std::vector<uint8_t>&) {}, 0},
        RecordCase{"Length311", [](std::vector<uint8_t>& b) { b.resize(311); }, E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"Version10003", [](std::vector<uint8_t>& b) { setField(b, 4, 0x10003); },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"SixEntries", [](std::vector<uint8_t>& b) { setField(b, 244, 6); },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"Variant6", [](std::vector<uint8_t>& b) { setField(b, 144, 6); }, E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"TotalPastTheBuffer", [](std::vector<uint8_t>& b) { setField(b, 12, field(b, 12) + 1); },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"EntriesPastTheBuffer",
                   [](std::vector<uint8_t>& b) {
                       // At least 312 bytes, but five entries would end at 568.
                       setField(b, 244, 5);
                       // Buffer and total both become 400, so the two agree with each other and
                       // only the end of the entries, 248 + 5 * 64 = 568, is out of range.
                       b.resize(400);
                       setField(b, 12, 400);
                   },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        // The record is handed back only up to its total, which must hold the entries.
        RecordCase{"TotalInsideTheEntries", [](std::vector<uint8_t>& b) { setField(b, 12, 427); },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"TotalOnlyTheFixedHeader", [](std::vector<uint8_t>& b) { setField(b, 12, 248); },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"TotalInsideTheFifthEntry",
                   [](std::vector<uint8_t>& b) {
                       // Here the buffer of 600 bytes does hold five entries, which end at 568,
                       // but the total of 512 cuts through the fifth, which starts at 504.
                       // Checking the entries against the buffer length alone would let this
                       // record through.
                       setField(b, 244, 5);
                       b.resize(600);
                       setField(b, 12, 512);
                   },
                   E_LOAD_STORE_SHADING_DATA_NODATA},
        RecordCase{"ImagePastTheTotal", [](std::vector<uint8_t>& b) { setField(b, 248 + 64 + 4, field(b, 12) - 8); },
                   E_LOAD_STORE_SHADING_DATA_ERROR},
        RecordCase{"OddImageOffset", [](std::vector<uint8_t>& b) { setField(b, 248 + 64 + 4, field(b, 248 + 64 + 4) + 1); },
                   E_LOAD_STORE_SHADING_DATA_ERROR},
        RecordCase{"NoWidth", [](std::vector<uint8_t>& b) { setField(b, 148, 0); }, E_LOAD_STORE_SHADING_DATA_ERROR},
        RecordCase{"UnpairedExposures", [](std::vector<uint8_t>& b) { setField(b, 248 + 64, 1000); },
                   E_LOAD_STORE_SHADING_DATA_ERROR},
        RecordCase{"EqualGains",
                   [](std::vector<uint8_t>& b) {
                       // One gain, four exposures: sorted, the images are at 1 and 3 again.
                       setField(b, 248 + 128 + 8, 65536);
                       // With all gains at 65536 only the exposure decides the order: entry 3 at
                       // 2000 now comes before entry 2 at 3000. A check that looks only at which
                       // places hold an image would therefore accept the record, and it must be
                       // refused for its settings.
                       setField(b, 248 + 192 + 8, 65536);
                       setField(b, 248 + 128, 3000);
                       setField(b, 248 + 192, 2000);
                   },
                   E_LOAD_STORE_SHADING_DATA_ERROR},
        RecordCase{"NoLongImages", [](std::vector<uint8_t>& b) { setField(b, 248 + 64 + 4, 0); },
                   E_LOAD_STORE_SHADING_DATA_ERROR}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(CBlackRefData, ARefusedRecordDropsTheStoredOne)
{
    const auto record = flatBlackRecord(kCamera, 4, 2);
    CBlackRefData data;
    ASSERT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), E_OK);
    // 311 is one byte less than the fixed header and a single entry need, 248 + 64 = 312. The good
    // record stored before must be gone after the refusal, not stay in use.
    EXPECT_EQ(data.setData(record.data(), 311), E_LOAD_STORE_SHADING_DATA_NODATA);
    EXPECT_FALSE(data.hasData());
    // The length alone would pass the minimum, so this call depends on the null pointer being
    // noticed before anything is read.
    EXPECT_EQ(data.setData(nullptr, 4000), E_LOAD_STORE_SHADING_DATA_NODATA);
}

TEST(CBlackRefData, KindEightIsRefused)
{
    // Long images missing, a warm-up image present.
    const auto increase = flat(4 * 3, 10);
    // The warm-up image has 4 * 3 samples because the one black-line row is stored along with the
    // two picture rows.
    auto record = extendedRecord(kCamera, 4, 2,
                                 {{1000, 1.0, 10, 10, 0, {}},
                                  {4000000, 1.0, 20, 20, 0, {}},
                                  {1000, 5.0, 30, 30, 0, {}},
                                  {4000000, 5.0, 40, 40, 0, {}},
                                  {100000, 1.0, 0, 0, 0, increase}},
                                 1, 3);
    CBlackRefData data;
    // recordKind takes the entries themselves, which begin at byte 248, and their number.
    // Asserting kind 8 first shows that the refusal below meets this kind and not some other
    // damage.
    EXPECT_EQ(CBlackRefData::recordKind(record.data() + 248, 5), 8);
    EXPECT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), E_LOAD_STORE_SHADING_DATA_ERROR);
}

TEST(CBlackRefData, TheReferenceSettingGivesItsFlatLevel)
{
    const auto record = flatBlackRecord(kCamera, 4, 2);
    CBlackRefData data;
    ASSERT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), E_OK);
    // Exposure and gain match a stored setting, so nothing is interpolated and every pixel must
    // equal that setting's level. The first and the last of the 4 x 2 samples are checked.
    const Prediction p = predict(data, 1000, 1.0);
    ASSERT_EQ(p.result, E_OK);
    EXPECT_EQ(p.computed, 1);
    ASSERT_NE(p.image, nullptr);
    EXPECT_EQ(p.image->pixels[0], 200);
    EXPECT_EQ(p.image->pixels[7], 200);
    EXPECT_EQ(p.blackLevel, 200);
    EXPECT_EQ(p.maximum, 65535);
    // The long exposure at the high gain: the long image of the high gain.
    const Prediction q = predict(data, 4000000, 5.0);
    EXPECT_EQ(q.image->pixels[3], 900);
    EXPECT_EQ(q.blackLevel, 900);
}

TEST(CBlackRefData, KindFourWeighsAllFourImagesEqually)
{
    // E2 = E0, E3 = E1; t and g halfway: every weight 0.25.
    const std::vector<DarkSetting> settings{{1000, 1.0, 0, 100, 0, flat(8, 100)},
                                            {3000, 1.0, 0, 140, 0, flat(8, 140)},
                                            {1000, 3.0, 0, 200, 0, flat(8, 200)},
                                            {3000, 3.0, 0, 260, 0, flat(8, 260)}};
    const auto record = extendedRecord(kCamera, 4, 2, settings, 0, 4);
    CBlackRefData data;
    ASSERT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), E_OK);
    // t = (2000 - 1000) / (3000 - 1000) = 0.5 and g = (2 - 1) / (3 - 1) = 0.5, which gives (100 +
    // 140 + 200 + 260) / 4 = 175.
    const Prediction p = predict(data, 2000, 2.0);
    EXPECT_EQ(p.blackLevel, 175);
    EXPECT_EQ(p.image->pixels[0], 175);
    // Far beyond the longer exposure the weights extrapolate; samples stay in range.
    const Prediction high = predict(data, 50000, 1.0);
    // t = (50000 - 1000) / 2000 = 24.5 with g = 0, so the two images of gain 1.0 give 100 + 40 *
    // 24.5 = 1080. The added 0.5 rounds to the nearest sample value.
    EXPECT_EQ(high.image->pixels[0], static_cast<uint16_t>(100 + (140 - 100) * 24.5 + 0.5));
    // t = 4999.5 would give 100 + 40 * 4999.5 = 200080, far above 16 bits. The sample has to stop
    // at 65535 and not wrap around.
    const Prediction over = predict(data, 10000000, 1.0);
    EXPECT_EQ(over.image->pixels[0], 65535);
    // The other end of the range: g = (-60 - 1) / 2 = -30.5 at t = 0 gives 100 - 3050 = -2950,
    // which must become 0.
    const Prediction under = predict(data, 1000, -60.0);
    EXPECT_EQ(under.image->pixels[0], 0);
}

TEST(CBlackRefData, ARecordWithoutBlackLinesIsPredictedOnEveryCall)
{
    const auto record = flatBlackRecord(kCamera, 4, 2);
    CBlackRefData data;
    ASSERT_EQ(data.setData(record.data(), static_cast<uint32_t>(record.size())), E_OK);
    const Prediction first = predict(data, 1000, 1.0);
    EXPECT_EQ(first.computed, 1);
    const Prediction second = predict(data, 1000, 1.0);
    EXPECT_EQ(second.computed, 1);
    // The matrix is reused between calls, so the second prediction is written where the first one
    // was.
    EXPECT_EQ(second.image, first.image);
}

// Kind 10 (flat short settings, long images and a warm-up entry) on 4 x 2 with 2 black-line
// rows: everything at 100, so the prediction is 100 for every setting; the warm-up image adds
// 1000 per unit of the warm-up factor.
class WarmUpRecord : public testing::Test
{
protected:
    // The clock is shared by the whole process. It is set by hand from before the record is
    // installed, so that a test can let minutes pass at once, and the destructor gives real time
    // back to the tests that follow.
    WarmUpRecord() { StopwatchClock::setManualTime(true); }
    ~WarmUpRecord() override { StopwatchClock::setManualTime(false); }

    // Builds and stores a record whose warm-up entry has its cold black lines at 100, so that D =
    // warmLevel - 100. The ASSERTs leave only this function when they fail, not the calling test.
    void install(double warmLevel)
    {
        const int32_t w = 4, h = 2, lines = 2;
        BlackRefDataCreate builder;
        ASSERT_EQ(builder.create(w, h, lines, 5, 3), 0);
        builder.setIdentification(kCamera);
        // 4 * (2 + 2) = 16 samples: the images carry the black-line rows too, and these need the
        // same level as the picture for the prediction's line level to be 100.
        const auto hundred = flat(w * (h + lines), 100);
        const auto increase = flat(w * (h + lines), 1000);
        ASSERT_EQ(builder.setEntry(0, 1000, 1.0, 100, 100, 100, 100, nullptr), 0);
        ASSERT_EQ(builder.setEntry(1, 4000000, 1.0, 100, 100, 100, 100, hundred.data()), 0);
        ASSERT_EQ(builder.setEntry(2, 1000, 5.0, 100, 100, 100, 100, nullptr), 0);
        ASSERT_EQ(builder.setEntry(3, 4000000, 5.0, 100, 100, 100, 100, hundred.data()), 0);
        ASSERT_EQ(builder.setEntry(4, 500000, 2.0, 100, 100, 100, 100, increase.data()), 0);
        ASSERT_EQ(builder.setEntryExtra(4, 0, 0, warmLevel), 0);
        ASSERT_EQ(data.setData(builder.data(), static_cast<uint32_t>(builder.size())), E_OK);
    }

    CBlackRefData data;
};

TEST_F(WarmUpRecord, CorrectsByTheBlackLineDistanceAndLessBelow200Ms)
{
    install(132.0); // D = 32 levels
    struct Case
    {
        int32_t exposureUs;
        uint16_t expected;
    };
    // The frames' black lines at 116, the prediction's at 100: f = 16 / 32 = 0.5, a quarter of
    // that at 100 ms.
    for (const Case c : {Case{200000, 600}, Case{300000, 600}, Case{100000, 225}}) {
        // From 200 ms on the correction counts in full: 100 + 1000 * 0.5 = 600. At 100 ms the
        // factor shrinks to 0.125, which leaves 100 + 125 = 225.
        const Prediction p = predict(data, c.exposureUs, 2.0, 116.0);
        ASSERT_EQ(p.result, E_OK);
        EXPECT_EQ(p.computed, 1);
        EXPECT_EQ(p.image->pixels[0], c.expected) << c.exposureUs;
        // The median belongs to the prediction's black lines before the correction. It stays at
        // 100 even where the pixels rise to 600.
        EXPECT_DOUBLE_EQ(p.median, 100.0);
    }
}

// The correction truncates towards zero and saturates at both ends of the sample range.
TEST_F(WarmUpRecord, CorrectionTruncatesTowardsZeroAndSaturates)
{
    struct Case
    {
        double warmLevel;
        double lineLevel;
        uint16_t expected;
    };
    // In the first case -31.25 becomes -31 and the sample 69; rounding down would give 68. The
    // last two use D = 2 / 32768, so a distance of 16 levels gives f = 16 * 16384 = 262144 and a
    // correction far outside 16 bits.
    const Case cases[] = {
        {132.0, 99.0, 69},                    // f = -1 / 32: 100 - trunc(31.25)
        {132.0, 84.0, 0},                     // f = -0.5: 100 - 500
        {100.0 + 2.0 / 32768.0, 116.0, 65535}, // f = 262144
        {100.0 + 2.0 / 32768.0, 84.0, 0},     // f = -262144
    };
    for (const Case& c : cases) {
        // Installing the record again drops the prediction of the previous case. Exposure and gain
        // are the same in all cases, so a kept prediction could otherwise hide a wrong result.
        install(c.warmLevel);
        const Prediction p = predict(data, 300000, 2.0, c.lineLevel);
        ASSERT_EQ(p.result, E_OK);
        ASSERT_EQ(p.computed, 1);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(p.image->pixels[i], c.expected) << c.warmLevel << " " << c.lineLevel << " sample " << i;
    }
}

TEST_F(WarmUpRecord, NoCorrectionWhenWarmAndColdLevelsAreOneStepApart)
{
    // D is a single step of 1/32768, where the factor would be 16 * 32768. The correction must be
    // left out entirely and the pixels stay at 100, whereas two steps, as in the test above, do
    // correct.
    install(100.0 + 1.0 / 32768.0);
    const Prediction p = predict(data, 300000, 2.0, 116.0);
    EXPECT_EQ(p.image->pixels[0], 100);
}

TEST_F(WarmUpRecord, AnUnchangedSettingWithASteadyLevelKeepsThePrediction)
{
    install(132.0);
    ASSERT_EQ(predict(data, 300000, 2.0, 116.0).computed, 1);
    // 400 seconds on the manual clock, with no real waiting. Time alone must not bring on a new
    // calculation while the setting is unchanged and the line level steady.
    StopwatchClock::advanceUs(400 * 1000000LL);
    EXPECT_EQ(predict(data, 300000, 2.0, 118.0).computed, 0); // within 5 %
    // Same line level as the call before, so the one microsecond of exposure is the only reason to
    // calculate again.
    EXPECT_EQ(predict(data, 300001, 2.0, 118.0).computed, 1);
}

// The vector path of the prediction against the scalar loops: every sample value in every
// image (odd multipliers permute the values), a row length that leaves a rest, settings that
// interpolate, extrapolate, weigh negatively and saturate, with and without warm-up
// correction, for records of two and of four images.
class PredictionPaths : public testing::TestWithParam<int32_t>
{
public:
    // The chosen instruction set is global, so it is put back for whichever test runs next.
    ~PredictionPaths() override { SetzeBefehlssatz(BesterBefehlssatz()); }

    struct Setting
    {
        int32_t exposureUs;
        double gain;
        double lineLevel;
    };

    // The cast keeps the low 16 bits, so the values wrap at 65536. With an odd factor 65536
    // samples in a row hold every value exactly once, and the offset only shifts where the
    // sequence starts.
    static std::vector<uint16_t> allValues(std::size_t n, uint32_t factor, uint32_t offset)
    {
        std::vector<uint16_t> v(n);
        for (std::size_t k = 0; k < n; ++k)
            v[k] = static_cast<uint16_t>(k * factor + offset);
        return v;
    }

    // Kind 10 (two images, black lines and the warm-up image) or kind 4 (four images). The
    // warm-up entry's black lines lie 40 levels above its cold ones unless told.
    static std::vector<uint8_t> record(int32_t kind, double warmLevel = 140.0)
    {
        // 4099 is 3 more than a multiple of 4, 8 and 16, so vector loops of these widths leave
        // samples at the end of a row for the scalar rest.
        const int32_t w = 4099, h = 64, lines = kind == 10 ? 2 : 0;
        const std::size_t n = static_cast<std::size_t>(w) * (h + lines);
        const int32_t exposure[4] = {1000, 4000000, 1000, 4000000};
        const double gain[4] = {1.0, 1.0, 5.0, 5.0};
        const double level[4] = {200.0, 300.0, 400.0, 900.0};
        BlackRefDataCreate builder;
        // A builder that fails yields an empty record, which the comparison below refuses before
        // it reads anything.
        if (builder.create(w, h, lines, kind == 10 ? 5 : 4, kind == 10 ? 3 : 4) != 0)
            return {};
        builder.setIdentification(kCamera);
        for (int32_t i = 0; i < 4; ++i) {
            const auto image = allValues(n, 40503u * static_cast<uint32_t>(i) + 1, 977u * static_cast<uint32_t>(i));
            // Kind 4 has an image in each entry. Kind 10 has one only at the long exposures,
            // entries 1 and 3, and describes the short ones by their flat levels.
            const bool withImage = kind == 4 || i % 2 == 1;
            builder.setEntry(i, exposure[i], gain[i], level[i], level[i], level[i], level[i] / 2,
                             withImage ? image.data() : nullptr);
        }
        if (kind == 10) {
            const auto increase = allValues(n, 30011u, 5u);
            builder.setEntry(4, 500000, 2.0, 0, 0, 0, 100, increase.data());
            builder.setEntryExtra(4, 0, 0, warmLevel);
        }
        return std::vector<uint8_t>(builder.data(), builder.data() + builder.size());
    }

    // Every setting in turn, predicted through the scalar loops and through each instruction
    // set: the same images, black levels and medians.
    static void expectEveryInstructionSetMatches(const std::vector<uint8_t>& data, const std::vector<Setting>& settings)
    {
        ASSERT_FALSE(data.empty());
        // The best set again on every way out.
        const struct Zurueck
        {
            // An ASSERT returns from the function at once, so only a destructor can restore the
            // set on that path as well.
            ~Zurueck() { SetzeBefehlssatz(BesterBefehlssatz()); }
        } zurueck;
        CBlackRefData scalar;
        ASSERT_EQ(scalar.setData(data.data(), static_cast<uint32_t>(data.size())), E_OK);
        for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2}) {
            // A fresh object for each instruction set starts without a kept prediction, so its
            // results come from the set under test.
            CBlackRefData fast;
            ASSERT_EQ(fast.setData(data.data(), static_cast<uint32_t>(data.size())), E_OK);
            for (const Setting& s : settings) {
                SCOPED_TRACE(std::to_string(s.exposureUs) + " us, gain " + std::to_string(s.gain) + ", line level "
                             + std::to_string(s.lineLevel) + ", set " + std::to_string(static_cast<int>(satz)));
                SetzeBefehlssatz(Befehlssatz::Skalar);
                const Prediction expected = predict(scalar, s.exposureUs, s.gain, s.lineLevel);
                // Copied before the instruction set changes, so that the comparison does not
                // depend on the matrix in the scalar object. Only the 4099 * 64 picture samples
                // are taken, not the black-line rows.
                const std::vector<uint16_t> reference(expected.image->pixels, expected.image->pixels + 4099 * 64);
                SetzeBefehlssatz(satz);
                const Prediction p = predict(fast, s.exposureUs, s.gain, s.lineLevel);
                ASSERT_EQ(p.result, expected.result);
                // A kept prediction would compare without running the loops of this set. The
                // settings must therefore differ in exposure or gain from one to the next.
                ASSERT_EQ(p.computed, 1);
                EXPECT_EQ(p.blackLevel, expected.blackLevel);
                // Exact equality on purpose: a vector path may not differ from the scalar one even
                // in the last bit of the median.
                EXPECT_EQ(p.median, expected.median);
                EXPECT_TRUE(std::memcmp(p.image->pixels, reference.data(), reference.size() * sizeof(uint16_t)) == 0);
            }
        }
    }
};

TEST_P(PredictionPaths, EveryInstructionSetMatchesTheScalarLoops)
{
    // The stored settings span 1000 to 4000000 us and gains 1 to 5. A gain of -20 gives g = -21 /
    // 4 = -5.25 and with it negative weights, 50000000 us extrapolates the exposure, and gains of
    // a million either way drive samples to their bounds.
    expectEveryInstructionSetMatches(record(GetParam()),
                                     {{1000, 1.0, 0.0},
                                      {2000000, 3.0, 0.0},
                                      {123457, 2.7183, 131.0},
                                      {300000, 2.0, 60.0},
                                      {50000000, 1.0, 170.0},
                                      {300000, -20.0, 0.0},
                                      {3999999, 4.99, 3000.0},
                                      {250000, 9.0, 20000.0},
                                      {1000, 1.0e6, 0.0},
                                      {300000, -1.0e6, 0.0}});
}

// Warm and cold black lines two steps of 1/32768 apart make the factor f some 10^4 to 10^8:
// increase x f passes +-2^31 on both sides, where only the sample range's bounds may come out.
TEST(PredictionPathsWithASteepWarmUp, CorrectionsBeyondThe32BitRangeEndAtTheBoundsOnEveryInstructionSet)
{
    // This is a plain TEST without the fixture object, so the guard inside the called function is
    // what restores the instruction set here.
    PredictionPaths::expectEveryInstructionSetMatches(PredictionPaths::record(10, 100.0 + 2.0 / 32768.0),
                                                      {{300000, 2.0, 131.0},
                                                       {300001, 2.0, 60000.0},
                                                       {123457, 2.7183, 20000.0},
                                                       {250000, 9.0, 1.0}});
}

INSTANTIATE_TEST_SUITE_P(Kinds, PredictionPaths, testing::Values(10, 4),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return info.param == 10 ? std::string("TwoImagesWithWarmUp") : std::string("FourImages");
                         });

} // namespace
