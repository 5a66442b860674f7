// The shading data buffer's checks, and the camera's stored references on a fake camera.
#include "adapterfixture.h"
#include "blackrecord.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "processing/loadstoreshadingdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace LS = LoadStoreShadingData;

namespace {

struct BufferCase
{
    const char* name;
    // Edits a valid buffer in place, and may also change its length, just before the check runs.
    std::function<void(std::vector<uint8_t>&)> change;
    int32_t expected;
};

class ShadingBufferCheck : public testing::TestWithParam<BufferCase>
{};

TEST_P(ShadingBufferCheck, ChecksInOrder)
{
    std::vector<uint8_t> buffer = shadingBuffer(kAdapterGuid, 4, 2, 1000, 500);
    // 176 bytes of header, 4 x 2 samples of 2 bytes and 4 bytes of end marker: 176 + 16 + 4 = 196.
    ASSERT_EQ(buffer.size(), 196u);
    GetParam().change(buffer);
    ShadingDataHeader header{};
    const uint16_t* samples = nullptr;
    const CameraGuid camera = CameraGuid::fromText(kAdapterGuid);
    EXPECT_EQ(LS::extractDataAndCheck(buffer.data(), static_cast<uint32_t>(buffer.size()), header, samples, &camera),
              GetParam().expected);
    if (GetParam().expected == 0) {
        // The samples are not copied: the pointer leads into the caller's buffer, right behind the
        // header, and is valid only as long as that buffer.
        EXPECT_EQ(samples, reinterpret_cast<const uint16_t*>(buffer.data() + 176));
        EXPECT_EQ(header.width, 4u);
        EXPECT_EQ(header.exposureUs, 500u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, ShadingBufferCheck,
    testing::Values(
        BufferCase{"FourByTwoIs196Bytes", [](std::vector<uint8_t>&) {}, 0},
        BufferCase{"ByteOrderOfTheMagics",
                   [](std::vector<uint8_t>& b) {
                       const uint8_t expected[] = {0x53, 0x41, 0x48, 0x53};
                       // A mismatch empties the buffer, so the check can't return the expected 0
                       // and the case fails.
                       if (std::memcmp(b.data(), expected, 4) != 0)
                           b.clear();
                   },
                   0},
        BufferCase{"Length175", [](std::vector<uint8_t>& b) { b.resize(175); }, E_LOAD_STORE_SHADING_DATA_NO_HEADER},
        BufferCase{"WrongVersion", [](std::vector<uint8_t>& b) { LS::writeField(b.data() + 4, 0x10001); },
                   E_LOAD_STORE_SHADING_DATA_INVALID_HEADER},
        BufferCase{"WrongDataMagic", [](std::vector<uint8_t>& b) { b[172] = 0; },
                   E_LOAD_STORE_SHADING_DATA_INVALID_HEADER},
        BufferCase{"OtherCamera", [](std::vector<uint8_t>& b) { b[20] ^= 1; }, E_LOAD_STORE_SHADING_DATA_WRONG_CAMERA},
        BufferCase{"AllZeroIdentifierFitsAnyCamera", [](std::vector<uint8_t>& b) { std::memset(&b[12], 0, 128); },
                   0},
        BufferCase{"ShadedBeforeTheLength",
                   [](std::vector<uint8_t>& b) {
                       // Two faults at once, the processed flag at offset 168 and a byte too many.
                       // The flag's error must win, which fixes the order of the two checks.
                       LS::writeField(b.data() + 168, 1);
                       b.push_back(0);
                   },
                   E_LOAD_STORE_SHADING_DATA_PROCESSED_IMAGE},
        BufferCase{"Length197", [](std::vector<uint8_t>& b) { b.push_back(0); },
                   E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH},
        BufferCase{"SizeWrappingIn32Bits",
                   [](std::vector<uint8_t>& b) {
                       // 2 x 65536 x 32768 + 180 is 180 in 32 bits.
                       LS::writeField(b.data() + 144, 65536);
                       LS::writeField(b.data() + 148, 32768);
                       // The length now equals the wrapped size, so a check computed in 32 bits
                       // would accept 180 bytes as holding more than two billion samples.
                       b.resize(180);
                   },
                   E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH},
        BufferCase{"EndMagic", [](std::vector<uint8_t>& b) { b.back() = 0; },
                   E_LOAD_STORE_SHADING_DATA_INVALID_END_MARKER}),
    [](const testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

// A colour camera with black and white shading.
class StoredReferences : public OpenedAdapter
{
protected:
    // The shading flags must be set before open(), which takes the sensor as it is at that moment.
    void SetUp() override
    {
        FakeSensor sensor{4, 12, 64, 48};
        sensor.blackShading = true;
        sensor.whiteShading = true;
        ASSERT_EQ(open(sensor), E_OK);
    }
    // Kind 1 is white, 2 the short black and 3 the long black exposure. Mode 1 stores, 2 restores
    // saved data and 3 averages into what is stored. The buffer isn't const because storing writes
    // the kind into the caller's header.
    int32_t set(int32_t kind, int32_t mode, std::vector<uint8_t>& buffer)
    {
        return m_camera->setReferenceData(kind, mode, buffer.data(), static_cast<int32_t>(buffer.size()));
    }
    // Mode 0 with no buffer removes the reference of that kind.
    int32_t remove(int32_t kind) { return m_camera->setReferenceData(kind, 0, nullptr, 0); }
    // Asks twice: first with a null buffer for the length, then for the bytes. An empty result
    // means that nothing is stored. It uses EXPECT because ASSERT can't be used in a function that
    // returns a value.
    std::vector<uint8_t> get(int32_t kind)
    {
        int32_t length = 0;
        if (m_camera->getReferenceData(kind, nullptr, &length) != 0)
            return {};
        std::vector<uint8_t> out(static_cast<std::size_t>(length));
        EXPECT_EQ(m_camera->getReferenceData(kind, out.data(), &length), 0);
        return out;
    }
    int32_t readInt(ParameterId id)
    {
        int32_t value = -1;
        EXPECT_EQ(m_camera->getIntParameter(id, &value, 0, 1, 0), E_OK);
        return value;
    }
    // Samples are 16 bits wide and start behind the 176 header bytes, so sample 9 lies at byte
    // 194.
    static uint16_t sample(const std::vector<uint8_t>& buffer, std::size_t i)
    {
        uint16_t v = 0;
        std::memcpy(&v, buffer.data() + 176 + 2 * i, 2);
        return v;
    }
};

// The short exposure must lie strictly below the long one: against 1000, a short exposure of 1000
// is refused and 999 is accepted. With no long reference stored, even 4000000 passes as short. A
// long exposure of 0 is refused on its own, since nothing could lie below it.
TEST_F(StoredReferences, BlackExposuresMustBeOrdered)
{
    struct Case
    {
        const char* name;
        int32_t longExposure;  // 0: none stored
        int32_t kind;
        uint32_t exposure;
        int32_t expected;
    };
    for (const Case& c : {Case{"ShortEqualToLong", 1000, 2, 1000, E_SHADING_DATA_WRONG_EXPOSURE_TIME},
                          Case{"ShortWithoutLong", 0, 2, 4000000, E_OK},
                          Case{"ShortBelowLong", 1000, 2, 999, E_OK},
                          Case{"LongAtZeroWithoutShort", 0, 3, 0, E_SHADING_DATA_WRONG_EXPOSURE_TIME}}) {
        // All cases share one camera, so both black kinds are cleared first. The results are
        // ignored because there may be nothing to remove.
        remove(2);
        remove(3);
        if (c.longExposure) {
            auto longer = shadingBuffer(kAdapterGuid, 4, 2, 100, static_cast<uint32_t>(c.longExposure), 100);
            ASSERT_EQ(set(3, 1, longer), E_OK) << c.name;
        }
        auto buffer = shadingBuffer(kAdapterGuid, 4, 2, 100, c.exposure, 100);
        EXPECT_EQ(set(c.kind, 1, buffer), c.expected) << c.name;
    }
}

TEST_F(StoredReferences, WhiteIsStampedStoredAndAnnounced)
{
    auto white = shadingBuffer(kAdapterGuid, 4, 4, 40000, 2000, 100);
    ASSERT_EQ(set(1, 1, white), E_OK);
    // The kind at offset 140 is written into the caller's buffer as well as into the stored copy.
    EXPECT_EQ(LS::readField(white.data() + 140), 1u);
    const auto stored = get(1);
    ASSERT_EQ(stored.size(), white.size());
    EXPECT_EQ(LS::readField(stored.data() + 140), 1u);
    EXPECT_EQ(readInt(ParameterIdImageProcessingWhiteShadingAvailable), 4);
    // The facade refers to the stored samples.
    I2Matrix reference;
    {
        // The lock is held just for fetching the reference. The block ends it before the next
        // camera call.
        ProcessingLockGuard lock(adapter());
        adapter().HoleReferenzbild4(&reference);
    }
    EXPECT_EQ(reference.rows, 4);
    EXPECT_EQ(reference.pixels[0], 40000);
    // Averaging without stored data keeps the first buffer; a second one of another length is
    // refused and changes nothing.
    auto other = shadingBuffer(kAdapterGuid, 4, 2, 30000, 2000, 100);
    // Mode 3 with 4 x 2 samples is 196 bytes, while the stored 4 x 4 buffer has 212.
    EXPECT_EQ(set(1, 3, other), E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH);
    EXPECT_EQ(get(1), stored);
}

TEST_F(StoredReferences, RemovingWithdrawsTheReferenceAndSwitchesShadingOff)
{
    auto white = shadingBuffer(kAdapterGuid, 4, 4, 40000, 2000, 100);
    ASSERT_EQ(set(1, 1, white), E_OK);
    const int32_t on = 1;
    // Shading is switched on first, otherwise the 0 read after the removal would prove nothing.
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteShadingEnable, &on, 0, 1), E_OK);
    ASSERT_EQ(remove(1), E_OK);
    EXPECT_EQ(readInt(ParameterIdImageProcessingWhiteShadingAvailable), 0);
    EXPECT_EQ(readInt(ParameterIdImageProcessingWhiteShadingEnable), 0);
    I2Matrix reference;
    {
        ProcessingLockGuard lock(adapter());
        adapter().HoleReferenzbild4(&reference);
    }
    // The facade must let go of the samples too. A pointer left behind would refer to data that is
    // no longer stored.
    EXPECT_EQ(reference.pixels, nullptr);
    EXPECT_EQ(reference.rows, 0);
    int32_t length = 0;
    EXPECT_EQ(m_camera->getReferenceData(1, nullptr, &length), E_SHADING_DATA_NO_DATA_AVAILABLE);
}

TEST_F(StoredReferences, AveragingEqualBuffersKeepsTheSamplesAndRestoredDataIsNotAveraged)
{
    auto black = shadingBuffer(kAdapterGuid, 4, 2, 0, 1000, 100);
    // Eight different samples from 100 to 149, so that a mixed-up order or a rounding loss in the
    // average becomes visible.
    for (std::size_t i = 0; i < 8; ++i) {
        const auto v = static_cast<uint16_t>(100 + 7 * i);
        std::memcpy(black.data() + 176 + 2 * i, &v, 2);
    }
    // The first call finds nothing to average with and simply stores. The next two average equal
    // data, which must not drift.
    ASSERT_EQ(set(3, 3, black), E_OK);
    ASSERT_EQ(set(3, 3, black), E_OK);
    ASSERT_EQ(set(3, 3, black), E_OK);
    const auto stored = get(3);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(sample(stored, i), 100 + 7 * i);
    // The value is a set of bits: 2 for the long black reference alone, 3 when the short one is
    // there too.
    EXPECT_EQ(readInt(ParameterIdImageProcessingBlackShadingAvailable), 2);
    // Restored data (mode 2) needs its kind and is not averaged into.
    auto restored = shadingBuffer(kAdapterGuid, 4, 2, 100, 1000, 100);
    // Restoring doesn't stamp the kind as storing does: the header must already carry the matching
    // one, so the same buffer passes once setKind has written 3.
    EXPECT_EQ(set(3, 2, restored), E_SHADING_DATA_WRONG_KIND_OF_DATA);
    LS::setKind(restored.data(), 3);
    ASSERT_EQ(set(3, 2, restored), E_OK);
    EXPECT_EQ(set(3, 3, black), E_SHADING_DATA_AVERAGING_NOT_ALLOWED);
}

TEST_F(StoredReferences, ABlackReferenceBelowItsBlackLevelIsLifted)
{
    // Mean 95.2 with black level 100: 5 added to every sample.
    auto black = shadingBuffer(kAdapterGuid, 5, 2, 95, 1000, 100);
    // Two samples of 96 and eight of 95 add up to 952, which gives the mean of 95.2 over ten
    // samples.
    const uint16_t high = 96;
    std::memcpy(black.data() + 176, &high, 2);
    std::memcpy(black.data() + 178, &high, 2);
    ASSERT_EQ(set(3, 1, black), E_OK);
    const auto stored = get(3);
    // The mean is 4.8 short of the black level, rounded to 5. Each sample is raised by the same
    // amount, 96 to 101 and 95 to 100, so the differences between pixels survive.
    EXPECT_EQ(sample(stored, 0), 101);
    EXPECT_EQ(sample(stored, 9), 100);
    I2Matrix reference;
    {
        ProcessingLockGuard lock(adapter());
        adapter().HoleReferenzbild3(&reference);
    }
    // The facade must hand out the lifted samples, not the ones passed in.
    EXPECT_EQ(reference.pixels[9], 100);
}

TEST_F(StoredReferences, BrightnessChecks)
{
    struct Case
    {
        const char* name;
        int32_t kind;
        uint16_t level;
        // The limits are shares of the image and are crossed only by going above them: 5 saturated
        // samples of 1000 pass and 6 fail, 200 samples at the dark or bright limit are a fifth and
        // 201 are too many.
        int32_t outliers;  // of 1000 samples
        uint16_t outlierLevel;
        int32_t expected;
    };
    // Black level 100: white too dark at or below 400, black too bright from 600 on.
    for (const Case& c : {Case{"WhiteSaturated", 1, 40000, 6, 65000, E_SHADING_DATA_IMAGE_TOOBRIGHT},
                          Case{"WhiteHalfPercentSaturated", 1, 40000, 5, 65000, E_OK},
                          Case{"WhiteDark", 1, 40000, 201, 400, E_SHADING_DATA_IMAGE_TOODARK},
                          Case{"BlackBright", 3, 100, 201, 600, E_SHADING_DATA_IMAGE_TOOBRIGHT},
                          Case{"BlackFifthBright", 3, 100, 200, 600, E_OK}}) {
        remove(c.kind);
        // 40 x 25 gives exactly 1000 samples, so one outlier is 0.1 percent.
        auto buffer = shadingBuffer(kAdapterGuid, 40, 25, c.level, 4000, 100);
        for (int32_t i = 0; i < c.outliers; ++i)
            std::memcpy(buffer.data() + 176 + 2 * i, &c.outlierLevel, 2);
        EXPECT_EQ(set(c.kind, 1, buffer), c.expected) << c.name;
        // A refused buffer keeps the stored reference as it was: none here.
        int32_t length = 0;
        EXPECT_EQ(m_camera->getReferenceData(c.kind, nullptr, &length),
                  c.expected == 0 ? E_OK : E_SHADING_DATA_NO_DATA_AVAILABLE)
            << c.name;
    }
}

TEST_F(StoredReferences, WhiteFactorsAreThePhasesRelativeBrightness)
{
    // Phases at 20000, 40000, 40000, 30000 above black level 100.
    auto white = shadingBuffer(kAdapterGuid, 16, 16, 0, 2000, 100);
    // One level for each position in the 2 x 2 colour pattern, picked by the lowest bits of y and
    // x: an odd row and odd column take index 3, 30100.
    const uint16_t levels[4] = {20100, 40100, 40100, 30100};
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            std::memcpy(white.data() + 176 + 2 * (y * 16 + x), &levels[(y & 1) * 2 + (x & 1)], 2);
    ASSERT_EQ(set(1, 1, white), E_OK);
    double factors[4] = {0, 0, 0, 0};
    // One side of this region is only 2 long, which is too small. The call fails but still
    // overwrites the zeros with neutral factors of 1.
    const int32_t narrow[4] = {0, 0, 2, 8};
    EXPECT_EQ(adapter().getShadingWhiteFactors(narrow, factors), E_PROCESSING_WB_IMAGE_ROI);
    for (double f : factors)
        EXPECT_EQ(f, 1.0);
    // Each phase's white level lies just below its 99 % count (one level below a flat phase):
    // in the white field itself the factors are 1.
    const double* whiteLevels = adapter().shadingData().whiteLevels();
    // 20100 less the black level of 100 is 20000, and the level just below it is 19999.
    EXPECT_EQ(whiteLevels[0], 19999.0);
    EXPECT_EQ(whiteLevels[3], 29999.0);
    // The region starts at an odd row and column, so its first pixel has phase 3. Counting phases
    // from the region's corner instead of the image's would compare 30000 with 19999 and miss 1 by
    // far.
    const int32_t roi[4] = {1, 1, 6, 6};
    ASSERT_EQ(adapter().getShadingWhiteFactors(roi, factors), E_OK);
    // The one level of difference explains the tolerance: 20000 to 19999 is off by about 0.00005.
    for (double f : factors)
        EXPECT_NEAR(f, 1.0, 1e-4);
    // 12 + 6 = 18 reaches past the 16 x 16 white field, so the region is refused, not cut down.
    const int32_t outside[4] = {12, 12, 6, 6};
    EXPECT_EQ(adapter().getShadingWhiteFactors(outside, factors), E_PROCESSING_WB_IMAGE_ROI);
}

TEST_F(StoredReferences, AnExtendedRecordServesBothBlackKinds)
{
    auto foreign = flatBlackRecord("Other::M1::1", 64, 48);
    // A record from another camera is refused before anything changes: kind and availability stay
    // 0.
    EXPECT_EQ(set(2, 1, foreign), E_LOAD_STORE_SHADING_DATA_WRONG_CAMERA);
    EXPECT_EQ(adapter().getShadingKind(), 0);
    EXPECT_EQ(readInt(ParameterIdImageProcessingBlackShadingAvailable), 0);
    auto record = flatBlackRecord(kAdapterGuid, 64, 48);
    ASSERT_EQ(set(3, 1, record), E_OK);
    EXPECT_EQ(adapter().getShadingKind(), 1);
    EXPECT_EQ(readInt(ParameterIdImageProcessingBlackShadingAvailable), 3);
    // Stored as kind 3 but read as kind 2: both kinds share one record, and the bytes come back
    // unchanged.
    EXPECT_EQ(get(2), record);
    const int32_t on = 1;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingBlackShadingEnable, &on, 0, 1), E_OK);
    // Removing either kind drops the shared record, so the availability goes from 3 straight to 0
    // and black shading is switched off.
    ASSERT_EQ(remove(2), E_OK);
    EXPECT_EQ(adapter().getShadingKind(), 0);
    EXPECT_EQ(readInt(ParameterIdImageProcessingBlackShadingAvailable), 0);
    EXPECT_EQ(readInt(ParameterIdImageProcessingBlackShadingEnable), 0);
}

// Outside buffers of every length up to 1024 bytes, cut from valid ones or random, are refused
// without a read past their end (the sanitizer build checks the reads).
TEST_F(StoredReferences, TruncatedAndRandomBuffersAreRefused)
{
    const std::vector<std::vector<uint8_t>> sources{shadingBuffer(kAdapterGuid, 16, 16, 30000, 2000, 100),
                                                    flatBlackRecord(kAdapterGuid, 8, 4)};
    for (const auto& source : sources) {
        // Stops one byte before the full size, as the complete buffer would be valid. Length 0 is
        // included and must fail as well: only mode 0 removes.
        for (std::size_t length = 0; length < source.size() && length <= 1024; ++length) {
            for (const int32_t kind : {1, 2, 3}) {
                // A fresh vector of exactly this length, so a read past the cut leaves the
                // allocation and the sanitizer sees it.
                std::vector<uint8_t> cut(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(length));
                EXPECT_LT(m_camera->setReferenceData(kind, 1, cut.data(), static_cast<int32_t>(length)), 0)
                    << length << " " << kind;
            }
        }
    }
    // The fixed seed yields the same buffers on every run, so a failure can be repeated.
    std::mt19937 random(52);
    for (int32_t n = 0; n < 300; ++n) {
        std::vector<uint8_t> noise(random() % 1025);
        for (uint8_t& b : noise)
            b = static_cast<uint8_t>(random());
        // Half of them with the magics and versions in place, so the later checks are reached.
        if (n % 2 == 0 && noise.size() >= 176) {
            LS::writeField(noise.data(), LS::kHeaderMagic);
            // Every second prepared buffer gets 0x10001, the version that the plain buffer check
            // refuses, so both version branches see random content.
            LS::writeField(noise.data() + 4, n % 4 == 0 ? LS::kVersion : 0x10001);
            LS::writeField(noise.data() + 8, LS::kHeaderSize);
            LS::writeField(noise.data() + 172, LS::kDataMagic);
            // An all-zero identifier fits any camera. Without this, random bytes would already
            // stop at the camera check.
            std::memset(noise.data() + 12, 0, 128);
            LS::writeField(noise.data() + 164, 0);
            LS::writeField(noise.data() + 168, 0);
        }
        for (const int32_t kind : {1, 2, 3})
            EXPECT_LT(m_camera->setReferenceData(kind, 1 + n % 3, noise.data(), static_cast<int32_t>(noise.size())), 0);
    }
}

// References the camera keeps load when it opens.
class CameraHeldReferences : public OpenedAdapter
{
protected:
    // Opens a colour camera with the shading and held data the sensor names; the availability.
    int32_t availableAfterOpening(const FakeSensor& sensor, ParameterId availability)
    {
        EXPECT_EQ(open(sensor), E_OK);
        int32_t available = -1;
        if (m_camera) {
            EXPECT_EQ(m_camera->getIntParameter(availability, &available, 0, 1, 0), E_OK);
        }
        return available;
    }
};

TEST_F(CameraHeldReferences, ABlackBufferServesAsLongAndOneMicrosecondShorterAsShort)
{
    FakeSensor sensor{4, 12, 64, 48};
    sensor.blackShading = true;
    // The camera's own data has to be in the sensor before open(), because opening is what loads
    // it.
    sensor.blackBuffer = shadingBuffer(kAdapterGuid, 64, 48, 120, 50000, 100);
    ASSERT_EQ(availableAfterOpening(sensor, ParameterIdImageProcessingBlackShadingAvailable), 3);
    for (const int32_t kind : {2, 3}) {
        int32_t length = 0;
        ASSERT_EQ(m_camera->getReferenceData(kind, nullptr, &length), E_OK);
        std::vector<uint8_t> out(static_cast<std::size_t>(length));
        ASSERT_EQ(m_camera->getReferenceData(kind, out.data(), &length), E_OK);
        EXPECT_EQ(LS::readField(out.data() + 140), static_cast<uint32_t>(kind));
        // One buffer with 50000 serves both kinds. The short copy gets 49999 because a short
        // exposure must lie strictly below the long one.
        EXPECT_EQ(LS::readField(out.data() + 160), kind == 3 ? 50000u : 49999u);
    }
}

TEST_F(CameraHeldReferences, ARawWhiteImageOrAWhiteBufferBecomesTheWhiteReference)
{
    for (const bool rawImage : {true, false}) {
        FakeSensor sensor{4, 12, 64, 48};
        sensor.whiteShading = true;
        if (rawImage) {
            const std::vector<uint16_t> samples(64 * 48, 30000);
            const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
            // Bare samples as bytes, with no header and no end marker.
            sensor.whiteImage.assign(bytes, bytes + 2 * samples.size());
        } else {
            sensor.whiteBuffer = shadingBuffer(kAdapterGuid, 64, 48, 30000, 2000, 100);
        }
        EXPECT_EQ(availableAfterOpening(sensor, ParameterIdImageProcessingWhiteShadingAvailable), 4) << rawImage;
        int32_t length = 0;
        ASSERT_EQ(m_camera->getReferenceData(1, nullptr, &length), E_OK);
        // Both sources end up as a complete buffer: 6144 bytes of samples plus 180 for header and
        // end marker make 6324, so the raw image was given a header.
        EXPECT_EQ(length, 64 * 48 * 2 + 180);
        // Closes the camera so that the second round opens a new one with the other source. The
        // test framework calls TearDown once more after the test body.
        TearDown();
        m_camera = nullptr;
    }
}

} // namespace
