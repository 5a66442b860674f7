/*
 * Answers value and spec reads of a result image's parameters from one constant table, mostly
 * straight out of the image's ResultImageInfo. Both reads look up the row through
 * findResultImageRow, so they agree on which ids exist, histogram channels included. The value
 * read then tests type, index range and query kind before it copies a stored field or calls the
 * row's getter; the spec read copies descriptor fields out. A nonzero offset is what marks a row
 * as stored. Nothing here keeps state: the image, its info and its histogram check arrive through
 * the table view.
 */
#include "resultimagetable.h"

#include "common/base/errorcodes.h"
#include "core/api/Vexcam.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int32_t kTypeBool = ParameterTypeBool;
constexpr int32_t kTypeInt = ParameterTypeInt;
constexpr int32_t kTypeDouble = ParameterTypeDouble;

// A read-only row of value spec kind 1 without min/max support.
constexpr ResultImageParameterRow readOnly(ParameterId id, int32_t type, int32_t elements, ParameterGetter getter,
                                           int32_t position)
{
    // The descriptor is filled by position, so a change to the field order of ParameterDescriptor
    // must be repeated here and in roi.
    return {{id, 0, type, ParameterRead, 1, false, 0, elements, getter, nullptr, nullptr}, position};
}

// A row answered by its own getter (bound by ResultImage).
constexpr ResultImageParameterRow ownGetter(ParameterId id, int32_t type, int32_t elements)
{
    // Offset 0 keeps the row out of the direct read, and the null getter makes a read answer
    // E_PARAMETER_GET_NO_HANDLER until the rows in the view carry a bound one.
    return readOnly(id, type, elements, nullptr, 0);
}

// A one-element row answered from the stored info.
constexpr ResultImageParameterRow stored(ParameterId id, int32_t type, std::size_t offset)
{
    // getResultImageParameter does not get as far as this getter: with one element and no min/max
    // support, a current-value query is served from the offset and other queries are refused.
    return readOnly(id, type, 1, resultImageStoredGetter, static_cast<int32_t>(offset));
}

// One of the two read-write ROI rows: value spec kind 2 with min/max support.
constexpr ResultImageParameterRow roi(ParameterId id)
{
    // Min/max support lets queries other than the current value through to the getter, which the
    // rows built by readOnly refuse.
    return {{id, 0, kTypeDouble, ParameterReadWrite, 2, true, 0, 4, nullptr, nullptr, nullptr}, 0};
}

// The offset follows when a field moves, but the copy width comes from the row's type. Changing a
// field's type in ResultImageInfo therefore means changing its row too.
#define AT(field) offsetof(ResultImageInfo, field)

bool isHistogramId(ParameterId id)
{
    // Relies on the histogram ids being consecutive from Red to Grey.
    return id >= ParameterIdImageProcessingHistogramRed && id <= ParameterIdImageProcessingHistogramGrey;
}

// A boolean counts as an integer.
int32_t readType(int32_t type)
{
    // Applied to the row's type and not to the request, so a boolean row is read by asking for an
    // integer; asking for the boolean type itself is a type error.
    return type == kTypeBool ? kTypeInt : type;
}

} // namespace

int32_t resultImageStoredGetter(ParameterBase*, ParameterId, void*, int32_t, int32_t, int32_t)
{
    return E_OK;
}

// clang-format off
const ResultImageParameterRow kResultImageTable[kResultImageTableSize] = {
    ownGetter(ParameterIdImageModeSize, kTypeInt, 2),
    ownGetter(ParameterIdImageCaptureRoi, kTypeInt, 4),
    ownGetter(ParameterIdImageProcessingOutputFormat, kTypeInt, 1),
    stored(ParameterIdImageCaptureExposureTimeUsec, kTypeInt, AT(exposureTimeUsec)),
    stored(ParameterIdImageProcessingOrientation, kTypeInt, AT(orientation)),
    stored(ParameterIdImageModeIndex, kTypeInt, AT(imageModeIndex)),
    stored(ParameterIdSensorNumberOfBits, kTypeInt, AT(sensorBits)),
    stored(ParameterIdImageCaptureGain, kTypeDouble, AT(gain)),
    stored(ParameterIdImageProcessingGammaCorrection, kTypeDouble, AT(gammaCorrection)),
    stored(ParameterIdImageProcessingContrast, kTypeDouble, AT(contrast)),
    ownGetter(ParameterIdImageProcessingColorBalance, kTypeDouble, 3),
    stored(ParameterIdImageProcessingSaturation, kTypeDouble, AT(saturation)),
    stored(ParameterIdImageProcessingSharpness, kTypeDouble, AT(sharpness)),
    stored(ParameterIdImageProcessingColorSpace, kTypeInt, AT(colorSpace)),
    stored(ParameterIdImageProcessingColorMatrixMode, kTypeInt, AT(colorMatrixMode)),
    stored(ParameterIdImageProcessingIllumination, kTypeInt, AT(illumination)),
    stored(ParameterIdImageProcessingHighDynamicRange, kTypeBool, AT(highDynamicRange)),
    ownGetter(ParameterIdImageProcessingBlackBalance, kTypeDouble, 2),
    roi(ParameterIdImageProcessingBlackBalanceRoi),
    stored(ParameterIdImageProcessingImageType, kTypeInt, AT(imageType)),
    // Boolean ids carried as 32-bit integers.
    stored(ParameterIdImageProcessingWhiteShadingEnable, kTypeInt, AT(whiteShadingEnable)),
    stored(ParameterIdImageProcessingBlackShadingEnable, kTypeInt, AT(blackShadingEnable)),
    stored(ParameterIdImageModeScan, kTypeInt, AT(imageModeScan)),
    ownGetter(ParameterIdImageProcessingHistogramRed, kTypeInt, 256),
    ownGetter(ParameterIdImageProcessingHistogramGreen, kTypeInt, 256),
    ownGetter(ParameterIdImageProcessingHistogramGreen2, kTypeInt, 256),
    ownGetter(ParameterIdImageProcessingHistogramBlue, kTypeInt, 256),
    ownGetter(ParameterIdImageProcessingHistogramGrey, kTypeInt, 256),
    ownGetter(ParameterIdImageProcessingSecondaryError, kTypeInt, 1),
    ownGetter(ParameterIdImageProcessingWhiteBalance, kTypeDouble, 3),
    ownGetter(ParameterIdImageProcessingXyzWhite, kTypeDouble, 3),
    stored(ParameterIdImageProcessingRawBlackOffset16, kTypeInt, AT(rawBlackOffset16)),
    roi(ParameterIdImageProcessingHistogramRoi),
    stored(ParameterIdImageProcessingContNoiseFilterLevel, kTypeInt, AT(contNoiseFilterLevel)),
    stored(ParameterIdImageProcessingContNoiseFilterQuality, kTypeInt, AT(contNoiseFilterQuality)),
    stored(ParameterIdImageProcessingContNoiseFilterCtrlMode, kTypeInt, AT(contNoiseFilterCtrlMode)),
    stored(ParameterIdSensorRedOffset, kTypeInt, AT(sensorRedOffset)),
    ownGetter(ParameterIdSensorTemperatureKelvin, kTypeDouble, 1),
    stored(ParameterIdExposureControlMode, kTypeInt, AT(exposureControlMode)),
    stored(ParameterIdExposureControlAlgorithm, kTypeInt, AT(exposureControlAlgorithm)),
    stored(ParameterIdExposureControlStatus, kTypeInt, AT(exposureControlStatus)),
    ownGetter(ParameterIdSensorImageCounter, kTypeInt, 1),
};
// clang-format on

const ResultImageParameterRow* findResultImageRow(const ResultImageTableView& table, ParameterId id)
{
    // The first match wins, so a second row with the same id would not be reached.
    for (int32_t i = 0; i < table.count; ++i) {
        const ResultImageParameterRow& row = table.rows[i];
        if (row.descriptor.id != id)
            continue;
        // A view without a check function counts as an image without histograms, and the id is
        // then reported as not found instead of as an empty histogram.
        if (isHistogramId(id) && !(table.hasHistogramChannel && table.hasHistogramChannel(table.image, id)))
            return nullptr;
        return &row;
    }
    return nullptr;
}

int32_t getResultImageParameter(const ResultImageTableView& table, ParameterBase* image, ParameterId id,
                                void* values, int32_t start, int32_t count, int32_t query, int32_t requestedType)
{
    const ResultImageParameterRow* row = findResultImageRow(table, id);
    if (!row)
        return E_RESULT_IMAGE_PARAMETER_NOT_FOUND;
    const ParameterDescriptor& d = row->descriptor;
    if (readType(d.valueType) != requestedType)
        return E_RESULT_IMAGE_PARAMETER_TYPE;
    // The end is exclusive: on a 256-element row, start 250 takes a count of 6 but refuses 7.
    if (start < d.firstIndex || start + count > d.elementLimit)
        return E_RESULT_IMAGE_PARAMETER_DIMENSION;
    if (query == ParameterQueryCurrent && row->storedPosition != 0 && d.elementLimit == 1) {
        // With nothing to copy, nowhere to put it or no info, the read still succeeds and leaves
        // values untouched.
        if (count < 1 || !values || !table.info)
            return E_OK;
        const auto* field = reinterpret_cast<const unsigned char*>(table.info) + row->storedPosition;
        // A boolean is one byte in the info but fills a 32-bit integer for the caller, and a byte
        // other than 1 reads as 0.
        if (d.valueType == kTypeBool)
            *static_cast<int32_t*>(values) = *field == 1 ? 1 : 0;
        else if (d.valueType == kTypeInt)
            std::memcpy(values, field, sizeof(int32_t));
        else
            std::memcpy(values, field, sizeof(double));
        return E_OK;
    }
    // Tested after the stored read and before the getter, so getters of rows without min/max
    // support see current-value queries only.
    if (query != ParameterQueryCurrent && !d.minMaxSupported)
        return E_RESULT_IMAGE_INVALID_QUERY;
    if (!d.getter)
        return E_PARAMETER_GET_NO_HANDLER;
    return d.getter(image, id, values, start, count, query);
}

int32_t getResultImageParameterSpec(const ResultImageTableView& table, ParameterBase* image, ParameterId id,
                                    int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                                    int32_t* outCount, int32_t* outKind, int32_t* values, int32_t* numValues)
{
    const ResultImageParameterRow* row = findResultImageRow(table, id);
    if (!row)
        return E_RESULT_IMAGE_GET_SPEC_NOT_FOUND;
    const ParameterDescriptor& d = row->descriptor;
    // A list needs numValues next to the values buffer; the test comes first, so a refused call
    // has written no output.
    if (d.specKind == kParameterSpecKindList && values && !numValues)
        return E_PARAMETER_INVALID_GET_SPEC_PARAMS;
    // Set to zero so that a caller does not take its buffer for filled when the row has no list.
    if (d.specKind != kParameterSpecKindList && numValues)
        *numValues = 0;
    if (outType)
        *outType = d.valueType;
    if (outAccess)
        *outAccess = d.access;
    if (outFirstIndex)
        *outFirstIndex = d.firstIndex;
    if (outCount)
        *outCount = d.elementLimit;
    if (outKind)
        *outKind = d.specKind;
    // Runs last, so the handler receives outputs that are already filled and its result becomes
    // the answer.
    if (d.specHandler)
        return d.specHandler(image, id, outType, outAccess, outFirstIndex, outCount, outKind, values, numValues);
    return E_OK;
}
