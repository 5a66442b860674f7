/*
 * Runs a ScannerLumidorFirewire against the fixture's simulated camera to check its calibration
 * and its power switching. The calibration tests load a block into sim first and then call setUp,
 * because the scanner's tables are filled from that block. The power test compares the commands
 * the camera received and its output levels around calls to enable.
 */
#include "firewirebasefixture.h"
#include "scannerlumidorfirewire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int32_t> calibratedGrids(const Scanner& scanner)
{
    std::vector<int32_t> images;
    for (int32_t n : {1, 4, 9, 16, 25, 36})
        if (scanner.isScanModeCalibrated(n))
            images.push_back(n);
    return images;
}

struct CalibrationCase
{
    const char* name;
    // One byte per grid, in the order 4, 9, 16, 25, 36. The grid of 1 has no byte and is
    // calibrated in every case, so {9, 255, 1, 0, 2} yields 1, 16 and 36.
    std::array<uint8_t, 5> directions;
    // A failed setUp keeps what it read before the bad byte: with 5 in second place it returns
    // -125001, grid 4 stays calibrated, and the 1s behind it are not taken.
    int32_t result;
    std::vector<int32_t> calibrated;
};

class ScanCalibration : public FireWireBase, public ::testing::WithParamInterface<CalibrationCase>
{
};

TEST_P(ScanCalibration, GridsWithADirectionOfOneOrTwoAreCalibrated)
{
    const CalibrationCase& c = GetParam();
    sim->setScanCalibration(SimT27Camera::scanCalibration(c.directions.data()));
    ScannerLumidorFirewire scanner(camera.get());
    EXPECT_EQ(scanner.setUp(), c.result);
    EXPECT_EQ(calibratedGrids(scanner), c.calibrated);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ScanCalibration,
    ::testing::Values(CalibrationCase{"NoneCalibrated", {0, 0, 0, 0, 0}, 0, {1}},
                      CalibrationCase{"DirectionsNineAndAboveAreNotCalibrated", {9, 255, 1, 0, 2}, 0, {1, 16, 36}},
                      CalibrationCase{"EveryGrid", {1, 2, 1, 2, 1}, 0, {1, 4, 9, 16, 25, 36}},
                      CalibrationCase{"UnsupportedDirectionStopsTheRead", {1, 5, 1, 1, 1}, -125001, {1, 4}}),
    [](const ::testing::TestParamInfo<CalibrationCase>& info) { return info.param.name; });

TEST_F(FireWireBase, CalibratedPositionsAndDirectionComeFromTheBlock)
{
    const uint8_t directions[5] = {0, 0, 0, 0, 2};
    sim->setScanCalibration(SimT27Camera::scanCalibration(directions));
    ScannerLumidorFirewire scanner(camera.get());
    ASSERT_EQ(scanner.setUp(), 0);
    const Scanner::ScannerPosition& table = *scanner.positionTable(36);
    EXPECT_EQ(table.scanWord, 2);
    for (int32_t i = 0; i < 36; ++i) {
        EXPECT_EQ(table.x[size_t(i)], i);
        EXPECT_EQ(table.y[size_t(i)], 2 * i);
    }
}

TEST_F(FireWireBase, ScannerIsPoweredThroughPinOneOnceAndNotWithoutADevice)
{
    ScannerLumidorFirewire scanner(camera.get());
    sim->setOutputLevels(0);
    // Fetches the log anew on each call, so counts taken before and after can be compared.
    const auto pinCommands = [&] {
        const std::vector<uint8_t> log = commandsSent();
        return std::count(log.begin(), log.end(), 0x4F);
    };
    const auto before = pinCommands();
    ASSERT_EQ(scanner.enable(1), 0);
    ASSERT_EQ(scanner.enable(1), 0);
    EXPECT_EQ(pinCommands(), before + 1);
    EXPECT_EQ(sim->outputLevels(), 2 << 2);
    ASSERT_EQ(scanner.enable(0), 0);
    // Off is a level of its own, not zero: 8 while on, 4 once off.
    EXPECT_EQ(sim->outputLevels(), 1 << 2);
    EXPECT_FALSE(scanner.enabled());

    BaseCamera noDevice(0, false);
    ScannerLumidorFirewire unbound(&noDevice);
    EXPECT_EQ(unbound.enable(1), -125002);
    EXPECT_EQ(scanner.writeCalibrationToCamera(ScanCalibrationRecord{}), -1607);
}

} // namespace
