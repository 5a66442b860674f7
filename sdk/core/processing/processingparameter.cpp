/*
 * Keeps a camera's image-processing and exposure-control settings and answers reads, writes and
 * range queries on them. Registration binds parameter ids to three static handlers, which take the
 * values mutex and forward to get, set or allowedValues. Ids with rules of their own are handled
 * there directly; the others go through plainField, which names the storage and the check. init
 * fills the camera-dependent ranges, formats and defaults that later calls rely on, so it must
 * come before addOptionalParameters and before normal use. getParameterCopy takes snapshots under
 * the same mutex.
 */
#include "processing/processingparameter.h"

#include "Vexcam.h"
#include "cameraproperties.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/copybuffer.h"
#include "processing/processingparameterregistration.h"
#include "processing/processingparametertables.h"

#include <algorithm>
#include <cstring>
#include <mutex>

// Every access of the stored values holds the group's leaf lock: API threads and the processing
// thread use them at the same time.
struct ProcessingParameterHandlers
{
    static int32_t get(ParameterBase* group, ParameterId id, void* values, int32_t start, int32_t count,
                       int32_t query)
    {
        // The cast holds because this table of handlers is registered by ProcessingParameter for
        // itself alone.
        auto* self = static_cast<ProcessingParameter*>(group);
        std::lock_guard<std::mutex> lock(self->m_valuesMutex);
        return self->get(id, values, start, count, query);
    }
    static int32_t set(ParameterBase* group, ParameterId id, const void* values, int32_t start, int32_t count)
    {
        auto* self = static_cast<ProcessingParameter*>(group);
        // The illumination ids are asked before the lock is taken: nothing else runs under it.
        std::vector<int32_t> ids;
        if (id == ParameterIdImageProcessingIllumination)
            ids = self->illuminationIds();
        std::lock_guard<std::mutex> lock(self->m_valuesMutex);
        return self->set(id, values, start, count, ids);
    }
    // Answers just the list of allowed values; the unnamed outputs are not written.
    static int32_t spec(ParameterBase* group, ParameterId id, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                        int32_t* values, int32_t* numValues)
    {
        auto* self = static_cast<ProcessingParameter*>(group);
        std::vector<int32_t> ids;
        if (id == ParameterIdImageProcessingIllumination)
            ids = self->illuminationIds();
        std::lock_guard<std::mutex> lock(self->m_valuesMutex);
        return self->allowedValues(id, values, numValues, ids);
    }
};

namespace {

// Registered by address, so it has to outlive every group; static storage sees to that.
const ProcessingHandlers kHandlers = {&ProcessingParameterHandlers::get, &ProcessingParameterHandlers::set,
                                      &ProcessingParameterHandlers::spec};

// Caps the default upper exposure limit, not the settable range: a camera that reaches 5000000
// starts with a limit of 1000000, and the caller may raise it later.
constexpr uint32_t kMaxDefaultExposureUsec = 1000000;
// Smallest width or height setRoi stores, so a stored region is never empty. The minimum reported
// to callers is a different number, derived from the sensor size.
constexpr double kMinRoiExtent = 1e-6;

// How a plain stored value is checked and where its failure goes.
enum class Check
{
    Any,    // booleans: any value, stored as 0/1
    Range,  // the range table's bounds, every element
    List,   // the range table's allowed values
};

// Describes one plain value: where it lies, how it is checked and which code a refusal gives. get
// and set share it, so storage and type cannot disagree between them.
struct Field
{
    // Points into the live values rather than to a copy, so a Field may be used only while the
    // values mutex is held.
    void* data;
    int32_t type;  // ParameterTypeBool, Int or Double
    // Number of stored elements, the upper bound for the caller's start and count.
    int32_t elements;
    Check check;
    int32_t error;
    // Whether a refusal goes through VEXCAM_CHECK on its way to the caller.
    bool logged;
};

// The caller gets the same code either way; the flag decides only whether VEXCAM_CHECK sees it.
int32_t fail(int32_t code, bool logged)
{
    if (logged)
        VEXCAM_CHECK(code);
    return code;
}

bool inList(const ProcessingValueList& list, int32_t value)
{
    return std::find(list.values, list.values + list.count, value) != list.values + list.count;
}

bool inList(const std::vector<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The stored values that need no rule of their own.
bool plainField(ProcessingParameterValues& v, ParameterId id, Field& field)
{
    auto& s = v.state;
    auto& w = v.white;
    const int32_t kInt = ParameterTypeInt, kDouble = ParameterTypeDouble, kBool = ParameterTypeBool;
    // A new plain parameter needs a case here. With Check::Range it also needs a row in the range
    // table, whose bounds set reads; with Check::List it needs a row with a list, or every value
    // is refused.
    switch (id) {
    case ParameterIdImageProcessingGammaCorrection:
        field = {&s.gammaCorrection, kDouble, 1, Check::Range, E_PROC_PARAM_GAMMA_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingContrast:
        field = {&s.contrast, kDouble, 1, Check::Range, E_PROC_PARAM_CONTRAST_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingSharpness:
        field = {&s.sharpness, kDouble, 1, Check::Range, E_PROC_PARAM_CONTRAST_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingSaturation:
        field = {&s.saturation, kDouble, 1, Check::Range, E_PROC_PARAM_SATURATION_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingColorSkew:
        field = {&s.colorSkew, kDouble, 1, Check::Range, E_PROC_PARAM_COLOR_SKEW_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingHdrWeight:
        field = {&s.hdrWeight, kDouble, 1, Check::Range, E_PROC_PARAM_HDR_WEIGHT_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingHdrColorGamma:
        field = {&s.hdrColorGamma, kDouble, 1, Check::Range, E_PROC_PARAM_HDR_COLOR_GAMMA_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingBlackBalance:
        field = {&s.blackBalance, kDouble, 1, Check::Range, E_PROC_PARAM_BLACK_BALANCE_OUT_OF_RANGE, false};
        return true;
    // Nine values share one pair of bounds, and a caller may write a part of them through start
    // and count.
    case ParameterIdImageProcessingColorMatrix:
        field = {s.colorMatrix, kDouble, 9, Check::Range, E_PROC_PARAM_COLOR_MATRIX_OUT_OF_RANGE, true};
        return true;
    case ParameterIdImageProcessingColorBalance:
        field = {s.colorBalance, kDouble, 3, Check::Range, E_PROC_PARAM_COLOR_BALANCE_OUT_OF_RANGE, true};
        return true;
    case ParameterIdExposureControlBrightnessPercentage:
        field = {&w.brightnessPercentage, kInt, 1, Check::Range, E_PROC_PARAM_CONTROL_TARGET_OUT_OF_RANGE, false};
        return true;
    case ParameterIdExposureControlMaxOePercentage:
        field = {&w.maxOePercentage, kInt, 1, Check::Range, E_PROC_PARAM_CONTROL_TARGET_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingContNoiseFilterLevel:
        field = {&s.contNoiseFilterLevel, kInt, 1, Check::Range, E_PROC_PARAM_CONT_NOISE_FILTER_LEVEL_OUT_OF_RANGE,
                 false};
        return true;
    case ParameterIdImageProcessingContNoiseFilterQuality:
        field = {&s.contNoiseFilterQuality, kInt, 1, Check::Range,
                 E_PROC_PARAM_CONT_NOISE_FILTER_VALUE_OUT_OF_RANGE, false};
        return true;
    case ParameterIdImageProcessingContNoiseFilterCtrlMode:
        field = {&s.contNoiseFilterCtrlMode, kInt, 1, Check::Range, E_PROC_PARAM_CONT_NOISE_FILTER_VALUE_CTRL_MODE,
                 false};
        return true;
    case ParameterIdImageProcessingHdrSmoothFieldSize:
        field = {&s.hdrSmoothFieldSize, kInt, 1, Check::Range, E_PROC_PARAM_HDR_SMOOTH_FIELD_SIZE_OUT_OF_RANGE,
                 false};
        return true;
    case ParameterIdImageProcessingOrientation:
        field = {&s.orientation, kInt, 1, Check::List, E_PROC_PARAM_COLORMATRIX_MODE, true};
        return true;
    case ParameterIdImageProcessingColorMatrixMode:
        field = {&s.colorMatrixMode, kInt, 1, Check::List, E_PROC_PARAM_COLORMATRIX_MODE, true};
        return true;
    case ParameterIdImageProcessingColorSpace:
        field = {&s.colorSpace, kInt, 1, Check::List, E_PROC_PARAM_INVALID_COLOR_SPACE, true};
        return true;
    case ParameterIdImageProcessingWhiteBalanceMode:
        field = {&s.whiteBalanceMode, kInt, 1, Check::List, E_PROC_PARAM_INVALID_WHITE_BALANCE_MODE, true};
        return true;
    case ParameterIdImageProcessingWhiteBalanceUpdateMode:
        field = {&w.whiteBalanceUpdateMode, kInt, 1, Check::List, E_PROC_PARAM_INVALID_WHITE_BALANCE_UPD_MODE, true};
        return true;
    case ParameterIdExposureControlAlgorithm:
        field = {&w.exposureControlAlgorithm, kInt, 1, Check::List, E_PROC_PARAM_CONTROL_ALGORITHM_OUT_OF_RANGE,
                 true};
        return true;
    // Check::Any cannot fail, so the booleans carry 0 as their code.
    case ParameterIdImageProcessingCutHistogramBorder:
        field = {&s.cutHistogramBorder, kBool, 1, Check::Any, 0, false};
        return true;
    case ParameterIdImageProcessingAttachRawImages:
        field = {&s.attachRawImages, kBool, 1, Check::Any, 0, false};
        return true;
    case ParameterIdImageProcessingColorBalKeepBrightness:
        field = {&s.colorBalKeepBrightness, kBool, 1, Check::Any, 0, false};
        return true;
    case ParameterIdImageProcessingHighDynamicRange:
        field = {&s.highDynamicRange, kBool, 1, Check::Any, 0, false};
        return true;
    // This flag and the next lie in the head part, so a snapshot contains them only when it is
    // taken with kind 0.
    case ParameterIdImageProcessingServicePipette:
        field = {&v.head.servicePipette, kBool, 1, Check::Any, 0, false};
        return true;
    case ParameterIdImageProcessingImageProcessingDisable:
        field = {&v.head.imageProcessingDisable, kBool, 1, Check::Any, 0, false};
        return true;
    // Tells get and set to answer with their own not-found code.
    default:
        return false;
    }
}

// Reads elements start .. start + count - 1 of a stored field into the caller's array.
int32_t readField(const Field& field, void* values, int32_t start, int32_t count)
{
    // The two zeros and starts are offsets: reading begins at start in the stored field and
    // writing at 0 in the caller's array.
    if (field.type == ParameterTypeDouble)
        return copyTypedBuffer<double>(static_cast<double*>(values), static_cast<const double*>(field.data), 0, start,
                                       field.elements, field.elements, count);
    if (field.type == ParameterTypeBool) {
        // The stored bool is not as wide as the int32_t the caller expects, so it is converted
        // into a local first and copied as a field of one element.
        int32_t value = *static_cast<const bool*>(field.data) ? 1 : 0;
        return copyTypedBuffer<int32_t>(static_cast<int32_t*>(values), &value, 0, start, 1, 1, count);
    }
    return copyTypedBuffer<int32_t>(static_cast<int32_t*>(values), static_cast<const int32_t*>(field.data), 0, start,
                                    field.elements, field.elements, count);
}

// The minimum (query 1) or maximum (query 2) of a range row, for every element asked.
int32_t readBound(const ProcessingParameterRange& range, int32_t type, void* values, int32_t count, int32_t query)
{
    // Anything but the minimum query yields the maximum, so callers must have sorted out the
    // current-value query already.
    const double bound = query == ParameterQueryMin ? range.minimum : range.maximum;
    // All elements share the row's bounds, so start plays no part: asking for nine matrix elements
    // gives nine equal numbers.
    for (int32_t i = 0; i < count; ++i) {
        if (type == ParameterTypeDouble)
            static_cast<double*>(values)[i] = bound;
        else
            static_cast<int32_t*>(values)[i] = static_cast<int32_t>(bound);
    }
    return E_OK;
}

// The three regions share their layout of x, y, width and height as fractions of the image, and
// get answers their bounds per element.
bool isRoi(ParameterId id)
{
    return id == ParameterIdExposureControlRoi || id == ParameterIdImageProcessingWhiteBalanceRoi
        || id == ParameterIdImageProcessingBlackBalanceRoi;
}

} // namespace

ProcessingParameter::ProcessingParameter() : m_values(std::make_unique<ProcessingParameterValues>())
{
    // Registers what can be offered before a camera is known; init adds the tables that depend on
    // the sensor.
    registerProcessingConstructorTables(*this, &kHandlers);
}

ProcessingParameter::~ProcessingParameter() = default;

int32_t ProcessingParameter::enableServiceMode()
{
    const int32_t result = registerProcessingServiceTable(*this, &kHandlers);
    // Set even when the registration failed; the caller learns of the failure from the result.
    setServiceModeFlag(true);
    return result;
}

int32_t ProcessingParameter::init(ParameterBase* cameraParameters, const CameraPropertyRecord& description)
{
    m_cameraParameters = cameraParameters;
    // Takes away the shading parameters the camera does not support, so they are not offered at
    // all.
    int32_t result = removeProcessingShadingDescriptors(*this, description.whiteShadingSupported,
                                                        description.blackShadingSupported);
    if (result >= 0) {
        const auto& gains = description.defaultColourBalance;
        // All three gains are taken or none: with one of them invalid the preset white balance
        // stays whole instead of becoming a mixture.
        if (gains[0].valid && gains[1].valid && gains[2].valid) {
            for (int i = 0; i < 3; ++i)
                m_values->white.whiteBalance[i] = gains[i].value;
        }
    }
    // The line-noise flag is taken whatever the steps before answered.
    m_values->state.lineNoiseCompensation = description.lineNoiseCompensation;
    // The earlier failure is returned only now, after the flag has been stored.
    if (result < 0)
        return result;

    int32_t channels = 0;
    result = cameraParameters->getIntParameter(ParameterIdSensorColorChannels, &channels, 0, 1, ParameterQueryCurrent);
    if (!VEXCAM_CHECK(result))
        return result;
    const ProcessingValueList* formats = nullptr;
    // Decides from the channel count whether the sensor is a colour one and which output formats
    // it allows. Both answers are used just below, and m_isColor again in addOptionalParameters.
    result = registerProcessingSensorTables(*this, channels, &m_isColor, &formats, &kHandlers);
    if (result < 0)
        return result;
    m_allowedOutputFormats.assign(formats->values, formats->values + formats->count);
    // The starting output format is 2 for a colour sensor and 4 for the others.
    m_values->state.outputFormat = m_isColor ? 2 : 4;

    int32_t exposure[2] = {0, 0};
    double gain[2] = {1.0, 1.0};
    // The query value doubles as an index: minimum is 1 and maximum is 2, so query - 1 puts the
    // minimum in element 0 and the maximum in element 1.
    for (int32_t query : {ParameterQueryMin, ParameterQueryMax}) {
        result = cameraParameters->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &exposure[query - 1], 0, 1,
                                                   query);
        if (result >= 0)
            result = cameraParameters->getDoubleParameter(ParameterIdImageCaptureGain, &gain[query - 1], 0, 1, query);
        if (!VEXCAM_CHECK(result))
            return result;
    }
    // The range members hold what the camera can do and bound every later write; the four limits
    // after them are the changeable settings, started within that range.
    auto& w = m_values->white;
    w.exposureRangeMinUsec = static_cast<uint32_t>(exposure[0]);
    w.exposureRangeMaxUsec = static_cast<uint32_t>(exposure[1]);
    w.gainRangeMin = gain[0];
    w.gainRangeMax = gain[1];
    w.minExposureUsec = w.exposureRangeMinUsec;
    w.maxExposureUsec = std::min(w.exposureRangeMaxUsec, kMaxDefaultExposureUsec);
    // The default lower gain limit is at least 1.0: a camera range starting at 0.5 still gives
    // 1.0, while 0.5 remains settable.
    w.minGain = std::max(w.gainRangeMin, 1.0);
    w.maxGain = w.gainRangeMax;

    int32_t size[2] = {0, 0};
    result = cameraParameters->getIntParameter(ParameterIdSensorSize, size, 0, 2, ParameterQueryCurrent);
    if (!VEXCAM_CHECK(result))
        return result;
    // One pixel as a fraction of the sensor: a width of 2000 gives 0.0005. A size of 0 gives 0
    // instead of a division by zero.
    m_minRoiExtent[0] = size[0] > 0 ? 1.0 / size[0] : 0;
    m_minRoiExtent[1] = size[1] > 0 ? 1.0 / size[1] : 0;
    return E_OK;
}

int32_t ProcessingParameter::addOptionalParameters(uint32_t featureMask)
{
    // Reads m_isColor, so init must have succeeded before.
    return registerProcessingFeatureTables(*this, featureMask, m_isColor, &kHandlers);
}

int32_t ProcessingParameter::getParameterCopy(int32_t kind, ProcessingParameterValues* target) const
{
    if (!target)
        return fail(E_PROC_PARAM_PARAM_COPY, true);
    // Held over the whole copy, so the snapshot never mixes values from before and after a
    // concurrent set.
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    switch (kind) {
    case 0:
        target->head = m_values->head;
        break;
    // Kind 1 takes the white part along with the state, so both come from the same moment.
    case 1:
        target->state = m_values->state;
        target->white = m_values->white;
        break;
    case 2:
        // Refreshes the white part alone and leaves the rest of the caller's copy as it was.
        target->white = m_values->white;
        break;
    default:
        break;
    }
    return E_OK;
}

int32_t ProcessingParameter::shadingAdded(int32_t kind)
{
    // Maps the kind to its availability bit: 1 gives 4, the white shading, while 2 and 3 give 1
    // and 2, the two halves of the black shading. Entry 0 is never reached, as kind 0 is refused.
    static constexpr int32_t kBits[4] = {0, 4, 1, 2};
    if (kind < 1 || kind > 3)
        return E_PROC_PARAM_VALUE_ADD_SHADING_TYPE;
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    m_values->head.shadingAvailable |= kBits[kind];
    return E_OK;
}

int32_t ProcessingParameter::shadingRemoved(int32_t kind)
{
    static constexpr int32_t kBits[4] = {0, 4, 1, 2};
    if (kind < 1 || kind > 3)
        return E_PROC_PARAM_VALUE_REMOVE_SHADING_TYPE;
    std::lock_guard<std::mutex> lock(m_valuesMutex);
    // Clears one bit and keeps the others: with 7 stored, removing kind 1 leaves 3, so black
    // shading stays available.
    m_values->head.shadingAvailable &= ~kBits[kind];
    return E_OK;
}

int32_t ProcessingParameter::allowedValues(ParameterId id, int32_t* values, int32_t* numValues,
                                           const std::vector<int32_t>& illuminationIds)
{
    // These two lists are known only at run time, from the sensor and from the caller; the
    // remaining ones come from the range table.
    if (id == ParameterIdImageProcessingOutputFormat)
        return fillIntParameterSpec(values, numValues, m_allowedOutputFormats.data(),
                                    static_cast<int32_t>(m_allowedOutputFormats.size()));
    if (id == ParameterIdImageProcessingIllumination)
        return fillIntParameterSpec(values, numValues, illuminationIds.data(),
                                    static_cast<int32_t>(illuminationIds.size()));
    const ProcessingParameterRange* range = findProcessingParameterRange(id);
    // A parameter without a list is answered with an empty one, not with an error.
    if (!range || !range->allowed)
        return fillIntParameterSpec(values, numValues, nullptr, 0);
    return fillIntParameterSpec(values, numValues, range->allowed->values, range->allowed->count);
}

int32_t ProcessingParameter::get(ParameterId id, void* values, int32_t start, int32_t count, int32_t query)
{
    auto& v = *m_values;
    // The id decides which of the two pointers is valid; the other must not be used for that id.
    auto* ints = static_cast<int32_t*>(values);
    auto* doubles = static_cast<double*>(values);
    // Handled apart from the other parameters because the lower bounds of x and y differ from
    // those of width and height.
    if (isRoi(id)) {
        if (query == ParameterQueryMin || query == ParameterQueryMax) {
            const ProcessingParameterRange& range = *findProcessingParameterRange(id);
            // On a 2000 x 1000 sensor the smallest width is 0.0005 and the smallest height 0.001.
            // start picks the element, so start 2 with count 1 answers the width alone.
            const double bounds[2][4] = {
                {range.minimum, range.minimum, m_minRoiExtent[0], m_minRoiExtent[1]},
                {range.maximum, range.maximum, range.maximum, range.maximum}};
            return copyTypedBuffer<double>(doubles, bounds[query == ParameterQueryMax ? 1 : 0], 0, start, count, 4,
                                           count);
        }
        const double* roi = id == ParameterIdExposureControlRoi ? v.white.exposureControlRoi
                          : id == ParameterIdImageProcessingWhiteBalanceRoi ? v.state.whiteBalanceRoi
                                                                             : v.state.blackBalanceRoi;
        return copyTypedBuffer<double>(doubles, roi, 0, start, count, 4, count);
    }
    switch (id) {
    case ParameterIdExposureControlExposureLimits: {
        if (count != 1 && count != 2)
            return fail(E_PROC_PARAM_INVALID_PARAMETER_NUMBER, true);
        // The maximum comes first, the same order in which the limits are written.
        const uint32_t limits[2] = {v.white.maxExposureUsec, v.white.minExposureUsec};
        for (int32_t i = 0; i < count; ++i) {
            // Minimum and maximum queries give the camera's range, the same number for both
            // elements; the limits themselves are the current values.
            const uint32_t value = query == ParameterQueryMin   ? v.white.exposureRangeMinUsec
                                 : query == ParameterQueryMax   ? v.white.exposureRangeMaxUsec
                                                                : limits[start + i];
            ints[i] = static_cast<int32_t>(value);
        }
        return E_OK;
    }
    case ParameterIdExposureControlGainLimits: {
        if (count != 1 && count != 2)
            return fail(E_PROC_PARAM_INVALID_PARAMETER_NUMBER, true);
        const double limits[2] = {v.white.maxGain, v.white.minGain};
        for (int32_t i = 0; i < count; ++i)
            doubles[i] = query == ParameterQueryMin   ? v.white.gainRangeMin
                       : query == ParameterQueryMax   ? v.white.gainRangeMax
                                                      : limits[start + i];
        return E_OK;
    }
    case ParameterIdImageProcessingWhiteBalance: {
        if (query == ParameterQueryMin || query == ParameterQueryMax)
            return readBound(*findProcessingParameterRange(id), ParameterTypeDouble, values, count, query);
        double gains[3];
        // The current gains come from reportedWhiteBalance, not straight from the array that set
        // writes.
        v.reportedWhiteBalance(gains);
        return copyTypedBuffer<double>(doubles, gains, 0, start, count, 3, count);
    }
    // From here to the end of the switch the query is not looked at, so a minimum or maximum query
    // also answers the current value.
    case ParameterIdImageProcessingOutputFormat:
        return copyTypedBuffer<int32_t>(ints, &v.state.outputFormat, 0, start, count, 1, count);
    case ParameterIdImageProcessingIllumination:
        return copyTypedBuffer<int32_t>(ints, &v.state.illumination, 0, start, count, 1, count);
    case ParameterIdExposureControlMode:
        return copyTypedBuffer<int32_t>(ints, &v.white.exposureControlMode, 0, start, count, 1, count);
    case ParameterIdImageProcessingOutputFifoSize:
        return copyTypedBuffer<int32_t>(ints, &v.state.outputFifoSize, 0, start, count, 1, count);
    case ParameterIdImageProcessingWhiteShadingEnable:
        return copyTypedBuffer<int32_t>(ints, &v.state.whiteShadingEnable, 0, start, count, 1, count);
    case ParameterIdImageProcessingBlackShadingEnable:
        return copyTypedBuffer<int32_t>(ints, &v.state.blackShadingEnable, 0, start, count, 1, count);
    case ParameterIdImageProcessingWhiteShadingAvailable: {
        // Answers 4 or 0, not 1 or 0.
        const int32_t available = v.head.shadingAvailable & 4;
        return copyTypedBuffer<int32_t>(ints, &available, 0, start, count, 1, count);
    }
    case ParameterIdImageProcessingBlackShadingAvailable: {
        // Answers the two black bits as they are, so 1 or 2 means that just one half is there,
        // while enabling needs 3.
        const int32_t available = v.head.shadingAvailable & 3;
        return copyTypedBuffer<int32_t>(ints, &available, 0, start, count, 1, count);
    }
    case ParameterIdImageProcessingProcessorCores: {
        // Called with the values mutex held. The mutex is not recursive, so neither this nor
        // coresImageProcessing may take it again.
        const int32_t cores = processorCores();
        return copyTypedBuffer<int32_t>(ints, &cores, 0, start, count, 1, count);
    }
    case ParameterIdImageProcessingCoresImageProcessing: {
        const int32_t cores = coresImageProcessing();
        return copyTypedBuffer<int32_t>(ints, &cores, 0, start, count, 1, count);
    }
    default:
        break;
    }
    Field field;
    if (!plainField(v, id, field))
        return E_PARAMETER_GET_NOT_FOUND;
    if (query == ParameterQueryMin || query == ParameterQueryMax)
        return readBound(*findProcessingParameterRange(id), field.type, values, count, query);
    return readField(field, values, start, count);
}

int32_t ProcessingParameter::setRoi(double* stored, const double* values, int32_t start, int32_t count)
{
    double merged[4];
    // Works on a copy, so a refused write leaves the stored region untouched and a partial write
    // is judged together with the values it keeps. With {0, 0, 1, 1} stored, writing x = 0.5 alone
    // fails because 0.5 + 1 exceeds 1; the width has to be reduced first.
    std::memcpy(merged, stored, sizeof merged);
    const int32_t copied = copyTypedBuffer<double>(merged, values, start, 0, 4, count, count);
    if (copied < 0)
        return copied;
    // A short write is checked on the merged ROI, never past the caller's values.
    const double* checked = count == 4 && start == 0 ? values : merged;
    if (checked[0] < 0 || checked[1] < 0 || checked[0] + checked[2] > 1 || checked[1] + checked[3] > 1)
        return fail(E_PROC_PARAM_ROI_OUT_OF_RANGE, true);
    // Adds the smallest extent to the check before: {0.5, 0.5, 0, 0.1} lies inside the image and
    // passes there, but its zero width is refused here with a code of its own.
    if (merged[0] < 0 || merged[1] < 0 || merged[2] < kMinRoiExtent || merged[3] < kMinRoiExtent
        || merged[0] + merged[2] > 1 || merged[1] + merged[3] > 1)
        return fail(E_PROC_PARAM_VALUE_INVALID_ROI, true);
    std::memcpy(stored, merged, sizeof merged);
    return E_OK;
}

namespace {

// The limits rule of ExposureLimits and GainLimits: element 0 the maximum, element 1 the
// minimum; relation answers the code of a broken relation of the new pair (or 0). On failure the
// previous pair is put back, each value only where it lies within the camera's range.
template <typename T, typename Relation>
int32_t applyLimits(const T* values, int32_t start, int32_t count, T& storedMax, T& storedMin, T rangeMin,
                    T rangeMax, Relation relation, int32_t maxCode, int32_t minCode)
{
    if (start != 0 || (count != 1 && count != 2))
        return fail(E_PROC_PARAM_INVALID_PARAMETER_NUMBER, true);
    // Remembered because the new maximum is stored before the new minimum has been checked.
    const T previousMax = storedMax, previousMin = storedMin;
    T newMax = values[0];
    // A single value is a new maximum; the stored minimum stays and still takes part in the
    // relation.
    T newMin = previousMin;
    if (count == 2) {
        // Two values are accepted in either order: {100, 9000} gives maximum 9000 and minimum 100.
        newMin = std::min(values[0], values[1]);
        newMax = std::max(values[0], values[1]);
    }
    const auto inRange = [&](T value) { return value >= rangeMin && value <= rangeMax; };
    // Asked before the range, so a pair that breaks both rules gets the relation's code.
    int32_t result = relation(count, newMax, newMin);
    if (result == E_OK) {
        if (!inRange(newMax)) {
            result = maxCode;
        } else {
            storedMax = newMax;
            if (count == 2 && !inRange(newMin))
                result = minCode;
            else
                storedMin = newMin;
        }
    }
    // With a range starting at 20 and the pair 1000000 and 100 stored, writing {500000, 10} stores
    // 500000, fails on 10 and returns to 1000000 here.
    if (result < 0) {
        if (inRange(previousMax))
            storedMax = previousMax;
        if (inRange(previousMin))
            storedMin = previousMin;
        return fail(result, true);
    }
    return E_OK;
}

} // namespace

int32_t ProcessingParameter::setExposureLimits(const int32_t* values, int32_t start, int32_t count)
{
    auto& w = m_values->white;
    // Compared as unsigned 32-bit numbers, three times the minimum in 32 bits.
    uint32_t pair[2] = {static_cast<uint32_t>(values[0]), count > 1 ? static_cast<uint32_t>(values[1]) : 0};
    return applyLimits<uint32_t>(
        pair, start, count, w.maxExposureUsec, w.minExposureUsec, w.exposureRangeMinUsec, w.exposureRangeMaxUsec,
        [](int32_t, uint32_t newMax, uint32_t newMin) {
            // The maximum must be at least three times the minimum: 3000 with 1000 passes, 2999
            // does not. This also holds for a single maximum against the stored minimum.
            return newMax < static_cast<uint32_t>(3u * newMin) ? E_PROC_PARAM_WRONG_EXPOSURE_LIMITS : E_OK;
        },
        E_PROC_PARAM_CONTROL_MAX_EXPOSURE_OUT_OF_RANGE, E_PROC_PARAM_CONTROL_MIN_EXPOSURE_OUT_OF_RANGE);
}

int32_t ProcessingParameter::setGainLimits(const double* values, int32_t start, int32_t count)
{
    auto& w = m_values->white;
    return applyLimits<double>(
        values, start, count, w.maxGain, w.minGain, w.gainRangeMin, w.gainRangeMax,
        [](int32_t pairCount, double newMax, double newMin) {
            // Two values have been sorted by then, so only a single maximum can fall below the
            // minimum: with 2.0 stored as the minimum, writing 1.5 is refused.
            return pairCount == 1 && newMax < newMin ? E_PROC_PARAM_GAIN_MAX_LOWER_THAN_MIN : E_OK;
        },
        E_PROC_PARAM_CONTROL_MAX_GAIN_OUT_OF_RANGE, E_PROC_PARAM_CONTROL_MIN_GAIN_OUT_OF_RANGE);
}

int32_t ProcessingParameter::set(ParameterId id, const void* values, int32_t start, int32_t count,
                                 const std::vector<int32_t>& illuminationIds)
{
    auto& v = *m_values;
    const auto* ints = static_cast<const int32_t*>(values);
    const auto* doubles = static_cast<const double*>(values);
    // The handler holds the values mutex during the whole call, so check and store cannot be
    // separated by another thread.
    switch (id) {
    case ParameterIdExposureControlRoi:
        return setRoi(v.white.exposureControlRoi, doubles, start, count);
    case ParameterIdImageProcessingWhiteBalanceRoi:
        return setRoi(v.state.whiteBalanceRoi, doubles, start, count);
    case ParameterIdImageProcessingBlackBalanceRoi:
        return setRoi(v.state.blackBalanceRoi, doubles, start, count);
    case ParameterIdExposureControlExposureLimits:
        return setExposureLimits(ints, start, count);
    case ParameterIdExposureControlGainLimits:
        return setGainLimits(doubles, start, count);
    case ParameterIdImageProcessingWhiteBalance:
        for (int32_t i = 0; i < count; ++i) {
            // Written as a negation so that NaN, which fails every comparison, is refused as well.
            // All gains are checked before the first is stored.
            if (!(doubles[i] >= 0.01 && doubles[i] <= 15))
                return fail(E_PROC_PARAM_WHITE_BALANCE_OUT_OF_RANGE, true);
        }
        // In update mode 0 even valid gains are refused; gains out of range have already been
        // answered with the range code.
        if (v.white.whiteBalanceUpdateMode == 0)
            return fail(E_PROC_PARAM_VALUE_WHITE_VALUES_IGNORED, true);
        return copyTypedBuffer<double>(v.white.whiteBalance, doubles, start, 0, 3, count, count);
    case ParameterIdImageProcessingOutputFormat:
        if (!inList(m_allowedOutputFormats, ints[0]))
            return fail(E_PROC_PARAM_INVALID_IMAGE_FORMAT, true);
        v.state.outputFormat = ints[0];
        return E_OK;
    case ParameterIdImageProcessingIllumination:
        // The list was collected by the handler before it took the lock, so nothing has to be
        // asked here.
        if (!inList(illuminationIds, ints[0]))
            return E_PROC_PARAM_ILLUMINATION_ID;
        v.state.illumination = ints[0];
        return E_OK;
    // The unsigned comparison covers negative numbers too, as -1 becomes 4294967295.
    case ParameterIdExposureControlMode:
        // 1 is accepted beside the listed 0, 2 and 3.
        if (static_cast<uint32_t>(ints[0]) > 3)
            return fail(E_PROC_PARAM_CONTROL_MODE_OUT_OF_RANGE, true);
        v.white.exposureControlMode = ints[0];
        return E_OK;
    case ParameterIdImageProcessingOutputFifoSize:
        if (ints[0] < 1 || ints[0] > 50)
            return fail(E_PROC_PARAM_OUTPUT_FIFO_SIZE, true);
        v.state.outputFifoSize = ints[0];
        // Runs with the values mutex held, so it must not take that mutex; its result is the
        // answer of the whole set.
        return resizeOutputFifo(ints[0]);
    case ParameterIdImageProcessingWhiteShadingEnable:
        // Switching on needs the white bit, switching off is always accepted. A refused request
        // also turns a shading off that was on before.
        if (ints[0] != 0 && !(v.head.shadingAvailable & 4)) {
            v.state.whiteShadingEnable = 0;
            return E_PROC_PARAM_VALUE_WHITE_SHADING_NOT_AVAIL;
        }
        v.state.whiteShadingEnable = ints[0] != 0 ? 1 : 0;
        return E_OK;
    case ParameterIdImageProcessingBlackShadingEnable:
        // Both black bits are needed: with only bit 1 present, 1 & 3 is 1 and not 3, so the
        // request is refused and the setting goes to 0.
        if (ints[0] != 0 && (v.head.shadingAvailable & 3) != 3) {
            v.state.blackShadingEnable = 0;
            return E_PROC_PARAM_VALUE_BLACK_SHADING_NOT_AVAIL;
        }
        v.state.blackShadingEnable = ints[0] != 0 ? 1 : 0;
        return E_OK;
    default:
        break;
    }
    Field field;
    if (!plainField(v, id, field))
        return E_PARAMETER_SET_NOT_FOUND;
    // Any number but 0 counts as true, and only the first value is looked at.
    if (field.type == ParameterTypeBool) {
        *static_cast<bool*>(field.data) = ints[0] != 0;
        return E_OK;
    }
    const ProcessingParameterRange* range = findProcessingParameterRange(id);
    // Every value is checked before any is copied, so a colour matrix whose ninth element is out
    // of range changes none of the nine.
    for (int32_t i = 0; i < count; ++i) {
        // Integer ranges are compared as unsigned numbers, so a negative input turns large and
        // fails the upper bound. A NaN fails the comparisons for doubles, and a list check without
        // a list refuses everything.
        bool valid = true;
        if (field.check == Check::List)
            valid = range && range->allowed && inList(*range->allowed, ints[i]);
        else if (field.type == ParameterTypeInt)
            valid = static_cast<uint32_t>(ints[i]) >= static_cast<uint32_t>(range->minimum)
                 && static_cast<uint32_t>(ints[i]) <= static_cast<uint32_t>(range->maximum);
        else
            valid = doubles[i] >= range->minimum && doubles[i] <= range->maximum;
        if (!valid)
            return fail(field.error, field.logged);
    }
    // start is the offset in the stored field, while the caller's array is read from 0: start 3
    // with count 3 replaces elements 3 to 5.
    if (field.type == ParameterTypeDouble)
        return copyTypedBuffer<double>(static_cast<double*>(field.data), doubles, start, 0, field.elements, count,
                                       count);
    return copyTypedBuffer<int32_t>(static_cast<int32_t*>(field.data), ints, start, 0, field.elements, count, count);
}
