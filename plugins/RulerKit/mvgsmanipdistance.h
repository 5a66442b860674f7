#pragma once

#include "mvgsmanipmeasure.h"

#include <QPointF>

class MvGsDistance;

// The straight-distance tool (kernel type 66653): draws lines with the mouse, stores each as an
// undoable kernel object and answers its "Length" in calibrated units.
class MvGsManipDistance : public MvGsManipMeasure
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66653;

    MvGsManipDistance(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

    MvGsDistance* itemUnderConstruction() const { return m_item; }

    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

    void finishGsObject();

    // Counts every distance item made since the program started; never reset.
    static unsigned lineCounter() { return theLineCounter; }

protected:
    QString typeName() const override;
    QString valueNameOf(const RkGsObject* item) const override;
    double measureOf(const RkGsObject* item, int nameIndex) const override;
    double measureOf(const RkParamKeyframeVector& values, int nameIndex) const override;
    bool drawButtonApplies() const override;
    MvGsObject* createItemFor(int index) override;
    void applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset) override;
    QVariant shapeOf(const RkGsObject* item) const override;
    QVariant carriedShape(const QVariant& shape, const QTransform& linear) const override;
    void forgetConstruction() override { m_item = nullptr; }
    MvGsObject* construction() const override;

private:
    MvGsDistance* newItem();
    // Micrometres of the stored or drawn end vector; not above 0 when uncalibrated or malformed.
    static double umOf(const QVariant& endVector);
    void followPointer(const QPointF& position) override;

    MvGsDistance* m_item = nullptr;
    QPointF m_pressPoint;

    static unsigned theLineCounter;
};
