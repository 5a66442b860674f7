#pragma once

#include "nucleon_export.h"
#include "previewstyle.h"
#include "rkcalibdata.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QUndoCommand>

class RkKernelData;
class RkKernelObjectData;
class RkSignalCenter;

// Base of the undo commands, through which every change of the kernel's shared state goes. Each
// command checks at construction whether it can act; an invalid one stays harmless on the stack.
// Commands never merge on the stack. GUI thread only.
class NUCLEON_EXPORT RkKernelCommand : public QUndoCommand
{
public:
    // Every command but a frame change marks the medium as changed.
    explicit RkKernelCommand(const QString& text = QString(), bool canMerge = false);

    bool getCanMerge() const { return m_canMerge; }
    void setCanMerge(bool canMerge) { m_canMerge = canMerge; }
    bool isCommandOk() const { return m_commandOk; }

protected:
    // (0, "pix", 0): the record of no calibration.
    static RkCalibData defaultCalibration() { return RkCalibData(0, QStringLiteral("pix"), 0); }

    // The registry's state that only commands change.
    QMap<QString, RkCalibData>& calibrations();
    QString& currentCalibrationName();
    void setCurrentFrame(quint32 frame);
    PreviewStyle previewStyle() const;
    void setPreviewSettings(PreviewStyle style, const QColor& colour);
    void setCurrentView(int type, int index);
    // True when the registry has an object map for the type.
    bool isTypeKnown(int type) const;

    RkSignalCenter* m_signalCenter;
    RkKernelData* m_kernelData;
    bool m_commandOk = true;
    bool m_canMerge;
};
