// The zoom tool's detail window: the pressed area at scale 1 with the objects drawn in.
#include "mvrkgsmanipzoom.h"

#include "irkkernelimage.h"
#include "mvzoomanimations.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkimage.h"
#include "rkkerneldata.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// The frame sits one step above the pixmap so that its outline is never covered by the picture.
constexpr qreal kPixmapZ = 101;
constexpr qreal kFrameZ = 102;
// No request is awaited; answers of others are left to them.
constexpr int kNoRequest = -1;

} // namespace

// Any earlier connection is dropped first, so repeated calls never deliver a fragment twice, and a
// later call follows the kernel's current image. The direct connection lets the slot set the
// sender's `handled` before the emit returns.
void MvRkGsManipZoom::connectImageCompleted(bool connected)
{
    disconnect(m_imageCompleted);
    m_imageCompleted = QMetaObject::Connection();
    if (!connected)
        return;
    if (iRKKernelImage* image = m_kernelData->getImage())
        m_imageCompleted = connect(image, &iRKKernelImage::signalImageCompleted, this,
                                   &MvRkGsManipZoom::slotGetImageFragmentCompleted, Qt::DirectConnection);
}

void MvRkGsManipZoom::updateDetailWindow(const QPointF& cursorScenePos)
{
    QGraphicsScene* scene = m_editor->scene();
    if (!scene)
        return;
    // The scene owns both items once added; deleting one later also takes it out of the scene.
    if (!m_detailPixmap) {
        m_detailPixmap = new QGraphicsPixmapItem;
        m_detailPixmap->setZValue(kPixmapZ);
        m_detailPixmap->setPos(cursorScenePos);
        scene->addItem(m_detailPixmap);
        m_detailFrame = new QGraphicsRectItem(0, 0, 1, 1);
        m_detailFrame->setZValue(kFrameZ);
        m_detailFrame->setPos(cursorScenePos);
        scene->addItem(m_detailFrame);
    }
    const QPoint p = m_editor->mapToScene(m_pressPos).toPoint();
    const QPoint c = cursorScenePos.toPoint();
    const int dx = std::abs(c.x() - p.x());
    const int dy = std::abs(c.y() - p.y());
    // The window is centred on the pressed point and reaches as far as the cursor. With p = (100,
    // 80) and the cursor at (130, 100), dx is 30 and dy 20, giving a 60 x 40 rectangle at (70,
    // 60), then clipped to the editor's area.
    const QRect r = QRect(p.x() - dx, p.y() - dy, 2 * dx, 2 * dy)
        & m_editor->mapRectToScene(m_editor->boundingRect()).toAlignedRect();
    // The scene distance from corner to pressed point is subtracted unscaled, which is what makes
    // the window show scale 1. At editor scale 0.25 with the press at (400, 320), the corner (70,
    // 60) lies (30, 20) before p, so the origin is (370, 300).
    m_detailOrigin = m_pressPos - QPointF(p - r.topLeft());
    m_detailPixmap->setPos(r.topLeft());
    m_detailFrame->setPos(r.topLeft());
    m_detailFrame->setRect(0, 0, r.width(), r.height());
    requestFragment(QRectF(m_detailOrigin, QSizeF(r.size())).toAlignedRect(), m_kernelData->getCurrentFrame());
}

void MvRkGsManipZoom::requestFragment(const QRect& region, qint64 frame)
{
    iRKKernelImage* image = m_kernelData->getImage();
    if (!image || region.isEmpty())
        return;
    const iRKKernelImage::ProxyData answer = image->getImageFragment(region, 1.0, false);
    if (answer.image) {
        // An immediate answer takes the same path as a late one: id 0 is awaited just for this
        // call so that the slot accepts the data. The slot deletes the image if it takes it,
        // otherwise it is deleted here.
        m_awaitedRequest = 0;
        FrameData data(const_cast<RkImage*>(answer.image), frame, 0, answer.scale, answer.rect, 0);
        bool handled = false;
        slotGetImageFragmentCompleted(data, handled);
        if (!handled)
            delete answer.image;
        m_awaitedRequest = kNoRequest;
    } else if (answer.requestId > 0) {
        // A newer request replaces the awaited id, so a late answer to an older one no longer
        // matches and is ignored.
        m_awaitedRequest = answer.requestId;
    }
}

void MvRkGsManipZoom::slotGetImageFragmentCompleted(FrameData data, bool& handled)
{
    if (int(data.requestId) != m_awaitedRequest || !data.image || !m_detailPixmap)
        return;
    m_awaitedRequest = kNoRequest;
    QPixmap pixmap = QPixmap::fromImage(data.image->getQImage(data.area));
    delete data.image;

    const QRect window = m_detailFrame
        ? QRect(m_detailFrame->pos().toPoint(), m_detailFrame->rect().size().toSize())
        : QRect(m_detailPixmap->pos().toPoint(), pixmap.size());
    if (QGraphicsScene* scene = m_editor->scene()) {
        // The painter must end with this block, before the pixmap is handed to the item.
        QPainter painter(&pixmap);
        const QStyleOptionGraphicsItem option;
        const double scale = m_editor->scale();
        for (QGraphicsItem* item : scene->items(QRectF(window), Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            if (item->type() <= RkGsObject::kGsObjectTypeBase)
                continue;
            RkGsObject* object = RkGsObject::fromItem(item);
            // Objects are adjusted to scale 1 for this paint only and set back to the editor's
            // scale right after.
            if (object)
                object->adjustScale(1.0);
            painter.save();
            painter.translate(item->pos() - m_detailOrigin);
            item->paint(&painter, &option, nullptr);
            painter.restore();
            if (object)
                object->adjustScale(scale);
        }
    }
    m_detailPixmap->setPixmap(pixmap);
    handled = true;
}

void MvRkGsManipZoom::slotFrameReadyInKernel(qint64 frame)
{
    // A window that is fading out keeps its last picture.
    if (!m_detailPixmap || !m_detailFrame || m_fading)
        return;
    requestFragment(QRect(m_detailOrigin.toPoint(), m_detailFrame->rect().toAlignedRect().size()), frame);
}

void MvRkGsManipZoom::slotOpacity(const QVariant& value)
{
    if (!m_detailPixmap)
        return;
    m_detailPixmap->setOpacity(value.toReal());
    // At the end value the item is deleted and its pointer cleared, so a further value returns at
    // the check above.
    if (value == m_opacityAnimation->endValue()) {
        delete m_detailPixmap;
        m_detailPixmap = nullptr;
        m_fading = false;
    }
}

void MvRkGsManipZoom::deleteDetailWindow()
{
    delete m_detailFrame;
    m_detailFrame = nullptr;
    delete m_detailPixmap;
    m_detailPixmap = nullptr;
}
