/*
 * Adapts the general USB camera class to a family of models whose differences sit in a table, with
 * the row chosen once from the camera's identifier. Overrides that read data from the camera run
 * the base class first and then replace or limit its result with values from that row. The image
 * mode list is built in steps: each camera mode is entered twice, once per acquisition mode, and
 * the row's derived modes are then appended with reference to those ids. Opening finishes with
 * link and memory warnings and, for rows with multi-shot modes, a scanner.
 */
#include "cameraclassusb30fx3.h"

#include "cameras/common/scanner/scanner.h"
#include "cimscanner.h"
#include "common/base/errorcodes.h"
#include "usb30fx3classlog.h"
#include "common/utils/internimage.h"
#include "cameras/common/cameraguid.h"
#include "usb30fx3firmwareupdate.h"
#include "usb30fx3framelimits.h"
#include "usb30fx3memorycheck.h"
#include "usb30fx3modeltable.h"
#include "usb30fx3preprocessing.h"
#include "uusbcamera.h"
#include "usbwireformat.h"
#include "uusbcameradatablock.h"
#include "uusbcameratables.h"
#include "uusbfirmwareupdate.h"
#include "usbwireformat.h"
#include "uusbparameterbase.h"
#include "uusbsettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <set>

namespace {

constexpr uint32_t kDefectBlock = 0x300;
constexpr int32_t kSuperSpeed = 4;
// Reading and writing the ids must use the same tag, or a read would not find what was stored.
const char* const kUsbIdsTag = "USB-DeviceIds";

// The factory defaults of an FX3 camera: its row's firmware image name.
class FactorySettingsUsb30Fx3 : public FactorySettingsUUsb
{
public:
    FactorySettingsUsb30Fx3(AbstractCamera* camera, const char* image) : FactorySettingsUUsb(camera), m_image(image) {}
    int32_t setDefaults() override { return setFactoryString(FactoryStringFirmwareUpdateFile, m_image); }

private:
    // Not copied, so the string must outlive this object; it comes from the model row.
    const char* m_image;
};

// A null identifier leaves the name empty. The lookup has to yield a row even then, since a
// reference is returned and its address is kept for the camera's lifetime.
const Usb30Fx3ModelRecord& modelOf(const char* identifier)
{
    char model[128] = {};
    if (identifier)
        getModelFromGuid(identifier, model, sizeof model);
    return findUsb30Fx3ModelByName(model);
}

} // namespace

// m_model is the address of a reference and so not null, which is why the methods below use it
// without a check.
CameraClassUsb30Fx3::CameraClassUsb30Fx3(uint64_t handle, const char* identifier)
    : CameraClassUUsb(handle, identifier), m_model(&modelOf(identifier))
{
}

int32_t CameraClassUsb30Fx3::getDefaultParameterSet(const char** text, int32_t* length)
{
    // The default row is recognised by its address, so the lookup must hand out the table's own
    // object and not a copy. On the path below, the caller gets a pointer to the row's text, which
    // it must not free.
    if (m_model == &kUsb30Fx3DefaultModel || !m_model->defaultParameterSet)
        return CameraClassUUsb::getDefaultParameterSet(text, length);
    if (!text || !length)
        return FX3_FAIL(E_GENERAL_POINTER_ZERO);
    *text = m_model->defaultParameterSet;
    *length = m_model->defaultParameterSetLength;
    return E_OK;
}

int32_t CameraClassUsb30Fx3::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                   int32_t* outSize)
{
    switch (code) {
    case 0x301:
        return usbIdsIoctl(inBuffer, inSize, outBuffer, outSize);
    // One handler serves both directions: 0x488 reads the block and 0x489 writes it.
    case 0x488:
    case 0x489:
        return defectBlockIoctl(code == 0x489, inBuffer, inSize, outBuffer, outSize);
    default:
        return CameraClassUUsb::ioctl(code, inBuffer, inSize, outBuffer, outSize);
    }
}

// The buffers choose the direction: 8 bytes in and no output buffer store the ids, an 8-byte
// output buffer alone reads them. Any other combination is refused, including both buffers at
// once.
int32_t CameraClassUsb30Fx3::usbIdsIoctl(const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize)
{
    // The stored record has 36 bytes, of which the first four carry the ids. A write sets the rest
    // to zero.
    uint8_t value[36] = {};
    if (inBuffer && inSize == 8 && !outBuffer) {
        uint32_t ids[2];
        std::memcpy(ids, inBuffer, 8);
        // The caller passes two 32-bit words but the record keeps 16 bits of each: 0x0001ABCD is
        // stored as 0xABCD.
        const uint16_t vendor = uint16_t(ids[0]);
        const uint16_t product = uint16_t(ids[1]);
        std::memcpy(value, &vendor, 2);
        std::memcpy(value + 2, &product, 2);
        return setPersistentValue(kUsbIdsTag, value, sizeof value);
    }
    if (!inBuffer && inSize == 0 && outBuffer && outSize && *outSize == 8) {
        uint32_t length = sizeof value;
        const int32_t result = getPersistentValue(kUsbIdsTag, value, length);
        if (result < 0)
            return result;
        // A record of another length is refused instead of being read as ids.
        if (length != sizeof value)
            return FX3_FAIL(E_USB30FX3_IOCTL_USB_IDS_DEV_LENGTH);
        uint16_t vendor;
        uint16_t product;
        std::memcpy(&vendor, value, 2);
        std::memcpy(&product, value + 2, 2);
        // Widened again so that a read returns the same two-word layout that a write takes.
        const uint32_t ids[2] = {vendor, product};
        std::memcpy(outBuffer, ids, 8);
        return E_OK;
    }
    return FX3_FAIL(E_USB30FX3_IOCTL_USB_IDS_BUFFERS);
}

// Transfers the defect block and, when the whole of it went through, hands the same bytes to the
// preprocessing, after a read as well as after a write.
int32_t CameraClassUsb30Fx3::defectBlockIoctl(bool write, const void* inBuffer, int32_t inSize, void* outBuffer,
                                              int32_t* outSize)
{
    UUsbCameraDataBlock block{kDefectBlock, nullptr, 0};
    if (write) {
        // The block has a single pointer for both directions, so a write has to cast the const
        // away.
        block.data = const_cast<void*>(inBuffer);
        // A negative size must become 0 before the conversion: -1 would turn into 4294967295.
        block.length = uint32_t(std::max(inSize, 0));
    } else {
        if (!outSize)
            return FX3_FAIL(E_GENERAL_POINTER_ZERO);
        block.data = outBuffer;
        block.length = uint32_t(std::max(*outSize, 0));
    }
    // Kept because the transfer can change block.length, and the comparison below needs the
    // requested size.
    const uint32_t asked = block.length;
    int32_t result = transferCameraDataBlock(protocol(), write, &block, sizeof block);
    if (!FX3_CHECK(result))
        return result;
    // A read without a buffer only asks for the size, so there is no defect data to pass on.
    if (!write && !outBuffer) {
        *outSize = int32_t(block.length); // the block's size
        return E_OK;
    }
    // A length other than the requested one means the buffer does not hold exactly the block, so
    // the preprocessing keeps the data it has.
    if (block.length != asked || !block.data)
        return E_OK;
    result = m_preProcessing->setDefectData(static_cast<const uint8_t*>(block.data), block.length);
    FX3_CHECK(result);
    return result;
}

// The caller gets a new object with the firmware name already set, or null when memory runs out.
FactorySettingsManager* CameraClassUsb30Fx3::createFactorySettings()
{
    auto* settings = new (std::nothrow) FactorySettingsUsb30Fx3(this, m_model->firmwareImage);
    if (settings)
        settings->setDefaults();
    return settings;
}

// Enters one camera mode twice, for acquisition modes 1 and 2. With two camera modes A and B, the
// first call gives A the ids 0 and 2, the second gives B the ids 1 and 3. The sorted list then
// reads A with 1, B with 2, A with 2, B with 1. A single camera mode simply gets 0 and 1. The
// caller's mode object is changed too.
int32_t CameraClassUsb30Fx3::addImageMode(ImageModeList& modes, SImageModeParameter& mode, int32_t cameraModes)
{
    // Must be read before mode.id is overwritten, because without camera data that id is the
    // camera's mode number.
    const auto* data = static_cast<const SImageModeCameraData*>(mode.cameraData.get());
    const int32_t cameraMode = data ? data->cameraMode : mode.id;
    SImageModeParameter copy = mode;
    const int32_t c = int32_t(modes.size());
    mode.id = c;
    copy.id = c + 1;
    if (cameraModes == 1 || c == 0) {
        mode.preferredAcqMode = {1, true};
        copy.preferredAcqMode = {2, true};
        if (cameraModes != 1)
            copy.id = 2;
    } else {
        mode.preferredAcqMode = {2, true};
        copy.preferredAcqMode = {1, true};
        if (c == 2)
            mode.id = 1;
    }
    for (SImageModeParameter* m : {&mode, &copy}) {
        // The copy shares its camera data pointer with the original, so each entry gets a new
        // object to carry its own id.
        m->cameraData = std::make_shared<SImageModeCameraData>(SImageModeCameraData{cameraMode, m->id});
        uusbProcessingSelectors(colourChannels(), m->preferredAcqMode.value, m->bitsPerPixel.value,
                                m->expandKind.value, m->colourArrangement);
    }
    modes.push_back(mode);
    modes.push_back(copy);
    // In the two-mode case id 1 is appended after id 2, so the list has to be put in order.
    std::stable_sort(modes.begin(), modes.end(),
                     [](const SImageModeParameter& a, const SImageModeParameter& b) { return a.id < b.id; });
    return E_OK;
}

// Appends the row's derived modes, each a copy of its base with some fields replaced. The search
// covers the growing list, so an entry may build on an earlier derived one. An entry without its
// base is skipped and uses up no id, which moves the ids of those after it down.
void CameraClassUsb30Fx3::addDerivedModes(ImageModeList& modes)
{
    std::set<int32_t> multiShotBases;
    for (int32_t k = 0; k < m_model->derivedModeCount; ++k) {
        const Usb30Fx3DerivedMode& entry = m_model->derivedModes[k];
        auto base = std::find_if(modes.begin(), modes.end(),
                                 [&](const SImageModeParameter& m) { return m.id == entry.baseModeId; });
        if (base == modes.end())
            continue;
        const SImageModeParameter m = *base;
        SImageModeParameter d = m;
        d.id = int32_t(modes.size());
        d.resultWidth = {entry.width, true};
        d.resultHeight = {entry.height, true};
        d.scanImages = {entry.shotsX * entry.shotsY, true};
        d.pixelRatio = {entry.ratioXNumerator, entry.ratioXDenominator, entry.ratioYNumerator,
                        entry.ratioYDenominator, true};
        d.modeKind = {entry.kind, true};
        d.scale = entry.scale;
        d.preferredAcqMode = {entry.preferredAcqMode, true};
        d.baseModeId = {m.id, true};
        const double ex = double(entry.ratioXNumerator) / entry.ratioXDenominator;
        const double ey = double(entry.ratioYNumerator) / entry.ratioYDenominator;
        // A scale equal to the product of both ratios means the pixels are summed, otherwise they
        // are averaged. Ratios of 2 and 2 with scale 4 double the summing factors; with scale 1
        // they double the averaging factors.
        if (std::fabs(entry.scale - ex * ey) <= 0.0001) {
            d.summingX.value = int32_t(m.summingX.value * ex + 0.5);
            d.summingY.value = int32_t(m.summingY.value * ey + 0.5);
        } else {
            // Adding 0.1 only absorbs floating-point error and otherwise cuts off, unlike the
            // rounding above: 1.5 gives 1 here but 2 there.
            d.averagingX.value = int32_t(m.averagingX.value * ex + 0.1);
            d.averagingY.value = int32_t(m.averagingY.value * ey + 0.1);
        }
        // Has to come before the selectors are worked out, as they take the expand kind as input.
        if ((entry.kind == 2 || entry.kind == 3) && m.expandKind.value == 2)
            d.expandKind.value = 1;
        std::memcpy(d.colourArrangement, entry.colourArrangement, sizeof d.colourArrangement);
        // One negative element is enough to have the arrangement worked out for this mode;
        // otherwise the row's values stand.
        if (std::any_of(std::begin(d.colourArrangement), std::end(d.colourArrangement), [](int32_t v) { return v < 0; }))
            uusbProcessingSelectors(colourChannels(), d.preferredAcqMode.value, d.bitsPerPixel.value,
                                    d.expandKind.value, d.colourArrangement);
        if (entry.shotsX > 1 || entry.shotsY > 1)
            multiShotBases.insert(m.id);
        modes.push_back(d);
    }
    if (!m_model->markShotBases)
        return;
    // Done after the loop, when the bases of all entries are known. A base that is itself a scan
    // mode stays unmarked.
    for (SImageModeParameter& mode : modes) {
        if (multiShotBases.count(mode.id) && !mode.isScanMode())
            mode.reserved = 1; // multi-shot base mark
    }
}

// Works on a list of its own, so a failing read leaves the caller's list alone and the derived ids
// count only this camera's modes.
int32_t CameraClassUsb30Fx3::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    ImageModeList list;
    const int32_t result = CameraClassUUsb::readImageModes(list, shadingIndex);
    if (!FX3_CHECK(result))
        return result;
    // Replaces whatever index the base class read.
    shadingIndex = 1;
    addDerivedModes(list);
    modes.insert(modes.end(), list.begin(), list.end());
    return E_OK;
}

int32_t CameraClassUsb30Fx3::readSensorData(SensorData& sensor)
{
    const int32_t result = CameraClassUUsb::readSensorData(sensor);
    if (result < 0)
        return result;
    sensor.pixelSizeX = m_model->pixelPitchX;
    sensor.pixelSizeY = m_model->pixelPitchY;
    return result;
}

int32_t CameraClassUsb30Fx3::readCameraProperties(CameraPropertyRecord& record, int32_t flags)
{
    const int32_t result = CameraClassUUsb::readCameraProperties(record, flags);
    if (!FX3_CHECK(result))
        return result;
    // Bit 0 stands for black shading and bit 1 for white shading, so a value of 2 means white
    // only.
    record.blackShadingSupported = (m_model->featureBits & 1) != 0;
    record.whiteShadingSupported = (m_model->featureBits & 2) != 0;
    record.further[0] = m_model->propertyValueA;
    record.further[1] = m_model->propertyValueB;
    record.further[2] = m_model->propertyFlag;
    // The row's entries replace those of the base class instead of adding to them.
    record.entries.clear();
    for (int32_t i = 0; i < m_model->propertyEntryCount; ++i) {
        CameraPropertyRecord::PropertyEntry e;
        e.value = m_model->propertyEntries[i].value;
        std::memcpy(e.data, m_model->propertyEntries[i].values, sizeof e.data);
        record.entries.push_back(e);
    }
    return E_OK;
}

int32_t CameraClassUsb30Fx3::getRoiLimits(FrameRecord& minimum, FrameRecord& maximum, int32_t* minimumSize)
{
    const int32_t result = CameraClassUUsb::getRoiLimits(minimum, maximum, minimumSize);
    minimum.roiWidth = 40;
    minimum.roiHeight = 16;
    // Needs the maximum size the base class has just filled in: a width of 2048 puts the last
    // start column at 2032.
    maximum.roiX = maximum.roiWidth - 16;
    maximum.roiY = maximum.roiHeight - 16;
    // The row can raise the floor but not lower it: a row value of 0 gives 40, one of 64 gives 64.
    // The caller's array must have room for two values.
    minimumSize[0] = std::max(40, m_model->minRoiWidth);
    minimumSize[1] = std::max(16, m_model->minRoiHeight);
    return result;
}

int32_t CameraClassUsb30Fx3::getExpandKind()
{
    return m_model->modeValue;
}

int32_t CameraClassUsb30Fx3::getFrameRateLimits(double* minimum, double* maximum)
{
    const int32_t result = CameraClassUUsb::getFrameRateLimits(minimum, maximum);
    if (result < 0)
        return result;
    // Only the frame-rate fields of the limits are taken here.
    Usb30Fx3FrameLimits limits{0, 0.0, 0.0, *minimum, *maximum};
    // Adjusts the limits in place for the row and the base gain. readFrameDefaults uses the same
    // helper for the other fields, so a change to it reaches both.
    applyUsb30Fx3FrameLimits(*m_model, m_baseGain, limits);
    *minimum = limits.minFrameRate;
    *maximum = limits.maxFrameRate;
    return E_OK;
}

int32_t CameraClassUsb30Fx3::readFrameDefaults(FrameRecord& minimum, FrameRecord& maximum)
{
    const int32_t result = CameraClassUUsb::readFrameDefaults(minimum, maximum);
    if (!FX3_CHECK(result))
        return result;
    // Only the exposure and gain fields of the limits are taken here.
    Usb30Fx3FrameLimits limits{maximum.exposureUs, minimum.gain, maximum.gain, 0.0, 0.0};
    // The base class's limits go in as the starting point and come back adjusted; the minimum
    // exposure is not touched.
    applyUsb30Fx3FrameLimits(*m_model, m_baseGain, limits);
    maximum.exposureUs = limits.maxExposureUs;
    minimum.gain = limits.minGain;
    maximum.gain = limits.maxGain;
    return E_OK;
}

int32_t CameraClassUsb30Fx3::createPreProcessing(UUsbPreProcessing** out)
{
    *out = new (std::nothrow) Usb30Fx3PreProcessing;
    // When memory runs out the caller sees both a null pointer and the error code.
    return *out ? E_OK : E_USB30FX3_CREATE_PREPROCESSING;
}

UUsbFirmwareUpdate* CameraClassUsb30Fx3::createFirmwareUpdate()
{
    char serial[64] = {};
    getSerialFromGuid(m_identifier, serial, sizeof serial);
    return new (std::nothrow)
        Usb30Fx3FirmwareUpdate(this, protocol(), serial, m_model->modelName, m_model->productCode);
}

int32_t CameraClassUsb30Fx3::initAfterOpen(const UUsbCameraRecord& record)
{
    int32_t result = CameraClassUUsb::initAfterOpen(record);
    if (result < 0)
        return result;
    char board[64] = {};
    // One byte less than the array, so the final zero always ends the string.
    uint32_t length = sizeof board - 1;
    // A camera without a stored board number still opens, with an empty string in its place.
    if (getPersistentValue("BoardNumber", board, length) < 0)
        board[0] = '\0';
    result = setCameraString(3, board);
    if (!FX3_CHECK(result))
        return result;
    // The memory and link speed findings only set a warning and let the opening go on, whereas
    // failing to read the speed ends it.
    if (usb30Fx3MemoryWarning(*m_model) != 0)
        setOpenCameraWarning(4);
    int32_t speed = 0;
    result = protocolIoctl(0x10, &speed, sizeof speed);
    if (!FX3_CHECK(result))
        return result;
    if (speed != kSuperSpeed)
        setOpenCameraWarning(2);
    result = writeParameter(UsbWire::ParamDecodeInProtocol, 0);
    if (!FX3_CHECK(result))
        return result;
    // One mode with more than one shot in either direction is enough to need the scanner; for
    // other models m_scanner is not set here.
    for (int32_t k = 0; k < m_model->derivedModeCount; ++k) {
        if (m_model->derivedModes[k].shotsX > 1 || m_model->derivedModes[k].shotsY > 1) {
            m_scanner.reset(new (std::nothrow) CimScanner(this, protocol()));
            break;
        }
    }
    return E_OK;
}

int32_t CameraClassUsb30Fx3::applyModelMetadata(InternImage* image, const SImageModeParameter* mode,
                                                const UUsbImageRecord&)
{
    // The key is the total horizontal reduction: summing 2, averaging 1 and subsampling 2 give 4.
    // The first matching row entry wins, and without a match the image keeps its sharpness factor.
    const int32_t key = mode->summingX.value * mode->averagingX.value * mode->subsamplingX.value;
    for (int32_t i = 0; i < m_model->factorCount; ++i) {
        if (m_model->factorMap[i].key == key) {
            image->metaData().sharpnessFactor = {m_model->factorMap[i].value, 1};
            break;
        }
    }
    return E_OK;
}
