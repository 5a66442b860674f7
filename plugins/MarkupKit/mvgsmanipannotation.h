#pragma once

#include "paramdescr.h"
#include "rkgsmanipulator.h"

#include <QCursor>

class MvGsObject;
class MvGuiAnnotationTool;
class MvMagnifierSettings;
class MvToolBase;
class QToolButton;
class RkKernelObjectDataDescr;

// What the arrow and the text manipulator share: their kernel type with the common parameters
// plus their own, the tool cursor, the draw button that makes the manipulator the editor's
// override, the panel watch, the local magnifier and the video-frame slot.
class MvGsManipAnnotation : public RkGsManipulator
{
    Q_OBJECT
public:
    struct ExtraParam {
        unsigned index;
        const char* name;
        QMetaType::Type type;
        ParamDescr::KeyframeType keyframeType;
    };

    bool isRegistered() const { return m_descriptor != nullptr; }
    MvMagnifierSettings* magnifier() const { return m_magnifier; }

    int getObjectType() override { return m_type; }
    int getGsObjectFlags(RkGsObject* object) override;
    void activate() override;
    void deactivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    const QCursor& getCursor() const override;

public slots:
    void slotFrameReadyStopInKernel(qlonglong aFrame);
    void slotDrawButtonToggled(bool aToggled);

protected:
    // Registers the type with the five common parameters and the extra ones; on a refusal the
    // manipulator stays inert and makes no connections.
    MvGsManipAnnotation(MvToolBase* tool, MvGuiAnnotationTool* panel, QUndoStack* undoStack, int type,
                        const QList<ExtraParam>& extra, QToolButton* drawButton);

    // Connects the kernel's and the editor's signals to the subclass's slots of the usual names.
    void connectKernelSignals();
    void createMagnifierAt(const QPointF& position);
    QPoint limitTopLeft() const;
    QVariant value(const RkParamKeyframeVector& values, const char* name) const;
    // The next free index: one above the largest in the map.
    int nextIndex() const;
    // Pushes "Create object" for the item and marks it animated on a video.
    void pushCreate(MvGsObject* item, int index, const RkParamKeyframeVector& values);

    MvToolBase* m_tool;
    MvGuiAnnotationTool* m_panel;
    QToolButton* m_drawButton;
    MvMagnifierSettings* m_magnifier;
    RkKernelObjectDataDescr* m_descriptor = nullptr;
    QCursor m_toolCursor;

private:
    int m_type;
};
