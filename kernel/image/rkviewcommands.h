#pragma once

#include "nucleon_export.h"
#include "rkkernelcommand.h"

// Commands on what is shown: the current frame, the preview settings and the current view.

// Leaves the medium's saved state alone.
class NUCLEON_EXPORT CmdChangeFrame : public RkKernelCommand
{
public:
    explicit CmdChangeFrame(qint64 frame);
    void redo() override;
    void undo() override;
    // Takes over the new frame of another frame change.
    virtual bool mergeMeWith(QUndoCommand* other);

private:
    void apply(qint64 frame);

    qint64 m_oldFrame;
    qint64 m_newFrame;
};

class NUCLEON_EXPORT CmdChangePreviewSettings : public RkKernelCommand
{
public:
    CmdChangePreviewSettings(PreviewStyle style, const QColor& colour);
    void redo() override;
    void undo() override;

private:
    void apply(PreviewStyle style, const QColor& colour);

    PreviewStyle m_newStyle;
    PreviewStyle m_oldStyle;
    QColor m_newColour;
    QColor m_oldColour;
};

// Negative type or index select no object.
class NUCLEON_EXPORT CmdSetCurrentView : public RkKernelCommand
{
public:
    CmdSetCurrentView(int type, int index);
    void redo() override;
    void undo() override;

private:
    void apply(int type, int index);

    int m_newType;
    int m_newIndex;
    int m_oldType;
    int m_oldIndex;
};
