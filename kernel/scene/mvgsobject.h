#pragma once

#include "nucleon_export.h"
#include "rkgsobject.h"

#include <QFont>
#include <QPixmap>
#include <QPointF>

class MvGsFloatingLabel;
class QGraphicsPixmapItem;

// A scene object with a floating text label (name and displayed value), a trash button that
// removes the object through its manipulator and an optional active button that can be toggled.
// The buttons keep their screen size and full opacity whatever the zoom and the object's opacity.
class NUCLEON_EXPORT MvGsObject : public RkGsObject
{
    Q_OBJECT

public:
    static constexpr int kButtonSize = 20;

    MvGsObject(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name);
    ~MvGsObject() override;

    void setCurrent(bool current) override;
    // Also hides the label and the buttons, which clearing the flag does not show again.
    void setAlwaysHidden(bool hidden) override;
    void adjustScale(double scale) override;
    void paintWithChildren(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Paints the object into a picture through the painter's transform, its label at its own size
    // in the picture's pixels and moved inside `picture` (device coordinates).
    void paintOnPicture(QPainter* painter, const QRectF& picture);
    // How far the rectangle moves to lie inside the bounds, its top-left first when it is larger.
    static QPointF shiftInside(const QRectF& rect, const QRectF& bounds);
    void moveObjectBy(const QPointF& delta) override;
    void updateLabel() override;
    // On the label or the visible trash button; subclasses add their own geometry.
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    void manipMousePressEvent(QMouseEvent* event) override;
    void manipMouseMoveEvent(QMouseEvent* event) override;
    void manipMouseReleaseEvent(QMouseEvent* event) override;
    void manipMouseDoubleClickEvent(QMouseEvent* event) override;
    void manipHoverEnterEvent(QHoverEvent* event) override;
    void manipHoverLeaveEvent(QHoverEvent* event) override;

    virtual void ensureLabelVisible();
    // The label back at its stored place, or as near as it fits inside the picture: after a change
    // of its text, its font or the picture's size.
    void keepLabelInside();
    // `point` in the coordinates of the object's parent.
    virtual bool isPointOnActiveButton(const QPointF& point) const;

    void allowTrashVisible(bool allow);
    void allowActiveVisible(bool allow);
    // Replaces the active button's pictures first (only while the button is in use).
    void allowActiveVisible(bool allow, QPixmap& notPressed, QPixmap& pressed);
    void setUseActiveButton(bool use) { m_useActiveButton = use; }
    bool getUseActiveButton() const { return m_useActiveButton; }
    void setActivePressed(bool pressed);
    bool getActivePressed() const { return m_activePressed; }
    void setActivePos(const QPointF& pos);
    QPointF getActivePos() const;
    void setTrashPos(const QPointF& pos);
    QPointF getTrashPos() const;
    QGraphicsPixmapItem* getActiveButton() const { return m_activeButton; }
    QGraphicsPixmapItem* getTrashButton() const { return m_trashButton; }
    QPen getActivePen() const { return m_pen; }
    QPen getInactivePen() const { return m_secondPen; }
    // Releases the active button of every MvGsObject of the editor.
    void makeAllActiveGray();

    // `point` in the coordinates of the object's parent; needs a visible label.
    bool isPointOnLabel(const QPointF& point) const;
    MvGsFloatingLabel* getLabel() const { return m_label; }
    void setLabelVisible(bool visible);
    void setLabelPos(const QPointF& pos);
    QPointF getLabelPos() const;
    void setLabelAnchor(const QPointF& anchor);
    QPointF getLabelAnchor() const { return m_labelAnchor; }
    void setLabelFont(const QFont& font);
    QFont getLabelFont() const;
    void setLabelFontPixSize(int size);
    int getLabelFontPixSize() const;
    void setLabelFontSize(float size);
    float getLabelFontSize() const;

protected:
    bool isLabelPressed() const { return m_labelPressed; }

private:
    // Where the label stands so that it stays inside the parent item, for its stored position.
    QPointF getEnsuredLabelVisiblePos() const;
    void placeLabel();
    // Pen widths follow the pen scale unless the object adapts to the view scale.
    double sizeFactor() const;
    // A button's hit rectangle in the object's coordinates.
    QRectF buttonRect(const QGraphicsPixmapItem* button) const;
    QRectF labelRect() const;
    void updateActiveButton();

    MvGsFloatingLabel* m_label = nullptr;
    bool m_trashPressed = false;
    bool m_labelPressed = false;
    QGraphicsPixmapItem* m_trashButton;
    QPointF m_labelAnchor;
    QPointF m_lastLabelDragPos;
    bool m_trashAllowed = true;
    bool m_useActiveButton = false;
    bool m_activePressed = false;
    bool m_activeVisibleAllowed = true;
    QPixmap m_activeNotPressed;
    QPixmap m_activePressedPixmap;
    QGraphicsPixmapItem* m_activeButton;
};
