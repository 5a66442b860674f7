/*
 * Keeps a scaled pixmap of the current kernel image and, in that pixmap's coordinates, the
 * rectangle the view shows. updateThumbnail() must run before updateNavigator(), which takes the
 * window's height from the pixmap and hides the window when there is none or the image fits the
 * view. A mouse press picks a zone, moves act on it and release clears it; a pan or jump changes
 * the rectangle first and then centres the view on it.
 */
#include "mvgsnavigationwindow.h"

#include "irkkernelimage.h"
#include "mvrkgsview.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <memory>

namespace {

constexpr int kMargin = 5;
constexpr int kMinWidth = 128;
constexpr int kMaxWidth = 320;
constexpr int kJumpMs = 250;
constexpr int kJumpPixels = 2;

} // namespace

MvgsNavigationWindow::MvgsNavigationWindow(QWidget* view)
    : QWidget(view), m_view(qobject_cast<MvRkGsView*>(view))
{
    RkSignalCenter* centre = RkSignalCenter::getInstance();
    connect(centre, &RkSignalCenter::signalFrameReadyStop, this, &MvgsNavigationWindow::slotFrameReadyInKernel);
    connect(centre, &RkSignalCenter::signalFrameReadyPlayout, this,
            &MvgsNavigationWindow::slotFrameReadyInKernel);
    connect(centre, &RkSignalCenter::signalMediaLoaded, this, &MvgsNavigationWindow::slotNewMediaLoaded);
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalProfileAboutToChange, this,
            &MvgsNavigationWindow::slotSettingsProfileAboutToChange);
    connect(settings, &RkAppSettings::signalProfileChanged, this,
            &MvgsNavigationWindow::slotSettingsProfileChanged);
    // The bound also keeps centerViewOnRect() from dividing by zero: a stored 0 becomes 128, and
    // 1000 becomes 320.
    m_navigatorWidth = qBound(kMinWidth, RkAppSettings::value(QStringLiteral("navigator_w"), kMinWidth).toInt(),
                              kMaxWidth);
    move(RkAppSettings::value(QStringLiteral("navigator_pos"), QPoint(0, 0)).toPoint());
    // An explicit hide keeps Qt from showing this child together with its parent;
    // updateNavigator() shows it when needed.
    hide();
    setAttribute(Qt::WA_MouseTracking);
}

MvgsNavigationWindow::~MvgsNavigationWindow()
{
    slotSettingsProfileAboutToChange();
}

// Clears the pixmap first, so each early return leaves it null, which makes updateNavigator() hide
// the window.
void MvgsNavigationWindow::updateThumbnail()
{
    m_thumbnail = QPixmap();
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    const RkImage* source = image ? image->getThumbnail(false) : nullptr;
    if (!source || source->isNull() || source->getWidth() <= 0)
        return;
    // Rounds down: 1920 x 1080 at width 128 gives 72, while 10000 x 50 gives 0 and so no
    // thumbnail.
    const int height = source->getHeight() * m_navigatorWidth / source->getWidth();
    if (height <= 0)
        return;
    RkImage scaled(m_navigatorWidth, height, source->getChannelNum(), source->getBitDepth(), nullptr, 4);
    RkPixEngine::getInstance()->resizeImage(source, &scaled, 0);
    m_thumbnail = QPixmap::fromImage(scaled.getQImage(QRect()));
}

void MvgsNavigationWindow::updateNavigator()
{
    if (m_thumbnail.isNull() || !m_view) {
        hide();
        return;
    }
    setGeometry(x(), y(), m_navigatorWidth + 2 * kMargin, m_thumbnail.height() + 2 * kMargin);

    RkGsEditor* editor = RkGsEditor::getInstance();
    const QRectF editorRect = editor->boundingRect();
    const double s = editor->scale();
    // The image counts as fitting while it overhangs the view by at most kMargin pixels in both
    // directions: in a view 800 wide, 804 fits and 810 does not.
    if (m_view->width() - editorRect.width() * s >= -kMargin
        && m_view->height() - editorRect.height() * s >= -kMargin) {
        hide();
        return;
    }
    if (editorRect.width() <= 0)
        return;
    // One factor serves both axes, since the thumbnail keeps the aspect ratio. For an image 1920
    // wide and a thumbnail 128 wide, a view starting at x = 300 gives a rectangle starting at 20.
    const double k = m_navigatorWidth / editorRect.width();
    const QPointF topLeft = editor->mapFromScene(m_view->mapToScene(QPoint(0, 0)));
    const QPointF bottomRight = editor->mapFromScene(m_view->mapToScene(QPoint(m_view->width(), m_view->height())));
    m_visibleRect = QRectF(topLeft * k, bottomRight * k);
    // The first show() leads to showEvent(), which calls this method again; the nested show()
    // finds the window already shown, so the recursion ends.
    show();
    holdInsideView();
}

// The right and bottom limits come last and win: a window 138 wide in a view 100 wide ends up at x
// = -38.
void MvgsNavigationWindow::holdInsideView()
{
    if (!m_view)
        return;
    QPoint at(qMax(0, x()), qMax(0, y()));
    if (at.x() + width() > m_view->width())
        at.setX(m_view->width() - width());
    if (at.y() + height() > m_view->height())
        at.setY(m_view->height() - height());
    if (at != pos()) {
        move(at);
        update();
    }
}

void MvgsNavigationWindow::centerViewOnRect()
{
    const double thumbHeight = m_thumbnail.height();
    if (m_visibleRect.left() < 0)
        m_visibleRect.moveLeft(0);
    if (m_visibleRect.top() < 0)
        m_visibleRect.moveTop(0);
    if (m_visibleRect.right() > m_navigatorWidth)
        m_visibleRect.moveRight(m_navigatorWidth);
    if (m_visibleRect.bottom() > thumbHeight)
        m_visibleRect.moveBottom(thumbHeight);
    RkGsEditor* editor = RkGsEditor::getInstance();
    const double factor = editor->boundingRect().width() / m_navigatorWidth;
    if (m_view)
        m_view->centerOn(editor->mapToScene(m_visibleRect.center() * factor));
}

// Adds up the touched edges: 1 left, else 2 top, then 4 right and 8 bottom. In a window of 138 x
// 82 the point (135, 80) gives 12, the resize corner. The bottom-left corner gives 9, which is not
// the enum's ZoneResize: it matches no case and is tested against the visible rectangle.
int MvgsNavigationWindow::zoneAt(const QPoint& point) const
{
    int code = 0;
    if (std::abs(point.x()) <= kMargin)
        code = 1;
    else if (std::abs(point.y()) <= kMargin)
        code = 2;
    if (std::abs(point.x() - width()) <= kMargin)
        code += 4;
    if (std::abs(point.y() - height()) <= kMargin)
        code += 8;
    switch (code) {
    case 1: return 3;
    case 2: return 5;
    case 4: return 4;
    case 8: return 6;
    case 12: return ZoneResize;
    default:
        return m_visibleRect.contains(QPointF(point - QPoint(kMargin, kMargin))) ? ZonePan : ZoneOutside;
    }
}

// Panning measures from the local position, moving from the global one, because local coordinates
// shift with the window, and resizing from the real cursor, because resizeBy() moves the cursor
// itself.
void MvgsNavigationWindow::recordPositions(const QMouseEvent* event)
{
    m_lastLocalPos = event->pos();
    m_lastGlobalPos = event->globalPos();
    m_lastCursorPos = QCursor::pos();
}

void MvgsNavigationWindow::mousePressEvent(QMouseEvent* event)
{
    m_dragZone = zoneAt(event->pos());
    if (m_dragZone == ZonePan)
        setCursor(Qt::BlankCursor);
    else if (m_dragZone == ZoneOutside)
        m_pressTimer.restart();
    else if (m_dragZone == ZoneResize)
        setCursor(Qt::SizeFDiagCursor);
    recordPositions(event);
    QWidget::mousePressEvent(event);
}

void MvgsNavigationWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_moving) {
        move(pos() + event->globalPos() - m_lastGlobalPos);
    } else if (m_dragZone == ZoneNone) {
        setCursor(zoneAt(event->pos()) == ZoneResize ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        event->accept();
        return;
    } else {
        moveAndPan(event);
    }
    // Recording after the action makes the next delta cover one step and, after a resize, start
    // from where resizeBy() put the cursor.
    if (m_dragZone != ZoneNone) {
        holdInsideView();
        recordPositions(event);
    }
}

void MvgsNavigationWindow::moveAndPan(const QMouseEvent* event)
{
    if (m_dragZone == ZonePan) {
        m_visibleRect.translate(event->pos() - m_lastLocalPos);
        const double thumbHeight = m_thumbnail.height();
        if (m_visibleRect.left() < 0)
            m_visibleRect.moveLeft(0);
        else if (m_visibleRect.right() > m_navigatorWidth)
            m_visibleRect.moveRight(m_navigatorWidth);
        if (m_visibleRect.top() < 0)
            m_visibleRect.moveTop(0);
        else if (m_visibleRect.bottom() > thumbHeight)
            m_visibleRect.moveBottom(thumbHeight);
        centerViewOnRect();
        update();
    } else if (m_dragZone == ZoneOutside) {
        // The step is counted from the previous move event, not from the press, so a slow drag
        // starts moving the window only after kJumpMs.
        const QPoint d = event->globalPos() - m_lastGlobalPos;
        if (std::abs(d.x()) > kJumpPixels || std::abs(d.y()) > kJumpPixels || m_pressTimer.elapsed() > kJumpMs) {
            m_moving = true;
            move(pos() + d);
            setCursor(Qt::SizeAllCursor);
        }
    } else if (m_dragZone == ZoneResize) {
        resizeBy(QCursor::pos() - m_lastCursorPos);
    }
}

// The larger signed step decides. With a 128 x 64 thumbnail, (2, 10) makes the height 74 and so
// the width 148, while (10, 2) gives a width of 138.
void MvgsNavigationWindow::resizeBy(const QPoint& d)
{
    const int thumbHeight = m_thumbnail.height();
    int newWidth = m_navigatorWidth + d.x();
    if (d.x() < d.y() && thumbHeight > 0)
        newWidth = int(double(m_thumbnail.width()) / thumbHeight * (thumbHeight + d.y()));
    newWidth = qBound(kMinWidth, newWidth, kMaxWidth);
    if (newWidth != m_navigatorWidth) {
        m_navigatorWidth = newWidth;
        updateThumbnail();
        updateNavigator();
    }
    // Puts the cursor back on the corner, so it stays with the grip even when the width is held at
    // a limit.
    QCursor::setPos(mapToGlobal(QPoint(m_navigatorWidth + 2 * kMargin, m_thumbnail.height() + 2 * kMargin)));
}

void MvgsNavigationWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragZone == ZoneOutside && m_pressTimer.elapsed() <= kJumpMs) {
        m_visibleRect.moveCenter(QPointF(event->pos() - QPoint(kMargin, kMargin)));
        centerViewOnRect();
        update();
    }
    m_dragZone = ZoneNone;
    QWidget::mouseReleaseEvent(event);
    setCursor(Qt::ArrowCursor);
    m_moving = false;
}

void MvgsNavigationWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_thumbnail.isNull())
        painter.drawPixmap(kMargin, kMargin, m_thumbnail);
    painter.setOpacity(0.75);

    const QRectF rect = m_visibleRect.translated(kMargin, kMargin);
    painter.setPen(QPen(QColor(QStringLiteral("white"))));
    painter.drawRect(rect);
    // Black dashes over the white line stay visible on both dark and light images.
    painter.setPen(QPen(QBrush(Qt::black), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(rect);

    const QRect border(0, 0, width() - 1, height() - 1);
    painter.setPen(QPen(QColor(QStringLiteral("black"))));
    painter.drawRect(border);
    painter.setPen(QPen(QBrush(Qt::white), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(border);

    const QPolygon grip({QPoint(width() - 6, height() - 1), QPoint(width() - 1, height() - 6),
                         QPoint(width() - 1, height() - 1)});
    painter.setPen(QPen(Qt::black));
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter.drawPolygon(grip);
}

// Frames that arrive while the window is hidden are skipped, so the thumbnail may be stale here.
void MvgsNavigationWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateThumbnail();
    updateNavigator();
    update();
}

void MvgsNavigationWindow::slotFrameReadyInKernel(qint64)
{
    if (!isVisible())
        return;
    updateThumbnail();
    update();
}

void MvgsNavigationWindow::slotNewMediaLoaded()
{
    updateThumbnail();
    updateNavigator();
    update();
}

void MvgsNavigationWindow::slotSettingsProfileAboutToChange()
{
    RkAppSettings::setValue(QStringLiteral("navigator_w"), m_navigatorWidth);
    RkAppSettings::setValue(QStringLiteral("navigator_pos"), pos());
}

// A profile without a stored width keeps the current one. The move must precede updateNavigator(),
// which reuses the position and pulls the window inside the view.
void MvgsNavigationWindow::slotSettingsProfileChanged()
{
    m_navigatorWidth = qBound(kMinWidth,
                              RkAppSettings::value(QStringLiteral("navigator_w"), m_navigatorWidth).toInt(), kMaxWidth);
    const QPoint at = RkAppSettings::value(QStringLiteral("navigator_pos"), QPoint(0, 0)).toPoint();
    updateThumbnail();
    move(at);
    updateNavigator();
}
