/*
 * Turns hover and mouse events into the strip's cursor shape, moves and resizes. A left press
 * stores the edge band that hitTest finds, or marks a drag when it lands on the title bar outside
 * the bands, and records the global mouse position. Later mouse moves go to moveWindow or
 * resizeFromEdge, which both work from the difference to that position and advance it as they
 * apply it. A release ends either action. Hover events on the window buttons swap their icons, and
 * a screen change refits a maximised strip.
 */
#include "mvguititlebarstrip.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kBand = 5;

} // namespace

int MvGuiTitleBarStrip::hitTest(const QPoint& pos) const
{
    if (m_maximized)
        return kNoRegion;
    // Right is tested before left and bottom before top, so on a strip too small for both bands
    // the right or bottom one wins. At a width of 800 the right band is x 795 to 799 and the left
    // one x 0 to 5.
    const bool right = pos.x() >= width() - kBand;
    const bool left = !right && pos.x() <= kBand;
    const bool bottom = pos.y() >= height() - kBand;
    const bool top = !bottom && pos.y() <= kBand;
    if (left)
        return top ? kTopLeft : bottom ? kBottomLeft : kLeft;
    if (right)
        return top ? kTopRight : bottom ? kBottomRight : kRight;
    return top ? kTop : bottom ? kBottom : kNoRegion;
}

void MvGuiTitleBarStrip::setRegionCursor(int region)
{
    switch (region) {
    case kLeft:
    case kRight:
        setCursor(Qt::SizeHorCursor);
        break;
    case kTopLeft:
    case kBottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case kTopRight:
    case kBottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case kTop:
    case kBottom:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        // Outside the bands the resize shape has to be replaced: by the application's override
        // cursor while there is one, otherwise by the arrow.
        if (const QCursor* overrideCursor = QApplication::overrideCursor())
            setCursor(overrideCursor->shape());
        else
            setCursor(Qt::ArrowCursor);
        break;
    }
}

bool MvGuiTitleBarStrip::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setRegionCursor(hitTest(static_cast<QHoverEvent*>(event)->pos()));
        return true;
    case QEvent::HoverLeave:
        setRegionCursor(kNoRegion);
        return true;
    case QEvent::ScreenChangeInternal:
        // Moved to another screen (or its screen went away): follow the new one.
        watchScreen(screen());
        // The filled geometry still belongs to the old screen, so it is computed again from the
        // new one.
        if (m_maximized)
            fillArea(screen()->availableGeometry());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool MvGuiTitleBarStrip::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = event->type() == QEvent::HoverEnter;
    if (enter || event->type() == QEvent::HoverLeave) {
        if (watched == m_form.theMinPB)
            m_form.theMinPB->setIcon(enter ? m_minimizeHover : m_minimizeNormal);
        else if (watched == m_form.theClosePB)
            m_form.theClosePB->setIcon(enter ? m_closeHover : m_closeNormal);
        else if (watched == m_form.theMaxPB)
            m_form.theMaxPB->setIcon(maximizeIcon(enter));
    }
    return QWidget::eventFilter(watched, event);
}

bool MvGuiTitleBarStrip::insideTitleBar(const QPoint& pos) const
{
    return pos.x() < m_form.theUiTitleBar->width() && pos.y() < m_form.theUiTitleBar->height();
}

void MvGuiTitleBarStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The band is asked for first because the top one overlaps the title bar: a press there
        // resizes and must not start a drag as well.
        m_resizeRegion = hitTest(event->pos());
        if (m_resizeRegion == kNoRegion && insideTitleBar(event->pos()))
            m_dragging = true;
        m_lastMousePosition = event->globalPos();
    }
    event->accept();
}

void MvGuiTitleBarStrip::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    m_resizeRegion = kNoRegion;
    event->accept();
}

void MvGuiTitleBarStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (insideTitleBar(event->pos()) && m_windowMode != kPresentationMode)
        maximizeButtonClicked();
    event->accept();
}

void MvGuiTitleBarStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        moveWindow(event);
    else if (!m_maximized)
        resizeFromEdge(event->globalPos());
    event->accept();
}

void MvGuiTitleBarStrip::moveWindow(QMouseEvent* anEvent)
{
    // A press on the title bar of a maximised strip still sets m_dragging, since hitTest reports
    // no region then; this check keeps the strip in place.
    if (m_maximized || !(anEvent->buttons() & Qt::LeftButton))
        return;
    move(pos() + anEvent->globalPos() - m_lastMousePosition);
    m_lastMousePosition = anEvent->globalPos();
}

void MvGuiTitleBarStrip::resizeFromEdge(const QPoint& globalPos)
{
    setRegionCursor(m_resizeRegion);
    if (m_resizeRegion == kNoRegion)
        return;
    const int dx = globalPos.x() - m_lastMousePosition.x();
    const int dy = globalPos.y() - m_lastMousePosition.y();
    const QRect g = geometry();
    int x = g.x(), y = g.y(), w = g.width(), h = g.height();
    const bool leftEdge = m_resizeRegion == kLeft || m_resizeRegion == kTopLeft || m_resizeRegion == kBottomLeft;
    const bool rightEdge = m_resizeRegion == kRight || m_resizeRegion == kTopRight || m_resizeRegion == kBottomRight;
    const bool topEdge = m_resizeRegion == kTop || m_resizeRegion == kTopLeft || m_resizeRegion == kTopRight;
    const bool bottomEdge = m_resizeRegion == kBottom || m_resizeRegion == kBottomLeft || m_resizeRegion == kBottomRight;
    // A left or top drag changes position and size together so the opposite edge stays put: with x
    // 100, w 800 and dx -10 the result is x 90, w 810.
    if (leftEdge) {
        x += dx;
        w -= dx;
    } else if (rightEdge) {
        w += dx;
    }
    if (topEdge) {
        y += dy;
        h -= dy;
    } else if (bottomEdge) {
        h += dy;
    }
    // resize() keeps to the size limits, so each axis is compared with what was asked. At a
    // minimum width of 400, a left drag with dx 10 asks for 390 and stays at 400; the old
    // reference x is kept, and the width grows only once the pointer is back beyond it.
    resize(w, h);
    // An axis held by the minimum or maximum size neither moves its far edge nor advances.
    if (width() == w) {
        move(x, this->y());
        m_lastMousePosition.setX(globalPos.x());
    }
    if (height() == h) {
        move(this->x(), y);
        m_lastMousePosition.setY(globalPos.y());
    }
}
