/*
 * Declares a mouse tool that draws a circle item and measures it, either from the item on screen
 * or from stored keyframe values. Press and release are handled here, while pointer motion reaches
 * the circle through followPointer, as no move handler is overridden. m_item marks the circle
 * being drawn, and forgetConstruction drops that pointer without deleting the item.
 */
#pragma once

#include "mvgsmanipmeasure.h"

#include <QPointF>

class MvGsCircle;

// The circle tool (kernel type 66656): three points on the circumference, or a dragged diameter
// and a third point; answers "Radius" and "Diameter".
class MvGsManipCircle : public MvGsManipMeasure
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66656;

    MvGsManipCircle(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

    MvGsCircle* itemUnderConstruction() const { return m_item; }

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

protected:
    QString typeName() const override;
    QString valueNameOf(const RkGsObject* item) const override;
    double measureOf(const RkGsObject* item, int nameIndex) const override;
    double measureOf(const RkParamKeyframeVector& values, int nameIndex) const override;
    MvGsObject* createItemFor(int index) override;
    void applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset) override;
    QVariant shapeOf(const RkGsObject* item) const override;
    QVariant carriedShape(const QVariant& shape, const QTransform& linear) const override;
    void forgetConstruction() override { m_item = nullptr; }
    MvGsObject* construction() const override;
    void followPointer(const QPointF& position) override;

private:
    void finishGsObject();

    // Null while no circle is being drawn, so callers of itemUnderConstruction must expect null.
    MvGsCircle* m_item = nullptr;
    QPointF m_firstPoint;
    QPointF m_lastPoint;
};
