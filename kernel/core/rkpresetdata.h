#pragma once

#include "nucleon_export.h"

#include <QCoreApplication>
#include <QString>

// Base of the presets that tools store and recall.
class NUCLEON_EXPORT RkPresetData
{
    Q_DECLARE_TR_FUNCTIONS(RkPresetData)

public:
    enum PresetType : int {
        PresetNone = 0,
        PresetCalibration = 1,
        PresetImageProcessing = 2
    };

    explicit RkPresetData(PresetType type = PresetNone);
    virtual ~RkPresetData();

    PresetType getType() const { return m_type; }
    QString getTypeName() const { return m_typeName; }

private:
    PresetType m_type;
    QString m_typeName;
};
