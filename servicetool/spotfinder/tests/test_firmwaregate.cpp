/*
 * Checks the firmware gate without a camera: first that the minimum table covers the SDK's model
 * list, then that the version comparison accepts and refuses the right pairs.
 */
#include "firmwaregate.h"
#include "usb30fx3modeltable.h"

#include <gtest/gtest.h>

namespace {

TEST(FirmwareGate, TableHoldsTheSdkModelsAtOnePointEight)
{
    const MinimumFirmwareTable table = minimumFirmwareTable();
    // Equal size together with the lookups below shows that the table has no model beyond the
    // SDK's.
    ASSERT_EQ(table.size(), kUsb30Fx3ModelCount);
    for (const Usb30Fx3ModelRecord& record : kUsb30Fx3ModelTable) {
        const QString model = QString::fromLatin1(record.modelName);
        ASSERT_TRUE(table.contains(model)) << record.modelName;
        EXPECT_EQ(table.value(model), std::make_pair(1, 8)) << record.modelName;
    }
}

struct GateCase
{
    const char* model;
    std::pair<int, int> version;
    bool accepted;
};

class FirmwareComparison : public ::testing::TestWithParam<GateCase>
{
};

TEST_P(FirmwareComparison, ReachesTheModelsMinimum)
{
    MinimumFirmwareTable table = minimumFirmwareTable();
    // An entry with its own minimum proves that the comparison uses the model's value and not a
    // fixed 1.8.
    table.insert(QStringLiteral("FUTURE"), {99, 99});
    EXPECT_EQ(firmwareReaches(table, QString::fromLatin1(GetParam().model), GetParam().version), GetParam().accepted);
}

// Unlisted and empty names are refused whatever the version. {2, 0} passes against {1, 8} because
// the major number decides first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareComparison,
    ::testing::Values(GateCase{"NOTLISTED", {9, 0}, false}, GateCase{"", {9, 0}, false},
                      GateCase{"QUILMA", {1, 7}, false}, GateCase{"QUILMA", {1, 8}, true},
                      GateCase{"QUILMA", {2, 0}, true}, GateCase{"QUILMA", {0, 0}, false},
                      GateCase{"FUTURE", {99, 98}, false}, GateCase{"FUTURE", {99, 99}, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
