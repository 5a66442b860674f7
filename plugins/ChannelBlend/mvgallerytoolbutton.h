#pragma once

#include <QToolButton>

// A scroll button of the preview window that passes its mouse and drop events on to the window.
class MvGalleryToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit MvGalleryToolButton(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* theParent;
};
