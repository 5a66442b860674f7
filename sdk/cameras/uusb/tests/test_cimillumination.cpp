/*
 * Tests the illumination and focus classes on a simulated camera. Both fetch a property reply in
 * init(), number 2 for illumination and 3 for focus, so a test has to set the reply before that
 * call. Later calls work on registers, and after a failed init() they repeat its error code.
 * Intensities are cached after the first read, whereas the focus position is fetched from the
 * device on each read.
 */
#include "cimillumination.h"
#include "uusbcamerafixture.h"

#include <cstring>

namespace {

// Packs the values as 4-byte words in host byte order. A length other than 0 then cuts or
// zero-fills the result: words({1, 0, 100}, 15) loses its last byte, and two values with length 64
// are followed by 56 zero bytes.
std::vector<uint8_t> words(std::initializer_list<int32_t> values, size_t length = 0)
{
    std::vector<uint8_t> bytes(values.size() * 4);
    size_t i = 0;
    for (int32_t v : values)
        std::memcpy(bytes.data() + 4 * i++, &v, 4);
    if (length)
        bytes.resize(length);
    return bytes;
}

class CimIlluminationTest : public UUsbCameraFixture
{
protected:
    void SetUp() override
    {
        UUsbCameraFixture::SetUp();
        // Gives the three intensity registers the distinct values 7, 8 and 9, so a mix-up of
        // channels would show. The focus register 0x1300 starts at 7.
        for (uint32_t id : {0x1200u, 0x1201u, 0x1202u, 0x1300u})
            sim->registers[id].value = int32_t(id & 0xFF) + 7;
    }
    // Register reads (command 258) and writes (257) the camera received.
    size_t commandsSent(uint16_t code)
    {
        size_t n = 0;
        // The command code is in the first two bytes of a transfer to endpoint 0x01, low byte
        // first, so 258 is sent as 02 01.
        for (const auto& r : bus.records())
            n += r.endpoint == 0x01 && r.bytes.size() >= 2 && (r.bytes[0] | r.bytes[1] << 8) == code;
        return n;
    }
};

struct PropertyCase
{
    const char* name;
    std::vector<uint8_t> reply;
    int32_t result;
};

class IlluminationPropertiesTest : public CimIlluminationTest, public ::testing::WithParamInterface<PropertyCase>
{
};

TEST_P(IlluminationPropertiesTest, ChecksTheReplyInOrder)
{
    sim->properties[2] = GetParam().reply;
    openCamera();
    CimIllumination illumination(*camera);
    EXPECT_EQ(illumination.init(), GetParam().result);
    std::vector<int32_t> values;
    // A failed init() leaves no channels behind, and the calls below return its code rather than
    // the one for a missing initialisation.
    if (GetParam().result < 0) {
        EXPECT_EQ(illumination.getChannelCount(), 0);
        EXPECT_EQ(illumination.readIntensities(values), GetParam().result);
        EXPECT_EQ(illumination.writeIntensities({1, 2, 3}), GetParam().result);
        EXPECT_EQ(illumination.getWavelengths(values), GetParam().result);
        EXPECT_EQ(illumination.getIntensityRange(values, values), GetParam().result);
    }
}

// A reply holds channel count, minimum and maximum, then one wavelength per channel, so three
// channels need exactly 12 + 3 * 4 = 24 bytes and 28 are refused. An empty reply counts as no
// channels. Nine channels are refused for their number even though 12 + 9 * 4 = 48 bytes would
// fit.
INSTANTIATE_TEST_SUITE_P(
    Replies, IlluminationPropertiesTest,
    ::testing::Values(PropertyCase{"ThreeChannelsIn24Bytes", words({3, 0, 100, 450, 550, 650}), 0},
                      PropertyCase{"ThreeChannelsIn28Bytes", words({3, 0, 100, 450, 550, 650, 0}), -114505},
                      PropertyCase{"NoChannels", words({0, 0, 100}), -114502},
                      PropertyCase{"EmptyReply", {}, -114502},
                      PropertyCase{"ShortReply", words({1, 0, 100}, 15), -114505},
                      PropertyCase{"NineChannelsIn48Bytes", words({9, 0, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9}), -114504},
                      PropertyCase{"MaximumBelowMinimum", words({1, 100, 99, 450}), -114506}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

TEST_F(CimIlluminationTest, BeforeInitialisationEveryCallAnswersNotInitialised)
{
    openCamera();
    CimIllumination illumination(*camera);
    std::vector<int32_t> values;
    EXPECT_EQ(illumination.readIntensities(values), -114501);
    CimZControl focus(*camera);
    int32_t position = 0;
    EXPECT_EQ(focus.readPosition(&position), -114601);
    EXPECT_EQ(focus.moveTo(5), -114601);
}

TEST_F(CimIlluminationTest, IntensitiesAreReadOnceThenCached)
{
    sim->properties[2] = words({3, 10, 200, 450, 550, 650});
    openCamera();
    CimIllumination illumination(*camera);
    ASSERT_EQ(illumination.init(), 0);
    EXPECT_EQ(illumination.getChannelCount(), 3);
    std::vector<int32_t> minimum, maximum, wavelengths;
    ASSERT_EQ(illumination.getIntensityRange(minimum, maximum), 0);
    EXPECT_EQ(minimum, (std::vector<int32_t>{10, 10, 10}));
    EXPECT_EQ(maximum, (std::vector<int32_t>{200, 200, 200}));
    ASSERT_EQ(illumination.getWavelengths(wavelengths), 0);
    EXPECT_EQ(wavelengths, (std::vector<int32_t>{450, 550, 650}));

    // Taken after init() so that only the commands sent from here on are compared.
    const size_t reads = commandsSent(258);
    std::vector<int32_t> values;
    ASSERT_EQ(illumination.readIntensities(values), 0);
    EXPECT_EQ(values, (std::vector<int32_t>{7, 8, 9}));
    ASSERT_EQ(illumination.readIntensities(values), 0);
    // One command fetches all three channels, and the second call is answered from the cache.
    EXPECT_EQ(commandsSent(258), reads + 1);

    const size_t writes = commandsSent(257);
    // Four values for three channels are refused before any command goes out.
    EXPECT_EQ(illumination.writeIntensities({1, 2, 3, 4}), -114503);
    EXPECT_EQ(commandsSent(257), writes);
    ASSERT_EQ(illumination.writeIntensities({20, 30, 40}), 0);
    EXPECT_EQ(sim->registers[0x1201].value, 30);
    ASSERT_EQ(illumination.readIntensities(values), 0);
    EXPECT_EQ(values, (std::vector<int32_t>{20, 30, 40}));
    // The write also updated the cache, so the new values come back without another read.
    EXPECT_EQ(commandsSent(258), reads + 1);
}

TEST_F(CimIlluminationTest, FocusPositionIsAlwaysReadFromTheDevice)
{
    sim->properties[3] = words({-500, 1500}, 64);
    openCamera();
    CimZControl focus(*camera);
    ASSERT_EQ(focus.init(), 0);
    int32_t minimum = 0, maximum = 0, position = -1;
    ASSERT_EQ(focus.getRange(&minimum, &maximum), 0);
    EXPECT_EQ(minimum, -500);
    EXPECT_EQ(maximum, 1500);
    ASSERT_EQ(focus.getSetPosition(&position), 0);
    // The set position is the last one given to moveTo(), hence 0 here although the register holds
    // 7.
    EXPECT_EQ(position, 0);
    ASSERT_EQ(focus.moveTo(123), 0);
    EXPECT_EQ(sim->registers[0x1300].value, 123);
    sim->registers[0x1300].value = 99; // the drive moved on its own
    ASSERT_EQ(focus.readPosition(&position), 0);
    EXPECT_EQ(position, 99);
    ASSERT_EQ(focus.getSetPosition(&position), 0);
    EXPECT_EQ(position, 123);
}

TEST_F(CimIlluminationTest, FocusReplyMustBe64Bytes)
{
    openCamera();
    // 8 bytes would be enough for both range limits, but the length has to be exactly 64.
    for (size_t length : {0u, 8u, 63u}) {
        sim->properties[3] = std::vector<uint8_t>(length, 1);
        CimZControl focus(*camera);
        EXPECT_EQ(focus.init(), -114602) << length;
        EXPECT_EQ(focus.moveTo(1), -114602) << length;
    }
}

// Replies of every length from 0 to 64 bytes yield codes, never a crash.
TEST_F(CimIlluminationTest, RandomPropertyRepliesYieldCodes)
{
    openCamera();
    uint32_t seed = 21;
    for (size_t length = 0; length <= 64; ++length) {
        std::vector<uint8_t> reply(length);
        // A fixed seed and a simple linear generator make the bytes the same on every run, so a
        // failure can be repeated.
        for (uint8_t& b : reply)
            b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        // Sets the lowest byte of the channel count to the last digit of the length: 64 gives 4.
        if (length >= 4)
            reply[0] = uint8_t(length % 10);
        sim->properties[2] = reply;
        sim->properties[3] = reply;
        CimIllumination illumination(*camera);
        CimZControl focus(*camera);
        const int32_t a = illumination.init();
        const int32_t b = focus.init();
        EXPECT_TRUE(a == 0 || (a <= -114502 && a >= -114506) || a < -110000) << length << " " << a;
        // For the focus only the length decides: 64 bytes are accepted whatever they hold.
        EXPECT_EQ(b == 0, length == 64) << length;
    }
}

} // namespace
