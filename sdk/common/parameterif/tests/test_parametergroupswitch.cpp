/*
 * Checks how ParameterGroupSwitch forwards parameter calls, using two TestGroup objects whose
 * stored values reveal which of them answered. An id's number gives a group number; the first
 * entry registered under that number takes the call, and the default handler takes it when there
 * is no such group. The last test covers service mode, which is passed on to registered groups and
 * to those added later.
 */
#include "common/parameterif/parametergroupswitch.h"

#include "testgroup.h"

#include <gtest/gtest.h>

namespace {

class GroupSwitch : public testing::Test
{
protected:
    ParameterGroupSwitch groupSwitch;
    TestGroup capture;   // registered for group 1 (image capture)
    TestGroup fallback;  // default handler in some tests
};

TEST_F(GroupSwitch, RoutesByGroupNumber)
{
    // The ids used here have the numbers 2 and 1, both within 0x000 to 0x007, so they route to
    // group 1.
    groupSwitch.addGroup(&capture, 1);
    int32_t values[4] = {};
    EXPECT_EQ(groupSwitch.getIntParameter(TestGroup::kArray, values, 0, 4, 0), E_OK);
    EXPECT_EQ(values[3], 4);
    const int32_t value = 8;
    EXPECT_EQ(groupSwitch.setIntParameter(TestGroup::kArray, &value, 1, 1), E_OK);
    EXPECT_EQ(capture.array[1], 8);
    EXPECT_TRUE(groupSwitch.hasParameter(TestGroup::kDouble));
    EXPECT_STREQ(groupSwitch.getClassName(), "ParameterGroupSwitch");
}

TEST_F(GroupSwitch, UnroutedIdsWithoutDefaultHandlerFail)
{
    groupSwitch.addGroup(&capture, 1);
    // 0x513 is one past the last range, which ends at 0x512, so the group number is 0 and no entry
    // can match.
    const ParameterId outside = 0x20000513;
    int32_t intValue = 0;
    double doubleValue = 0;
    char text[4];
    EXPECT_FALSE(groupSwitch.hasParameter(outside));
    // Each call has its own not-found code, so the code alone tells which kind of access failed.
    EXPECT_EQ(groupSwitch.getParameterSpec(outside, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              E_PARAM_GROUP_SWITCH_GET_SPEC_PARAM_NOT_FOUND);
    EXPECT_EQ(groupSwitch.getIntParameter(outside, &intValue, 0, 1, 0), E_PARAM_GROUP_SWITCH_GET_INT_PARAM_NOT_FOUND);
    EXPECT_EQ(groupSwitch.setIntParameter(outside, &intValue, 0, 1), E_PARAM_GROUP_SWITCH_SET_INT_PARAM_NOT_FOUND);
    EXPECT_EQ(groupSwitch.getDoubleParameter(outside, &doubleValue, 0, 1, 0),
              E_PARAM_GROUP_SWITCH_GET_DOUBLE_PARAM_NOT_FOUND);
    EXPECT_EQ(groupSwitch.setDoubleParameter(outside, &doubleValue, 0, 1),
              E_PARAM_GROUP_SWITCH_SET_DOUBLE_PARAM_NOT_FOUND);
    EXPECT_EQ(groupSwitch.getStringParameter(outside, text, 4, 0), E_PARAM_GROUP_SWITCH_GET_STRING_PARAM_NOT_FOUND);
    EXPECT_EQ(groupSwitch.setStringParameter(outside, "x", 0), E_PARAM_GROUP_SWITCH_SET_STRING_PARAM_NOT_FOUND);
}

TEST_F(GroupSwitch, DefaultHandlerTakesUnroutedAndNullGroups)
{
    const ParameterDescriptor outsideRow = {0x20000513, 0, ParameterTypeInt, ParameterReadWrite, 1, false, 0, 1,
                                            &TestGroup::getArray, &TestGroup::setArray, nullptr};
    fallback.addParameters(&outsideRow, 1);
    EXPECT_EQ(groupSwitch.setDefaultHandler(&fallback), E_OK);
    // The second handler is refused and the first stays in place, as the reads below show.
    EXPECT_EQ(groupSwitch.setDefaultHandler(&capture), E_PARAM_GROUP_SWITCH_DEFAULT_HANDLER_ALREADY_SET);

    int32_t value = 0;
    EXPECT_EQ(groupSwitch.getIntParameter(0x20000513, &value, 0, 1, 0), E_OK);
    EXPECT_EQ(value, 1);

    // The first pair with the number decides: its null group falls to the default handler.
    groupSwitch.addGroup(nullptr, 1);
    groupSwitch.addGroup(&capture, 1);
    // The array of capture still holds 1 at index 0, so reading 77 proves that its later entry for
    // group 1 was passed over.
    fallback.array[0] = 77;
    EXPECT_EQ(groupSwitch.getIntParameter(TestGroup::kArray, &value, 0, 1, 0), E_OK);
    EXPECT_EQ(value, 77);
}

TEST_F(GroupSwitch, ServiceModeActsOnceAndReachesLateGroups)
{
    TestGroup sensor;
    groupSwitch.addGroup(&capture, 1);
    // The same group under two numbers is two entries, so it gets two service mode calls. The
    // second enableServiceMode adds none, or the count would be 4.
    groupSwitch.addGroup(&capture, 4);
    EXPECT_EQ(groupSwitch.enableServiceMode(), E_OK);
    EXPECT_EQ(groupSwitch.enableServiceMode(), E_OK);
    EXPECT_EQ(capture.serviceModeCalls, 2);
    EXPECT_TRUE(groupSwitch.isServiceMode());

    // No further enableServiceMode call follows: addGroup itself has to switch a group that
    // arrives late.
    groupSwitch.addGroup(&sensor, 2);
    EXPECT_EQ(sensor.serviceModeCalls, 1);
    EXPECT_TRUE(sensor.isServiceMode());
}

} // namespace
