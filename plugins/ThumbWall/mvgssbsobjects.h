#pragma once

#include <rkgsobject.h>

#include <QFont>
#include <QPixmap>
#include <QRectF>

class MvGsManipGalleryDrag;

// Frames of the side-by-side comparison: the selected image in blue, the other one in grey.
// Drawn in view pixels; the image areas are multiplied by the editor's scale.
class MvGsSbSBorder : public RkGsObject
{
    Q_OBJECT

public:
    static constexpr int kType = 66739;

    explicit MvGsSbSBorder(MvGsManipGalleryDrag* manipulator, QGraphicsItem* parent);

    int type() const override { return kType; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isPointOnObject(const QPointF&, int&, int) const override { return false; }
    bool isMoving() override { return false; }
    bool isNodeMoving() override { return false; }
    void adjustScale(double scale) override;

    void setMainSelected(bool selected);
    bool isMainSelected() const { return m_mainSelected; }
    double scaleFactor() const { return m_scale; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_mainSelected = true;
    double m_scale = 1.0;
    MvGsManipGalleryDrag* m_manipulator;
};

// The two labels above the compared images, each with a close icon: the compared one ends the
// comparison, the main one opens the compared image instead.
class MvGsSbSTitle : public RkGsObject
{
    Q_OBJECT

public:
    static constexpr int kType = 66740;

    explicit MvGsSbSTitle(MvGsManipGalleryDrag* manipulator, QGraphicsItem* parent);

    int type() const override { return kType; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isPointOnObject(const QPointF& point, int& part, int tolerance) const override;
    bool isMoving() override { return false; }
    bool isNodeMoving() override { return false; }
    void adjustScale(double scale) override;

    void setTexts(const QString& mainName, const QString& comparedName);
    void placeLabels();
    void setMainSelected(bool selected);

    const QString& mainText() const { return m_mainText; }
    const QString& comparedText() const { return m_comparedText; }
    QRectF mainLabel() const { return m_mainLabel; }
    QRectF comparedLabel() const { return m_comparedLabel; }
    const QFont& titleFont() const { return m_font; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The shortened text that fits the room, never below 4 characters.
    QString elided(const QString& name, double room, QRectF& label) const;
    QRectF iconRect(const QRectF& label, const QPixmap& icon) const;

    QString m_mainName = QStringLiteral(" ");
    QString m_comparedName = QStringLiteral(" ");
    QString m_mainText;
    QString m_comparedText;
    QFont m_font;
    bool m_mainSelected = true;
    double m_scale = 1.0;
    QRectF m_comparedLabel;
    QRectF m_mainLabel;
    QPixmap m_selectedClose;
    QPixmap m_selectedCloseHover;
    QPixmap m_comparisonClose;
    QPixmap m_comparisonCloseHover;
    MvGsManipGalleryDrag* m_manipulator;
    bool m_comparedHover = false;
    bool m_mainHover = false;
};

// The areas of the composed picture: the current image and its buddy, in image pixels.
QRect comparisonImageArea();
QRect comparisonBuddyArea();
