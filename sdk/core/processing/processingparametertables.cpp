/*
 * Holds the descriptor rows of the processing parameters, grouped by the step that registers them,
 * and a second table of their permitted values, searched by id. A row gives access, value type,
 * spec kind and element count; a range entry gives bounds, a value list, or a kind whose limits
 * have to come from the camera, sensor or engine. The two are joined by nothing but the id, so a
 * new parameter needs an entry in both. Tables and lists are pointer and count pairs over static
 * arrays, so copying one copies no rows and the data stays valid for the whole run.
 */
#include "processingparametertables.h"

#include "core/api/Vexcam.h"

namespace {

// Registration compares a row's access with the read value to decide whether the row gets a
// setter.
constexpr int32_t kRead = ParameterRead;
constexpr int32_t kReadWrite = ParameterReadWrite;

// A row with first index 0 and no handlers yet; the value type is the id's top four bits.
constexpr ParameterDescriptor row(ParameterId id, int32_t access, int32_t kind, bool minMax, int32_t elements)
{
    // The initialiser is positional, so it must follow the field order of ParameterDescriptor. The
    // shift keeps the highest hex digit of a 32-bit id: 0x20000001 would give value type 2. The
    // three trailing nulls are the handler slots, which registration fills in its own copy.
    return {id, 0, static_cast<int32_t>(id >> 28), access, kind, minMax, 0, elements, nullptr, nullptr, nullptr};
}

// Taking the array by reference lets the compiler deduce N, so adding a row updates the count by
// itself. The result points at the array, which therefore needs static storage.
template <int32_t N>
constexpr ProcessingTable table(const ParameterDescriptor (&rows)[N])
{
    return {rows, N};
}

// Does for value lists what table does for rows. A C++ array cannot have zero elements, so a list
// built here is never empty.
template <int32_t N>
constexpr ProcessingValueList list(const int32_t (&values)[N])
{
    return {values, N};
}

// clang-format off
constexpr ParameterDescriptor kGeneralRows[] = {
    row(ParameterIdImageProcessingOutputFormat, kReadWrite, 3, false, 1),
    row(ParameterIdImageProcessingGammaCorrection, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingContrast, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingOrientation, kReadWrite, 3, false, 1),
    row(ParameterIdImageProcessingWhiteShadingEnable, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingBlackShadingEnable, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingWhiteShadingAvailable, kRead, 3, false, 1),
    row(ParameterIdImageProcessingBlackShadingAvailable, kRead, 3, false, 1),
    row(ParameterIdImageProcessingProcessorCores, kRead, 1, false, 1),
    row(ParameterIdImageProcessingCutHistogramBorder, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingOutputFifoSize, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingAttachRawImages, kReadWrite, 2, false, 1),
};

// The last column is the element count: the region holds four values and each of the two limit
// parameters a pair, while the others are single values.
constexpr ParameterDescriptor kExposureControlRows[] = {
    row(ParameterIdExposureControlMode, kReadWrite, 3, false, 1),
    row(ParameterIdExposureControlAlgorithm, kReadWrite, 3, false, 1),
    row(ParameterIdExposureControlRoi, kReadWrite, 2, true, 4),
    row(ParameterIdExposureControlBrightnessPercentage, kReadWrite, 2, true, 1),
    row(ParameterIdExposureControlExposureLimits, kReadWrite, 2, true, 2),
    row(ParameterIdExposureControlGainLimits, kReadWrite, 2, true, 2),
    row(ParameterIdExposureControlMaxOePercentage, kReadWrite, 2, true, 1),
};

// Registered for a sensor with four colour channels and no other, so these ids are absent from the
// group of a monochrome camera. The two balances hold three elements and the matrix nine.
constexpr ParameterDescriptor kColourRows[] = {
    row(ParameterIdImageProcessingWhiteBalance, kReadWrite, 2, true, 3),
    row(ParameterIdImageProcessingWhiteBalanceRoi, kReadWrite, 2, true, 4),
    row(ParameterIdImageProcessingWhiteBalanceMode, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingWhiteBalanceUpdateMode, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingColorMatrix, kReadWrite, 2, true, 9),
    row(ParameterIdImageProcessingColorMatrixMode, kReadWrite, 3, false, 1),
    row(ParameterIdImageProcessingIllumination, kReadWrite, 3, false, 1),
    row(ParameterIdImageProcessingColorBalance, kReadWrite, 2, true, 3),
    row(ParameterIdImageProcessingColorBalKeepBrightness, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingSaturation, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingColorSpace, kReadWrite, 3, false, 1),
    row(ParameterIdImageProcessingColorSkew, kReadWrite, 2, true, 1),
};

// Left out at construction and added on the first switch to service mode. CoresImageProcessing is
// read-only, so it gets no setter.
constexpr ParameterDescriptor kServiceRows[] = {
    row(ParameterIdImageProcessingServicePipette, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingCoresImageProcessing, kRead, 1, false, 1),
    row(ParameterIdImageProcessingImageProcessingDisable, kReadWrite, 2, false, 1),
};

constexpr ParameterDescriptor kNoiseFilterRows[] = {
    row(ParameterIdImageProcessingContNoiseFilterLevel, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingContNoiseFilterQuality, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingContNoiseFilterCtrlMode, kReadWrite, 2, true, 1),
};

constexpr ParameterDescriptor kSharpnessRows[] = {
    row(ParameterIdImageProcessingSharpness, kReadWrite, 2, true, 1),
};

constexpr ParameterDescriptor kHdrRows[] = {
    row(ParameterIdImageProcessingHighDynamicRange, kReadWrite, 2, false, 1),
    row(ParameterIdImageProcessingHdrWeight, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingHdrSmoothFieldSize, kReadWrite, 2, true, 1),
};

// Kept apart from the other HDR rows because only colour sensors get it: feature bit 4 adds three
// rows on a monochrome sensor and four on a colour one.
constexpr ParameterDescriptor kHdrColourRows[] = {
    row(ParameterIdImageProcessingHdrColorGamma, kReadWrite, 2, true, 1),
};

// Registered for colour and monochrome sensors alike. The balance is a single value here, unlike
// the three of the white balance.
constexpr ParameterDescriptor kBlackBalanceRows[] = {
    row(ParameterIdImageProcessingBlackBalance, kReadWrite, 2, true, 1),
    row(ParameterIdImageProcessingBlackBalanceRoi, kReadWrite, 2, true, 4),
};

// The values have a gap: 1 is not in the list, so a minimum and maximum could not describe it.
constexpr int32_t kExposureControlModes[] = {0, 2, 3};
constexpr int32_t kExposureControlAlgorithms[] = {4, 5};
constexpr int32_t kColorMatrixModes[] = {0, 1, 2};
constexpr int32_t kColorSpaces[] = {0, 1};
constexpr int32_t kOrientations[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int32_t kWhiteBalanceModes[] = {0, 1, 2, 3, 4, 5};
constexpr int32_t kWhiteBalanceUpdateModes[] = {0, 1, 2};
// Formats 4 and 5 appear in both lists, 6 is monochrome only, and 1, 2, 3, 7 and 8 are colour
// only. The choice depends on the sensor, so the range entry for the output format names no list.
constexpr int32_t kColourFormats[] = {1, 2, 3, 4, 5, 7, 8};
constexpr int32_t kMonochromeFormats[] = {4, 5, 6};
// The shading-available values: the bit of value 4, and the two low bits, of the shading state.
constexpr int32_t kWhiteShadingAvailable[] = {0, 4};
// Together the two lists cover the state split by masks 4 and 3: a state of 6 gives 4 for white
// shading and 2 for black shading.
constexpr int32_t kBlackShadingAvailable[] = {0, 1, 2, 3};
// These two lists stay local to this file because the range table below refers to them by address.
constexpr ProcessingValueList kWhiteShadingAvailableValues = list(kWhiteShadingAvailable);
constexpr ProcessingValueList kBlackShadingAvailableValues = list(kBlackShadingAvailable);
// clang-format on

} // namespace

// The row arrays have internal linkage, so other files reach them through these pairs. The helpers
// are constexpr and so are the arrays, so the pairs are filled before any dynamic initialiser
// runs, and a global object may register them from its constructor.
const ProcessingTable kProcessingGeneralTable = table(kGeneralRows);
const ProcessingTable kProcessingExposureControlTable = table(kExposureControlRows);
const ProcessingTable kProcessingColourTable = table(kColourRows);
const ProcessingTable kProcessingServiceTable = table(kServiceRows);
const ProcessingTable kProcessingNoiseFilterTable = table(kNoiseFilterRows);
const ProcessingTable kProcessingSharpnessTable = table(kSharpnessRows);
const ProcessingTable kProcessingHdrTable = table(kHdrRows);
const ProcessingTable kProcessingHdrColourTable = table(kHdrColourRows);
const ProcessingTable kProcessingBlackBalanceTable = table(kBlackBalanceRows);

const ProcessingValueList kExposureControlModeValues = list(kExposureControlModes);
const ProcessingValueList kExposureControlAlgorithmValues = list(kExposureControlAlgorithms);
const ProcessingValueList kColorMatrixModeValues = list(kColorMatrixModes);
const ProcessingValueList kColorSpaceValues = list(kColorSpaces);
const ProcessingValueList kOrientationValues = list(kOrientations);
const ProcessingValueList kWhiteBalanceModeValues = list(kWhiteBalanceModes);
const ProcessingValueList kWhiteBalanceUpdateModeValues = list(kWhiteBalanceUpdateModes);
// The sensor step hands out the address of one of these two lists, so they must remain objects
// with static lifetime.
const ProcessingValueList kOutputFormatsColour = list(kColourFormats);
const ProcessingValueList kOutputFormatsMonochrome = list(kMonochromeFormats);

namespace {

using Kind = ProcessingRangeKind;

// Parameter names are enumerators, while the range table stores and compares ParameterId values;
// the explicit cast brings each entry to that type.
constexpr ParameterId id(Vexcam_EParameterId parameter)
{
    return static_cast<ParameterId>(parameter);
}

// clang-format off
const ProcessingParameterRange kRanges[] = {
    {id(ParameterIdImageProcessingOutputFormat), Kind::OutputFormats, 0, 0, nullptr},
    {id(ParameterIdImageProcessingGammaCorrection), Kind::Bounds, 0.01, 10, nullptr},
    {id(ParameterIdImageProcessingContrast), Kind::Bounds, -1, 1, nullptr},
    {id(ParameterIdImageProcessingOrientation), Kind::Values, 0, 0, &kOrientationValues},
    {id(ParameterIdImageProcessingWhiteShadingEnable), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingBlackShadingEnable), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingWhiteShadingAvailable), Kind::Values, 0, 0, &kWhiteShadingAvailableValues},
    {id(ParameterIdImageProcessingBlackShadingAvailable), Kind::Values, 0, 0, &kBlackShadingAvailableValues},
    {id(ParameterIdImageProcessingProcessorCores), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingCutHistogramBorder), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingOutputFifoSize), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingAttachRawImages), Kind::None, 0, 0, nullptr},

    {id(ParameterIdExposureControlMode), Kind::Values, 0, 0, &kExposureControlModeValues},
    {id(ParameterIdExposureControlAlgorithm), Kind::Values, 0, 0, &kExposureControlAlgorithmValues},
    {id(ParameterIdExposureControlRoi), Kind::SensorRoi, 0, 1, nullptr},
    {id(ParameterIdExposureControlBrightnessPercentage), Kind::Bounds, 0, 100, nullptr},
    {id(ParameterIdExposureControlExposureLimits), Kind::CameraExposureLimits, 0, 0, nullptr},
    {id(ParameterIdExposureControlGainLimits), Kind::CameraGainLimits, 0, 0, nullptr},
    {id(ParameterIdExposureControlMaxOePercentage), Kind::Bounds, 0, 100, nullptr},

    {id(ParameterIdImageProcessingWhiteBalance), Kind::Bounds, 0.01, 15, nullptr},
    {id(ParameterIdImageProcessingWhiteBalanceRoi), Kind::SensorRoi, 0, 1, nullptr},
    {id(ParameterIdImageProcessingWhiteBalanceMode), Kind::Values, 0, 0, &kWhiteBalanceModeValues},
    {id(ParameterIdImageProcessingWhiteBalanceUpdateMode), Kind::Values, 0, 0, &kWhiteBalanceUpdateModeValues},
    {id(ParameterIdImageProcessingColorMatrix), Kind::Bounds, -4, 4, nullptr},
    {id(ParameterIdImageProcessingColorMatrixMode), Kind::Values, 0, 0, &kColorMatrixModeValues},
    {id(ParameterIdImageProcessingIllumination), Kind::EngineIlluminations, 0, 0, nullptr},
    {id(ParameterIdImageProcessingColorBalance), Kind::Bounds, -1, 1, nullptr},
    {id(ParameterIdImageProcessingColorBalKeepBrightness), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingSaturation), Kind::Bounds, -1, 1, nullptr},
    {id(ParameterIdImageProcessingColorSpace), Kind::Values, 0, 0, &kColorSpaceValues},
    {id(ParameterIdImageProcessingColorSkew), Kind::Bounds, 0, 10, nullptr},

    {id(ParameterIdImageProcessingServicePipette), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingCoresImageProcessing), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingImageProcessingDisable), Kind::None, 0, 0, nullptr},

    {id(ParameterIdImageProcessingContNoiseFilterLevel), Kind::Bounds, 0, 3, nullptr},
    {id(ParameterIdImageProcessingContNoiseFilterQuality), Kind::Bounds, 1, 100, nullptr},
    {id(ParameterIdImageProcessingContNoiseFilterCtrlMode), Kind::Bounds, 0, 1, nullptr},
    {id(ParameterIdImageProcessingSharpness), Kind::Bounds, 0, 1, nullptr},
    {id(ParameterIdImageProcessingHighDynamicRange), Kind::None, 0, 0, nullptr},
    {id(ParameterIdImageProcessingHdrWeight), Kind::Bounds, 0, 2, nullptr},
    {id(ParameterIdImageProcessingHdrSmoothFieldSize), Kind::Bounds, 0, 10, nullptr},
    {id(ParameterIdImageProcessingHdrColorGamma), Kind::Bounds, 0, 2, nullptr},
    {id(ParameterIdImageProcessingBlackBalance), Kind::Bounds, 0, 1, nullptr},
    {id(ParameterIdImageProcessingBlackBalanceRoi), Kind::SensorRoi, 0, 1, nullptr},
};
// clang-format on

} // namespace

// Returns a pointer into the static table, which the caller must not free. Gamma correction gives
// Bounds with 0.01 and 10, while orientation gives Values with its list and both numbers left at
// 0. An entry of kind None is still a match, so a null result means an unknown id, not a parameter
// without limits. For the camera, engine and output-format kinds the entry carries no limits, and
// the caller has to fetch them.
const ProcessingParameterRange* findProcessingParameterRange(ParameterId parameter)
{
    // A linear scan in which the first match wins, so a second entry with the same id would never
    // be reached. The order of the entries does not matter otherwise.
    for (const ProcessingParameterRange& range : kRanges)
        if (range.id == parameter)
            return &range;
    return nullptr;
}
