/*
 * Checks the parameter table on three levels: complete parameters over a simulated camera, the
 * grouping of sensor modes as a plain function, and the order of access checks on a small
 * hand-made table. For the first, a test changes the simulator, then calls open(), which reads the
 * camera's data and runs init(); rows and limits depend on what the camera offered by then. New
 * image formats are reported to the owner object, whose list of formats the tests inspect.
 */
#include "commandsetowner.h"
#include "simcommandfixture.h"
#include "libusbif.h"
#include "simfx3camera.h"
#include "uusbcameraioctl.h"
#include "uusbcommandset.h"
#include "uusbdeviceids.h"
#include "uusbparameter.h"
#include "uusbparameterowner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr uint64_t key(int32_t id)
{
    return UUsbParameterBase::key(id);
}

class UUsbParameterTest : public SimCommandFixture
{
protected:
    void SetUp() override
    {
        SimCommandFixture::SetUp();
        for (uint32_t id : {1u, 2u, 3u, 4u})
            camera->registers[id] = {int32_t(10 + id), true};
        // Each register holds its own address as value, so a result such as 0x1012 tells which
        // register a parameter was read from.
        for (uint32_t id : {5u, 0x1001u, 0x1012u, 0x1013u, 0x1014u, 0x1020u, 0x1100u, 0x1110u, 0x1111u, 0x1038u,
                            0x1030u, 0x1031u, 0x1032u, 0x1033u})
            camera->registers[id] = {int32_t(id)};
    }
    void TearDown() override
    {
        // The parameters hold a pointer to owner and work on the fixture's device, so they go
        // before the base class tears that down.
        parameters.reset();
        SimCommandFixture::TearDown();
    }
    // Returns the result of init() instead of asserting it, so that tests can also expect it to
    // fail. EXPECT is used because ASSERT cannot return from a function with a result.
    int32_t open()
    {
        EXPECT_EQ(usb.openDevice(kIds, 1, nullptr), 0);
        EXPECT_EQ(commands.readCommandList(), 0);
        EXPECT_EQ(commands.readCameraInformation(info), 0);
        parameters = std::make_unique<UUsbParameter>(&owner);
        return parameters->init();
    }
    // Folds error and value into one number, which works as long as the values read are not
    // negative. Query 0 asks for the current value, 1 for the minimum and 2 for the maximum; -999
    // would show a value that was never written.
    int32_t get(int32_t id, int32_t query = 0)
    {
        int32_t value = -999;
        const int32_t result = parameters->getParameter(key(id), &value, 1, query);
        return result < 0 ? result : value;
    }

    UUsbCameraInformation info{};
    char text[37] = {};
    // The order of these members matters: each is built from the ones above it, and destruction
    // runs the other way round.
    UUsbCameraIoctl ioctl{usb, commands, info, text};
    CommandSetOwner owner{commands, ioctl};
    std::unique_ptr<UUsbParameter> parameters;
};

} // namespace

TEST_F(UUsbParameterTest, InitReadsCrossedIdentificationAndOptionalRows)
{
    // Registers must go before open(), as init() decides which optional rows exist. Without 0x1014
    // parameter 205 is absent and reads like an unknown key, with -110205.
    camera->registers.erase(0x1014);
    camera->registers.erase(0x1112);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(get(1), 11);
    EXPECT_EQ(get(2), 12);
    EXPECT_EQ(get(3), 14); // from register 4
    EXPECT_EQ(get(4), 13);
    EXPECT_EQ(get(5), 5);
    EXPECT_FALSE(parameters->hasParameter(key(205)));
    EXPECT_EQ(get(205), -110205);
    EXPECT_FALSE(parameters->hasParameter(key(303)));
    EXPECT_TRUE(parameters->hasParameter(key(301)));
    EXPECT_TRUE(parameters->hasParameter(key(206)));
    EXPECT_EQ(get(206, 2), 4); // black-line capacity of item 8
    int32_t four[4] = {};
    ASSERT_EQ(parameters->getParameter(key(114), four, 4, 0), 0);
    EXPECT_EQ(four[3], 0x1033);
    // A second init() on the same object is refused.
    EXPECT_EQ(parameters->init(), -110302);
}

TEST_F(UUsbParameterTest, BlackLinesNeedTheCameraToOfferThem)
{
    camera->blackLineCapacity = 0;
    ASSERT_EQ(open(), 0);
    EXPECT_FALSE(parameters->hasParameter(key(206)));
    EXPECT_TRUE(parameters->hasParameter(key(205)));
    // Parameter 205 stays, and its maximum is the eighth number of the nine-value item 7.
    EXPECT_EQ(get(205, 2), 655360);
}

TEST_F(UUsbParameterTest, LimitsComeFromItem7OrItsDefaults)
{
    camera->item7Length = 0;
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(get(201, 2), 1000000);
    EXPECT_EQ(get(201, 1), 1);
    EXPECT_EQ(get(202, 2), 8388608);
    EXPECT_EQ(get(300, 2), 1);
    EXPECT_EQ(get(201, 3), -110403);
    EXPECT_EQ(get(201), 0x1012);
    ASSERT_EQ(parameters->setParameter(key(201), 777), 0);
    EXPECT_EQ(camera->registers[0x1012].value, 777);
    EXPECT_EQ(get(101, 2), 2); // three acquisition modes
}

TEST_F(UUsbParameterTest, ResolutionWritesOnlyAChangeAndReadsTheFormatAgain)
{
    // Mode 0 has two resolutions: 64 x 32 with 12 bits sent as 16, and 32 x 16 with 8 bits and
    // offsets 3 and 5, which parameters 110 and 111 return later.
    camera->sensorModes = {{0, 0, 64, 32, 0, 12, 16, {0, 0}, 0}, {0, 1, 32, 16, 0, 8, 8, {3, 5}, 0}};
    ASSERT_EQ(open(), 0);
    ASSERT_EQ(parameters->readImageFormat(), 0);
    ASSERT_EQ(owner.formats.size(), 1u);
    EXPECT_EQ(owner.formats[0].width, 64);
    EXPECT_EQ(owner.formats[0].bufferSize, 64 * 32 * 2);

    const size_t before = bus.records().size();
    // Index 0 is already current: no register write, no bus traffic and no new format for the
    // owner.
    ASSERT_EQ(parameters->setParameter(key(102), 0), 0);
    EXPECT_EQ(bus.records().size(), before);
    EXPECT_EQ(owner.formats.size(), 1u);

    ASSERT_EQ(parameters->setParameter(key(102), 1), 0);
    EXPECT_EQ(camera->registers[0x1001].value, 1);
    ASSERT_EQ(owner.formats.size(), 2u);
    EXPECT_EQ(owner.formats[1].width, 32);
    EXPECT_EQ(owner.formats[1].imageSize, 32 * 16);
    EXPECT_EQ(owner.formats[1].bufferSize, 32 * 16);
    EXPECT_EQ(get(110), 3);
    EXPECT_EQ(get(111), 5);
    // Index 2 is past the two resolutions, and acquisition mode 1 has no entries; both are refused
    // with their own codes.
    EXPECT_EQ(parameters->setParameter(key(102), 2), -110307);
    EXPECT_EQ(parameters->setParameter(key(101), 1), -110306);

    // Widening 8 to 12 bits doubles the buffer until the switch is locked.
    ASSERT_EQ(parameters->setParameter(key(310), 1), 0);
    EXPECT_TRUE(owner.formats.back().expand8To12);
    EXPECT_EQ(owner.formats.back().bufferSize, 2 * 32 * 16);
    // After the lock the switch keeps its last value and refuses changes, while parameter 311 can
    // still be set.
    parameters->lockExpand();
    EXPECT_EQ(parameters->setParameter(key(310), 0), -110404);
    EXPECT_EQ(get(310), 1);
    ASSERT_EQ(parameters->setParameter(key(311), 0), 0);
    EXPECT_FALSE(parameters->decodeInCamera());
}

TEST_F(UUsbParameterTest, CompressedModesDoubleTheBuffer)
{
    // At 8 bits per pixel 64 x 32 would need 2048 bytes; the compressed flag, the last member,
    // makes it 4096.
    camera->sensorModes = {{0, 0, 64, 32, 0, 12, 8, {0, 0}, 1}};
    ASSERT_EQ(open(), 0);
    ASSERT_EQ(parameters->readImageFormat(), 0);
    EXPECT_TRUE(owner.formats.back().compressed);
    EXPECT_EQ(owner.formats.back().bufferSize, 2 * 64 * 32);
}

TEST_F(UUsbParameterTest, SensorFieldsWaitForInit)
{
    camera->sensorModes.clear();
    EXPECT_EQ(open(), -110308);
    EXPECT_EQ(get(103), -110308);
    // Never initialized and without an owner: sensor fields and register parameters both answer
    // with an error, each with its own code. The first object keeps reporting its failed init().
    UUsbParameter fresh(nullptr);
    EXPECT_EQ(get(103), -110308);
    int32_t value = 0;
    EXPECT_EQ(fresh.getParameter(key(103), &value, 1, 0), -110301);
    EXPECT_EQ(fresh.getParameter(key(201), &value, 1, 0), -110401);
}

// Input pairs with the expected result and the number of entries per group. An empty sizes list
// also demands that a failed call leaves no groups behind.
struct GroupCase
{
    const char* name;
    std::vector<std::pair<int, int>> entries; // acquisition mode, resolution index
    int32_t result;
    std::vector<size_t> sizes;
};

class GroupingTest : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupingTest, GroupsByAcquisitionMode)
{
    std::vector<UUsbSensorMode> entries;
    for (auto [mode, index] : GetParam().entries)
        entries.push_back({mode, index, 8, 8, 0, 12, 16, 0, 0, 0, 0, 0});
    std::vector<UUsbSensorParameter::ModeGroup> groups;
    EXPECT_EQ(UUsbSensorParameter::evalFrameModeParameter(entries, groups), GetParam().result);
    ASSERT_EQ(groups.size(), GetParam().sizes.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].entries.size(), GetParam().sizes[i]);
        EXPECT_EQ(groups[i].currentResolution, 0);
    }
}

// Within a group the index must equal the position: {0, 2} in second place fails. Modes may skip
// but not fall. The first index of a group is not looked at, so {0, 5}, {0, 1}, {3, 7} passes as
// groups of two and one.
INSTANTIATE_TEST_SUITE_P(
    Modes, GroupingTest,
    ::testing::Values(GroupCase{"TwoGroupsOfTwo", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0, {2, 2}},
                      GroupCase{"SkippedIndex", {{0, 0}, {0, 2}}, -110304, {}},
                      GroupCase{"FallingMode", {{1, 0}, {0, 0}}, -110303, {}},
                      GroupCase{"Empty", {}, -110308, {}},
                      GroupCase{"FirstIndexNotExamined", {{0, 5}, {0, 1}, {3, 7}}, 0, {2, 1}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

namespace {

// Rows that the real parameters never have: a writable row without setter, a row without getter.
class HandlerlessRows : public UUsbParameterBase
{
public:
    HandlerlessRows()
    {
        // Writes one value whatever count or query it is given; the checks under test happen
        // before it is called.
        const Getter getter = [](int32_t, int32_t* v, int32_t) {
            v[0] = 1;
            return 0;
        };
        // The two flags are writable and has minimum/maximum, followed by the number of values.
        // Row 2 is read-only and lacks a getter, row 1 is writable but lacks a setter.
        registerRows({{1, kGroup, true, false, 1, getter, nullptr},
                      {2, kGroup, false, true, 2, nullptr, nullptr},
                      {3, kGroup, false, false, 1, getter, nullptr}});
        // Prepended: the first row for id 3 now answers.
        registerRows({{3, kGroup, true, true, 2, getter, [](int32_t, const int32_t*) { return 0; }}});
    }
};

struct AccessCase
{
    const char* name;
    bool set;
    uint64_t key;
    int32_t count;
    int32_t query;
    int32_t result;
};

class AccessTest : public ::testing::TestWithParam<AccessCase>
{
};

} // namespace

TEST_P(AccessTest, ChecksInOrder)
{
    HandlerlessRows rows;
    int32_t values[2] = {};
    const AccessCase& c = GetParam();
    EXPECT_EQ(c.set ? rows.setParameterArray(c.key, values, c.count) : rows.getParameter(c.key, values, c.count, c.query),
              c.result);
}

// Several cases break two rules at once, and the code shows which check comes first. Setting
// checks row, writable, count, handler: key 1 with count 2 gives -110204 although the setter is
// missing too. Getting checks row, handler, minimum/maximum, count. Key 3 with count 2 passes only
// through the prepended row.
INSTANTIATE_TEST_SUITE_P(
    Checks, AccessTest,
    ::testing::Values(AccessCase{"SetUnknown", true, key(9), 1, 0, -110201},
                      AccessCase{"SetOtherGroup", true, uint64_t(2) << 32 | 1, 1, 0, -110201},
                      AccessCase{"SetReadOnlyBeforeCount", true, key(2), 1, 0, -110202},
                      AccessCase{"SetCountBeforeHandler", true, key(1), 2, 0, -110204},
                      AccessCase{"SetNoHandler", true, key(1), 1, 0, -110203},
                      AccessCase{"SetPrependedRow", true, key(3), 2, 0, 0},
                      AccessCase{"GetUnknown", false, key(9), 1, 0, -110205},
                      AccessCase{"GetNoHandlerBeforeMinMax", false, key(2), 1, 1, -110206},
                      AccessCase{"GetNoMinMaxBeforeCount", false, key(1), 2, 2, -110207},
                      AccessCase{"GetCount", false, key(1), 2, 0, -110209},
                      AccessCase{"GetFine", false, key(1), 1, 0, 0}),
    [](const ::testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });
