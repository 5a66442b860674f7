#pragma once

#include "mvgsmanipmeasure.h"

#include <QPixmap>
#include <QPointF>

class MvGsGroupLine;
class MvGsLineItem;

// What the multiple- and parallel-distance tools share: a base line (labelled "base", picked with
// its active button) and measured lines placed from the current base; moving a base re-fits its
// lines, removing it removes them. A plain distance may serve as base when the setting
// "DistanceAllowedAsBase" is true. The members give the end point of a measured line, its
// stored "len" and its label.
class MvGsManipGroupLine : public MvGsManipMeasure
{
    Q_OBJECT
public:
    static constexpr int kNoBaseType = 7906255;

    MvGsGroupLine* itemUnderConstruction() const { return m_item; }

    // The type of the objects that serve as base besides the own base lines.
    virtual int getBaseObjectType() const;

    void activate() override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void gsObjectChangedShape(RkGsObject* object) override;

public slots:
    void slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData) override;
    void slotObjectBeforeRemoveInKernel(int aType, int aIdx);

protected:
    MvGsManipGroupLine(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack, int type, int lineKind,
                       const QString& pixmapName);

    // A new line with the member's next line key.
    virtual MvGsGroupLine* newLine() = 0;
    // Where a measured line starting at `start` ends, from the base points.
    virtual QPointF endPointFor(const QPointF& start) const = 0;
    // The "len" a line stores.
    virtual QPoint storedLength(const MvGsGroupLine* line) const = 0;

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
    void beforeShapePush(RkGsObject* object) override;

    // The base line's points, when the item is a base (a plain distance of the base type, or
    // an own base line).
    bool takeBasePoints(const RkGsObject* object);
    // The first editor object of the type whose line key is the key.
    const MvGsLineItem* findLine(int type, const QString& key) const;
    static int roundHalfAway(double value);

    QPointF m_baseStart;
    QPointF m_baseEnd;

private slots:
    void slotSettingWritten();

private:
    // The own line whose active button is under the point.
    MvGsGroupLine* groupLineAt(const QPointF& point) const;
    void toggleActive(MvGsGroupLine* line);
    void showActive(MvGsGroupLine* line);
    void placeLine();
    void commitLine();
    // Places the line's end from its base, looked up by key; a key matching nothing leaves it.
    void refit(MvGsGroupLine* line);
    void refitLine(MvGsGroupLine* line);
    void refitLinesOf(const QString& baseKey);
    void storeMeasuredLines();

    MvGsGroupLine* m_item = nullptr;
    QPointF m_firstPoint;
    QPointF m_lastPoint;
    bool m_newLineIsBase = false;
    bool m_distanceAllowedAsBase = false;
    int m_lineKind;
    QPixmap m_activeOffPixmap;
    QPixmap m_activeOnPixmap;
};
