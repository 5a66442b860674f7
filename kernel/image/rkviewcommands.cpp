/*
 * Each command keeps the old and the new state, and its redo and undo run through one apply() that
 * writes the kernel data first and emits the signal after it. A receiver that reads the kernel
 * data therefore finds the state the signal tells of. The old state is read in the constructor, so
 * undo returns to what was current when the command was built, not when it was pushed.
 */
#include "rkviewcommands.h"

#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QObject>

// --- CmdChangeFrame -------------------------------------------------------------------------

CmdChangeFrame::CmdChangeFrame(qint64 frame)
    : RkKernelCommand(QObject::tr("Change frame"), true), m_oldFrame(m_kernelData->getCurrentFrame()), m_newFrame(frame)
{
}

void CmdChangeFrame::apply(qint64 frame)
{
    setCurrentFrame(quint32(frame));
    m_signalCenter->emitSignalFrameChanged(frame);
}

void CmdChangeFrame::redo()
{
    apply(m_newFrame);
}

void CmdChangeFrame::undo()
{
    apply(m_oldFrame);
}

// The old frame stays, so merging 0 to 5 with 5 to 9 leaves one step from 0 to 9. Nothing is
// applied here; the merged frame takes effect at the next redo().
bool CmdChangeFrame::mergeMeWith(QUndoCommand* other)
{
    const auto* change = dynamic_cast<const CmdChangeFrame*>(other);
    if (!change)
        return false;
    m_newFrame = change->m_newFrame;
    return true;
}

// --- CmdChangePreviewSettings ---------------------------------------------------------------

CmdChangePreviewSettings::CmdChangePreviewSettings(PreviewStyle style, const QColor& colour)
    : RkKernelCommand(QObject::tr("Preview settings")),
      m_newStyle(style),
      m_oldStyle(previewStyle() == PreviewSegmented || previewStyle() == PreviewOverlay ? previewStyle() : PreviewPlain),
      m_newColour(colour),
      m_oldColour(m_kernelData->getOverlayColor())
{
}

void CmdChangePreviewSettings::apply(PreviewStyle style, const QColor& colour)
{
    setPreviewSettings(style, colour);
    m_signalCenter->emitSignalPreviewSettingsChanged(style, colour);
}

void CmdChangePreviewSettings::redo()
{
    apply(m_newStyle, m_newColour);
}

void CmdChangePreviewSettings::undo()
{
    // The constructor stores any old style other than segmented or overlay as plain, while the old
    // colour is kept as it was.
    apply(m_oldStyle, m_oldColour);
}

// --- CmdSetCurrentView ----------------------------------------------------------------------

CmdSetCurrentView::CmdSetCurrentView(int type, int index)
    : RkKernelCommand(QObject::tr("Set current view")), m_newType(type), m_newIndex(index)
{
    m_kernelData->getCurrentView(m_oldType, m_oldIndex);
    // A negative type or index passes without a lookup; any other pair must name an object that
    // exists at construction.
    m_commandOk = type < 0 || index < 0 || m_kernelData->getObject(type, index) != nullptr;
}

void CmdSetCurrentView::apply(int type, int index)
{
    // Tested here rather than in redo() and undo(), so an invalid command on the stack changes
    // nothing and sends nothing in either direction.
    if (!m_commandOk)
        return;
    setCurrentView(type, index);
    m_signalCenter->emitSignalCurrentView(type, index);
}

void CmdSetCurrentView::redo()
{
    apply(m_newType, m_newIndex);
}

void CmdSetCurrentView::undo()
{
    apply(m_oldType, m_oldIndex);
}
