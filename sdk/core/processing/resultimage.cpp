/*
 * Implements a developed image that owns or borrows its pixel block and answers parameter queries
 * about itself. Queries go through a shared row table, whose rows without a getter are bound to
 * answer(), and that picks the value by id. Allocation fills the size, the format and the
 * histogram together, and release clears them together. Regions kept by the camera are in sensor
 * orientation, so they are mapped on the way in and out, with a shared lock held while the camera
 * is used. Attached images belong to the image they are attached to.
 */
#include "processing/resultimage.h"

#include "Vexcam.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/copybuffer.h"
#include "common/utils/memorybuffermanager.h"
#include "common/utils/miscfunctions.h"
#include "main/cameraaccess.h"
#include "main/userimagemanager.h"
#include "processing/filter/filterblackbalance.h"
#include "processing/histogram.h"
#include "processing/resultimagetable.h"

#include <algorithm>
#include <cstring>
#include <new>

// The handler slots of the result-image table, bound to the image that is asked.
struct ResultImageHandlers
{
    // The table's getter slot takes a plain function and a base pointer. The cast back is valid
    // because the views in this class pass the image itself as the group.
    static int32_t get(ParameterBase* group, ParameterId id, void* values, int32_t start, int32_t count,
                       int32_t query)
    {
        return static_cast<ResultImage*>(group)->answer(id, values, start, count, query);
    }
};

namespace {

// Indexed by output format; formats start at 1, so element 0 is a filler.
constexpr uint8_t kBytesPerPixel[9] = {0, 2, 3, 6, 1, 2, 2, 3, 4};

// The table with its own-getter rows bound; built once from the constant table.
const ResultImageParameterRow* boundTable()
{
    static const auto table = [] {
        std::vector<ResultImageParameterRow> rows(kResultImageTable, kResultImageTable + kResultImageTableSize);
        for (ResultImageParameterRow& row : rows) {
            // Rows that bring their own getter keep it. The binding is done on a copy because the
            // source table is constant.
            if (!row.descriptor.getter)
                row.descriptor.getter = &ResultImageHandlers::get;
        }
        return rows;
    }();
    return table.data();
}

// Callback for the table views, which hand the image over as an untyped pointer. A histogram
// channel exists only if the image has a histogram and the channel belongs to the mode of its
// output format.
bool hasHistogramChannel(const void* image, ParameterId id)
{
    const auto* resultImage = static_cast<const ResultImage*>(image);
    return resultImage->histogram()
        && Histogram::checkHistogramId(id, ResultImage::histogramMode(resultImage->outputFormat())) == E_OK;
}

bool isHistogramId(ParameterId id)
{
    return id >= ParameterIdImageProcessingHistogramRed && id <= ParameterIdImageProcessingHistogramGrey;
}

bool roiInsideImage(const double* roi)
{
    // Edges count as inside: left 0.25 with width 0.75 sums to exactly 1 and passes.
    return roi[0] >= 0 && roi[1] >= 0 && roi[0] + roi[2] <= 1 && roi[1] + roi[3] <= 1;
}

// Left, top, width, height taken from x, y, e, f, w, h by orientation (e = 1 - x - w,
// f = 1 - y - h).
enum RoiTerm
{
    X,
    Y,
    E,
    F,
    W,
    H
};
// One row per orientation 0 to 7. For orientation 2 the region 0.1, 0.2, 0.3, 0.4 has f = 0.4 and
// becomes 0.4, 0.1, 0.4, 0.3. Mapping that back uses row 6, where e = 0.2, and gives 0.1, 0.2,
// 0.3, 0.4 again.
constexpr RoiTerm kForward[8][4] = {{X, Y, W, H}, {E, Y, W, H}, {F, X, H, W}, {F, E, H, W},
                                    {E, F, W, H}, {X, F, W, H}, {Y, E, H, W}, {Y, X, H, W}};

void mapRoi(const double* roi, int32_t orientation, double* out, bool back)
{
    // An orientation outside the table leaves the region unchanged.
    if (orientation < 0 || orientation > 7) {
        std::copy(roi, roi + 4, out);
        return;
    }
    // The way back exchanges the rows of orientations 2 and 6.
    if (back && (orientation == 2 || orientation == 6))
        orientation = 8 - orientation;
    // The clamp removes tiny negative results of rounding when a region reaches the far edge.
    const double terms[6] = {roi[0], roi[1], std::clamp(1 - roi[0] - roi[2], 0.0, 1.0),
                             std::clamp(1 - roi[1] - roi[3], 0.0, 1.0), roi[2], roi[3]};
    double mapped[4];
    for (int i = 0; i < 4; ++i)
        mapped[i] = terms[kForward[orientation][i]];
    std::copy(mapped, mapped + 4, out);
}

} // namespace

ResultImage::ResultImage(void* cameraHandle) : m_cameraHandle(cameraHandle) {}

// The pixel block goes back first, then the user handle if a manager was set, and last the
// attached images, which are held by plain pointers and deleted here.
ResultImage::~ResultImage()
{
    m_blackLines.reset();
    releaseMemory();
    if (m_userImageManager)
        m_userImageManager->releaseHandle(m_userHandle, this);
    for (ResultImage* attached : m_attachedImages)
        delete attached;
}

// The old buffer and both counters are dropped before anything is checked, so a null return also
// means a size and row count of 0. The size counts samples, not bytes: width 100 with 2 rows gives
// 200. The image keeps ownership of the returned pointer, which the next call makes invalid.
uint16_t* ResultImage::createBlackLines(int32_t width, int32_t rows)
{
    m_blackLines.reset();
    m_blackLineSize = m_blackLineRows = 0;
    if (width <= 0 || rows <= 0)
        return nullptr;
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    m_blackLines.reset(new (std::nothrow) uint16_t[size]);
    if (!m_blackLines)
        return nullptr;
    m_blackLineSize = static_cast<int32_t>(size);
    m_blackLineRows = rows;
    return m_blackLines.get();
}

int32_t ResultImage::bytesPerPixel(int32_t format)
{
    return format >= 1 && format <= 8 ? kBytesPerPixel[format] : 0;
}

int32_t ResultImage::histogramMode(int32_t format)
{
    if (format == 1)
        return Histogram::ModeRawColour;
    if (format >= 4 && format <= 6)
        return Histogram::ModeGrey;
    // Formats 2, 3, 7 and 8 end here, as does any unknown number.
    return Histogram::ModeRgb;
}

void ResultImage::mapRoiForward(const double* roi, int32_t orientation, double* out)
{
    mapRoi(roi, orientation, out, false);
}

void ResultImage::mapRoiBack(const double* roi, int32_t orientation, double* out)
{
    mapRoi(roi, orientation, out, true);
}

int32_t ResultImage::allocateMemory(uint32_t width, uint32_t height, int32_t format, uint32_t minimumSize,
                                    MemoryBufferManager* memoryManager)
{
    // A block must be released before a new one can be made; otherwise the old one would be lost.
    if (m_data)
        return E_RESULT_IMAGE_MEMORY_ALREADY_VALID;
    const int32_t bytes = bytesPerPixel(format);
    if (bytes == 0)
        return E_RESULT_IMAGE_UNKNOWN_OUTPUT_FORMAT;
    // The caller's minimum can enlarge the block: 1000 x 1000 pixels of format 3 need 6,000,000
    // bytes, but a minimum of 8,000,000 wins. The product is formed in 64 bits so that the limit
    // check below sees the real size.
    const uint64_t size = std::max<uint64_t>(static_cast<uint64_t>(width) * height * bytes, minimumSize);
    if (size > INT32_MAX)
        return E_RESULT_IMAGE_NO_MEMORY_WHILE_NEW;
    m_width = width;
    m_height = height;
    m_outputFormat = format;
    m_bufferSize = static_cast<uint32_t>(size);
    void* block = nullptr;
    if (memoryManager && memoryManager->getBuffer(&block, static_cast<int32_t>(size)) >= 0) {
        // The kind tells releaseMemory how to give the block back. A borrowed block must return to
        // the manager that lent it, so that manager has to outlive the image's use of the block.
        m_memoryKind = ManagerBlock;
        m_memoryManager = memoryManager;
    } else {
        // A manager that cannot lend a block is no failure: the image makes its own.
        block = new (std::nothrow) uint8_t[size > 0 ? size : 1];
        if (!block)
            return E_RESULT_IMAGE_NO_MEMORY_WHILE_NEW;
        m_memoryKind = OwnBlock;
    }
    m_data = block;
    // Built last because it works on the finished block and its dimensions.
    m_histogram = std::make_unique<Histogram>(m_data, width, height, format, m_info.sensorRedOffset);
    return E_OK;
}

// Can be called repeatedly: with kind NoMemory neither branch frees anything. Afterwards
// allocateMemory is possible again.
int32_t ResultImage::releaseMemory()
{
    if (m_memoryKind == ManagerBlock && m_memoryManager)
        m_memoryManager->releaseBuffer(m_data);
    else if (m_memoryKind == OwnBlock)
        delete[] static_cast<uint8_t*>(m_data);
    if (m_histogram)
        m_histogram->freeHistogramMemory();
    m_histogram.reset();
    m_outputFormat = 0;
    m_width = m_height = m_bufferSize = 0;
    m_data = nullptr;
    m_memoryKind = NoMemory;
    m_memoryManager = nullptr;
    return E_OK;
}

int32_t ResultImage::setUserHandle(void* handle, UserImageManager* manager)
{
    m_userHandle = handle;
    // Kept for the destructor, which reports the handle and this image to the manager.
    m_userImageManager = manager;
    return E_OK;
}

// Takes over ownership, so the caller must not delete the image afterwards. It must not be null,
// and attaching it twice would make the destructor delete it twice.
int32_t ResultImage::attachImage(ResultImage* image)
{
    image->m_owner = this;
    m_attachedImages.push_back(image);
    return E_OK;
}

void ResultImage::setSecondaryError(int32_t code, bool force)
{
    // The first error sticks. After -5, a later -7 is ignored unless forced, and even a forced 0
    // does not clear it, because force works only with negative codes.
    if (m_secondaryError >= 0 || (force && code < 0))
        m_secondaryError = code;
}

bool ResultImage::hasParameter(ParameterId id)
{
    // The view joins the bound table with this image's info and the histogram check, so the set of
    // parameters found can differ from image to image.
    const ResultImageTableView view{boundTable(), kResultImageTableSize, &m_info, hasHistogramChannel, this};
    return findResultImageRow(view, id) != nullptr;
}

int32_t ResultImage::getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                                      int32_t* outCount, int32_t* outKind, int32_t* values, int32_t* numValues)
{
    const ResultImageTableView view{boundTable(), kResultImageTableSize, &m_info, hasHistogramChannel, this};
    return getResultImageParameterSpec(view, this, id, outType, outAccess, outFirstIndex, outCount, outKind, values,
                                       numValues);
}

int32_t ResultImage::getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count, int32_t query)
{
    const ResultImageTableView view{boundTable(), kResultImageTableSize, &m_info, hasHistogramChannel, this};
    return getResultImageParameter(view, this, id, values, start, count, query, ParameterTypeInt);
}

int32_t ResultImage::getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count, int32_t query)
{
    const ResultImageTableView view{boundTable(), kResultImageTableSize, &m_info, hasHistogramChannel, this};
    return getResultImageParameter(view, this, id, values, start, count, query, ParameterTypeDouble);
}

// Accepts any integer write without reading its arguments or changing the image.
int32_t ResultImage::setIntParameter(ParameterId, const int32_t*, int32_t, int32_t)
{
    return E_OK;
}

int32_t ResultImage::setDoubleParameter(ParameterId id, const double* values, int32_t start, int32_t count)
{
    if (id != ParameterIdImageProcessingBlackBalanceRoi && id != ParameterIdImageProcessingHistogramRoi)
        return E_PARAMETER_SET_NOT_FOUND;
    return write(id, values, start, count);
}

// Supplies the values for table rows without a getter of their own. The id decides whether the
// untyped buffer is used as ints or doubles, so the caller's buffer must have the type of the
// parameter.
int32_t ResultImage::answer(ParameterId id, void* values, int32_t start, int32_t count, int32_t query)
{
    auto* ints = static_cast<int32_t*>(values);
    auto* doubles = static_cast<double*>(values);
    if (isHistogramId(id)) {
        if (!m_histogram)
            return E_RESULT_IMAGE_PARAMETER_NOT_FOUND;
        return m_histogram->getHistogram(id, ints, start, count, histogramMode(m_outputFormat));
    }
    switch (id) {
    case ParameterIdImageModeSize: {
        const int32_t size[2] = {static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
        // After the two pointers come the offsets in destination and source, the lengths of both
        // and the number to copy. Start 1 with count 1 therefore yields just the height.
        return copyTypedBuffer<int32_t>(ints, size, 0, start, count, 2, count);
    }
    case ParameterIdImageCaptureRoi:
        if (start == 4)
            return E_RESULT_IMAGE_PARAMETER_START;
        if (count == 0)
            return E_RESULT_IMAGE_PARAMETER_NUMBER;
        return copyTypedBuffer<int32_t>(ints, m_info.captureRoi, 0, start, count, 4, count);
    case ParameterIdImageProcessingOutputFormat:
        return copyTypedBuffer<int32_t>(ints, &m_outputFormat, 0, start, count, 1, count);
    case ParameterIdImageProcessingColorBalance:
        return copyTypedBuffer<double>(doubles, m_info.colorBalance, 0, start, count, 3, count);
    case ParameterIdImageProcessingWhiteBalance:
        return copyTypedBuffer<double>(doubles, m_info.whiteBalance, 0, start, count, 3, count);
    case ParameterIdImageProcessingXyzWhite:
        return copyTypedBuffer<double>(doubles, m_info.xyzWhite, 0, start, count, 3, count);
    case ParameterIdImageProcessingSecondaryError:
        return copyTypedBuffer<int32_t>(ints, &m_secondaryError, 0, start, count, 1, count);
    case ParameterIdSensorImageCounter:
        return copyTypedBuffer<int32_t>(ints, &m_imageCounter, 0, start, count, 1, count);
    case ParameterIdSensorTemperatureKelvin:
        // A negative Kelvin value cannot be a temperature and is answered with an error code
        // instead of a number.
        if (m_info.sensorTemperatureKelvin < 0)
            return E_RESULT_IMAGE_SENSOR_TEMPERATURE;
        return copyTypedBuffer<double>(doubles, &m_info.sensorTemperatureKelvin, 0, start, count, 1, count);
    case ParameterIdImageProcessingBlackBalance:
        return blackBalance(doubles, start, count);
    case ParameterIdImageProcessingHistogramRoi: {
        if (!m_histogram)
            return E_RESULT_IMAGE_PARAMETER_NOT_FOUND;
        if (query == ParameterQueryCurrent)
            return m_histogram->getHistogramRoi(doubles, start, count);
        // The maximum is the whole image. Other queries that are not for the current value get a
        // region of one pixel, which is 0.001 wide in an image of 1000 columns.
        const double bounds[2][4] = {{0, 0, 1.0 / m_width, 1.0 / m_height}, {0, 0, 1, 1}};
        return copyTypedBuffer<double>(doubles, bounds[query == ParameterQueryMax ? 1 : 0], 0, start, count,
                                       4, count);
    }
    case ParameterIdImageProcessingBlackBalanceRoi: {
        ReadWriteLockGuard guard(ReadWriteLock::Shared);
        // The guard is passed in and lives to the end of the block, so the camera pointer must not
        // be used beyond it.
        ParameterBase* camera = lockCameraParameters(m_cameraHandle, guard);
        if (!camera)
            return E_RESULT_IMAGE_GET_CAMERA_FROM_HANDLE;
        double roi[4];
        const int32_t result = camera->getDoubleParameter(id, roi, 0, 4, query);
        if (result < 0)
            return result;
        double mapped[4];
        mapRoiForward(roi, m_info.orientation, mapped);
        return copyTypedBuffer<double>(doubles, mapped, 0, start, count, 4, count);
    }
    default:
        return E_RESULT_IMAGE_PARAMETER_NOT_FOUND;
    }
}

// Element 0 is at hand and needs no camera. A request for it alone, start 0 with count 1, skips
// the measurement, while start 1 with count 1 or start 0 with count 2 triggers it.
int32_t ResultImage::blackBalance(double* values, int32_t start, int32_t count)
{
    double levels[2] = {m_info.blackBalanceUsed, 0.0};
    // Element 1 is measured on this image in the camera's black-balance region.
    if (start + count > 1) {
        ReadWriteLockGuard guard(ReadWriteLock::Shared);
        ParameterBase* camera = lockCameraParameters(m_cameraHandle, guard);
        if (!camera) {
            VEXCAM_CHECK(E_RESULT_IMAGE_GET_CAMERA_FROM_HANDLE);
            return E_RESULT_IMAGE_GET_CAMERA_FROM_HANDLE;
        }
        double roi[4] = {0, 0, 1, 1};
        if (camera->getDoubleParameter(ParameterIdImageProcessingBlackBalanceRoi, roi, 0, 4, ParameterQueryCurrent) < 0) {
            // The failed call may have left some elements changed, so the whole image is set again
            // as the region.
            const double whole[4] = {0, 0, 1, 1};
            std::copy(whole, whole + 4, roi);
        }
        double mapped[4];
        // The camera's region is in sensor orientation, but the measurement reads this image's
        // pixels, which are already turned.
        mapRoiForward(roi, m_info.orientation, mapped);
        const int32_t result = FilterBlackBalance::calcBlackBalance(*this, mapped, levels[1]);
        if (result < 0)
            return result;
    }
    return copyTypedBuffer<double>(values, levels, 0, start, count, 2, count);
}

int32_t ResultImage::write(ParameterId id, const double* values, int32_t start, int32_t count)
{
    if (id == ParameterIdImageProcessingHistogramRoi) {
        if (!m_histogram)
            return E_RESULT_IMAGE_PARAMETER_NOT_FOUND;
        // The new values are laid over the current region and the result is checked as a whole.
        // With a current region of 0, 0, 1, 1, setting only the left edge to 0.5 is refused,
        // because 0.5 + 1 exceeds 1.
        double roi[4];
        m_histogram->getHistogramRoi(roi, 0, 4);
        const int32_t merged = copyTypedBuffer<double>(roi, values, start, 0, 4, count, count);
        if (merged < 0)
            return merged;
        if (!roiInsideImage(roi)) {
            VEXCAM_CHECK(E_RESULT_IMAGE_ROI_OUT_OF_RANGE);
            return E_RESULT_IMAGE_ROI_OUT_OF_RANGE;
        }
        return m_histogram->setHistogramRoi(values, start, count);
    }
    // BlackBalanceRoi: always all four values, mapped back to the sensor.
    if (start != 0 || count != 4)
        return E_RESULT_IMAGE_PARAMETER_DIMENSION;
    ReadWriteLockGuard guard(ReadWriteLock::Shared);
    ParameterBase* camera = lockCameraParameters(m_cameraHandle, guard);
    if (!camera)
        return E_RESULT_IMAGE_GET_CAMERA_FROM_HANDLE;
    double sensorRoi[4];
    // The caller gives the region as seen in this image, while the camera keeps it in sensor
    // orientation.
    mapRoiBack(values, m_info.orientation, sensorRoi);
    return camera->setDoubleParameter(id, sensorRoi, 0, 4);
}

int32_t ResultImage::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize)
{
    if (code != kAttachedImageIoctl)
        return E_RESULT_IMAGE_IOCTL_CODE;
    struct AttachedImageRecord
    {
        uint32_t index;
        uint32_t count;
        uint64_t pixels;
        uint64_t userHandle;
    };
    static_assert(sizeof(AttachedImageRecord) == 24, "the record is 24 bytes");
    // The input is optional. Without it the record carries only the number of attached images;
    // with it, four bytes select one of them.
    const bool indexGiven = inBuffer != nullptr;
    const int32_t result = checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, indexGiven ? 4 : 0,
                                             sizeof(AttachedImageRecord));
    if (result < 0)
        return result;
    AttachedImageRecord record{0, static_cast<uint32_t>(m_attachedImages.size()), 0, 0};
    if (indexGiven) {
        uint32_t index;
        // Copied bytewise because the caller's buffer need not be aligned for a 32-bit read.
        std::memcpy(&index, inBuffer, sizeof index);
        if (index >= m_attachedImages.size())
            return E_RESULT_IMAGE_ATTACHED_IMAGE_INDEX;
        const ResultImage* attached = m_attachedImages[index];
        record.index = index;
        // Hands out the address, not a copy: the pixels stay with the attached image and are valid
        // only while it keeps its memory.
        record.pixels = reinterpret_cast<uint64_t>(attached->data());
        record.userHandle = reinterpret_cast<uint64_t>(attached->userHandle());
    }
    std::memcpy(outBuffer, &record, sizeof record);
    if (outSize)
        *outSize = sizeof record;
    return E_OK;
}
