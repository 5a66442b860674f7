/*
 * Reads, changes and writes back camera parameters for the automatic bright-field setup, all
 * through ParameterBase. AutoSetupSettings holds two lists of parameter ids with their buffers:
 * save sizes the buffers on first use and then reads the values into them, and restore writes them
 * back. The save has to come before the other steps, or the changed values would be taken for the
 * camera's own. The free functions keep no state between calls; they set the image mode, write
 * defaults from two tables and move the exposure and gain limits. Negative results are failures.
 */
#include "processing/blackreference/autosetupsettings.h"

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// The overloads for int32_t and double let the templates below serve both value types. The query
// chooses what is read: 0 the current value, 1 the lower bound, 2 the upper bound.
int32_t readValues(ParameterBase* camera, ParameterId id, int32_t* values, int32_t count, int32_t query)
{
    return camera->getIntParameter(id, values, 0, count, query);
}

int32_t readValues(ParameterBase* camera, ParameterId id, double* values, int32_t count, int32_t query)
{
    return camera->getDoubleParameter(id, values, 0, count, query);
}

int32_t writeValues(ParameterBase* camera, ParameterId id, const int32_t* values, int32_t count)
{
    return camera->setIntParameter(id, values, 0, count);
}

int32_t writeValues(ParameterBase* camera, ParameterId id, const double* values, int32_t count)
{
    return camera->setDoubleParameter(id, values, 0, count);
}

// The pointer selects the overload by its type and is not read, so prepareEntry can pass a buffer
// pointer that is still null. Bool and int parameters share the int32_t storage.
bool valueTypeFits(int32_t type, const int32_t*)
{
    return type == ParameterTypeBool || type == ParameterTypeInt;
}

bool valueTypeFits(int32_t type, const double*)
{
    return type == ParameterTypeDouble;
}

// Disables the entry first and enables it only after type, count and memory have passed, so
// readEntries and writeEntries can rely on an available entry having a buffer of count elements. A
// parameter the camera lacks stays disabled and counts as success.
template <typename T>
int32_t prepareEntry(ParameterBase* camera, SavedParameter<T>& entry)
{
    entry.available = false;
    entry.count = 0;
    if (!camera->hasParameter(entry.id))
        return E_OK;
    int32_t type = 0;
    int32_t count = 0;
    int32_t result = camera->getParameterSpec(entry.id, &type, nullptr, nullptr, &count, nullptr, nullptr, nullptr);
    if (result >= 0) {
        // A wrong value type or an empty parameter gives the same error code as a failed
        // allocation, so the code alone does not tell them apart.
        if (!valueTypeFits(type, entry.values.get()) || count <= 0) {
            result = E_BRIGHTFIELD_AUTOSETUP_NO_RESTORE_MEMORY;
        } else {
            // The trailing parentheses set the new elements to zero, and nothrow turns a failed
            // allocation into a null pointer, which becomes an error code below.
            entry.values.reset(new (std::nothrow) T[static_cast<size_t>(count)]());
            if (!entry.values)
                result = E_BRIGHTFIELD_AUTOSETUP_NO_RESTORE_MEMORY;
        }
    }
    if (!AUTOSETUP_CHECK(result))
        return result;
    entry.available = true;
    entry.count = static_cast<uint32_t>(count);
    return E_OK;
}

// Ends at the first failed read; the entries after it keep what their buffers held before.
template <typename T>
int32_t readEntries(ParameterBase* camera, std::vector<SavedParameter<T>>& entries)
{
    for (SavedParameter<T>& entry : entries) {
        if (!entry.available)
            continue;
        const int32_t result = readValues(camera, entry.id, entry.values.get(), static_cast<int32_t>(entry.count), 0);
        if (!AUTOSETUP_CHECK(result))
            return result;
    }
    return E_OK;
}

template <typename T>
int32_t writeEntries(ParameterBase* camera, const std::vector<SavedParameter<T>>& entries)
{
    for (const SavedParameter<T>& entry : entries) {
        if (!entry.available)
            continue;
        // The saved update mode goes last (restore), so no balance runs over the gains written
        // after it; in its place the gains are taken as written.
        const T immediate = T(1);
        // The constructor puts this id in the integer list only, so for the double list the normal
        // write is taken.
        const bool updateMode = entry.id == ParameterIdImageProcessingWhiteBalanceUpdateMode;
        const int32_t result = updateMode ? writeValues(camera, entry.id, &immediate, 1)
                                          : writeValues(camera, entry.id, entry.values.get(),
                                                        static_cast<int32_t>(entry.count));
        if (!AUTOSETUP_CHECK(result))
            return result;
    }
    return E_OK;
}

// SavedParameter owns its buffer through a unique_ptr and cannot be copied, so the list is built
// in place from bare ids instead of from an initializer list of entries.
template <typename T>
std::vector<SavedParameter<T>> savedList(std::initializer_list<ParameterId> ids)
{
    std::vector<SavedParameter<T>> list;
    list.reserve(ids.size());
    for (ParameterId id : ids)
        list.emplace_back(id);
    return list;
}

// One row of the table; only the first count elements of values are written, and the rest stay
// zero.
struct DoubleDefault
{
    ParameterId id;
    int32_t count;
    double values[9];
};

// applySetupDefaults writes the rows from top to bottom, before the limits and the integer table.
// The colour matrix row is the 3 x 3 identity.
const DoubleDefault kDoubleDefaults[] = {
    {ParameterIdImageProcessingColorMatrix, 9, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {ParameterIdExposureControlRoi, 4, {0, 0, 1, 1}},
    {ParameterIdImageProcessingGammaCorrection, 1, {0.45}},
    {ParameterIdImageProcessingContrast, 1, {0.0}},
    {ParameterIdImageProcessingSharpness, 1, {0.0}},
    {ParameterIdImageProcessingHdrWeight, 1, {0.2}},
    {ParameterIdImageProcessingHdrColorGamma, 1, {0.7}},
    {ParameterIdImageProcessingColorBalance, 3, {0, 0, 0}},
    {ParameterIdImageProcessingSaturation, 1, {0.0}},
    {ParameterIdImageProcessingBlackBalance, 1, {0.0}},
    {ParameterIdImageProcessingColorSkew, 1, {0.0}},
};

struct IntDefault
{
    ParameterId id;
    int32_t value;
};

// Written after the exposure and gain limits and the output format, but before the neutral
// white-balance gains.
const IntDefault kIntDefaults[] = {
    {ParameterIdImageProcessingColorSpace, 0},
    {ParameterIdImageProcessingColorMatrixMode, 2},
    {ParameterIdExposureControlMode, 2},
    {ParameterIdExposureControlAlgorithm, 4},
    {ParameterIdExposureControlBrightnessPercentage, 70},
    {ParameterIdExposureControlMaxOePercentage, 1},
    {ParameterIdImageProcessingWhiteBalanceUpdateMode, 2},
    {ParameterIdImageProcessingWhiteBalanceMode, 1},
    {ParameterIdImageProcessingHighDynamicRange, 0},
    {ParameterIdImageProcessingHdrSmoothFieldSize, 4},
    {ParameterIdImageProcessingContNoiseFilterLevel, 0},
    {ParameterIdImageProcessingContNoiseFilterQuality, 5},
    {ParameterIdImageProcessingContNoiseFilterCtrlMode, 0},
    {ParameterIdImageProcessingWhiteShadingEnable, 0},
    {ParameterIdImageProcessingBlackShadingEnable, 0},
};

// Writes a default only where the camera has the parameter.
template <typename T>
int32_t writeIfPresent(ParameterBase* camera, ParameterId id, const T* values, int32_t count)
{
    // An absent parameter counts as success, so the same tables serve cameras with different
    // features.
    if (!camera->hasParameter(id))
        return E_OK;
    const int32_t result = writeValues(camera, id, values, count);
    AUTOSETUP_CHECK(result);
    return result;
}

// Limits {upper, lower} from the bounds of the two values (upper bound of the first, lower bound
// of the second, the lower one at least lowest); written with the result ignored. Then the current
// value (valueId) is clamped into them. Nothing when the camera lacks limitsId.
template <typename T>
int32_t limitAndClamp(ParameterBase* camera, ParameterId limitsId, ParameterId valueId, T highest, T lowest)
{
    if (!camera->hasParameter(limitsId))
        return E_OK;
    T upper[2] = {};
    T lower[2] = {};
    // Both reads fetch two elements, but only upper[0] and lower[1] are used, since element 0 is
    // the larger limit and element 1 the smaller. With highest 30000, lowest 1, upper[0] 1000000
    // and lower[1] 10, the limits become {30000, 10}.
    int32_t result = readValues(camera, limitsId, upper, 2, 2);
    if (AUTOSETUP_CHECK(result)) {
        result = readValues(camera, limitsId, lower, 2, 1);
        AUTOSETUP_CHECK(result);
    }
    if (result < 0)
        return result;
    const T limits[2] = {std::min(highest, upper[0]), std::max(lowest, lower[1])};
    // If this write fails, the value below is still clamped into the limits that were asked for.
    AUTOSETUP_CHECK(writeValues(camera, limitsId, limits, 2));
    T value{};
    result = readValues(camera, valueId, &value, 1, 0);
    if (!AUTOSETUP_CHECK(result))
        return result;
    // With limits {30000, 10}, a value of 50000 becomes 30000 and 5 becomes 10; a value in between
    // is written back as it was read.
    if (value > limits[0])
        value = limits[0];
    else if (value < limits[1])
        value = limits[1];
    result = writeValues(camera, valueId, &value, 1);
    AUTOSETUP_CHECK(result);
    return result;
}

// Reads the two exposure limits and writes them with the longest one replaced.
int32_t writeLongestExposure(ParameterBase* camera, int32_t longest)
{
    // The two limits are written together, so the current pair is read first to keep element 1,
    // the shortest exposure.
    int32_t limits[2] = {};
    int32_t result = readValues(camera, ParameterIdExposureControlExposureLimits, limits, 2, 0);
    if (AUTOSETUP_CHECK(result)) {
        limits[0] = longest;
        result = writeValues(camera, ParameterIdExposureControlExposureLimits, limits, 2);
        AUTOSETUP_CHECK(result);
    }
    return result;
}

// The smallest gain set to the largest, so the control can only use the largest gain.
void pinGainAtLargest(ParameterBase* camera)
{
    // Callers get no result from here, so a failure to pin the gain does not stop them. Limits of
    // {8.0, 1.0} become {8.0, 8.0}.
    if (!camera->hasParameter(ParameterIdExposureControlGainLimits))
        return;
    double limits[2] = {};
    if (!AUTOSETUP_CHECK(readValues(camera, ParameterIdExposureControlGainLimits, limits, 2, 0)))
        return;
    limits[1] = limits[0];
    AUTOSETUP_CHECK(writeValues(camera, ParameterIdExposureControlGainLimits, limits, 2));
}

} // namespace

// The order of the ids is the order of saving and writing back: the integer list from the image
// mode to the capture region, then the double list.
AutoSetupSettings::AutoSetupSettings()
    : intParameters(savedList<int32_t>({
          ParameterIdImageModeIndex,
          ParameterIdImageCaptureExposureTimeUsec,
          ParameterIdImageProcessingColorSpace,
          ParameterIdImageProcessingColorMatrixMode,
          ParameterIdImageProcessingIllumination,
          ParameterIdExposureControlMode,
          ParameterIdExposureControlAlgorithm,
          ParameterIdExposureControlBrightnessPercentage,
          ParameterIdExposureControlMaxOePercentage,
          ParameterIdExposureControlExposureLimits,
          ParameterIdImageProcessingOutputFormat,
          ParameterIdImageProcessingWhiteBalanceUpdateMode,
          ParameterIdImageProcessingWhiteBalanceMode,
          ParameterIdImageProcessingHighDynamicRange,
          ParameterIdImageProcessingHdrSmoothFieldSize,
          ParameterIdImageProcessingContNoiseFilterLevel,
          ParameterIdImageProcessingContNoiseFilterQuality,
          ParameterIdImageProcessingContNoiseFilterCtrlMode,
          ParameterIdImageProcessingWhiteShadingEnable,
          ParameterIdImageProcessingBlackShadingEnable,
          ParameterIdImageCaptureRoi,
      })),
      doubleParameters(savedList<double>({
          ParameterIdImageCaptureGain,
          ParameterIdImageProcessingColorMatrix,
          ParameterIdExposureControlRoi,
          ParameterIdImageProcessingWhiteBalance,
          ParameterIdImageProcessingGammaCorrection,
          ParameterIdExposureControlGainLimits,
          ParameterIdImageProcessingContrast,
          ParameterIdImageProcessingSharpness,
          ParameterIdImageProcessingHdrWeight,
          ParameterIdImageProcessingHdrColorGamma,
          ParameterIdImageProcessingColorBalance,
          ParameterIdImageProcessingSaturation,
          ParameterIdImageProcessingBlackBalance,
          ParameterIdImageProcessingColorSkew,
      }))
{
}

int32_t AutoSetupSettings::prepare(ParameterBase* camera)
{
    for (SavedParameter<int32_t>& entry : intParameters)
        prepareEntry(camera, entry);
    int32_t result = E_OK;
    for (SavedParameter<double>& entry : doubleParameters)
        result = prepareEntry(camera, entry);
    return result;
}

int32_t AutoSetupSettings::save(ParameterBase* camera)
{
    int32_t result = E_OK;
    // The buffers are sized once; later calls reuse them and only refresh the values. After a
    // failed prepare the flag stays false, so the next call tries again.
    if (!settingsSaved) {
        result = prepare(camera);
        settingsSaved = result >= 0;
    }
    if (!settingsSaved)
        return result;
    result = readEntries(camera, intParameters);
    return result < 0 ? result : readEntries(camera, doubleParameters);
}

int32_t AutoSetupSettings::restore(ParameterBase* camera)
{
    // Without a camera or a successful prepare there is nothing to write back, and that counts as
    // success.
    if (!camera || !settingsSaved)
        return E_OK;
    int32_t result = writeEntries(camera, intParameters);
    if (result >= 0)
        result = writeEntries(camera, doubleParameters);
    if (result < 0)
        return result;
    // The first pass wrote the update mode as 1, so its saved value is still due here. On a camera
    // without that parameter the result of the double list stands.
    for (const SavedParameter<int32_t>& entry : intParameters) {
        if (entry.id == ParameterIdImageProcessingWhiteBalanceUpdateMode && entry.available) {
            result = writeValues(camera, entry.id, entry.values.get(), static_cast<int32_t>(entry.count));
            AUTOSETUP_CHECK(result);
        }
    }
    return result;
}

int32_t resetImageMode(ParameterBase* camera)
{
    const int32_t zero = 0;
    int32_t result = camera->setIntParameter(ParameterIdImageModeIndex, &zero, 0, 1);
    if (AUTOSETUP_CHECK(result)) {
        result = camera->setIntParameter(ParameterIdImageModeVirtualIndex, &zero, 0, 1);
        AUTOSETUP_CHECK(result);
    }
    // The two mode indices are written without asking hasParameter, so a camera that refuses them
    // fails the step; the region is optional.
    if (result < 0 || !camera->hasParameter(ParameterIdImageCaptureRoi))
        return result;
    int32_t roi[4] = {};
    // Query 2 returns the upper bound of all four elements. The first two are then set to 0 while
    // the last two keep their maximum: {1920, 1200, 1920, 1200} becomes {0, 0, 1920, 1200}.
    result = camera->getIntParameter(ParameterIdImageCaptureRoi, roi, 0, 4, 2);
    if (AUTOSETUP_CHECK(result)) {
        roi[0] = roi[1] = 0;
        result = camera->setIntParameter(ParameterIdImageCaptureRoi, roi, 0, 4);
        AUTOSETUP_CHECK(result);
    }
    return result;
}

int32_t applySetupDefaults(ParameterBase* camera)
{
    const int32_t zero = 0;
    int32_t result = camera->setIntParameter(ParameterIdImageModeIndex, &zero, 0, 1);
    if (!AUTOSETUP_CHECK(result))
        return result;
    // A failure here or further down leaves the earlier writes in place; undoing them is left to
    // AutoSetupSettings::restore.
    for (const DoubleDefault& d : kDoubleDefaults) {
        result = writeIfPresent(camera, d.id, d.values, d.count);
        if (result < 0)
            return result;
    }
    // The longest exposure is capped at 30000 us. The gain below is capped only by the camera's
    // own upper bound, because the minimum with the largest double picks that bound.
    result = limitAndClamp<int32_t>(camera, ParameterIdExposureControlExposureLimits,
                                    ParameterIdImageCaptureExposureTimeUsec, 30000, 1);
    if (result < 0)
        return result;
    result = limitAndClamp<double>(camera, ParameterIdExposureControlGainLimits, ParameterIdImageCaptureGain,
                                   std::numeric_limits<double>::max(), 1.0);
    if (result < 0)
        return result;
    // A channel count that cannot be read comes back as 1 and so selects format 6.
    const int32_t format = sensorColorChannels(camera) > 1 ? 1 : 6;
    result = writeIfPresent(camera, ParameterIdImageProcessingOutputFormat, &format, 1);
    if (result < 0)
        return result;
    for (const IntDefault& d : kIntDefaults) {
        result = writeIfPresent(camera, d.id, &d.value, 1);
        if (result < 0)
            return result;
    }
    const double neutral[3] = {1.0, 1.0, 1.0};
    return writeIfPresent(camera, ParameterIdImageProcessingWhiteBalance, neutral, 3);
}

int32_t relaxLimitsForDarkScene(ParameterBase* camera)
{
    if (!camera->hasParameter(ParameterIdExposureControlExposureLimits))
        return E_BRIGHTFIELD_AUTOSETUP_TOODARK;
    // The gain is pinned even if the exposure write failed, and the returned result speaks for the
    // exposure alone.
    const int32_t result = writeLongestExposure(camera, 2000000);
    pinGainAtLargest(camera);
    return result;
}

int32_t tightenLimitsAfterRetry(ParameterBase* camera)
{
    int32_t result = E_OK;
    if (camera->hasParameter(ParameterIdExposureControlExposureLimits)) {
        int32_t exposure = 0;
        result = camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &exposure, 0, 1, 0);
        // The product is formed in 64 bits because exposure * 6 exceeds int32 from 357913942 on.
        // An exposure of 100000 us gives 120000; 20000 us gives 24000, which is raised to 30000.
        if (AUTOSETUP_CHECK(result))
            result = writeLongestExposure(camera, std::max(static_cast<int32_t>(int64_t{exposure} * 6 / 5), 30000));
    }
    pinGainAtLargest(camera);
    return result;
}

int32_t setupMonochrome(ParameterBase* camera)
{
    const int32_t grey = 4;
    const double gamma = 1.0;
    // Both results are dropped, so a failed write does not stop the setup.
    writeIfPresent(camera, ParameterIdImageProcessingOutputFormat, &grey, 1);
    writeIfPresent(camera, ParameterIdImageProcessingGammaCorrection, &gamma, 1);
    return E_OK;
}

int32_t sensorColorChannels(ParameterBase* camera)
{
    int32_t channels = 1;
    // This read goes without AUTOSETUP_CHECK, so a failure is not logged here.
    if (camera->getIntParameter(ParameterIdSensorColorChannels, &channels, 0, 1, 0) < 0)
        return 1;
    return channels;
}
