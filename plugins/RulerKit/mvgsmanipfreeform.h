#pragma once

#include "mvgsmanipmeasure.h"

#include <QPointF>

class MvGsFreeForm;

// The free-form tool (kernel type 66655): a closed free-hand outline, answering "Area" and its
// perimeter "Length". Every move of the gesture adds a node. The free-line tool is the same
// gesture left open.
class MvGsManipFreeForm : public MvGsManipMeasure
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66655;

    MvGsManipFreeForm(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

    MvGsFreeForm* itemUnderConstruction() const { return m_item; }

    int getGsObjectFlags(RkGsObject* object) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

public slots:
    void slotFreeformButtonToggled(bool aChecked);

protected:
    MvGsManipFreeForm(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack, int type,
                      const QStringList& valueNames, bool closed);

    QString typeName() const override;
    QString valueNameOf(const RkGsObject* item) const override;
    double measureOf(const RkGsObject* item, int nameIndex) const override;
    double measureOf(const RkParamKeyframeVector& values, int nameIndex) const override;
    bool isAreaValue(int nameIndex) const override { return m_closed && nameIndex == 0; }
    bool areaUnits() const override { return m_closed; }
    MvGsObject* createItemFor(int index) override;
    void applyShape(MvGsObject* item, const RkParamKeyframeVector& values, const QPoint& offset) override;
    QVariant shapeOf(const RkGsObject* item) const override;
    QVariant carriedShape(const QVariant& shape, const QTransform& linear) const override;
    void forgetConstruction() override { m_item = nullptr; }
    MvGsObject* construction() const override;
    void followPointer(const QPointF& position) override;

    // Area (square micrometres) or length (micrometres) of the nodes; below 0 when none.
    double measureNodes(const QPolygonF& nodes, int nameIndex) const;

private:
    void finishGsObject();

    MvGsFreeForm* m_item = nullptr;
    QPointF m_firstPoint;
    bool m_closed;
};

// The free-line tool (kernel type 66755): an open free-hand line answering its "Length"; drawn
// with the line button while the panel's line kind is 1.
class MvGsManipFreeLine : public MvGsManipFreeForm
{
    Q_OBJECT
public:
    static constexpr int kObjectType = 66755;

    MvGsManipFreeLine(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack);

protected:
    QString typeName() const override;
    bool drawButtonApplies() const override;
};
