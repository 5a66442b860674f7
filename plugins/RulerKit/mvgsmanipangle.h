#pragma once

#include "mvgsmanipmeasure.h"

class MvGsAngle;

// The angle tool (kernel type 66651): two legs drawn one after the other, stored as an undoable
// kernel object with the four nodes; answers "Inner angle" and "Outer angle" in degrees.
class MvGsManipAngle : public MvGsManipMeasure
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66651;

    MvGsManipAngle(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

    MvGsAngle* itemUnderConstruction() const { return m_item; }

    QVariant getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit) override;
    QVariant getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object, QString& unit) override;
    // Degrees, formatted as the framework does.
    QString getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object) override;
    QString getCalculatedValueAsString(const QString& name, const RkGsObject* object) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    void finishGsObject();

protected:
    QString typeName() const override;
    QString valueNameOf(const RkGsObject* item) const override;
    MvGsObject* createItemFor(int index) override;
    void applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset) override;
    QVariant shapeOf(const RkGsObject* item) const override;
    QVariant carriedShape(const QVariant& shape, const QTransform& linear) const override;
    void forgetConstruction() override;
    MvGsObject* construction() const override;
    void followPointer(const QPointF& position) override;

private:
    // Degrees between the legs of four nodes, inner or outer, on the sample.
    static double angleOf(const QPolygonF& nodes, bool outer);
    // Places the node that follows the pointer when far enough from its leg's first node.
    void placeNode(const QPointF& position);

    MvGsAngle* m_item = nullptr;
    int m_placing = -1;
};
