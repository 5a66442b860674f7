#pragma once

#include "nucleon_export.h"

#include <QGraphicsObject>
#include <QList>
#include <QPen>
#include <QString>

class QContextMenuEvent;
class QHoverEvent;
class QMouseEvent;
class RkGsManipulator;

// Base of the graphics items that show kernel objects over the image. Scene input never reaches
// an object through the graphics scene: its manipulator hands it the manip* events, whose
// positions are in the coordinates of the object's parent item (the editor's image coordinates).
// Concrete objects return their manipulator's object type (above 66560) as item type and draw
// themselves. GUI thread only.
class NUCLEON_EXPORT RkGsObject : public QGraphicsObject
{
    Q_OBJECT

public:
    // Drawing layers by z value.
    enum RkGsLayer { LayerImage = 0, LayerLow = 1000, LayerMiddle = 2000, LayerHigh = 3000, LayerTop = 5000 };

    static constexpr int kDefaultSelSize = 8;
    static constexpr int kDefaultFntSize = 8;
    // Item types of scene objects lie above this (QGraphicsItem::UserType + 1024).
    static constexpr int kGsObjectTypeBase = QGraphicsItem::UserType + 1024;

    RkGsObject(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name);

    virtual void setColor(const QColor& color);
    virtual QColor getColor() const;
    virtual void setPenStyle(Qt::PenStyle style, int width);
    virtual void setCurrent(bool current);
    // Selected objects are drawn at half opacity; deselecting also ends "current".
    virtual void setSelected(bool selected);
    virtual bool isCurrent() const;
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);
    virtual void setAlwaysHidden(bool hidden);
    virtual QList<int> getSelectedNodes() const;
    virtual void setStep(double step, const QString& unit);
    virtual void setDisplayValue(const QString& value);
    virtual void paintWithChildren(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    // Keeps the outline one screen pixel thin or more at the view's scale, when allowed.
    virtual void adjustScale(double scale);
    // `point` in the parent's coordinates; `part` tells which part was hit.
    virtual bool isPointOnObject(const QPointF& point, int& part, int tolerance) const = 0;
    virtual bool isRectContainsObject(const QRectF& rect) const;
    virtual void moveObjectBy(const QPointF& delta);
    virtual bool isMoving() = 0;
    virtual bool isNodeMoving() = 0;
    virtual bool isNodesChanged() const;
    virtual void selectNodes(const QPoint& point, const QSize& size);
    virtual void manipMousePressEvent(QMouseEvent* event);
    virtual void manipMouseMoveEvent(QMouseEvent* event);
    virtual void manipMouseReleaseEvent(QMouseEvent* event);
    virtual void manipContextMenuEvent(QContextMenuEvent* event);
    virtual void manipMouseDoubleClickEvent(QMouseEvent* event);
    virtual void manipHoverEnterEvent(QHoverEvent* event);
    virtual void manipHoverLeaveEvent(QHoverEvent* event);
    virtual void manipHoverMoveEvent(QHoverEvent* event);
    virtual void updateLabel();

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    void setShowName(bool show);
    void setNodesVisible(bool visible);
    bool isNodesVisible() const { return m_nodesVisible; }
    bool isAlwaysHidden() const { return m_alwaysHidden; }
    int getPenStyle() const { return m_penStyle; }
    int getPenWidth() const { return m_penWidth; }
    RkGsManipulator* getParentManipulator() const { return m_manipulator; }
    const QString& getDisplayValue() const { return m_displayValue; }
    double getAdjustedScale() const { return m_adjustedScale; }
    void allowScaleAdjust(bool allow) { m_scaleAdjustAllowed = allow; }
    bool isScaleAdjustAllowed() const { return m_scaleAdjustAllowed; }
    RkGsLayer getLayer() const { return layerOf(zValue()); }

    static RkGsLayer layerOf(qreal z);
    // The scene object behind a graphics item; null for other items.
    static RkGsObject* fromItem(QGraphicsItem* item);
    // The media description's pen scale (parameter 54 as a number); 1 below 0.001.
    static double penScale();

protected:
    // Segment intersection on coordinates in hundredths; collinear segments that share a part
    // meet in the middle of that part.
    static bool linesIntersect(QPointF a1, QPointF a2, QPointF b1, QPointF b2, QPointF& at);
    // Both outline pens take the width; below one pixel they become cosmetic (0).
    void setOutlineWidth(double width);

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

    QString m_name;
    QString m_stepUnit;
    double m_step = 0.0;
    bool m_showName = false;
    QPen m_pen;
    QPen m_secondPen;
    QPen m_contrastPen;
    int m_penStyle = Qt::SolidLine;
    int m_penWidth = 1;
    RkGsManipulator* m_manipulator;
    QString m_displayValue;
    bool m_nodesVisible = true;
    bool m_current = false;
    bool m_locked = false;
    bool m_alwaysHidden = false;
    double m_adjustedScale = 1.0;
    bool m_scaleAdjustAllowed = false;
};
