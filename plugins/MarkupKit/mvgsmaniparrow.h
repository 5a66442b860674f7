#pragma once

#include "mvgsmanipannotation.h"

class MvGsArrow;

// Draws annotation arrows (kernel type 66641): press at the tip, drag or click-move-click to
// the tail. Applies the panel's colour and width to the selected arrows.
class MvGsManipArrow : public MvGsManipAnnotation
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66641;

    MvGsManipArrow(MvToolBase* tool, MvGuiAnnotationTool* panel, QUndoStack* undoStack);

    MvGsArrow* drawnArrow() const { return m_drawnArrow; }

    int getGsObjectFlags(RkGsObject* object) override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void recreateGraphicsObjects(QPoint origin, qint64 frame, bool all) override;
    void gsObjectChangedShape(RkGsObject* object) override;
    void editGsObject(RkGsObject* object, QPoint point) override;

public slots:
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotObjectCreatedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData);
    void slotObjectChangedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData);
    void slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes);
    void slotColorSelected(const QColor& aColor);
    void slotWidthChanged(int aWidth);

private:
    void finishArrow();
    // Forgets the arrow in drawing and removes its scene object: no kernel object exists for it.
    void dropDrawnArrow();
    void setStepOf(MvGsArrow* arrow);
    // Geometry, colour, pen and visibility from the keyframes; the origin is subtracted from "pos".
    void applyKeyframes(MvGsArrow* arrow, const RkParamKeyframeVector& values, const QPoint& origin, bool withHidden);
    void showInPanel(const MvGsArrow* arrow, const RkParamKeyframeVector& values);

    MvGsArrow* m_drawnArrow = nullptr;
    QPointF m_anchor;
};
