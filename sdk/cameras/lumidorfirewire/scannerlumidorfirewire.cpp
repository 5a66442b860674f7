#include "scannerlumidorfirewire.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "firec.h"
#include "firewirecommand.h"
#include "lumidorfirewire.h"

#include <array>

namespace {
constexpr uint32_t kCalibrationKind = 0x60;
constexpr uint32_t kCalibrationTimeoutMs = 3000;
} // namespace

ScannerLumidorFirewire::ScannerLumidorFirewire(LumidorFirewire* camera) : Scanner(camera), m_camera(camera) {}

int32_t ScannerLumidorFirewire::setUp()
{
    std::array<uint8_t, kCalibrationBlockSize> block{};
    const int32_t result = fireWireResult(FireC_ReadDataFromCamera(m_camera->deviceGuid(), kCalibrationBlockSize,
                                                                   block.data(), kCalibrationKind, 0, nullptr,
                                                                   kCalibrationTimeoutMs));
    if (!CLASS_CHECK(result))
        return result;
    for (int32_t grid = 2; grid <= kGridCount; ++grid) {
        ScannerPosition& table = *positionTable(grid * grid);
        table.calibrated = 0;
        const uint8_t* descriptor = block.data() + kDescriptorOffsets[grid - 2];
        const uint8_t direction = descriptor[0];
        if (direction == 0 || direction >= 9)
            continue;
        if (direction > 2)
            return CLASS_FAIL(E_SCANNER_LUMIDOR_SCANDIR_NOT_SUPPORTED);
        table.scanWord = direction;
        for (int32_t i = 0; i < table.count; ++i) {
            table.x[size_t(i)] = descriptor[1 + 2 * i];
            table.y[size_t(i)] = descriptor[2 + 2 * i];
        }
        table.calibrated = 1;
    }
    return E_OK;
}

int32_t ScannerLumidorFirewire::enable(int32_t flag)
{
    if (m_camera->deviceGuid() == 0)
        return CLASS_FAIL(E_SCANNER_LUMIDOR_ENABLE_NO_CAMERA);
    const bool on = flag != 0;
    if (on == m_enabled)
        return E_OK;
    LumidorFirewire::PinRecord pins{};
    pins.level[1] = on ? LumidorFirewire::PinOn : LumidorFirewire::PinOff;
    const int32_t result = m_camera->setOutputPins(pins);
    if (result >= 0)
        m_enabled = on;
    return result;
}

int32_t ScannerLumidorFirewire::writeCalibrationToCamera(const ScanCalibrationRecord&)
{
    return CLASS_FAIL(E_SCANNER_WRITE_TO_CAM_NOT_IMPLEMENTED);
}
