#pragma once

// The viewer's mirror: the composed stand-in screen over the area its top-level windows cover,
// one pixel for one pixel.
#include "mfcdesktop.h"

#include <QImage>
#include <QWidget>

class MirrorWidget : public QWidget
{
public:
    explicit MirrorWidget(QWidget* parent = nullptr);
    ~MirrorWidget() override;

    // Paints and composes the stand-in's windows now.
    void refresh();
    const QImage& image() const { return m_image; }
    // The screen point of the stand-in's shown at the widget's top-left corner.
    QPoint origin() const { return QPoint(m_area.left, m_area.top); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void scheduleRefresh();
    POINT screenPoint(const QPoint& at) const;

    QImage m_image;
    RECT m_area{};
    bool m_refreshing = false;
    bool m_scheduled = false;
};
