// Scanner: the calibration record through its Ioctl codes, scan configuration into the frames,
// and the scan data of each image.

#include "testcameras.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

ScanCalibrationRecord calibration(int32_t nx, int32_t ny)
{
    ScanCalibrationRecord record{};
    record.size = sizeof record;
    record.nx = nx;
    record.ny = ny;
    record.calibrated = 1;
    record.scanWord = 0x77;
    for (int32_t i = 0; i < nx * ny && i < 36; ++i) {
        record.offsets[i].x = 10 + i;
        record.offsets[i].y = 100 + i;
    }
    return record;
}

class ScannerCalibration : public ::testing::Test
{
protected:
    int32_t set(const ScanCalibrationRecord& record, int32_t size = sizeof(ScanCalibrationRecord))
    {
        return scanner.ioctl(ScannerIoctlSetCalibration, &record, size, nullptr, nullptr);
    }

    CallLog calls;
    TestScanner scanner{nullptr, &calls};
};

TEST_F(ScannerCalibration, RefusedRecords)
{
    struct Case
    {
        int32_t nx, ny, size;
        int32_t expected;
    };
    const Case cases[] = {
        {3, 2, 308, E_SCANNER_INVALID_NUM_IMAGES},
        {4, 1, 308, E_SCANNER_INVALID_SCAN_X_Y_IMAGES},
        {7, 7, 308, E_SCANNER_INVALID_NUM_IMAGES},
        {-2, -2, 308, E_SCANNER_INVALID_NUM_IMAGES},
        {65536, 65536, 308, E_SCANNER_INVALID_NUM_IMAGES},
        {2, 2, 300, E_SCANNER_CALIB_SIZE_OF_STRUCT},
    };
    for (const Case& c : cases) {
        ScanCalibrationRecord record = calibration(2, 2);
        record.nx = c.nx;
        record.ny = c.ny;
        record.size = c.size;
        EXPECT_EQ(set(record), c.expected) << c.nx << "x" << c.ny << " " << c.size;
    }
    EXPECT_EQ(scanner.isScanModeCalibrated(4), 0);
    const ScanCalibrationRecord record = calibration(2, 2);
    EXPECT_EQ(set(record, 307), E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER);
    EXPECT_EQ(scanner.ioctl(ScannerIoctlSetCalibration, nullptr, 308, nullptr, nullptr),
              E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER);
    ScanCalibrationRecord out{};
    int32_t outSize = 100;
    EXPECT_EQ(scanner.ioctl(ScannerIoctlGetCalibration, &record, 308, &out, &outSize),
              E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER);
    EXPECT_EQ(scanner.ioctl(0x20102, nullptr, 0, nullptr, nullptr), E_OK);
}

TEST_F(ScannerCalibration, SetThenGetReturnsTheTable)
{
    ASSERT_EQ(set(calibration(3, 3)), E_OK);
    EXPECT_EQ(scanner.isScanModeCalibrated(9), 1);
    ScanCalibrationRecord request{};
    request.size = sizeof request;
    request.nx = 3;
    request.ny = 3;
    ScanCalibrationRecord out;
    std::memset(&out, 0xAB, sizeof out);
    int32_t outSize = sizeof out;
    ASSERT_EQ(scanner.ioctl(ScannerIoctlGetCalibration, &request, sizeof request, &out, &outSize),
              E_OK);
    EXPECT_EQ(out.size, 308);
    EXPECT_EQ(out.nx, 3);
    EXPECT_EQ(out.calibrated, 1);
    EXPECT_EQ(out.writeToCamera, 0);
    EXPECT_EQ(out.scanWord, 0x77);
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(out.offsets[i].x, 10 + i);
        EXPECT_EQ(out.offsets[i].y, 100 + i);
    }
    for (int32_t i = 9; i < 36; ++i) {
        EXPECT_EQ(out.offsets[i].x, 0) << i;
        EXPECT_EQ(out.offsets[i].y, 0) << i;
    }
    EXPECT_EQ(scanner.cameraWrites, 0);
}

TEST_F(ScannerCalibration, WriteFlagStoresInTheCamera)
{
    ScanCalibrationRecord record = calibration(2, 2);
    record.writeToCamera = 1;
    ASSERT_EQ(set(record), E_OK);
    EXPECT_EQ(scanner.cameraWrites, 1);
    Scanner plain(nullptr);
    EXPECT_EQ(plain.setCalibration(&record, sizeof record), E_SCANNER_WRITE_TO_CAM_NOT_IMPLEMENTED);
}

TEST_F(ScannerCalibration, ClearAndCalibratedFlags)
{
    EXPECT_EQ(scanner.isScanModeCalibrated(1), 1);
    EXPECT_EQ(scanner.isScanModeCalibrated(4), 0);
    EXPECT_EQ(scanner.isScanModeCalibrated(5), 0);
    scanner.clearPositions();
    for (int32_t images : {4, 9, 16, 25, 36})
        EXPECT_EQ(scanner.isScanModeCalibrated(images), 1) << images;
    EXPECT_EQ(scanner.positionTable(1)->calibrated, 0); // 1 x 1 untouched
    EXPECT_EQ(scanner.positionTable(36)->scanWord, 1);
}

TEST_F(ScannerCalibration, StartAbortResume)
{
    EXPECT_EQ(scanner.resumeScan(), E_OK);
    EXPECT_EQ(scanner.abortScan(), E_OK);
    EXPECT_EQ(scanner.resumeScan(), E_SCANNER_SCAN_ABORTED);
    EXPECT_EQ(scanner.startScan(), E_OK);
    EXPECT_EQ(scanner.resumeScan(), E_OK);
    EXPECT_EQ(scanner.getNumScanImages(), 1);
    EXPECT_EQ(scanner.getScanImageMode(), 0);
}

class ScanningCamera : public ::testing::Test
{
protected:
    void build(bool calibrated)
    {
        CameraScript script = defaultScript();
        SImageModeParameter scan = makeMode(2, 4000, 3000);
        scan.scanImages.set(4);
        scan.baseModeId.set(1);
        scan.colourArrangement[0] = 7;
        scan.scanOutputScale = 2;
        script.modes = {makeMode(1, 2000, 1500), scan};
        script.withScanner = true;
        script.features.push_back(ParameterIdFrameFeaturesScannerPosX);
        script.features.push_back(ParameterIdFrameFeaturesScannerPosY);
        script.features.push_back(ParameterIdFrameFeaturesScannerEnable);
        camera = std::make_unique<ScriptedCamera>(script);
        camera->scanner()->calibrateOnSetUp = calibrated;
        ASSERT_EQ(camera->init(), E_OK);
    }

    std::unique_ptr<ScriptedCamera> camera;
};

TEST_F(ScanningCamera, FourShotScanFillsPositionsAndScanData)
{
    build(true);
    ScanCalibrationRecord record = calibration(2, 2);
    ASSERT_EQ(camera->scanner()->setCalibration(&record, sizeof record), E_OK);
    ASSERT_EQ(setInt(*camera, ParameterIdImageModeIndex, 1), E_OK);
    const FrameListManager* frames = camera->frameListManager();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frames->editedFrame(i).scannerEnable, 1) << i;
        EXPECT_EQ(frames->editedFrame(i).scannerX, 10 + i) << i;
        EXPECT_EQ(frames->editedFrame(i).scannerY, 100 + i) << i;
    }
    ASSERT_EQ(camera->startAcquisition(), E_OK);
    const int32_t kinds[4] = {2, 3, 3, 4};
    for (int32_t i = 0; i < 4; ++i) {
        InternImage image;
        ASSERT_EQ(camera->deliver(image), E_OK);
        const InternImageMetaData& meta = image.metaData();
        EXPECT_EQ(meta.acquisitionModeId.value, 2) << i;
        EXPECT_EQ(meta.acquisitionModeIndex.value, 1) << i;
        EXPECT_EQ(meta.imageModeId.value, 1) << i;
        EXPECT_TRUE(meta.scanData.valid && meta.scanData.value) << i;
        EXPECT_TRUE(meta.kind.valid) << i;
        EXPECT_EQ(meta.kind.value, kinds[i]) << i;
        EXPECT_TRUE(meta.seriesIndex.valid) << i;
        EXPECT_EQ(meta.seriesIndex.value, i) << i;
        EXPECT_EQ(meta.scanPositionIndex.value, i) << i;
        EXPECT_EQ(meta.scanImageCount.value, 4);
        EXPECT_EQ(meta.scanOffsetX.value, 10 + i) << i;
        EXPECT_EQ(meta.scanOffsetY.value, 100 + i) << i;
        EXPECT_EQ(meta.scanColumns.value, 2);
        EXPECT_EQ(meta.scanRows.value, 2);
        EXPECT_EQ(meta.scanColumn.value, i % 2);
        EXPECT_EQ(meta.scanRow.value, i / 2);
        EXPECT_EQ(meta.scanWord.value, 0x77);
        EXPECT_EQ(meta.scanModeValue.value, 2);
        EXPECT_EQ(meta.colorArrangement[0].value, 7);
        EXPECT_TRUE(meta.scanPictureWidth.valid && meta.scanPictureHeight.valid) << i;
        EXPECT_EQ(meta.scanPictureWidth.value, 4000) << i;
        EXPECT_EQ(meta.scanPictureHeight.value, 3000) << i;
        const FrameRecord* next = nullptr;
        camera->frameListManager()->nextFrame(&next);
    }
    InternImage fifth;
    ASSERT_EQ(camera->scanner()->getNextScanPosition(&fifth.metaData()), E_OK);
    EXPECT_FALSE(fifth.metaData().scanData.valid);
    EXPECT_FALSE(camera->scanner()->isScanActive());
}

// A scan's picture is the one its mode states, on the mode's grid; frames of a window of the
// base mode's grid give the window's share of it.
TEST_F(ScanningCamera, ScanImagesCarryThePictureTheirModeStates)
{
    build(true);
    ScanCalibrationRecord record = calibration(2, 2);
    ASSERT_EQ(camera->scanner()->setCalibration(&record, sizeof record), E_OK);
    ASSERT_EQ(setInt(*camera, ParameterIdImageModeIndex, 1), E_OK);
    struct Window
    {
        MetaDataEntry<int32_t> width, height;
        int32_t pictureWidth, pictureHeight;
    };
    const Window windows[] = {
        {{2000, 1}, {1500, 1}, 4000, 3000}, // the whole frame
        {{1000, 1}, {750, 1}, 2000, 1500},  // a quarter of it
        {{2000, 1}, {300, 1}, 4000, 600},   // a band
        {{0, 0}, {0, 0}, 4000, 3000},       // a camera that states no window
    };
    ASSERT_EQ(camera->startAcquisition(), E_OK);
    for (const Window& w : windows) {
        InternImage image;
        image.metaData().roiWidth = w.width;
        image.metaData().roiHeight = w.height;
        ASSERT_EQ(camera->scanner()->getNextScanPosition(&image.metaData()), E_OK);
        const InternImageMetaData& meta = image.metaData();
        ASSERT_TRUE(meta.scanPictureWidth.valid && meta.scanPictureHeight.valid) << w.width.value;
        EXPECT_EQ(meta.scanPictureWidth.value, w.pictureWidth) << w.width.value;
        EXPECT_EQ(meta.scanPictureHeight.value, w.pictureHeight) << w.height.value;
    }
    // Outside a scan the picture is the frame's own: nothing is stated.
    InternImage after;
    ASSERT_EQ(camera->scanner()->getNextScanPosition(&after.metaData()), E_OK);
    EXPECT_FALSE(after.metaData().scanPictureWidth.valid);
    EXPECT_FALSE(after.metaData().scanPictureHeight.valid);
}

TEST_F(ScanningCamera, UncalibratedTableRunsAsSinglePosition)
{
    build(false);
    ScanCalibrationRecord single = calibration(1, 1);
    single.offsets[0] = {5, 6};
    ASSERT_EQ(camera->scanner()->setCalibration(&single, sizeof single), E_OK);
    ASSERT_EQ(setInt(*camera, ParameterIdImageModeIndex, 1), E_OK);
    const FrameRecord& frame = camera->frameListManager()->editedFrame(0);
    EXPECT_EQ(frame.scannerEnable, 0);
    EXPECT_EQ(frame.scannerX, 5);
    EXPECT_EQ(frame.scannerY, 6);
    EXPECT_FALSE(camera->scanner()->isConfigured());
    EXPECT_EQ(camera->scanner()->getNumScanImages(), 1);
}

} // namespace
