/*
 * Declares the text annotation item, which keeps the requested font size apart from the pixel size
 * derived from it for the current scale. The setters and adjustScale keep the font and box in step
 * with them, so callers read the results through the getters.
 */
#pragma once

#include "mvgsobject.h"

#include <QFont>

// A text annotation: plain text, possibly of several lines, in a box whose top-left corner is
// the item position. The box is the object's bounding rectangle.
class MvGsText : public MvGsObject
{
    Q_OBJECT
public:
    // The same number as MvGsManipText::kObjectType; the two must stay equal.
    enum { Type = 66654 };

    MvGsText(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name);

    int type() const override { return Type; }
    void setText(const QString& text);
    void setTextFont(const QFont& font);
    void setFontSize(int size);
    const QString& getText() const { return m_text; }
    const QFont& getTextFont() const { return m_font; }
    int getFontSize() const { return m_fontSize; }
    // May be fractional or below 1; the font itself gets the truncated value, at least 1.
    float pixelSize() const { return m_pixelSize; }
    const QRectF& textRect() const { return m_textRect; }

    void adjustScale(double scale) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isRectContainsObject(const QRectF& rect) const override;
    void moveObjectBy(const QPointF& delta) override;
    bool isMoving() override { return m_moving; }
    // A text has no nodes to drag, only the whole box.
    bool isNodeMoving() override { return false; }
    void manipMousePressEvent(QMouseEvent* event) override;
    void manipMouseMoveEvent(QMouseEvent* event) override;
    void manipMouseReleaseEvent(QMouseEvent* event) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void updatePixelSize();
    // Has to run after any change to the text, font or pixel size, since m_textRect is cached.
    void updateTextGeometry();

    QString m_text;
    QFont m_font;
    int m_fontSize = 15;
    float m_pixelSize = 15;
    QRectF m_textRect;
    bool m_moving = false;
    // Pointer position at the last handled press or move, in the event's global coordinates.
    QPointF m_dragAnchor;
};
