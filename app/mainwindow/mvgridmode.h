#pragma once

#include <QGraphicsItem>

// The square grid with a centre cross over the image in grid mode. A child of the scene editor's
// item that ignores the parent's transformations: it paints in view pixels and scales by the
// parent's factor itself. The wheel over it changes the spacing, which the profile keeps.
class MvGridMode : public QGraphicsItem
{
public:
    explicit MvGridMode(QGraphicsItem* parent);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int gridSize() const { return m_gridSize; }

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void changeGridSize(int step);

    // Pixels of the scaled view.
    int m_gridSize;
};
