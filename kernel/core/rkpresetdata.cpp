#include "rkpresetdata.h"

RkPresetData::RkPresetData(PresetType type) : m_type(type)
{
    if (type == PresetCalibration)
        m_typeName = tr("Calibration");
    else if (type == PresetImageProcessing)
        m_typeName = tr("Image processing");
}

RkPresetData::~RkPresetData() = default;
