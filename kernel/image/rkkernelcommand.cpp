/*
 * Gives derived undo commands their access to the kernel's private state. RkKernelData befriends
 * this class alone, and friendship is not inherited, so they go through these helpers.
 */
#include "rkkernelcommand.h"

#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QObject>

RkKernelCommand::RkKernelCommand(const QString& text, bool canMerge)
    : QUndoCommand(text),
      m_signalCenter(RkSignalCenter::getInstance()),
      m_kernelData(RkKernelData::getInstance()),
      m_canMerge(canMerge)
{
    // Compares translated text, so a frame command must pass exactly this translation. Any other
    // text clears the saved state at construction, before redo runs.
    if (text != QObject::tr("Change frame"))
        m_kernelData->setSavedState(false);
}

QMap<QString, RkCalibData>& RkKernelCommand::calibrations()
{
    return m_kernelData->m_calibrations;
}

QString& RkKernelCommand::currentCalibrationName()
{
    return m_kernelData->m_currentCalibration;
}

void RkKernelCommand::setCurrentFrame(quint32 frame)
{
    m_kernelData->m_currentFrame = frame;
}

PreviewStyle RkKernelCommand::previewStyle() const
{
    return m_kernelData->m_previewStyle;
}

void RkKernelCommand::setPreviewSettings(PreviewStyle style, const QColor& colour)
{
    m_kernelData->m_previewStyle = style;
    m_kernelData->m_overlayColor = colour;
}

void RkKernelCommand::setCurrentView(int type, int index)
{
    m_kernelData->setCurrentView(type, index);
}

// A registered type with no objects still counts as known.
bool RkKernelCommand::isTypeKnown(int type) const
{
    return !RkKernelData::isNullMap(m_kernelData->getObjectsOfType(type));
}
