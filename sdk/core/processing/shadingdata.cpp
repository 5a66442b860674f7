/*
 * Keeps a camera's white reference (kind 1) and its shorter and longer black references (kinds 2
 * and 3), and hands them to the processing library. Everything passes through setReferenceData,
 * which checks a buffer, stores or averages it in m_kinds[kind - 1], installs the stored copy and
 * announces the change to the parameter object. The library works on the stored samples, so they
 * are withdrawn before their slot is freed. An extended black reference in m_blackRefData is tried
 * first for kinds 2 and 3, and m_blackRefInstalled tells whether it is in force. The loads from
 * the camera end in the same method.
 */
#include "processing/shadingdata.h"

#include "Vexcam.h"
#include "abstractcamera.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "developmentfacade/bildentwicklunginterface.h"
#include "main/camera.h"
#include "processing/processingparameter.h"
#include "processing/processlibinterface.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace LS = LoadStoreShadingData;

namespace {

// The white image is asked for first; the white buffer, a ready-made reference, is the fallback
// when the camera does not implement the image request.
constexpr uint32_t kWhiteImageIoctl = 0x20001;
constexpr uint32_t kWhiteBufferIoctl = 0x20002;
constexpr uint32_t kBlackBufferIoctl = 0x20004;
constexpr int32_t kSettingsBlock = 6000;

int32_t failed(int32_t code)
{
    // Passes the code through the check macro and returns it unchanged, so an error exit fits in
    // one return statement.
    VEXCAM_CHECK(code);
    return code;
}

// Mean of the samples in rows [y0, y1) and columns [x0, x1) of one Bayer phase.
double phaseSum(const uint16_t* samples, uint32_t width, int32_t phase, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Returns the plain sum; the caller divides by the samples per phase. Bit 0 of the phase picks
    // the odd columns and bit 1 the odd rows, so phase 2 starts at (x0, y0 + 1). This matches the
    // sensor's phases only for even x0 and y0, which getShadingWhiteFactors ensures.
    uint64_t sum = 0;
    for (int32_t y = y0 + ((phase >> 1) & 1); y < y1; y += 2) {
        const uint16_t* row = samples + static_cast<size_t>(y) * width;
        for (int32_t x = x0 + (phase & 1); x < x1; x += 2)
            sum += row[x];
    }
    return static_cast<double>(sum);
}

} // namespace

ShadingData::ShadingData(Camera* camera, ProcessingParameter* parameter, BildEntwicklungInterface* facade)
    : m_camera(camera), m_parameter(parameter), m_facade(facade)
{
}

ShadingData::~ShadingData() = default;

const CameraGuid* ShadingData::identifier() const
{
    // Null without a camera, which installBlackRefData answers as a wrong camera.
    return m_camera ? &m_camera->guid() : nullptr;
}

// ---- One stored reference

int32_t ShadingData::KindShading::setAndAveragingData(const uint8_t* buffer, uint32_t length)
{
    // An external reference takes no further buffers. setReferenceData therefore sets the mark
    // after the first copy, since this test would otherwise refuse that copy too.
    if (external)
        return failed(E_SHADING_DATA_AVERAGING_NOT_ALLOWED);
    // The first buffer fixes the length and the header, exposure included, for the whole average.
    if (averageCount == 0) {
        const int32_t result = data.resize(length);
        if (result < 0)
            return failed(result);
        std::memcpy(data.data(), buffer, length);
    } else {
        // Word by word from the samples on, the end magic included; the header stays the first
        // buffer's. A buffer of another length would be read past one end: refused.
        if (length != data.size())
            return failed(E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH);
        const uint32_t n = static_cast<uint32_t>(averageCount);
        const size_t words = (length - LS::kHeaderSize) / 2;
        uint16_t* stored = reinterpret_cast<uint16_t*>(data.data() + LS::kHeaderSize);
        const uint8_t* incoming = buffer + LS::kHeaderSize;
        for (size_t i = 0; i < words; ++i) {
            uint16_t x;
            // Copied bytewise because the caller's buffer need not be aligned for 16-bit access.
            std::memcpy(&x, incoming + 2 * i, 2);
            // Running mean with n / 2 added for rounding: two buffers averaged at 100 and a third
            // sample of 105 give (1 + 200 + 105) / 3 = 102.
            stored[i] = static_cast<uint16_t>((n / 2 + stored[i] * n + x) / (n + 1));
        }
    }
    ++averageCount;
    valid = true;
    return E_OK;
}

int32_t ShadingData::KindShading::getData(void* buffer, int32_t* length) const
{
    if (!valid)
        return failed(E_SHADING_DATA_DATA_NOT_VALID);
    const auto size = static_cast<int32_t>(data.size());
    if (buffer) {
        // A refused call leaves *length as it was; calling with a null buffer yields the size
        // needed.
        if (*length < size)
            return failed(E_SHADING_DATA_BUFFER_TOO_SMALL);
        std::memcpy(buffer, data.data(), data.size());
    }
    *length = size;
    return E_OK;
}

// ---- Checks

int32_t ShadingData::isSupported(int32_t kind)
{
    if (!m_parameter)
        return E_SHADING_DATA_NO_PARAMETER_ACCESS;
    if (kind == 1)
        return m_parameter->hasParameter(ParameterIdImageProcessingWhiteShadingEnable)
            ? E_OK
            : E_CAMERA_WHITESHADING_NOT_SUPPORTED;
    // Both black kinds hang on the same enable parameter.
    if (kind == 2 || kind == 3)
        return m_parameter->hasParameter(ParameterIdImageProcessingBlackShadingEnable)
            ? E_OK
            : E_CAMERA_BLACKSHADING_NOT_SUPPORTED;
    return E_SHADING_DATA_INVALID_TYPE;
}

int32_t ShadingData::checkBrightness(int32_t kind, const uint16_t* samples, const ShadingDataHeader& header,
                                     int32_t checks)
{
    const size_t total = static_cast<size_t>(header.width) * header.height;
    // Held in 64 bits so that the multiples below cannot wrap.
    const uint64_t black = header.blackLevel;
    // Counts samples in a range that includes both ends.
    const auto count = [&](uint64_t from, uint64_t to) {
        size_t n = 0;
        for (size_t i = 0; i < total; ++i)
            n += samples[i] >= from && samples[i] <= to;
        return static_cast<double>(n);
    };
    const double t = static_cast<double>(total);
    if (kind == 1) {
        // The bits of checks select the tests: 4 for a white reference too bright, 2 for one too
        // dark, 1 for a black one too bright. With 1,000,000 samples and black level 256, a white
        // reference fails with more than 5,000 samples from 65000 up, or more than 200,000 at 1024
        // or below.
        if ((checks & 4) && count(65000, 65535) > 0.005 * t)
            return E_SHADING_DATA_IMAGE_TOOBRIGHT;
        if ((checks & 2) && count(0, 4 * black) > 0.2 * t)
            return E_SHADING_DATA_IMAGE_TOODARK;
        return E_OK;
    }
    if (kind == 2 || kind == 3) {
        // A black reference may have at most a fifth of its samples at six times the black level
        // or above.
        if ((checks & 1) && count(6 * black, 65535) > 0.2 * t)
            return E_SHADING_DATA_IMAGE_TOOBRIGHT;
        return E_OK;
    }
    return E_SHADING_DATA_INVALID_TYPE;
}

int32_t ShadingData::checkExposureOrder(int32_t kind, const ShadingDataHeader& header) const
{
    // The short black exposure must stay strictly below the long one, whichever arrives first.
    // Beside a stored long reference of 20000 us, a short one of 19999 passes and one of 20000 is
    // refused. Without a stored partner, kind 2 passes and kind 3 merely needs an exposure above
    // 0.
    if (kind == 2) {
        if (m_kinds[2] && !(header.exposureUs < m_kinds[2]->exposure))
            return E_SHADING_DATA_WRONG_EXPOSURE_TIME;
    } else if (kind == 3) {
        const uint32_t shorter = m_kinds[1] ? m_kinds[1]->exposure : 0;
        if (!(shorter < header.exposureUs))
            return E_SHADING_DATA_WRONG_EXPOSURE_TIME;
    }
    return E_OK;
}

int32_t ShadingData::checkImage(const ResultImage& image)
{
    int32_t shadingIndex = 0;
    const int32_t result = m_camera->getIntParameter(ParameterIdImageModeShadingIndex, &shadingIndex, 0, 1, 0);
    if (result < 0)
        return result;
    // The image must have been taken in the mode the camera names for shading.
    if (image.info().imageModeIndex != shadingIndex)
        return E_SHADING_DATA_IMAGE_MODE;
    if (image.outputFormat() != 1 && image.outputFormat() != 6)
        return E_SHADING_DATA_FORMAT_RAW;
    return E_OK;
}

// ---- Setting and installing

int32_t ShadingData::announce(int32_t kind, bool added)
{
    return added ? m_parameter->shadingAdded(kind) : m_parameter->shadingRemoved(kind);
}

// Answers 1 when the extended reference was installed or removed, a negative code when it was
// rejected, and 0 when the request does not concern it. On 0, setReferenceData goes on with the
// separate kinds.
int32_t ShadingData::installBlackRefData(int32_t mode, const uint8_t* buffer, uint32_t length)
{
    if (mode == 0) {
        if (!m_blackRefInstalled)
            return 0;
        if (m_blackRefData.hasData())
            m_blackRefData.clearData();
        // One extended reference stands for both black kinds, so both are announced. A single
        // switchOff is enough because they share the enable parameter.
        announce(2, false);
        announce(3, false);
        switchOff(2);
        m_blackRefInstalled = 0;
        return 1;
    }
    // A buffer that cannot be taken as an extended reference is left for the caller to try as a
    // plain one.
    if (m_blackRefData.setData(buffer, length) < 0)
        return 0;
    const CameraGuid* own = identifier();
    const int32_t result = own ? m_blackRefData.checkCamera(*own) : E_LOAD_STORE_SHADING_DATA_WRONG_CAMERA;
    if (result == E_OK) {
        announce(2, true);
        announce(3, true);
        m_blackRefInstalled = 1;
        return 1;
    }
    // After a rejection no extended reference is in force, even if one was installed before the
    // call.
    m_blackRefData.clearData();
    announce(2, false);
    announce(3, false);
    m_blackRefInstalled = 0;
    return result;
}

void ShadingData::switchOff(int32_t kind)
{
    const int32_t off = 0;
    m_parameter->setIntParameter(
        kind == 1 ? ParameterIdImageProcessingWhiteShadingEnable : ParameterIdImageProcessingBlackShadingEnable, &off,
        0, 1);
}

void ShadingData::withdrawFromLibrary(int32_t kind)
{
    // An empty matrix takes the place of the samples. The facade's numbering differs from the
    // kinds: its call 4 belongs to kind 1, while 2 and 3 match.
    I2Matrix empty;
    if (kind == 1)
        m_facade->UebernehmeBildEinstellungen4(&empty, false);
    else if (kind == 2)
        m_facade->UebernehmeBildEinstellungen2(&empty, false);
    else if (kind == 3)
        m_facade->UebernehmeBildEinstellungen3(&empty, false);
}

// Mode 0 removes the reference, 1 replaces it, 2 replaces it with external data whose header must
// already name the kind, and 3 averages into it. Modes 1 and 3 run the brightness and exposure
// tests and write the kind into the caller's buffer, which must therefore be writable.
int32_t ShadingData::setReferenceData(int32_t kind, int32_t mode, const void* data, int32_t signedLength)
{
    const auto* buffer = static_cast<const uint8_t*>(data);
    // Negative lengths become 0 before the unsigned conversion, which would otherwise turn them
    // into huge sizes.
    const uint32_t length = signedLength > 0 ? static_cast<uint32_t>(signedLength) : 0;
    int32_t result = isSupported(kind);
    if (kind == 2 || kind == 3) {
        const int32_t answer = installBlackRefData(mode, buffer, length);
        if (answer != 0)
            return answer < 0 ? failed(answer) : result;
    }
    if (result >= 0 && (kind < 1 || kind > 3))
        result = E_SHADING_DATA_INVALID_TYPE;
    if (result >= 0 && mode != 0) {
        ShadingDataHeader header{};
        const uint16_t* samples = nullptr;
        result = LS::extractDataAndCheck(buffer, length, header, samples, identifier());
        if (result >= 0 && (mode == 1 || mode == 3)) {
            result = checkBrightness(kind, samples, header, m_brightnessChecks);
            if (result >= 0) {
                // The caller's buffer carries the kind from now on (written only when it differs).
                if (LS::readField(buffer + LS::kKindOffset) != static_cast<uint32_t>(kind))
                    LS::setKind(const_cast<uint8_t*>(buffer), kind);
                result = checkExposureOrder(kind, header);
            }
        } else if (result >= 0 && mode == 2 && header.kind != static_cast<uint32_t>(kind)) {
            result = E_SHADING_DATA_WRONG_KIND_OF_DATA;
        }
        if (result >= 0) {
            std::unique_ptr<KindShading>& slot = m_kinds[kind - 1];
            // Mode 3 with an empty slot takes the other branch, so the first buffer of an average
            // needs no separate call.
            if (mode == 3 && slot) {
                result = slot->setAndAveragingData(buffer, length);
            } else {
                // The new reference is made before the old one goes, so a failure keeps it.
                auto fresh = std::make_unique<KindShading>();
                fresh->kind = kind;
                fresh->exposure = header.exposureUs;
                result = fresh->setAndAveragingData(buffer, length);
                if (result >= 0) {
                    fresh->external = mode == 2;
                    // Must come before the assignment, which frees the samples the library still
                    // uses.
                    if (slot)
                        withdrawFromLibrary(kind);
                    slot = std::move(fresh);
                }
            }
        }
        if (result >= 0) {
            KindShading* stored = m_kinds[kind - 1].get();
            if (!stored || !stored->valid) {
                result = E_SHADING_DATA_DATA_NOT_VALID_2;
            } else {
                // Header and samples are taken again from the stored copy: it outlives this call,
                // unlike the caller's buffer, and after averaging its samples differ from the ones
                // passed in.
                result = LS::extractDataAndCheck(stored->data.data(), static_cast<uint32_t>(stored->data.size()),
                                                 header, samples, identifier());
                if (result >= 0)
                    result = installIntoLibrary(kind, const_cast<uint16_t*>(samples), header);
            }
        }
    } else if (result >= 0) {
        // Removal: the facade lets go of the samples first, and the kind's shading is switched
        // off, as a refused switch-on would leave it.
        std::unique_ptr<KindShading>& slot = m_kinds[kind - 1];
        if (slot) {
            withdrawFromLibrary(kind);
            slot.reset();
        }
        // Runs even when nothing was stored, so a removal ends with the shading off in either
        // case.
        switchOff(kind);
    }
    // Comes last, so an addition is announced only after the library has accepted the samples. The
    // result of the announcement becomes the result of the call.
    if (result >= 0)
        result = announce(kind, mode != 0);
    if (result < 0)
        return failed(result);
    return result;
}

int32_t ShadingData::installIntoLibrary(int32_t kind, uint16_t* samples, const ShadingDataHeader& header)
{
    const size_t total = static_cast<size_t>(header.width) * header.height;
    if (kind == 2 || kind == 3) {
        uint64_t sum = 0;
        for (size_t i = 0; i < total; ++i)
            sum += samples[i];
        const double mean = total ? static_cast<double>(sum) / static_cast<double>(total) : 0.0;
        // With black level 256 and a mean of 250.2, the lift is 6.3 cut to 6. It is written into
        // the stored reference itself, so getReferenceData later returns the lifted samples.
        if (mean < header.blackLevel) {
            // Lifted to the black level; saturating, so no bright sample wraps to black.
            const auto lift = static_cast<uint32_t>(header.blackLevel - mean + 0.5);
            for (size_t i = 0; i < total; ++i)
                samples[i] = static_cast<uint16_t>(std::min<uint32_t>(samples[i] + lift, 65535));
        }
    }
    int ints = 0, doubles = 0;
    m_facade->HoleParameterGroesse(kSettingsBlock, &ints, &doubles);
    // At least five integers, because slots 0, 2 and 4 are written below whatever size the facade
    // reports.
    std::vector<int> block(static_cast<size_t>(std::max(ints, 5)), 0);
    std::vector<double> blockDoubles(static_cast<size_t>(std::max(doubles, 1)), 0.0);
    // The current block is read first so that the slots not set here go back unchanged.
    m_facade->HoleParameter(kSettingsBlock, block.data(), blockDoubles.data());
    block[0] = static_cast<int>(header.blackLevel);
    block[2] = static_cast<int>(header.maximum);
    block[4] = static_cast<int>(header.exposureUs);
    m_facade->SetzeParameter(kSettingsBlock, block.data(), blockDoubles.data());

    // Merely borrows the pixels, which stay owned by the entry in m_kinds.
    I2Matrix descriptor;
    descriptor.rows = static_cast<int32_t>(header.height);
    descriptor.columns = static_cast<int32_t>(header.width);
    descriptor.pixels = samples;
    int answer = 0;
    if (kind == 1) {
        answer = m_facade->UebernehmeBildEinstellungen4(&descriptor, false);
        // Refreshed with each installed white reference, because getShadingWhiteFactors divides by
        // these levels.
        computeWhiteLevels();
    } else if (kind == 2) {
        answer = m_facade->UebernehmeBildEinstellungen2(&descriptor, false);
        // A plain black reference displaces the extended one: with the flag at 0,
        // computeBlackShading answers 2.
        m_blackRefInstalled = 0;
    } else {
        answer = m_facade->UebernehmeBildEinstellungen3(&descriptor, false);
        m_blackRefInstalled = 0;
    }
    return ProcessLibInterface::libraryResultCode(answer);
}

int32_t ShadingData::computeWhiteLevels()
{
    const KindShading* white = m_kinds[0].get();
    ShadingDataHeader header{};
    const uint16_t* samples = nullptr;
    if (!white || !white->valid
        || LS::extractDataAndCheck(white->data.data(), static_cast<uint32_t>(white->data.size()), header, samples,
                                   nullptr)
            < 0) {
        // Levels of 1.0 keep a later division harmless when there is no usable white reference.
        std::fill(m_whiteLevels, m_whiteLevels + 4, 1.0);
        return E_SHADING_DATA_DATA_NOT_VALID_2;
    }
    computeWhiteLevels(samples, header, m_whiteLevels);
    return E_OK;
}

void ShadingData::computeWhiteLevels(const uint16_t* samples, const ShadingDataHeader& header, double levels[4])
{
    // Finds for each Bayer phase the level that about 99 percent of its samples do not exceed,
    // from a histogram with one counter per 16-bit value. A few very bright samples thus do not
    // set the white level.
    std::vector<uint32_t> counts(65536);
    for (int32_t phase = 0; phase < 4; ++phase) {
        std::fill(counts.begin(), counts.end(), 0);
        uint64_t n = 0;
        for (uint32_t y = (phase >> 1) & 1; y < header.height; y += 2) {
            const uint16_t* row = samples + static_cast<size_t>(y) * header.width;
            for (uint32_t x = phase & 1; x < header.width; x += 2, ++n)
                ++counts[row[x]];
        }
        // For 1000 samples the limit is 990. If 980 samples lie at or below 40000 and 15 more at
        // 40001, the count passes the limit at 40001 and the level stays 40000; less a black level
        // of 256 this gives 39744.
        const auto limit = static_cast<uint64_t>(0.99 * static_cast<double>(n) + 0.5);
        // The largest level whose cumulative count stays within the limit.
        int64_t level = -1;
        uint64_t cumulative = 0;
        for (int32_t v = 0; v < 65536; ++v) {
            cumulative += counts[static_cast<size_t>(v)];
            if (cumulative > limit)
                break;
            level = v;
        }
        // Reached when the value 0 alone holds more samples than the limit, so that no level
        // qualified.
        if (level < 0)
            level = 65535;
        // The floor of 1.0 keeps the level usable as a divisor when the black level reaches or
        // exceeds it.
        levels[phase] = std::max(1.0, static_cast<double>(level) - header.blackLevel);
    }
}

// ---- Reading

int32_t ShadingData::getReferenceData(int32_t kind, void* buffer, int32_t* length)
{
    if (!length)
        return failed(E_GENERAL_POINTER_ZERO);
    // The extended reference is handed out under kind 2; kind 3 is looked up in m_kinds even while
    // the extended one is installed.
    if (kind == 2 && m_blackRefInstalled && m_blackRefData.hasData()) {
        uint32_t size = 0;
        // The null buffer asks for the size, which has to be known before the caller's length can
        // be judged.
        m_blackRefData.getData(nullptr, size);
        if (buffer && static_cast<uint32_t>(std::max(*length, 0)) < size)
            return failed(E_SHADING_DATA_BUFFER_TOO_SMALL);
        if (buffer)
            m_blackRefData.getData(static_cast<uint8_t*>(buffer), size);
        *length = static_cast<int32_t>(size);
        return E_OK;
    }
    if (kind < 1 || kind > 3)
        return failed(E_SHADING_DATA_INVALID_TYPE);
    const KindShading* stored = m_kinds[kind - 1].get();
    // An empty slot is answered without the check macro, unlike an invalid kind.
    if (!stored)
        return E_SHADING_DATA_NO_DATA_AVAILABLE;
    return stored->getData(buffer, length);
}

int32_t ShadingData::getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length)
{
    if (!image || !length)
        return failed(E_GENERAL_POINTER_ZERO);
    int32_t result = checkImage(*image);
    if (result < 0)
        return failed(result);
    // In: the room in the buffer, with negative values counted as 0. Out: the size used or, for a
    // null buffer, the size needed; on failure *length keeps its value.
    uint32_t size = static_cast<uint32_t>(std::max(*length, 0));
    result = buffer ? LS::generateFromResultImage(*image, identifier(), static_cast<uint8_t*>(buffer), size)
                    : LS::getBufferSize(*image, size);
    if (result >= 0)
        *length = static_cast<int32_t>(size);
    return result;
}

int32_t ShadingData::getShadingWhiteFactors(const int32_t roi[4], double factors[4])
{
    // Written before the first check, so each failure below leaves the caller with neutral
    // factors.
    std::fill(factors, factors + 4, 1.0);
    const KindShading* white = m_kinds[0].get();
    ShadingDataHeader header{};
    const uint16_t* samples = nullptr;
    if (!white || !white->valid
        || LS::extractDataAndCheck(white->data.data(), static_cast<uint32_t>(white->data.size()), header, samples,
                                   nullptr)
            < 0)
        return failed(E_SHADING_DATA_DATA_NOT_VALID_2);
    // The origin is rounded up and the end down to even positions, so the four phases get equally
    // many samples. An roi of {5, 3, 101, 50} becomes columns 6 to 106 and rows 4 to 54, ends
    // excluded, with 100 * 50 / 4 = 1250 samples per phase. The 64-bit arithmetic avoids overflow
    // for extreme roi values.
    const int64_t x0 = (int64_t{roi[0]} + 1) & ~int64_t{1};
    const int64_t y0 = (int64_t{roi[1]} + 1) & ~int64_t{1};
    const int64_t x1 = (x0 + roi[2]) & ~int64_t{1};
    const int64_t y1 = (y0 + roi[3]) & ~int64_t{1};
    // A side of at least 3 still spans two samples after rounding, so perPhase cannot be zero.
    if (roi[2] <= 2 || roi[3] <= 2 || x0 < 0 || y0 < 0 || x1 > header.width || y1 > header.height)
        return failed(E_PROCESSING_WB_IMAGE_ROI);
    const double perPhase = static_cast<double>((x1 - x0) * (y1 - y0)) / 4.0;
    double means[4];
    for (int32_t phase = 0; phase < 4; ++phase) {
        const double sum = phaseSum(samples, header.width, phase, static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                                    static_cast<int32_t>(x1), static_cast<int32_t>(y1));
        means[phase] = std::max(0.0, sum / perPhase - header.blackLevel);
        // One dark phase fails the whole call. The test also guarantees that largest ends up above
        // zero for the division below.
        if (means[phase] < 4587.0)
            return failed(E_PROCESSING_WB_GRAYLEVEL_DARK);
    }
    double largest = 0.0;
    double computed[4];
    for (int32_t phase = 0; phase < 4; ++phase) {
        // Relates the mean inside the roi to the phase's own white level, so differences in
        // sensitivity between the phases cancel out.
        computed[phase] = means[phase] / m_whiteLevels[phase];
        largest = std::max(largest, computed[phase]);
    }
    // Scaled so that the largest factor is 1: 0.8, 0.9, 0.9 and 0.6 become about 0.89, 1, 1 and
    // 0.67.
    for (int32_t phase = 0; phase < 4; ++phase)
        factors[phase] = computed[phase] / largest;
    return E_OK;
}

int32_t ShadingData::computeBlackShading(int32_t exposureUs, double gain, double blackLineLevel, I2Matrix** image,
                                         int32_t* maximum, int32_t* blackLevel, double* blackLineMedian,
                                         int32_t* computed)
{
    // The answer 2 means no extended reference is in force; the outputs are not touched then.
    if (!m_blackRefInstalled)
        return 2;
    const int32_t result = m_blackRefData.calcBlackReference(exposureUs, gain, blackLineLevel, image, maximum,
                                                             blackLevel, blackLineMedian, computed);
    return VEXCAM_CHECK(result) ? 0 : 1;
}

// ---- References the camera keeps

int32_t ShadingData::readCameraBuffer(uint32_t code, CBuffer& target, uint32_t& size)
{
    // Asks for the length with a null target, then fetches the data into the resized buffer.
    // Callers must have checked the camera and its class object.
    AbstractCamera* classObject = m_camera->classObject();
    int32_t length = 0;
    int32_t result = classObject->ioctl(code, nullptr, 0, nullptr, &length);
    // Zeroed before the early exits, so a failed or empty answer does not leave an old size with
    // the caller.
    size = 0;
    if (result < 0 || length <= 0)
        return result;
    result = target.resize(static_cast<size_t>(length));
    if (result < 0)
        return result;
    result = classObject->ioctl(code, nullptr, 0, target.data(), &length);
    // Bounded by the buffer, since the second request writes length again.
    size = result < 0 ? 0 : static_cast<uint32_t>(std::min<size_t>(static_cast<size_t>(length), target.size()));
    return result;
}

int32_t ShadingData::initWhiteShadingFromCamera()
{
    // Without a camera object there is nothing to load, which counts as success.
    if (!m_camera || !m_camera->classObject())
        return E_OK;
    AbstractCamera* classObject = m_camera->classObject();
    int32_t imageSize = 0;
    int32_t result = classObject->ioctl(kWhiteImageIoctl, nullptr, 0, nullptr, &imageSize);
    if (result == E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED) {
        uint32_t size = 0;
        result = readCameraBuffer(kWhiteBufferIoctl, m_cameraWhiteData, size);
        // A camera that knows neither request, or has an empty buffer, simply has no white
        // reference.
        if (result == E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED || (result >= 0 && size == 0))
            return E_OK;
        if (result < 0)
            return failed(result);
        return setReferenceData(1, 1, m_cameraWhiteData.data(), static_cast<int32_t>(size));
    }
    if (result < 0)
        return failed(result);
    if (imageSize <= 0)
        return E_OK;
    int32_t sensor[2] = {0, 0};
    int32_t redOffset = 0;
    int32_t shadingIndex = 0;
    result = m_camera->getIntParameter(ParameterIdSensorSize, sensor, 0, 2, 0);
    if (result >= 0)
        result = m_camera->getIntParameter(ParameterIdSensorRedOffset, &redOffset, 0, 1, 0);
    if (result >= 0)
        result = m_camera->getIntParameter(ParameterIdImageModeShadingIndex, &shadingIndex, 0, 1, 0);
    if (result < 0)
        return failed(result);
    ResultImage image(nullptr);
    result = image.allocateMemory(static_cast<uint32_t>(std::max(sensor[0], 0)),
                                  static_cast<uint32_t>(std::max(sensor[1], 0)), 1, 0, nullptr);
    if (result < 0)
        return failed(result);
    // The camera's image must fit before the second request writes into the buffer.
    if (image.bufferSize() < static_cast<uint32_t>(imageSize))
        return failed(E_CAMERA_INVALID_SHADING_DATA_LENGTH);
    // The image may be shorter than the buffer; the remainder then reads as 0.
    std::memset(image.data(), 0, image.bufferSize());
    result = classObject->ioctl(kWhiteImageIoctl, nullptr, 0, image.data(), &imageSize);
    if (result < 0)
        return failed(result);
    // A fresh image carries default values, so what describes the reference is filled in before it
    // is turned into a reference buffer.
    ResultImageInfo& info = image.info();
    info.imageType = 1;
    info.exposureTimeUsec = 0;
    info.rawBlackOffset16 = 0;
    info.sensorBits = 16;
    info.sensorRedOffset = redOffset;
    // Made for the shading mode, so the image check takes it.
    info.imageModeIndex = shadingIndex;
    return setShadingDataFromCamera(1, 1, image);
}

int32_t ShadingData::initBlackShadingFromCamera()
{
    if (!m_camera || !m_camera->classObject())
        return E_OK;
    uint32_t size = 0;
    const int32_t result = readCameraBuffer(kBlackBufferIoctl, m_cameraBlackData, size);
    if (result == E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED || (result >= 0 && size == 0))
        return E_OK;
    if (result < 0)
        return failed(result);
    uint8_t* buffer = m_cameraBlackData.data();
    // The long reference goes first, since checkExposureOrder wants the short one strictly below
    // it: a camera reference of 10000 us is stored as kind 3 and then as kind 2 with 9999.
    // Changing the buffer in between does not disturb a stored kind 3, which holds its own copy.
    setReferenceData(3, 1, buffer, static_cast<int32_t>(size));
    // The camera's one black reference also serves, one microsecond shorter, as the short one.
    if (size >= LS::kExposureOffset + 4)
        LS::writeField(buffer + LS::kExposureOffset, LS::readField(buffer + LS::kExposureOffset) - 1);
    return setReferenceData(2, 1, buffer, static_cast<int32_t>(size));
}

int32_t ShadingData::setShadingDataFromCamera(int32_t kind, int32_t mode, ResultImage& image)
{
    int32_t result = checkImage(image);
    uint32_t size = 0;
    if (result >= 0)
        result = LS::getBufferSize(image, size);
    // May end with this method, because setReferenceData stores a copy of its content.
    CBuffer buffer;
    if (result >= 0)
        result = buffer.resize(size);
    if (result >= 0)
        result = LS::generateFromResultImage(image, identifier(), buffer.data(), size);
    if (result >= 0)
        result = setReferenceData(kind, mode, buffer.data(), static_cast<int32_t>(size));
    if (result >= 0) {
        if (kind < 1 || kind > 3 || !m_kinds[kind - 1])
            return failed(E_SHADING_DATA_NO_DATA_AVAILABLE_2);
        // From now on mode 3 cannot average further buffers into the camera's reference; it has to
        // be replaced or removed.
        m_kinds[kind - 1]->external = true;
    }
    if (result < 0)
        return failed(result);
    return result;
}
