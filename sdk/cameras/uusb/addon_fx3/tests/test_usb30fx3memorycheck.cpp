#include "api/memorystatus.h"
#include "usb30fx3memorycheck.h"
#include "usb30fx3modeltable.h"

#include <gtest/gtest.h>

namespace {

struct MemoryCase
{
    const char* name;
    uint64_t physicalMB;
    int32_t requirementGb;
    int32_t warning;
};

class Usb30Fx3MemoryTest : public ::testing::TestWithParam<MemoryCase>
{
protected:
    void TearDown() override { setPhysicalMemoryMBForTesting(0); }
};

TEST_P(Usb30Fx3MemoryTest, WarnsBelowTheRequirement)
{
    setPhysicalMemoryMBForTesting(GetParam().physicalMB);
    Usb30Fx3ModelRecord model = kUsb30Fx3DefaultModel;
    model.recommendedMemoryGb = GetParam().requirementGb;
    EXPECT_EQ(usb30Fx3MemoryWarning(model), GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Usb30Fx3MemoryTest,
    ::testing::Values(MemoryCase{"Rounded3072Needs4", 3000, 4, 4}, MemoryCase{"Rounded3072Needs3", 3000, 3, 0},
                      MemoryCase{"Rounded1024Needs1", 1000, 1, 0}, MemoryCase{"Rounded1280Needs2", 1100, 2, 4},
                      MemoryCase{"NoRequirement", 100, 0, 0}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

TEST(Usb30Fx3MemoryRowsTest, SixGigabyteMachine)
{
    setPhysicalMemoryMBForTesting(6000); // rounded to 6144
    EXPECT_EQ(usb30Fx3MemoryWarning(findUsb30Fx3ModelByName("VORIN")), 4);
    EXPECT_EQ(usb30Fx3MemoryWarning(findUsb30Fx3ModelByName("MOSKA")), 0);
    setPhysicalMemoryMBForTesting(0);
}

} // namespace
