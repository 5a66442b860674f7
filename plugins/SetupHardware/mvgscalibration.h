#pragma once

#include "rkgsobject.h"

// The calibration ruler: a horizontal dimension line from its position (the start) to its end,
// with extension lines over the editor's full height. The pointer tool can neither pick nor drag it.
class MvGsCalibration : public RkGsObject
{
    Q_OBJECT

public:
    static constexpr int kType = 66561;

    MvGsCalibration(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name);

    // Sets the end by an x position in the parent item's coordinates.
    void setLength(double x);
    double length() const { return theLength; }
    double arrowSize() const { return theArrowSize; }

    void setPenStyle(Qt::PenStyle style, int width) override;
    void adjustScale(double scale) override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isMoving() override { return false; }
    bool isNodeMoving() override { return false; }

private:
    double parentHeight() const;

    double theLength = 0.0;
    double theArrowSize = 15.0;
};
