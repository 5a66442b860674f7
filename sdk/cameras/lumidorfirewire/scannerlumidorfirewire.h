#pragma once

// The sensor-shift scanner of the FireWire cameras: the scan calibration the camera stores
// fills the multi-image position tables; an output pin powers the scanner.
#include "cameras/common/scanner/scanner.h"

#include <cstdint>

class LumidorFirewire;

class ScannerLumidorFirewire : public Scanner
{
public:
    // Offsets of the 2 x 2 to 6 x 6 descriptors in the 256-byte calibration block.
    static constexpr int32_t kDescriptorOffsets[5] = {4, 13, 32, 65, 116};
    static constexpr uint32_t kCalibrationBlockSize = 256;

    explicit ScannerLumidorFirewire(LumidorFirewire* camera);

    // Reads the calibration block: a grid is calibrated when its direction is 1 or 2.
    int32_t setUp() override;
    // Powers the scanner through pin 1.
    int32_t enable(int32_t flag) override;
    int32_t writeCalibrationToCamera(const ScanCalibrationRecord& record) override;

    bool enabled() const { return m_enabled; }

private:
    LumidorFirewire* m_camera;
    bool m_enabled = false;
};
