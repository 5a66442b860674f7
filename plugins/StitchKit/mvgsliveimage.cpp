/*
 * Draws the live frame as a scene item that can be dragged within its parent, with a control panel
 * attached below it. The pixels come through a pointer to the tool's own frame pointer, so each
 * paint shows whatever frame is there at that moment. Painting resamples the frame to screen
 * scale, then adds outlines, the blinking dot and the tool's two marked rectangles in frame
 * coordinates. The mouse handlers move the item first and then report to the tool.
 */
#include "mvgsliveimage.h"

#include "mvgsmanipvideorect.h"
#include "mvguivideorectctrl.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

MvGsLiveImage::MvGsLiveImage(MvGsManipVideoRect* manipulator, QGraphicsItem* parent, const QString& name)
    : RkGsObject(manipulator, parent, name), m_manipulator(manipulator), m_panel(new MvGuiVideoRectCtrl)
{
    m_proxy = new QGraphicsProxyWidget(this, Qt::FramelessWindowHint);
    m_proxy->setWidget(m_panel);
    m_proxy->setZValue(100);
    m_proxy->setPos(0, 0);
    // Keeps the panel at its normal size on screen however far the view is zoomed.
    m_proxy->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    m_proxy->hide();
}

MvGsLiveImage::~MvGsLiveImage()
{
    // The proxy owns the panel and goes with this item's children.
    m_proxy->setWidget(nullptr);
    // With the panel detached, this is its only delete; the proxy goes later, when the base class
    // destroys the child items.
    delete m_panel;
}

// Stores the address of the pointer, not the frame, so that variable must stay valid as long as
// the item uses it. A change of frame size still needs frameChanged, which moves the panel to the
// new lower edge.
void MvGsLiveImage::setFrameSource(RkImage** frameSource)
{
    m_frame = frameSource;
    frameChanged();
}

void MvGsLiveImage::frameChanged()
{
    if (const RkImage* f = frame()) {
        prepareGeometryChange();
        m_proxy->setPos(0, f->getHeight());
    }
    update();
}

QRectF MvGsLiveImage::boundingRect() const
{
    const RkImage* f = frame();
    return f ? QRectF(0, 0, f->getWidth(), f->getHeight()) : QRectF();
}

void MvGsLiveImage::setSelected(bool selected)
{
    RkGsObject::setSelected(selected);
    // Comes after the base call, so the item ends fully opaque whatever that call did to the
    // opacity.
    setOpacity(1);
}

void MvGsLiveImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const RkImage* f = frame();
    if (!f || f->isNull())
        return;
    const QTransform t = painter->transform();
    // The horizontal scale serves both axes, so the view is expected to zoom evenly. At 0.5, a 640
    // x 360 frame is resampled to 320 x 180.
    const double k = t.m11() > 0 ? t.m11() : 1.0;
    // Resampled once to the screen's scale, so the scene draws it unscaled.
    const int w = qMax(1, int(f->getWidth() * k)), h = qMax(1, int(f->getHeight() * k));
    std::unique_ptr<RkImage> scaled(new RkImage(w, h, f->getChannelNum(), f->getBitDepth()));
    RkPixEngine::getInstance()->resize(f, scaled.get(), 0);
    painter->save();
    // Sets both scale factors to 1 and keeps the translation, otherwise the already scaled image
    // would be scaled again. The restore below brings back frame coordinates for the outlines.
    painter->setTransform(QTransform(1, t.m12(), t.m13(), t.m21(), 1, t.m23(), t.m31(), t.m32(), t.m33()));
    painter->drawImage(QPointF(0, 0), scaled->getQImage(QRect()));
    painter->restore();

    const QRectF bounds = boundingRect();
    if (!m_pressed) {
        QPen red(QColor(QStringLiteral("red")));
        red.setCosmetic(true);
        painter->setPen(red);
        painter->drawRect(bounds);
    }
    if (m_whiteRect.isValid()) {
        QPen white(QColor(QStringLiteral("white")));
        white.setCosmetic(true);
        painter->setPen(white);
        painter->drawRect(m_whiteRect);
    }
    if (m_manipulator->isPainting()) {
        // The dot toggles only during a paint, at most once per 250 ms, so it needs regular
        // repaints to blink. The timer is invalid at first, which makes the dot show on the first
        // paint.
        if (!m_blinkTimer.isValid() || m_blinkTimer.elapsed() > 250) {
            m_blink = !m_blink;
            m_blinkTimer.start();
        }
        if (m_blink) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setOpacity(0.5);
            painter->setBrush(QColor(QStringLiteral("darkred")));
            // Dividing by the scale keeps the dot's size on screen: at 0.5 the radius of 16 units
            // is 8 pixels.
            painter->drawEllipse(QPointF(10 / k, 10 / k), 8 / k, 8 / k);
            painter->restore();
        }
    }
    const auto drawWithCross = [painter](const QRect& r, const char* colour) {
        QPen pen{QColor(QLatin1String(colour))};
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->drawRect(r);
        const QPoint c = r.center();
        painter->drawLine(c.x() - 10, c.y(), c.x() + 10, c.y());
        painter->drawLine(c.x(), c.y() + 10, c.x(), c.y() - 10);
    };
    if (!m_manipulator->blueRect().isEmpty())
        drawWithCross(m_manipulator->blueRect(), "blue");
    if (!m_manipulator->redRect().isEmpty())
        drawWithCross(m_manipulator->redRect(), "red");
}

void MvGsLiveImage::manipMousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    // Global coordinates, because the item moves under the pointer and local ones would shift with
    // it.
    m_lastMousePos = event->globalPos();
    event->accept();
    m_manipulator->dragStarted(event->globalPos());
}

void MvGsLiveImage::manipMouseMoveEvent(QMouseEvent* event)
{
    const RkImage* f = frame();
    const QPoint screen = event->globalPos();
    int dx = screen.x() - m_lastMousePos.x(), dy = screen.y() - m_lastMousePos.y();
    if (f && parentItem()) {
        const QRectF r = parentItem()->boundingRect();
        const QPointF p = pos();
        const int w = f->getWidth(), h = f->getHeight();
        if (p.x() + dx < 0)
            dx = int(-p.x());
        else if (p.x() + dx >= r.width() - w)
            dx = int(r.width() - p.x() - w);
        if (p.y() + dy < 0)
            dy = int(-p.y());
        else if (p.y() + dy >= r.height() - h)
            dy = int(r.height() - p.y() - h);
    }
    moveBy(dx, dy);
    event->accept();
    // Keeps the real pointer position even when the step was cut, so the item follows at once when
    // the pointer turns back from beyond the edge.
    m_lastMousePos = screen;
    m_manipulator->dragMoved(screen);
}

void MvGsLiveImage::manipMouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the tool is told, so isPressed is already false inside dragEnded.
    m_pressed = false;
    m_manipulator->dragEnded(event->globalPos());
}
