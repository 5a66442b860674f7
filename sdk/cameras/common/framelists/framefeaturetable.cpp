#include "cameras/common/framelists/framefeaturetable.h"

#include "Vexcam.h"
#include "cameras/common/descriptorrows.h"
#include "cameras/common/framelists/framelistmanager.h"

using namespace descriptorrows;

const uint32_t kRoiFeatureIds[4] = {ParameterIdFrameFeaturesRoiStartX,
                                    ParameterIdFrameFeaturesRoiStartY,
                                    ParameterIdFrameFeaturesRoiWidth,
                                    ParameterIdFrameFeaturesRoiHeight};

namespace {

FrameListManager* manager(ParameterBase* group)
{
    return static_cast<FrameListManager*>(group);
}

int32_t getInt(ParameterBase* group, uint32_t id, int32_t* values, int32_t start, int32_t count,
               int32_t query)
{
    return manager(group)->getIntFeature(id, values, start, count, query);
}

int32_t setInt(ParameterBase* group, uint32_t id, const int32_t* values, int32_t start,
               int32_t count)
{
    return manager(group)->setIntFeature(id, values, start, count);
}

int32_t getDouble(ParameterBase* group, uint32_t id, double* values, int32_t start, int32_t count,
                  int32_t query)
{
    return manager(group)->getDoubleFeature(id, values, start, count, query);
}

int32_t setDouble(ParameterBase* group, uint32_t id, const double* values, int32_t start,
                  int32_t count)
{
    return manager(group)->setDoubleFeature(id, values, start, count);
}

int32_t testPatternSpec(ParameterBase* group, uint32_t id, int32_t* /*type*/, int32_t* /*access*/,
                        int32_t* /*firstIndex*/, int32_t* /*count*/, int32_t* /*kind*/,
                        int32_t* values, int32_t* numValues)
{
    return manager(group)->getIntFeatureSpec(id, values, numValues);
}

// Per-frame values (kind 4); registration adjusts first index, element count and min/max.
constexpr ParameterDescriptor intFeature(uint32_t id)
{
    return intRow<&getInt, &setInt>(id, ReadWrite, 4, false, 0, 1);
}

constexpr ParameterDescriptor doubleFeature(uint32_t id)
{
    return doubleRow<&getDouble, &setDouble>(id, ReadWrite, 4, false, 0, 1);
}

constexpr ParameterDescriptor kFrameFeatureRows[] = {
    intFeature(ParameterIdFrameFeaturesImageMode),
    intFeature(ParameterIdFrameFeaturesRepetitions),
    intFeature(ParameterIdFrameFeaturesActive),
    intFeature(ParameterIdFrameFeaturesExposureTimeUsec),
    doubleFeature(ParameterIdFrameFeaturesGain),
    doubleFeature(ParameterIdFrameFeaturesFrameRate),
    intFeature(ParameterIdFrameFeaturesSensorFrequencyIndex),
    intRow<&getInt, &setInt, &testPatternSpec>(ParameterIdFrameFeaturesTestPattern, ReadWrite, 3,
                                               false, 0, 1),
    intFeature(ParameterIdFrameFeaturesRoiStartX),
    intFeature(ParameterIdFrameFeaturesRoiStartY),
    intFeature(ParameterIdFrameFeaturesRoiWidth),
    intFeature(ParameterIdFrameFeaturesRoiHeight),
    intFeature(ParameterIdFrameFeaturesScannerPosX),
    intFeature(ParameterIdFrameFeaturesScannerPosY),
    intFeature(ParameterIdFrameFeaturesScannerEnable),
    intFeature(ParameterIdFrameFeaturesPredelay),
    intFeature(ParameterIdFrameFeaturesPostdelay),
    intFeature(ParameterIdFrameFeaturesTriggerInputMode),
    intFeature(ParameterIdFrameFeaturesTriggerOutputModeT1),
    intFeature(ParameterIdFrameFeaturesTriggerOutputModeT2),
    intFeature(ParameterIdFrameFeaturesTriggerOutputModeT3),
};

static_assert(sizeof kFrameFeatureRows / sizeof kFrameFeatureRows[0] == 21,
              "one descriptor per frame feature");

} // namespace

const ParameterDescriptor* findFrameFeatureDescriptor(uint32_t id)
{
    for (const ParameterDescriptor& row : kFrameFeatureRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

bool isRoiFeature(uint32_t id)
{
    for (uint32_t roiId : kRoiFeatureIds) {
        if (roiId == id)
            return true;
    }
    return false;
}
