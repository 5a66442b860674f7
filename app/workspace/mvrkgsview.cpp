#include "mvrkgsview.h"

#include "mvgsnavigationwindow.h"
#include "rkgseditor.h"

#include <QPainter>
#include <QRegion>

MvRkGsView::MvRkGsView(QGraphicsScene* scene, QWidget* frame)
    : QGraphicsView(scene, frame), m_frame(frame)
{
    setAcceptDrops(true);
    setWhatsThis(tr("The workspace area. Use for images view and manipulation."));
    m_navigator = new MvgsNavigationWindow(this);
    // The view paints every pixel of its viewport itself (drawBackground), so a live frame's
    // repaint leaves the styled backgrounds of the window, the central widget and the image
    // frame beneath it unpainted: each of them had filled the whole image area on every frame.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void MvRkGsView::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The viewport's background as its style gives it. A plain colour beneath the editor's
    // picture is the editor's to fill, around its picture only: a live frame's picture covers
    // nearly all of the viewport, which was filled on every frame before being drawn over.
    const QBrush brush = viewport()->palette().brush(viewport()->backgroundRole());
    RkGsEditor* editor = RkGsEditor::getInstance();
    const bool plain = brush.style() == Qt::SolidPattern && brush.isOpaque()
        && backgroundBrush().style() == Qt::NoBrush && (!scene() || scene()->backgroundBrush().style() == Qt::NoBrush);
    const QRect beneath = plain ? editor->pictureArea(this) : QRect();
    if (beneath.isEmpty()) {
        painter->fillRect(rect, brush);
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    editor->takeBackground(viewport(), beneath, brush.color());
    const QRect exposed = painter->worldTransform().mapRect(rect).toAlignedRect();
    painter->save();
    painter->setWorldMatrixEnabled(false);
    for (const QRect& r : QRegion(exposed) - QRegion(beneath))
        painter->fillRect(r, brush.color());
    painter->restore();
    QGraphicsView::drawBackground(painter, rect);
}

MvRkGsView::~MvRkGsView() = default;

void MvRkGsView::adjustToScene()
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    QRectF rect;
    if (editor->boundingRect().isValid())
        rect = editor->mapRectToScene(editor->boundingRect() | editor->childrenBoundingRect());
    setSceneRect(rect);
    const QSize size = rect.toAlignedRect().size();
    setMaximumSize(size);

    const int frameWidth = m_frame ? m_frame->width() : 0;
    const int frameHeight = m_frame ? m_frame->height() : 0;
    int x = 0;
    int y = 0;
    int width = size.width();
    int height = size.height();
    if (frameWidth < width)
        width = frameWidth;
    else
        x = (frameWidth - width) / 2;
    y = (frameHeight - height) / 2;
    if (y < 0) {
        y = 0;
        height = frameHeight;
    }
    setGeometry(x, y, width, height);

    m_navigator->updateNavigator();
    // The geometry change may have moved the scroll position.
    setSceneRect(rect);
    editor->scrollEditorBy(QPointF(0, 0));
}

void MvRkGsView::moveImagePoint(const QPointF& point, const QPointF& target)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    const QPoint a = mapFromScene(editor->mapToScene(point));
    const QPoint b = mapFromScene(editor->mapToScene(target));
    const QPoint centre(width() / 2 - (b.x() - a.x()), height() / 2 - (b.y() - a.y()));
    centerOn(mapToScene(centre));
}

void MvRkGsView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    m_navigator->updateNavigator();
    RkGsEditor* editor = RkGsEditor::getInstance();
    editor->scrollEditorBy(editor->mapFromScene(mapToScene(QPoint(dx, dy))));
}
