/*
 * Reads a camera's list of image modes once, fills in what the reader left out, and then answers
 * parameter calls from that list. Initialisation reads, checks and finishes the records, and its
 * stored result gates the registered parameter handlers. Two ids pick records: the current mode is
 * pushed to the frame list and then to the scanner, while the virtual mode only selects what the
 * descriptive getters report. A scan mode refers to a base mode by id, and its frames, offsets and
 * pixel size are worked out against that base. The first selection must follow a successful
 * initialisation, since both ids start at -1.
 */
#include "cameras/common/imagemodeparameter.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "cameras/common/framelists/framelistmanager.h"
#include "cameras/common/scanner/scanner.h"
#include "common/base/errorcodes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace descriptorrows;

namespace {

// The downcast holds because these handlers are registered only by this class's constructor, so
// the group passed in is the object that owns the rows.
ImageModeParameter* modeGroup(ParameterBase* group)
{
    return static_cast<ImageModeParameter*>(group);
}

// Logs and returns code.
int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

// A macro, so that __LINE__ names the failing statement and not a line inside fail().
#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

// "%d x %d, %d bpp" with the marks that apply, built as the camera names its modes.
void buildDisplayName(SImageModeParameter& mode)
{
    char name[128];
    int used = std::snprintf(name, sizeof name, "%d x %d, %d bpp", mode.resultWidth.value,
                             mode.resultHeight.value, mode.bitsPerPixel.value);
    // snprintf returns the length the text would have needed, so after a truncation used reaches
    // the buffer size and later marks are skipped. This also keeps the remaining size from
    // wrapping below zero. Formats that need fewer than two numbers ignore the extra arguments.
    auto append = [&](const char* format, int a, int b) {
        if (used >= 0 && static_cast<std::size_t>(used) < sizeof name)
            used += std::snprintf(name + used, sizeof name - static_cast<std::size_t>(used), format,
                                  a, b);
    };
    if (mode.secondBits.value != mode.bitsPerPixel.value)
        append(" (sqrt)", 0, 0);
    // At most one of the three binning marks appears, with summing before averaging before
    // subsampling. A 1024 x 1024 mode with 12 bits in both bit fields and 2x2 summing becomes
    // "1024 x 1024, 12 bpp Sum 2x2".
    if (mode.summingX.value > 1 || mode.summingY.value > 1)
        append(" Sum %dx%d", mode.summingX.value, mode.summingY.value);
    else if (mode.averagingX.value > 1 || mode.averagingY.value > 1)
        append(" Avg %dx%d", mode.averagingX.value, mode.averagingY.value);
    else if (mode.subsamplingX.value > 1 || mode.subsamplingY.value > 1)
        append(" Skip %dx%d", mode.subsamplingX.value, mode.subsamplingY.value);
    if (mode.isScanMode())
        append(" %d Shot", mode.scanImages.value, 0);
    mode.name = name;
}

} // namespace

// The init result starts as an error, so the parameters answer "not done" until initImageModes has
// run.
ImageModeParameter::ImageModeParameter(AbstractCamera* camera)
    : ParameterBase(camera), m_initResult(E_IMAGE_MODE_PARAM_INIT_NOT_DONE)
{
    // Only the two index rows have a setter. The last number is 2 for ids whose getter delivers a
    // pair and 1 for the rest.
    static constexpr ParameterDescriptor kRows[] = {
        intRow<&getIndex, &setIndex>(ParameterIdImageModeIndex, ReadWrite, 2, true, 0, 1),
        intRow<&getIndex, &setIndex>(ParameterIdImageModeVirtualIndex, ReadWrite, 2, true, 0, 1),
        intRow<&getDescriptive>(ParameterIdImageModeSize, ReadOnly, 1, false, 0, 2),
        intRow<&getDescriptive>(ParameterIdImageModeSubsampling, ReadOnly, 1, false, 0, 2),
        intRow<&getDescriptive>(ParameterIdImageModeAveraging, ReadOnly, 1, false, 0, 2),
        intRow<&getDescriptive>(ParameterIdImageModeSumming, ReadOnly, 1, false, 0, 2),
        intRow<&getDescriptive>(ParameterIdImageModeBits, ReadOnly, 1, false, 0, 2),
        intRow<&getDescriptive>(ParameterIdImageModeScan, ReadOnly, 1, false, 0, 1),
        intRow<&getDescriptive>(ParameterIdImageModePreferredAcqMode, ReadOnly, 1, false, 0, 1),
        intRow<&getShadingIndex>(ParameterIdImageModeShadingIndex, ReadOnly, 1, false, 0, 1),
        stringRow<&getName>(ParameterIdImageModeName, ReadOnly, 1, false, 0, 1),
        doubleRow<&getPixelSize>(ParameterIdImageModePixelSizeMicroMeter, ReadOnly, 1, false, 0, 2),
    };
    addParameters(kRows, sizeof kRows / sizeof kRows[0]);
}

ImageModeParameter::~ImageModeParameter() = default;

const char* ImageModeParameter::getClassName() const
{
    return "ImageModeParameter";
}

int32_t ImageModeParameter::initImageModes(FrameListManager* frameListManager, Scanner* scanner)
{
    m_frameListManager = frameListManager;
    m_scanner = scanner;
    int32_t result = E_OK;
    // A filled list is not read again; clearImageModes must empty it first. The refusal also
    // becomes the stored init result below.
    if (!m_modes.empty()) {
        result = FAIL(E_IMAGE_MODE_INIT_ALREADY_DONE);
    } else {
        m_shadingIndex = -1;
        result = readImageModes(m_modes, m_shadingIndex);
        if (CLASS_CHECK(result)) {
            // Removing the id is what marks a camera without shading: getShadingIndex tests for
            // the parameter, not for -1.
            if (m_shadingIndex == -1)
                removeParameter(ParameterIdImageModeShadingIndex);
            result = checkModeList();
        }
        // Finishing starts only after the id check, because a scan mode looks up its base by id.
        // The list no longer grows here, so references into it stay valid. The first failure ends
        // the loop.
        for (std::size_t i = 0; result >= 0 && i < m_modes.size(); ++i)
            result = finishMode(m_modes[i]);
    }
    m_initResult = result < 0 ? result : E_OK;
    return m_initResult;
}

// The mode ids and the init result survive, so a later lookup passes the result check and then
// finds nothing in the empty list. Pointers handed out by findImageMode end here.
int32_t ImageModeParameter::clearImageModes()
{
    m_modes.clear();
    m_frameListManager = nullptr;
    m_scanner = nullptr;
    return E_OK;
}

int32_t ImageModeParameter::checkModeList() const
{
    if (m_modes.empty())
        return FAIL(E_IMAGE_MODE_NO_IMAGE_MODES);
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        // -1 is reserved: it is the start value of the current and virtual ids, and must not match
        // a record.
        if (m_modes[i].id == -1)
            return FAIL(E_IMAGE_MODE_MODE_ID_INVALID);
        for (std::size_t j = i + 1; j < m_modes.size(); ++j) {
            if (m_modes[j].id == m_modes[i].id)
                return FAIL(E_IMAGE_MODE_MODE_ID_TWICE);
        }
    }
    return E_OK;
}

int32_t ImageModeParameter::finishMode(SImageModeParameter& mode)
{
    if (mode.name.empty())
        buildDisplayName(mode);
    const int32_t result = computePixelSize(mode);
    if (result < 0)
        return result;
    // Only a mode with both ROI sizes at zero takes the result size; if one is set, both stay as
    // read. The whole value is copied with its valid flag, which getDescriptive checks later.
    if (mode.roiSpaceWidth.value == 0 && mode.roiSpaceHeight.value == 0) {
        mode.roiSpaceWidth = mode.resultWidth;
        mode.roiSpaceHeight = mode.resultHeight;
    }
    return E_OK;
}

int32_t ImageModeParameter::computePixelSize(SImageModeParameter& mode)
{
    // Sizes from the reader are kept only as a pair. If just one is valid, both are computed and
    // overwritten.
    if (mode.pixelSizeX.valid && mode.pixelSizeY.valid)
        return E_OK;
    double sensor[2] = {0.0, 0.0};
    AbstractCamera* camera = static_cast<AbstractCamera*>(ownerCamera());
    const int32_t read =
        camera->parameters()->getDoubleParameter(ParameterIdSensorPixelSizeUm, sensor, 0, 2, 0);
    if (!CLASS_CHECK(read))
        return read;
    double x = 0.0;
    double y = 0.0;
    if (mode.pixelRatio.use) {
        const PixelRatio& ratio = mode.pixelRatio;
        if (ratio.denominatorX == 0 || ratio.denominatorY == 0)
            return FAIL(E_IMAGE_MODE_INT_PARAM_INVALID);
        // Multiplying by the double first keeps the division in floating point: a ratio of 3/2 on
        // a 4.0 um sensor pixel gives 6.0 um.
        x = ratio.numeratorX * sensor[0] / ratio.denominatorX;
        y = ratio.numeratorY * sensor[1] / ratio.denominatorY;
    } else {
        double rx = 1.0;
        double ry = 1.0;
        if (mode.isScanMode()) {
            const SImageModeParameter* base = findMode(mode.baseModeId.value);
            if (!base)
                return FAIL(E_IMAGE_MODE_NO_SCAN_MODE);
            if (mode.resultWidth.value == 0 || mode.resultHeight.value == 0)
                return FAIL(E_IMAGE_MODE_INT_PARAM_INVALID);
            // The base mode's result size is used, not its pixel size, so a scan mode may stand
            // before its base in the list. A base 1024 wide and a scan result 2048 wide give rx =
            // 0.5.
            rx = static_cast<double>(base->resultWidth.value) / mode.resultWidth.value;
            ry = static_cast<double>(base->resultHeight.value) / mode.resultHeight.value;
        }
        // Each factor widens the area one image pixel covers. Summing 2, averaging 1 and
        // subsampling 2 on a 3.5 um pixel give 14 um; with rx = 0.5 it is 7 um.
        x = mode.summingX.value * mode.averagingX.value * mode.subsamplingX.value * rx * sensor[0];
        y = mode.summingY.value * mode.averagingY.value * mode.subsamplingY.value * ry * sensor[1];
    }
    mode.pixelSizeX.set(x);
    mode.pixelSizeY.set(y);
    return E_OK;
}

// Needs no init result, because initialisation itself calls it before that result is stored. The
// pointer refers into m_modes.
const SImageModeParameter* ImageModeParameter::findMode(int32_t id) const
{
    const SImageModeParameter* found = nullptr;
    for (const SImageModeParameter& mode : m_modes) {
        if (mode.id == id)
            found = &mode;
    }
    return found;
}

const SImageModeParameter* ImageModeParameter::findImageMode(int32_t id)
{
    if (!CLASS_CHECK(m_initResult))
        return nullptr;
    return findMode(id);
}

const SImageModeParameter* ImageModeParameter::getCurrentImageMode()
{
    return findImageMode(m_currentModeId);
}

int32_t ImageModeParameter::getFullRoiForImageMode(int32_t modeId, Roi* roi)
{
    const SImageModeParameter* mode = findImageMode(modeId);
    if (!mode)
        return FAIL(E_IMAGE_MODE_INVALID_INDEX_FOR_ROI);
    // A null roi turns the call into a plain test of whether the mode exists.
    if (roi)
        *roi = Roi{0, 0, mode->roiSpaceWidth.value, mode->roiSpaceHeight.value};
    return E_OK;
}

int32_t ImageModeParameter::imageModeIdToIndex(int32_t modeId, int32_t* index) const
{
    // Walks backwards so that it picks the same record as findMode, the last match.
    for (std::size_t i = m_modes.size(); i-- > 0;) {
        if (m_modes[i].id == modeId) {
            *index = static_cast<int32_t>(i);
            return E_OK;
        }
    }
    return FAIL(E_IMAGE_MODE_GET_INDEX_FOR_ID);
}

int32_t ImageModeParameter::imageModeIndexToId(int32_t index, int32_t* modeId) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= m_modes.size())
        return FAIL(E_IMAGE_MODE_INVALID_INDEX);
    *modeId = m_modes[static_cast<std::size_t>(index)].id;
    return E_OK;
}

int32_t ImageModeParameter::setCurrentImageModeIndex(int32_t index)
{
    if (!CLASS_CHECK(m_initResult))
        return m_initResult;
    int32_t modeId = -1;
    const int32_t result = imageModeIndexToId(index, &modeId);
    if (result < 0)
        return result;
    // The id is stored before the mode is applied, so it stays selected even when the frame list
    // or scanner reports an error. The virtual mode is left alone.
    m_currentModeId = modeId;
    return applyImageMode(modeId);
}

int32_t ImageModeParameter::selectFirstImageMode()
{
    const int32_t result = setCurrentImageModeIndex(0);
    if (result < 0)
        return result;
    // The virtual mode follows only after the current one was applied without error.
    m_virtualModeId = m_currentModeId;
    return result;
}

int32_t ImageModeParameter::applyImageMode(int32_t modeId)
{
    // Without a frame list manager, selecting a mode just records its id; the scanner is not
    // configured either.
    if (!m_frameListManager)
        return E_OK;
    const SImageModeParameter* mode = findMode(modeId);
    if (!mode)
        return FAIL(E_IMAGE_MODE_NO_IMAGE_MODE);
    const SImageModeParameter* frameMode = mode;
    int32_t frames = 1;
    // The frames of a scan are ordinary frames of the base mode, one per scan image: a scan mode
    // with 4 images sets up 4 frames with the base mode's id.
    if (mode->isScanMode()) {
        frameMode = findMode(mode->baseModeId.value);
        if (!frameMode)
            return FAIL(E_IMAGE_MODE_NO_SCAN_MODE);
        frames = mode->scanImages.value;
    }
    int32_t result = m_frameListManager->setImageModeFrames(frameMode->id, frames);
    if (!CLASS_CHECK(result))
        return result;
    // A scan mode's window offsets are given in its own grid; the frames use the base grid.
    int64_t offsetX = mode->roiOffsetX;
    int64_t offsetY = mode->roiOffsetY;
    // The product is formed in 64 bits so it cannot overflow before the division, which truncates
    // toward zero. An offset of 101 in a grid 4096 wide becomes 101 * 1024 / 4096 = 25 in a base
    // grid 1024 wide. A zero result size leaves the offset unscaled.
    if (frameMode != mode) {
        if (mode->resultWidth.value != 0)
            offsetX = offsetX * frameMode->resultWidth.value / mode->resultWidth.value;
        if (mode->resultHeight.value != 0)
            offsetY = offsetY * frameMode->resultHeight.value / mode->resultHeight.value;
    }
    result = m_frameListManager->setRoiOffsets(frames, static_cast<int32_t>(offsetX),
                                               static_cast<int32_t>(offsetY));
    if (!CLASS_CHECK(result))
        return result;
    if (!m_scanner)
        return E_OK;
    // The scanner gets the selected mode, not the base mode, and is called for modes without a
    // scan too.
    result = m_scanner->configureScan(mode);
    CLASS_CHECK(result);
    return result;
}

// Reports through result why null came back. It does not look at the init result, so the getters
// check that first.
const SImageModeParameter* ImageModeParameter::virtualMode(int32_t* result)
{
    const SImageModeParameter* mode = findMode(m_virtualModeId);
    *result = mode ? E_OK : FAIL(E_IMAGE_MODE_NO_IMAGE_MODE);
    return mode;
}

int32_t ImageModeParameter::getIndex(ParameterBase* group, uint32_t id, int32_t* values,
                                     int32_t /*start*/, int32_t /*count*/, int32_t query)
{
    ImageModeParameter* self = modeGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    // Query 1 asks for the minimum and 2 for the maximum; other values read the index. Five modes
    // give the range 0 to 4.
    if (query == 1) {
        values[0] = 0;
        return E_OK;
    }
    if (query == 2) {
        values[0] = static_cast<int32_t>(self->m_modes.size()) - 1;
        return E_OK;
    }
    const int32_t modeId =
        id == ParameterIdImageModeIndex ? self->m_currentModeId : self->m_virtualModeId;
    return self->imageModeIdToIndex(modeId, values);
}

int32_t ImageModeParameter::setIndex(ParameterBase* group, uint32_t id, const int32_t* values,
                                     int32_t /*start*/, int32_t /*count*/)
{
    ImageModeParameter* self = modeGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    if (id == ParameterIdImageModeIndex)
        return self->setCurrentImageModeIndex(values[0]);
    int32_t modeId = -1;
    const int32_t result = self->imageModeIndexToId(values[0], &modeId);
    if (result < 0)
        return result;
    // Choosing the virtual mode touches neither frame list nor scanner, so modes can be described
    // without changing the one in use.
    self->m_virtualModeId = modeId;
    return E_OK;
}

int32_t ImageModeParameter::getDescriptive(ParameterBase* group, uint32_t id, int32_t* values,
                                           int32_t start, int32_t count, int32_t /*query*/)
{
    ImageModeParameter* self = modeGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    int32_t result = E_OK;
    const SImageModeParameter* mode = self->virtualMode(&result);
    if (!mode)
        return result;
    // Both entries start invalid, so an id that fills only the first one fails when the second is
    // asked for. start + count must not exceed 2.
    ValidValue<int32_t> pair[2] = {{0, false}, {0, false}};
    switch (id) {
    case ParameterIdImageModeSize:
        // The size reported is the ROI space, which can differ from the result size shown in the
        // mode's name.
        pair[0] = mode->roiSpaceWidth;
        pair[1] = mode->roiSpaceHeight;
        break;
    case ParameterIdImageModeSubsampling:
        pair[0] = mode->subsamplingX;
        pair[1] = mode->subsamplingY;
        break;
    case ParameterIdImageModeAveraging:
        pair[0] = mode->averagingX;
        pair[1] = mode->averagingY;
        break;
    case ParameterIdImageModeSumming:
        pair[0] = mode->summingX;
        pair[1] = mode->summingY;
        break;
    case ParameterIdImageModeBits:
        pair[0] = mode->bitsPerPixel;
        pair[1] = mode->secondBits;
        break;
    case ParameterIdImageModeScan:
        pair[0] = mode->scanImages;
        break;
    case ParameterIdImageModePreferredAcqMode:
        pair[0] = mode->preferredAcqMode;
        break;
    default:
        return FAIL(E_IMAGE_MODE_GET_IMAGE_MODE_INT_PARAM);
    }
    // Validity is checked for the whole request before anything is written, so a failing call
    // leaves values untouched.
    for (int32_t k = 0; k < count; ++k) {
        if (!pair[start + k].valid)
            return FAIL(E_IMAGE_MODE_INT_PARAM_INVALID);
    }
    for (int32_t k = 0; k < count; ++k)
        values[k] = pair[start + k].value;
    return E_OK;
}

int32_t ImageModeParameter::getShadingIndex(ParameterBase* group, uint32_t /*id*/, int32_t* values,
                                            int32_t /*start*/, int32_t /*count*/, int32_t /*query*/)
{
    ImageModeParameter* self = modeGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    // The qualified call asks this group's own parameter table and bypasses any override in a
    // derived class.
    if (!self->ParameterBase::hasParameter(ParameterIdImageModeShadingIndex))
        return FAIL(E_IMAGE_MODE_SHADING_NOT_SUPPORTED);
    values[0] = self->m_shadingIndex;
    return E_OK;
}

int32_t ImageModeParameter::getName(ParameterBase* group, uint32_t /*id*/, char* buffer,
                                    int32_t length, int32_t /*start*/)
{
    ImageModeParameter* self = modeGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    int32_t result = E_OK;
    const SImageModeParameter* mode = self->virtualMode(&result);
    if (!mode)
        return result;
    if (mode->name.empty())
        return FAIL(E_IMAGE_MODE_MODE_NAME_INVALID);
    // A null buffer or a length of zero still succeeds, with nothing written. Otherwise the name
    // is cut to fit and always terminated: "640 x 480, 12 bpp" with length 8 yields "640 x 4" and
    // the terminator.
    if (buffer && length > 0) {
        const std::size_t copied =
            std::min(mode->name.size(), static_cast<std::size_t>(length) - 1);
        std::memcpy(buffer, mode->name.data(), copied);
        buffer[copied] = '\0';
    }
    return E_OK;
}

int32_t ImageModeParameter::getPixelSize(ParameterBase* group, uint32_t /*id*/, double* values,
                                         int32_t start, int32_t count, int32_t /*query*/)
{
    ImageModeParameter* self = modeGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    int32_t result = E_OK;
    const SImageModeParameter* mode = self->virtualMode(&result);
    if (!mode)
        return result;
    const ValidValue<double> pair[2] = {mode->pixelSizeX, mode->pixelSizeY};
    // As in getDescriptive, an invalid entry fails the call before the first value is written.
    for (int32_t k = 0; k < count; ++k) {
        if (!pair[start + k].valid)
            return FAIL(E_IMAGE_MODE_INT_PARAM_INVALID);
    }
    for (int32_t k = 0; k < count; ++k)
        values[k] = pair[start + k].value;
    return E_OK;
}
