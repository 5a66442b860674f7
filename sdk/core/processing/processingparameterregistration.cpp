/*
 * Feeds constant descriptor tables to a parameter group, binding the caller's handlers into a
 * temporary copy of the rows when it passes any. The steps keep no state of their own: the sensor
 * step hands back a colour flag, and the feature step takes one to pick the colour-only rows. The
 * shading step takes away rows that come from the general table, so it has to follow the
 * constructor step.
 */
#include "processingparameterregistration.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"
#include "core/api/Vexcam.h"

#include <vector>

namespace {

int32_t add(ParameterBase& group, const ProcessingTable& table, const ProcessingHandlers* handlers)
{
    if (!handlers)
        return group.addParameters(table.rows, static_cast<std::size_t>(table.count));
    // The tables are shared and constant, so handlers go into a local copy. It dies on return, so
    // the group must hold copies of the rows, not pointers to them.
    std::vector<ParameterDescriptor> bound(table.rows, table.rows + table.count);
    for (ParameterDescriptor& row : bound) {
        row.getter = handlers->getter;
        // A read-only row such as ProcessorCores keeps a null setter even when handlers are given.
        row.setter = row.access == ParameterRead ? nullptr : handlers->setter;
        row.specHandler = row.specKind == kParameterSpecKindList ? handlers->specHandler : nullptr;
    }
    return group.addParameters(bound.data(), bound.size());
}

struct FeatureEntry
{
    uint32_t bit;
    // Dereferenced without a test, so every entry needs one.
    const ProcessingTable* always;
    const ProcessingTable* colourOnly;  // no entry has a monochrome-only table
};

const FeatureEntry kFeatures[] = {
    {1, &kProcessingNoiseFilterTable, nullptr},
    {2, &kProcessingSharpnessTable, nullptr},
    {4, &kProcessingHdrTable, &kProcessingHdrColourTable},
    {8, &kProcessingBlackBalanceTable, nullptr},
};

} // namespace

int32_t registerProcessingConstructorTables(ParameterBase& group, const ProcessingHandlers* handlers)
{
    add(group, kProcessingGeneralTable, handlers);
    return add(group, kProcessingExposureControlTable, handlers);
}

int32_t removeProcessingShadingDescriptors(ParameterBase& group, bool hasWhiteShading, bool hasBlackShading)
{
    if (!hasBlackShading) {
        group.removeParameter(ParameterIdImageProcessingBlackShadingEnable);
        group.removeParameter(ParameterIdImageProcessingBlackShadingAvailable);
    }
    if (!hasWhiteShading) {
        group.removeParameter(ParameterIdImageProcessingWhiteShadingEnable);
        group.removeParameter(ParameterIdImageProcessingWhiteShadingAvailable);
    }
    return E_OK;
}

int32_t registerProcessingSensorTables(ParameterBase& group, int32_t colourChannels, bool* colour,
                                       const ProcessingValueList** outputFormats, const ProcessingHandlers* handlers)
{
    switch (colourChannels) {
    case 4:
        add(group, kProcessingColourTable, handlers);
        if (colour)
            *colour = true;
        if (outputFormats)
            *outputFormats = &kOutputFormatsColour;
        return E_OK;
    case 1:
        // A monochrome sensor adds no rows; it just selects the flag and format list.
        if (colour)
            *colour = false;
        if (outputFormats)
            *outputFormats = &kOutputFormatsMonochrome;
        return E_OK;
    default:
        VEXCAM_CHECK(E_PROC_PARAM_BASE_INVALID_NUM_COL_CHANNELS);
        return E_PROC_PARAM_BASE_INVALID_NUM_COL_CHANNELS;
    }
}

int32_t registerProcessingFeatureTables(ParameterBase& group, uint32_t featureMask, bool colour,
                                        const ProcessingHandlers* handlers)
{
    // Mask 5 on a colour sensor adds the noise filter, HDR colour and HDR tables, in that order;
    // other bits are ignored.
    for (const FeatureEntry& feature : kFeatures) {
        if (!(featureMask & feature.bit))
            continue;
        if (colour && feature.colourOnly)
            add(group, *feature.colourOnly, handlers);
        add(group, *feature.always, handlers);
    }
    return E_OK;
}

int32_t registerProcessingServiceTable(ParameterBase& group, const ProcessingHandlers* handlers)
{
    // This only reads the flag; until the caller sets it, another call adds the rows again.
    if (group.isServiceMode())
        return E_OK;
    return add(group, kProcessingServiceTable, handlers);
}
