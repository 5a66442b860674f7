/*
 * Runs acquisition: writes the frame settings that changed, starts live capture or a batch of
 * shots, and turns protocol buffers into InternImages. startAcquisitionInCamera sets kRunning;
 * getImage waits for it, fetches and converts a frame, then advances the frame list and prepares
 * the next one. These steps share m_written, m_liveRunning and m_shotsLeft, which they change
 * under the class lock, while stopping the protocol object happens outside it. A buffer has to go
 * back to the protocol object, either on an error path of convertRawFrame or through releaseImage.
 */
#include "cameraclassuusb.h"

#include "cameras/common/framelists/framelistmanager.h"
#include "cameras/common/modebinningmetadata.h"
#include "cameras/common/scanner/scanner.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "uusbcamera.h"
#include "uusbcameratables.h"
#include "uusbclasslog.h"
#include "usbwireformat.h"
#include "uusbparameterbase.h"
#include "uusbpreprocessing.h"

#include <algorithm>
#include <new>

namespace {

// Rounds to the nearest integer, then to an even one: 5.4 becomes 5, then 4 downwards or 6
// upwards. Adding 0.5 before truncation suits values that are not negative.
int32_t roundEven(double v, bool up)
{
    const int32_t n = int32_t(v + 0.5);
    return up ? (n + 1) & ~1 : n & ~1;
}

// The cast is valid only while cameraData holds an SImageModeCameraData, as readImageModes stores
// it, or nothing.
const CameraClassUUsb::SImageModeCameraData* cameraDataOf(const SImageModeParameter* mode)
{
    return mode ? static_cast<const CameraClassUUsb::SImageModeCameraData*>(mode->cameraData.get()) : nullptr;
}

} // namespace

// The caller must rule out a source size of zero. From 2592x1944 to 1296x972, {101, 51, 301, 201}
// becomes {50, 26, 152, 102}.
void CameraClassUUsb::scaleRoi(int32_t roi[4], int32_t fromWidth, int32_t fromHeight, int32_t toWidth,
                               int32_t toHeight)
{
    const double fx = double(toWidth) / fromWidth;
    const double fy = double(toHeight) / fromHeight;
    roi[0] = roundEven(roi[0] * fx, false);
    roi[1] = roundEven(roi[1] * fy, false);
    roi[2] = roundEven(roi[2] * fx, true);
    roi[3] = roundEven(roi[3] * fy, true);
}

void CameraClassUUsb::setWrittenRoi(const int32_t roi[4])
{
    m_written.roiX = roi[0];
    m_written.roiY = roi[1];
    m_written.roiWidth = roi[2];
    m_written.roiHeight = roi[3];
}

int32_t CameraClassUUsb::applyRoi(const FrameRecord& frame, int32_t targetModeId)
{
    int32_t roi[4] = {frame.roiX, frame.roiY, frame.roiWidth, frame.roiHeight};
    // The frame's ROI is in pixels of its own image mode, while the camera gets it in pixels of
    // the target mode. If either mode is unknown, it is sent unscaled.
    if (targetModeId != frame.imageMode) {
        const SImageModeParameter* from = findImageMode(frame.imageMode);
        const SImageModeParameter* to = findImageMode(targetModeId);
        if (from && to && from->resultWidth.value > 0 && from->resultHeight.value > 0 &&
            (from->resultWidth.value != to->resultWidth.value || from->resultHeight.value != to->resultHeight.value))
            scaleRoi(roi, from->resultWidth.value, from->resultHeight.value, to->resultWidth.value,
                     to->resultHeight.value);
    }
    // Compared after scaling, because m_written holds the scaled ROI. A zero width or height is
    // sent even when nothing changed.
    if (roi[2] != 0 && roi[3] != 0 && roi[0] == m_written.roiX && roi[1] == m_written.roiY &&
        roi[2] == m_written.roiWidth && roi[3] == m_written.roiHeight)
        return E_OK;
    const int32_t result = m_protocol->setParameterArray(UUsbParameterBase::key(UsbWire::ParamRoi), roi, 4);
    if (!UUSB_CHECK(result))
        return result;
    setWrittenRoi(roi);
    return E_OK;
}

// Stops at the first failed write. m_written takes over a value only once its write succeeded, so
// a failed setting is tried again by the next call.
int32_t CameraClassUUsb::applyFrameSettings(const FrameRecord& frame)
{
    const SImageModeCameraData* data = cameraDataOf(findImageMode(frame.imageMode));
    const int32_t cameraMode = data ? data->cameraMode : frame.imageMode;
    const int32_t targetMode = data ? data->imageModeId : frame.imageMode;
    // Writes one integer when it changed; keeps the written value on success.
    auto setIfChanged = [this](int32_t id, int32_t value, int32_t& written) {
        if (value == written)
            return int32_t(E_OK);
        const int32_t r = writeParameter(id, value);
        if (UUSB_CHECK(r))
            written = value;
        return r;
    };
    int32_t result = setIfChanged(UsbWire::ParamExposureUs, frame.exposureUs, m_written.exposureUs);
    // m_written.imageMode therefore holds the camera mode, which can differ from the frame's mode
    // id.
    if (result >= 0)
        result = setIfChanged(UsbWire::ParamCameraMode, cameraMode, m_written.imageMode);
    if (result >= 0) {
        // Compared as the integers the camera receives, so a difference lost in the conversion
        // causes no write; 1.5 is sent as 98304.
        const int32_t gain = int32_t(frame.gain * 65536);
        if (gain != int32_t(m_written.gain * 65536) && UUSB_CHECK(result = writeParameter(UsbWire::ParamGain, gain)))
            m_written.gain = frame.gain;
    }
    if (result >= 0 && m_frameRateSupported) {
        const int32_t rate = int32_t(frame.frameRate * 65536);
        if (rate != int32_t(m_written.frameRate * 65536) &&
            UUSB_CHECK(result = writeParameter(UsbWire::ParamFrameRate, rate)))
            m_written.frameRate = frame.frameRate;
    }
    int32_t code = 0;
    // A pattern without a camera code is skipped without an error, and m_written keeps the
    // previous one.
    if (result >= 0 && m_testPatternSupported && frame.testPattern != m_written.testPattern &&
        uusbTestPatternToCamera(frame.testPattern, &code) &&
        UUSB_CHECK(result = writeParameter(UsbWire::ParamTestPattern, code)))
        m_written.testPattern = frame.testPattern;
    // Follows the mode write, since the ROI is expressed in the target mode's pixels.
    if (result >= 0 && m_roiSupported)
        result = applyRoi(frame, targetMode);
    for (int t = 0; t < 3 && result >= 0; ++t) {
        if (m_triggerOutputSupported[t])
            result = setIfChanged(UsbWire::ParamTriggerOutput1 + t, frame.triggerOutputMode[t],
                                  m_written.triggerOutputMode[t]);
    }
    return result;
}

// Both callers hold the class lock, which guards m_liveRunning and m_shotsLeft.
int32_t CameraClassUUsb::startForFrame(const FrameRecord& frame)
{
    int32_t result = applyFrameSettings(frame);
    if (!UUSB_CHECK(result))
        return result;
    if (m_liveRunning)
        return E_OK;
    // A zero in either count selects live capture; later calls then return above after updating
    // the settings.
    if (frameListManager()->listRepetitions() * frame.repetitions == 0) {
        m_liveRunning = true;
        return m_protocol->startLive(false);
    }
    // An earlier batch already covers this frame. With 9 scan images the first call requests
    // shot(9) and leaves 8, and the next eight calls only count down.
    if (m_shotsLeft != 0) {
        --m_shotsLeft;
        return E_OK;
    }
    Scanner* scanner = getScanner();
    const int32_t n = scanner ? std::max(1, scanner->getNumScanImages()) : 1;
    m_shotsLeft = n - 1;
    return m_protocol->shot(n);
}

int32_t CameraClassUUsb::startAcquisitionInCamera()
{
    int32_t result = E_OK;
    {
        std::lock_guard<std::recursive_mutex> lock(m_classLock);
        // A flag left by an earlier abort or cancel would end the first getImage of the new run.
        m_acquisitionFlags.mask(~kCancelled);
        const FrameRecord* first = nullptr;
        result = frameListManager()->startFrameList(&first);
        if (!UUSB_CHECK(result))
            return result;
        Scanner* scanner = getScanner();
        if (scanner && first) {
            // shot can request several scan images at once, so position and active flag of all
            // frames are sent before the scan and the first shot start.
            std::vector<UUsbFrameSetting> settings;
            const int32_t count = frameListManager()->frameCount();
            for (int32_t i = 0; i < count; ++i) {
                const FrameRecord& f = frameListManager()->currentFrame(i);
                settings.push_back(
                    {UUsbParameterBase::key(UsbWire::ParamScannerPosition), i, {f.scannerX, f.scannerY}, 2, false});
                settings.push_back({UUsbParameterBase::key(UsbWire::ParamScannerActive), i, {f.active}, 1, false});
            }
            result = m_protocol->configureFrameSettings(settings);
            if (result >= 0)
                result = scanner->startScan();
        }
        if (result >= 0)
            result = first ? startForFrame(*first) : E_GENERAL_POINTER_ZERO;
        if (result >= 0) {
            // Set last, so that getImage does not fetch before the camera was started.
            m_acquisitionFlags.set(kRunning);
            return E_OK;
        }
    }
    UUSB_CHECK(result);
    // The abort stops the protocol object's threads, so it runs outside the class lock.
    abortAcquisitionInCamera(0);
    return result;
}

int32_t CameraClassUUsb::abortAcquisitionInCamera(int32_t)
{
    // Pauses the protocol object's image thread: never under the class lock.
    const int32_t result = m_protocol->stopLive();
    // The state is reset even if stopLive failed; its result is still what the caller gets.
    std::lock_guard<std::recursive_mutex> lock(m_classLock);
    m_liveRunning = false;
    m_shotsLeft = 0;
    if (Scanner* scanner = getScanner())
        scanner->abortScan();
    // Set before kRunning is cleared, so a waiting getImage wakes up as cancelled instead of
    // running into its timeout.
    m_acquisitionFlags.set(kCancelled);
    m_acquisitionFlags.mask(~kRunning);
    frameListManager()->stopFrameList();
    return result;
}

// Writes the settings of the list's current frame without advancing the list or requesting a shot.
int32_t CameraClassUUsb::applyCurrentFrame()
{
    std::lock_guard<std::recursive_mutex> lock(m_classLock);
    const FrameRecord* frame = nullptr;
    const int32_t result = frameListManager()->getCurrentFrame(&frame);
    if (!UUSB_CHECK(result))
        return result;
    return applyFrameSettings(*frame);
}

int32_t CameraClassUUsb::getImage(InternImage** image, int32_t timeoutMs)
{
    if (!image)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    *image = nullptr;
    // timeoutMs limits this wait only; it is not passed to fetchRawFrame.
    const uint32_t flags =
        m_acquisitionFlags.wait(kRunning | kCancelled, EventFlags::WaitAny, timeoutMs);
    if (flags == 0)
        return E_UUSBCAM_GET_IMAGE_TIMEOUT;
    // Tested before fetching, so a cancel wins when both flags are set. Clearing the flag lets one
    // cancel end one call, and kRunning is left as it is.
    if (flags & kCancelled) {
        m_acquisitionFlags.mask(~kCancelled);
        return E_UUSBCAM_GET_IMAGE_CANCELED;
    }
    int32_t result = fetchRawFrame(image);
    if (result >= 0) {
        // The list advances only after the conversion, because convertRawFrame describes the image
        // by the list's current frame.
        std::lock_guard<std::recursive_mutex> lock(m_classLock);
        const FrameRecord* next = nullptr;
        result = frameListManager()->nextFrame(&next);
        // Without a next frame kRunning is cleared, so a later getImage waits for a new start, a
        // cancel or its timeout.
        if (result >= 0 && next)
            result = startForFrame(*next);
        else
            m_acquisitionFlags.mask(~kRunning);
    }
    // Also drops a converted image when the next frame could not be started, so an error comes
    // with a null image.
    if (!UUSB_CHECK(result) && *image) {
        releaseImage(*image);
        *image = nullptr;
    }
    return result;
}

int32_t CameraClassUUsb::cancelGetImage()
{
    // Ends a waiting getImage, or the next one if none is waiting; a call already past its wait
    // goes on.
    m_acquisitionFlags.set(kCancelled);
    return E_OK;
}

int32_t CameraClassUUsb::releaseImage(InternImage* image)
{
    if (!image)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    int32_t result = E_OK;
    // The pixels belong to the protocol object, so they are returned there and detached before the
    // InternImage is deleted.
    if (void* buffer = image->getAssignedBuffer()) {
        m_protocol->releaseImage(static_cast<uint8_t*>(buffer));
        result = image->removeImage();
    }
    delete image;
    return result;
}

int32_t CameraClassUUsb::fetchRawFrame(InternImage** image)
{
    uint8_t* buffer = nullptr;
    UUsbImageRecord record{};
    const int32_t result = m_protocol->getImage(&buffer, &record);
    if (result < 0)
        return result;
    // convertRawFrame takes over the duty to return the buffer, on its error paths too.
    return convertRawFrame(buffer, record, image);
}

void CameraClassUUsb::roiMetadata(InternImageMetaData& metadata, const UUsbImageRecord& record,
                                  const SImageModeParameter* rawMode)
{
    int32_t ox = 0;
    int32_t oy = 0;
    const int32_t shading = shadingIndex();
    if (shading >= 0 && shading < int32_t(imageModes().size())) {
        const SImageModeParameter& reference = imageModes()[shading];
        // Scales the frame up to the reference mode and centres it there. With a reference width
        // of 2592 and 640 columns summed by 2, ex is 1280 and ox is 656; an odd half margin is
        // raised to the next even number. Without a reference that is large enough, both offsets
        // stay 0.
        const int32_t ex = rawMode->summingX.value * rawMode->averagingX.value * record.width *
                           rawMode->subsamplingX.value;
        const int32_t ey = rawMode->summingY.value * rawMode->averagingY.value * record.height *
                           rawMode->subsamplingY.value;
        if (reference.resultWidth.value >= ex && reference.resultHeight.value >= ey) {
            ox = ((reference.resultWidth.value - ex) / 2 + 1) & ~1;
            oy = ((reference.resultHeight.value - ey) / 2 + 1) & ~1;
        }
    }
    metadata.roiStartX = {ox + record.offsetX, 1};
    metadata.roiStartY = {oy + record.offsetY, 1};
    metadata.roiWidth = {record.width, 1};
    metadata.roiHeight = {record.height, 1};
}

// Takes the ROI from the frame's settings; in convertRawFrame, roiMetadata then replaces these
// four fields with values from the image record.
int32_t CameraClassUUsb::fillRoiMetadata(const SImageModeParameter*, const SImageModeParameter*,
                                         const FrameRecord* frame, InternImageMetaData& metadata,
                                         const UUsbImageRecord&)
{
    metadata.roiStartX = {frame->roiX, 1};
    metadata.roiStartY = {frame->roiY, 1};
    metadata.roiWidth = {frame->roiWidth, 1};
    metadata.roiHeight = {frame->roiHeight, 1};
    return E_OK;
}

// Until assignImage succeeds, every exit has to return the buffer explicitly. After that the
// InternImage carries it and releaseImage gives it back.
int32_t CameraClassUUsb::convertRawFrame(uint8_t* buffer, const UUsbImageRecord& record, InternImage** image)
{
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    int32_t result = frameListManager()->frameListControlGetCurrentImageMode(&mode, &frame);
    if (!UUSB_CHECK(result) || !mode || !frame) {
        m_protocol->releaseImage(buffer);
        return result < 0 ? result : E_GENERAL_POINTER_ZERO;
    }
    const SImageModeCameraData* data = cameraDataOf(mode);
    // The frame's mode can differ from the mode the camera sends; sizes and bit depths of the
    // buffer follow the latter.
    const SImageModeParameter* rawMode = data ? findImageMode(data->imageModeId) : mode;
    if (!rawMode)
        rawMode = mode;
    if (record.width > rawMode->resultWidth.value || record.height > rawMode->resultHeight.value) {
        m_protocol->releaseImage(buffer);
        return UUSB_FAIL(E_UUSBCAM_INVALID_IMAGE_SIZE);
    }
    auto* out = new (std::nothrow) InternImage;
    if (!out) {
        m_protocol->releaseImage(buffer);
        return UUSB_FAIL(E_UUSBCAM_ALLOC_INTERN_IMAGE);
    }
    *image = out;
    // *image is already set here, so getImage can dispose of the object when a later step fails.
    InternImageMetaData& meta = out->metaData();
    result = fillImageMetaData(out, frame, mode);
    if (UUSB_CHECK(result))
        fillRoiMetadata(mode, rawMode, frame, meta, record);
    meta.frameCounter = {record.frameId, 1};
    meta.seriesIndex = {0, 1};
    meta.exposureTimeUs = {record.exposure, 1};
    meta.gain = {record.gain / 65536.0, 1};
    meta.baseGain = {m_baseGain, 1};
    meta.modeWord = {m_redOffset, 1};
    copyModeBinning(*mode, meta);
    meta.frameValue1 = {mode->modeWordExtra.value, 1};
    meta.frameValue2 = {0, 1};
    // Zero counts as no reading. A raw 1638400 is 25 degrees Celsius and is stored as 298.15.
    if (record.temperature != 0)
        meta.sensorTemperatureKelvin = {record.temperature / 65536.0 + 273.15, 1};
    roiMetadata(meta, record, rawMode);

    uint64_t blackBytes = 0;
    if (record.blackLines != 0) {
        out->setBlackLines(buffer, record.blackLines);
        // Black lines precede the picture in the buffer. Eight lines of 640 pixels at 12
        // secondBits take 8 * 2 * 640 = 10240 bytes.
        blackBytes = uint64_t(record.blackLines) * uint64_t((rawMode->secondBits.value + 7) / 8) *
                     uint64_t(record.width);
    }
    meta.blackOffset = {record.level, 1};
    UUsbPreProcessingFrame pre{buffer + blackBytes, m_colourChannels, &record, &meta, mode};
    result = m_preProcessing ? m_preProcessing->process(pre) : E_OK;
    // process gets the metadata by pointer and may change the ROI size, so the size is checked
    // once more.
    if (UUSB_CHECK(result) && (meta.roiWidth.value > rawMode->resultWidth.value ||
                               meta.roiHeight.value > rawMode->resultHeight.value))
        result = UUSB_FAIL(E_UUSBCAM_INVALID_IMAGE_SIZE);
    const int32_t bits = rawMode->bitsPerPixel.value;
    if (!m_replacement.empty() && bits >= 1 && bits <= 16) {
        // Replacement pixels and black level are scaled down from 16 bits: for 12 bits the shift
        // is 4 and 0xFFF0 becomes 0x0FFF.
        const int shift = 16 - bits;
        // Stops at the smaller of picture and replacement; a negative size counts as 0.
        const std::size_t count = std::min<std::size_t>(
            std::size_t(std::max(meta.roiWidth.value, 0)) * std::size_t(std::max(meta.roiHeight.value, 0)),
            m_replacement.size());
        auto* pixels = reinterpret_cast<uint16_t*>(buffer);
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = uint16_t(m_replacement[i] >> shift);
        meta.blackOffset.value = int32_t(m_replacementHeader.blackLevel >> shift);
    }
    // Runs even after failed preprocessing, so that getImage's cleanup finds the buffer in the
    // image and returns it.
    const int32_t assigned =
        out->assignImage(buffer, meta.roiWidth.value, meta.roiHeight.value, bits, m_colourChannels,
                         reinterpret_cast<void*>(creationContext()), int32_t(blackBytes + pre.extraOffset));
    // releaseImage returns only a buffer it finds assigned, so this one is given back directly.
    if (assigned < 0) {
        m_protocol->releaseImage(buffer);
        return UUSB_FAIL(assigned);
    }
    out->setColorChannels(m_colourChannels);
    if (result >= 0)
        result = attachLinearization(out, rawMode, pre.decodingTable);
    if (result >= 0)
        result = applyModelMetadata(out, mode, record);
    // Asked last, and not for an image that has already failed.
    if (result >= 0) {
        if (Scanner* scanner = getScanner())
            result = scanner->getNextScanPosition(&meta);
    }
    return result;
}

int32_t CameraClassUUsb::attachLinearization(InternImage* image, const SImageModeParameter* rawMode,
                                             const uint16_t* table)
{
    if (!table || rawMode->bitsPerPixel.value == rawMode->secondBits.value)
        return E_OK;
    const int32_t in = rawMode->secondBits.value;
    const int32_t outBits = rawMode->bitsPerPixel.value;
    // The table has one entry per input value, 256 for 8 bits. m_lut is kept between images and
    // configured again only when the sizes no longer match.
    if (!m_lut.matches(1 << in, in, outBits)) {
        const int32_t result = m_lut.configure(table, 1 << in, in, outBits, LinearizationLut::OwnedCopy);
        if (!UUSB_CHECK(result))
            return result;
    }
    return image->linearizationLut().copyFrom(m_lut, LinearizationLut::CallerOwned);
}

// Does nothing in this class; an error from an override makes getImage discard the image.
int32_t CameraClassUUsb::applyModelMetadata(InternImage*, const SImageModeParameter*, const UUsbImageRecord&)
{
    return E_OK;
}
