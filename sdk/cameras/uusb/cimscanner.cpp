#include "cimscanner.h"

#include "cameraclassuusb.h"
#include "cameras/common/cameraclasslog.h"
#include "cimcameraproperty.h"
#include "common/base/errorcodes.h"
#include "uusbcameradatablock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kScannerProperty = 1;
constexpr uint32_t kPropertiesSize = 48;
constexpr uint32_t kBlockId = 1024;
constexpr uint32_t kBlockSize = 512;
constexpr uint16_t kBlockVersion = 256;
// Header words of the 2 x 2 to 6 x 6 tables; their positions follow.
constexpr int kHeaderWord[] = {4, 13, 32, 65, 116};
constexpr uint16_t kCalibrated = 0x0001;
constexpr uint16_t kCodeMask = 0x000E;

// Header code <-> scan direction of the table.
struct DirectionCode
{
    uint16_t code;
    int32_t direction;
};
constexpr DirectionCode kDirections[] = {{2, 1}, {4, 2}};

int32_t directionOf(uint16_t code)
{
    for (const DirectionCode& d : kDirections)
        if (d.code == code)
            return d.direction;
    return -1;
}

int32_t codeOf(int32_t direction)
{
    for (const DirectionCode& d : kDirections)
        if (d.direction == direction)
            return d.code;
    return -1;
}

} // namespace

CimScanner::CimScanner(CameraClassUUsb* camera, UUsbCameraIf& protocol)
    : Scanner(camera), m_camera(camera), m_protocol(protocol)
{
}

int32_t CimScanner::transferBlock(UUsbCameraDataBlock& block, bool write)
{
    return m_camera->ioctl(write ? 0x20021 : 0x20020, &block, int32_t(sizeof block), nullptr, nullptr);
}

int32_t CimScanner::setUp()
{
    const int32_t result = readProperties();
    if (result < 0)
        return CLASS_FAIL(result);
    readCalibration();
    return E_OK;
}

int32_t CimScanner::readProperties()
{
    uint8_t reply[kPropertiesSize] = {};
    uint32_t length = sizeof reply;
    int32_t x = 0;
    int32_t y = 0;
    const int32_t read = readCameraProperty(m_protocol, kScannerProperty, reply, length);
    if (read < 0) {
        // A camera without the command still has its single-shot position at (0, 0).
        CLASS_CHECK(read);
    } else {
        if (length != kPropertiesSize)
            return E_CIM_SCANNER_INVALID_PROPERTIES;
        uint32_t present = 0;
        std::memcpy(&present, reply, 4);
        if (present == 0)
            return E_CIM_SCANNER_NO_SCANNER;
        std::memcpy(&x, reply + 20, 4);
        std::memcpy(&y, reply + 24, 4);
    }
    ScannerPosition& single = *positionTable(1);
    single.x[0] = x;
    single.y[0] = y;
    single.calibrated = 1;
    return E_OK;
}

int32_t CimScanner::readCalibration()
{
    uint16_t words[kBlockSize / 2] = {};
    UUsbCameraDataBlock block{kBlockId, words, kBlockSize};
    int32_t result = transferBlock(block, false);
    if (result >= 0) {
        if (block.length != kBlockSize)
            result = E_CIM_SCANNER_CAMERA_DATA_SIZE;
        else if (words[0] != kBlockSize)
            result = E_CIM_SCANNER_CALIB_DATA_STRUCT_SIZE;
        else if (words[1] != kBlockVersion)
            result = E_CIM_SCANNER_CALIB_DATA_VERSION;
    }
    for (int grid = 2; result >= 0 && grid <= kGridCount; ++grid) {
        ScannerPosition& table = *positionTable(grid * grid);
        const int header = kHeaderWord[grid - 2];
        table.calibrated = 0;
        if (!(words[header] & kCalibrated)) {
            // Not calibrated stays not calibrated: writing it back must not make a zero table valid.
            table.scanWord = 1;
            std::fill(table.x.begin(), table.x.end(), 0);
            std::fill(table.y.begin(), table.y.end(), 0);
            continue;
        }
        const int32_t direction = directionOf(words[header] & kCodeMask);
        if (direction < 0) {
            result = E_CIM_SCANNER_INVALID_SCAN_DIRECTION;
            break;
        }
        table.scanWord = direction;
        for (int32_t i = 0; i < table.count; ++i) {
            table.x[size_t(i)] = int16_t(words[header + 1 + 2 * i]);
            table.y[size_t(i)] = int16_t(words[header + 2 + 2 * i]);
        }
        table.calibrated = 1;
    }
    if (result < 0) {
        CLASS_CHECK(result);
        clearPositions();
    }
    return result;
}

int32_t CimScanner::writeCalibrationToCamera(const ScanCalibrationRecord&)
{
    uint16_t words[kBlockSize / 2] = {};
    for (int grid = 2; grid <= kGridCount; ++grid) {
        const ScannerPosition& table = *positionTable(grid * grid);
        if (!table.calibrated)
            continue;
        const int32_t code = codeOf(table.scanWord);
        if (code < 0)
            return CLASS_FAIL(E_CIM_SCANNER_INVALID_SCAN_DIRECTION);
        const int header = kHeaderWord[grid - 2];
        words[header] = uint16_t(code | kCalibrated);
        for (int32_t i = 0; i < table.count; ++i) {
            words[header + 1 + 2 * i] = uint16_t(int16_t(table.x[size_t(i)]));
            words[header + 2 + 2 * i] = uint16_t(int16_t(table.y[size_t(i)]));
        }
    }
    words[0] = kBlockSize;
    words[1] = kBlockVersion;
    UUsbCameraDataBlock block{kBlockId, words, kBlockSize};
    return transferBlock(block, true);
}
