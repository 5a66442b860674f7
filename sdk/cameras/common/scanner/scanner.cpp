/*
 * Keeps six tables of sensor offsets and leads a scan through one of them. Calibration fills the
 * tables, either by ioctl or through a derived class. configureScan then picks the table whose
 * grid holds the mode's image count, writes its offsets into the frame parameters and remembers
 * mode and table. startScan arms the series, and getNextScanPosition labels one image per call
 * until the last one disarms it. m_configured says that a scan mode is set, m_active that a series
 * is under way, and m_aborted blocks resumeScan until the next startScan.
 */
#include "cameras/common/scanner/scanner.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "common/utils/miscfunctions.h"

#include <cstring>

namespace {

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

// A macro, so that __LINE__ names the place of the failure and not the helper.
#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

constexpr int32_t kRecordSize = static_cast<int32_t>(sizeof(ScanCalibrationRecord));

// Position kinds in the continuous-flag entry of a scan image.
enum ScanPositionKind : int32_t
{
    ScanFirstImage = 2,
    ScanMiddleImage = 3,
    ScanLastImage = 4,
};

// The grid size (1 to 6) whose square is images, or 0.
int32_t gridSizeFor(int64_t images)
{
    for (int32_t size = 1; size <= Scanner::kGridCount; ++size) {
        if (size * size == images)
            return size;
    }
    return 0;
}

} // namespace

// The order starts as the identity, so image i uses entry i. Offsets start at 0 and calibrated at
// 0, which keeps a new grid unusable for scanning until it is calibrated.
Scanner::ScannerPosition::ScannerPosition(int32_t gridSize)
    : nx(gridSize),
      ny(gridSize),
      count(gridSize * gridSize),
      order(static_cast<std::size_t>(count)),
      x(static_cast<std::size_t>(count), 0),
      y(static_cast<std::size_t>(count), 0)
{
    for (int32_t i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
}

Scanner::ScannerPosition::~ScannerPosition() = default;

Scanner::Scanner(AbstractCamera* camera) : m_camera(camera) {}

Scanner::~Scanner() = default;

// The base class loads nothing, so its tables stay uncalibrated and configureScan refuses scan
// modes until a derived class, setCalibration or clearPositions fills them.
int32_t Scanner::setUp()
{
    return E_OK;
}

int32_t Scanner::enable(int32_t /*flag*/)
{
    return E_OK;
}

int32_t Scanner::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                       int32_t* outSize)
{
    switch (code) {
    case ScannerIoctlGetCalibration:
        return getCalibration(inBuffer, inSize, outBuffer, outSize);
    case ScannerIoctlSetCalibration:
        return setCalibration(inBuffer, inSize);
    default:
        // Codes not handled here leave outBuffer and outSize untouched.
        return E_OK;
    }
}

Scanner::ScannerPosition* Scanner::positionTable(int32_t images)
{
    const int32_t size = gridSizeFor(images);
    // Grid size n sits at index n - 1: 9 images give size 3 and m_tables[2]. Counts that are not a
    // square from 1 to 36 give null.
    return size ? &m_tables[size - 1] : nullptr;
}

const Scanner::ScannerPosition* Scanner::positionTable(int32_t images) const
{
    const int32_t size = gridSizeFor(images);
    return size ? &m_tables[size - 1] : nullptr;
}

// Finds the table by the product and then compares both sides, because the product alone is
// ambiguous: 2 x 8 gives 16 and finds the 4 x 4 table, but fails the side check. Two negative
// sides also give a positive product, so nx is tested separately. A product above INT32_MAX is
// replaced by 0, which matches no grid.
int32_t Scanner::checkCalibrationRecord(const ScanCalibrationRecord& record,
                                        ScannerPosition** table)
{
    if (record.size != kRecordSize)
        return FAIL(E_SCANNER_CALIB_SIZE_OF_STRUCT);
    *table = positionTable(
        static_cast<int64_t>(record.nx) * record.ny > INT32_MAX ? 0 : record.nx * record.ny);
    if (!*table || record.nx <= 0)
        return FAIL(E_SCANNER_INVALID_NUM_IMAGES);
    if (record.nx != (*table)->nx || record.ny != (*table)->ny)
        return FAIL(E_SCANNER_INVALID_SCAN_X_Y_IMAGES);
    return E_OK;
}

int32_t Scanner::getCalibration(const void* inBuffer, int32_t inSize, void* outBuffer,
                                int32_t* outSize)
{
    int32_t result =
        checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, kRecordSize, kRecordSize);
    if (!CLASS_CHECK(result))
        return result;
    // Copied out of the caller's buffer because that buffer need not be aligned for the record.
    ScanCalibrationRecord request;
    std::memcpy(&request, inBuffer, sizeof request);
    ScannerPosition* table = nullptr;
    result = checkCalibrationRecord(request, &table);
    if (result < 0)
        return result;
    // Value-initialised, so the reserved bytes and the offsets beyond the grid go out as 0.
    ScanCalibrationRecord reply{};
    reply.size = kRecordSize;
    reply.nx = request.nx;
    reply.ny = request.ny;
    reply.calibrated = static_cast<uint8_t>(table->calibrated);
    reply.writeToCamera = 0;
    reply.scanWord = table->scanWord;
    for (int32_t i = 0; i < table->count; ++i) {
        reply.offsets[i].x = table->x[static_cast<std::size_t>(i)];
        reply.offsets[i].y = table->y[static_cast<std::size_t>(i)];
    }
    std::memcpy(outBuffer, &reply, sizeof reply);
    return E_OK;
}

// The record is checked completely before the table changes, so a rejected one leaves the old
// calibration in place. The table in memory is updated before the optional write to the camera; if
// that write fails, the new values stay in use and its error is returned.
int32_t Scanner::setCalibration(const void* inBuffer, int32_t inSize)
{
    int32_t result = checkIoctlBuffers(inBuffer, inSize, nullptr, nullptr, kRecordSize, 0);
    if (!CLASS_CHECK(result))
        return result;
    ScanCalibrationRecord record;
    std::memcpy(&record, inBuffer, sizeof record);
    ScannerPosition* table = nullptr;
    result = checkCalibrationRecord(record, &table);
    if (result < 0)
        return result;
    for (int32_t i = 0; i < table->count; ++i) {
        table->x[static_cast<std::size_t>(i)] = record.offsets[i].x;
        table->y[static_cast<std::size_t>(i)] = record.offsets[i].y;
    }
    table->scanWord = record.scanWord;
    table->calibrated = record.calibrated;
    if (record.writeToCamera != 1)
        return E_OK;
    result = writeCalibrationToCamera(record);
    CLASS_CHECK(result);
    return result;
}

// The base class cannot store a calibration, so setCalibration with writeToCamera 1 returns this
// error unless a derived class overrides the method.
int32_t Scanner::writeCalibrationToCamera(const ScanCalibrationRecord& /*record*/)
{
    return E_SCANNER_WRITE_TO_CAM_NOT_IMPLEMENTED;
}

int32_t Scanner::clearPositions()
{
    // Starts at 2, so the 1 x 1 table keeps its offset and its calibrated flag.
    for (int32_t size = 2; size <= kGridCount; ++size) {
        ScannerPosition& table = m_tables[size - 1];
        table.calibrated = 1;
        table.scanWord = 1;
        std::fill(table.x.begin(), table.x.end(), 0);
        std::fill(table.y.begin(), table.y.end(), 0);
    }
    return E_OK;
}

// A single image needs no calibration and always counts as calibrated; a count without a grid
// gives 0.
int32_t Scanner::isScanModeCalibrated(int32_t images) const
{
    if (images == 1)
        return 1;
    const ScannerPosition* table = positionTable(images);
    return table ? table->calibrated : 0;
}

// Frame i gets the table entry order[i], the same lookup getNextScanPosition uses, so the metadata
// matches the position written for the frame. frames must not exceed table.count, which is at most
// 36, the size of the local arrays. The enable flags are written last, and only after both
// coordinates were accepted.
int32_t Scanner::writePositions(const ScannerPosition& table, int32_t frames)
{
    int32_t xs[ScanCalibrationRecord::kMaxPositions];
    int32_t ys[ScanCalibrationRecord::kMaxPositions];
    int32_t enabled[ScanCalibrationRecord::kMaxPositions];
    for (int32_t i = 0; i < frames; ++i) {
        const auto entry = static_cast<std::size_t>(table.order[static_cast<std::size_t>(i)]);
        xs[i] = table.x[entry];
        ys[i] = table.y[entry];
        enabled[i] = 1;
    }
    ParameterGroupSwitch* parameters = m_camera->parameters();
    int32_t result =
        parameters->setIntParameter(ParameterIdFrameFeaturesScannerPosX, xs, 0, frames);
    if (result >= 0)
        result = parameters->setIntParameter(ParameterIdFrameFeaturesScannerPosY, ys, 0, frames);
    if (result >= 0)
        result =
            parameters->setIntParameter(ParameterIdFrameFeaturesScannerEnable, enabled, 0, frames);
    CLASS_CHECK(result);
    return result;
}

// Drops the scan state before touching the camera, so the scanner counts as unconfigured even if a
// parameter write fails. Only frame 0 is changed: scanning is turned off there, and the 1 x 1
// offset is written if that grid was calibrated.
int32_t Scanner::deconfigure()
{
    m_configured = 0;
    m_active.store(false, std::memory_order_release);
    m_positionIndex.store(0, std::memory_order_relaxed);
    m_scanTable = nullptr;
    m_scanMode = SImageModeParameter{};
    m_baseWidth = m_baseHeight = 0;
    ParameterGroupSwitch* parameters = m_camera->parameters();
    const int32_t off = 0;
    int32_t result = parameters->setIntParameter(ParameterIdFrameFeaturesScannerEnable, &off, 0, 1);
    const ScannerPosition& single = m_tables[0];
    if (result >= 0 && single.calibrated) {
        result =
            parameters->setIntParameter(ParameterIdFrameFeaturesScannerPosX, &single.x[0], 0, 1);
        if (result >= 0)
            result = parameters->setIntParameter(ParameterIdFrameFeaturesScannerPosY, &single.y[0],
                                                 0, 1);
    }
    CLASS_CHECK(result);
    return result;
}

// A null mode, a single-image mode or one without a base mode goes straight to deconfigure. A scan
// mode with no matching grid, without calibration or with a failed parameter write ends there too,
// and the caller then receives deconfigure's result. Success leaves the series inactive until
// startScan or resumeScan.
int32_t Scanner::configureScan(const SImageModeParameter* mode)
{
    if (mode && mode->scanImages.valid && mode->baseModeId.valid && mode->scanImages.value > 1) {
        ScannerPosition* table = positionTable(mode->scanImages.value);
        int32_t result = E_OK;
        if (!table)
            result = FAIL(E_SCANNER_INVALID_NUM_IMAGES);
        else if (!table->calibrated)
            result = FAIL(E_SCANNER_POS_NOT_CALIBRATED);
        else
            result = writePositions(*table, table->count);
        if (result >= 0) {
            m_configured = 1;
            m_active.store(false, std::memory_order_release);
            m_positionIndex.store(0, std::memory_order_relaxed);
            m_scanMode = *mode;
            m_scanTable = table;
            // An unknown base mode leaves both sizes 0, and writePictureSize then uses the mode's
            // stated size unscaled.
            const SImageModeParameter* base = m_camera->findImageMode(mode->baseModeId.value);
            m_baseWidth = base ? base->roiSpaceWidth.value : 0;
            m_baseHeight = base ? base->roiSpaceHeight.value : 0;
            return E_OK;
        }
    }
    return deconfigure();
}

int32_t Scanner::startScan()
{
    if (m_configured) {
        // The index is reset before the release store, so a thread that sees m_active true also
        // sees index 0.
        m_positionIndex.store(0, std::memory_order_relaxed);
        m_active.store(true, std::memory_order_release);
    }
    m_aborted.store(false, std::memory_order_release);
    return E_OK;
}

int32_t Scanner::abortScan()
{
    if (m_configured && m_active.load(std::memory_order_acquire)) {
        m_active.store(false, std::memory_order_release);
        m_positionIndex.store(0, std::memory_order_relaxed);
    }
    // Set even when no scan is configured or active, so resumeScan fails until startScan clears
    // it.
    m_aborted.store(true, std::memory_order_release);
    return E_OK;
}

// Begins the series again at position 0; it does not continue at the position reached before.
int32_t Scanner::resumeScan()
{
    if (m_aborted.load(std::memory_order_acquire))
        return FAIL(E_SCANNER_SCAN_ABORTED);
    if (m_configured) {
        m_positionIndex.store(0, std::memory_order_relaxed);
        m_active.store(true, std::memory_order_release);
    }
    m_aborted.store(false, std::memory_order_release);
    return E_OK;
}

int32_t Scanner::getNumScanImages() const
{
    return m_configured ? m_scanMode.scanImages.value : 1;
}

int32_t Scanner::getScanImageMode() const
{
    return m_configured ? m_scanMode.id : 0;
}

void Scanner::writePictureSize(InternImageMetaData* metaData) const
{
    // The mode states the picture of a whole frame; a window of the frame gives its share.
    const auto share = [](int32_t stated, const MetaDataEntry<int32_t>& frame, int32_t base) {
        // An unknown frame size, an unknown base size or a frame at least as large as the base
        // keeps the stated size.
        if (!frame.valid || base <= 0 || frame.value <= 0 || frame.value >= base)
            return stated;
        // With a stated width of 4000, a base width of 2000 and a frame 500 wide, the picture is
        // 1000 wide. The product is formed in 64 bits so that it cannot overflow.
        return static_cast<int32_t>(static_cast<int64_t>(stated) * frame.value / base);
    };
    const int32_t width = share(m_scanMode.roiSpaceWidth.value, metaData->roiWidth, m_baseWidth);
    const int32_t height = share(m_scanMode.roiSpaceHeight.value, metaData->roiHeight, m_baseHeight);
    const uint8_t known = width > 0 && height > 0 ? 1 : 0;
    metaData->scanPictureWidth = {width, known};
    metaData->scanPictureHeight = {height, known};
}

int32_t Scanner::getNextScanPosition(InternImageMetaData* metaData)
{
    if (!m_configured || !m_active.load(std::memory_order_acquire) || !m_scanTable) {
        // Marks the image as carrying no scan data; the other scan fields are left as they were.
        metaData->scanData = {0, 0};
        return E_OK;
    }
    const ScannerPosition& table = *m_scanTable;
    const int32_t index = m_positionIndex.load(std::memory_order_relaxed);
    const int32_t entry = table.order[static_cast<std::size_t>(index)];
    metaData->scanData = {1, 1};
    metaData->scanImageCount = {table.count, 1};
    for (int k = 0; k < 4; ++k)
        metaData->colorArrangement[k] = {m_scanMode.colourArrangement[k], 1};
    metaData->scanPositionIndex = {index, 1};
    metaData->scanColumns = {table.nx, 1};
    metaData->scanRows = {table.ny, 1};
    // Entries run row by row: in a 3 x 3 grid entry 5 lies in column 2 and row 1.
    metaData->scanColumn = {entry % table.nx, 1};
    metaData->scanRow = {entry / table.nx, 1};
    metaData->scanOffsetX = {table.x[static_cast<std::size_t>(entry)], 1};
    metaData->scanOffsetY = {table.y[static_cast<std::size_t>(entry)], 1};
    metaData->scanWord = {table.scanWord, 1};
    metaData->scanModeValue = {m_scanMode.scanOutputScale, 1};
    writePictureSize(metaData);
    const int32_t kind = index == 0 ? ScanFirstImage
        : index + 1 == table.count  ? ScanLastImage
                                    : ScanMiddleImage;
    metaData->kind = {kind, 1};
    metaData->seriesIndex = {index, 1};
    m_positionIndex.store(index + 1, std::memory_order_relaxed);
    // The last image ends the series, which keeps the index inside the table: with 4 images, index
    // 3 clears m_active and the next call returns without reading order[4].
    if (index + 1 >= m_scanMode.scanImages.value)
        m_active.store(false, std::memory_order_release);
    return E_OK;
}
