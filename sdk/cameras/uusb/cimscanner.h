#pragma once

#include "cameras/common/scanner/scanner.h"

class CameraClassUUsb;
class UUsbCameraIf;
struct UUsbCameraDataBlock;

// The sensor-shift scanner of the USB cameras: its single-shot position comes from the camera's
// properties, the calibrated position tables from a 512-byte block stored in the camera.
class CimScanner : public Scanner
{
public:
    // The calibration block goes through the camera object's data-block ioctls.
    CimScanner(CameraClassUUsb* camera, UUsbCameraIf& protocol);

    // Fails when the camera says it has no scanner; a block that cannot be read leaves cleared
    // tables and answers 0.
    int32_t setUp() override;
    int32_t writeCalibrationToCamera(const ScanCalibrationRecord& record) override;

private:
    int32_t readProperties();
    int32_t readCalibration();

    int32_t transferBlock(UUsbCameraDataBlock& block, bool write);

    CameraClassUUsb* m_camera;
    UUsbCameraIf& m_protocol;
};
