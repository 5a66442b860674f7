#pragma once

#include "mvgsobject.h"

#include <QRectF>

class MvGsManipScaleRuler;

// The scale bar on the image: a horizontal line from (0, 0) to (L, 0) in its own coordinates,
// labelled with its length, with a handle at each end that snaps the length to a 1-2-5 value.
class MvGsScaleRuler : public MvGsObject
{
    Q_OBJECT

public:
    static constexpr int kType = 66657;
    enum Handle { LeftHandle = 0, RightHandle = 1 };

    MvGsScaleRuler(MvGsManipScaleRuler* manipulator, QGraphicsItem* parent, const QString& name, double fontPixels);
    ~MvGsScaleRuler() override;

    double getLength() const { return m_length; }
    void setLength(double length);
    int getActiveHandle() const { return m_activeHandle; }
    double getHandleSize() const { return m_handleSize; }
    double getLabelFontPixels() const { return m_labelFontPixels; }
    QRectF getLabelRect() const { return m_labelRect; }

    void adjustScale(double scale) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isRectContainsObject(const QRectF& rect) const override;
    void moveObjectBy(const QPointF& delta) override;
    bool isMoving() override { return m_moving; }
    bool isNodeMoving() override { return m_resizing; }
    void manipMousePressEvent(QMouseEvent* event) override;
    void manipMouseMoveEvent(QMouseEvent* event) override;
    void manipMouseReleaseEvent(QMouseEvent* event) override;
    void updateLabel() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

private:
    // The handle under the point (bar coordinates), -1 when none.
    int handleAt(const QPointF& point) const;

    double m_length = 0;
    double m_handleSize = 11;
    double m_handlePenWidth = 1;
    bool m_resizing = false;
    bool m_moving = false;
    QPointF m_lastPos;
    int m_activeHandle = RightHandle;
    MvGsManipScaleRuler* m_ruler;
    bool m_skipNextMove = false;
    double m_labelFontPixels;
    double m_baseLabelFontPixels;
    QRectF m_labelRect;
    double m_scale = 1;
};
