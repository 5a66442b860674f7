#include "mirrorwidget.h"

#include "afxwin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace {

// 0 means no virtual key: the caller then sends no WM_KEYDOWN, and printable text travels as
// WM_CHAR alone.
int virtualKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    default:
        return 0;
    }
}

} // namespace

MirrorWidget::MirrorWidget(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    mfcSetDamageListener([this] { scheduleRefresh(); });
    refresh();
}

// The listener captures this, so it has to be removed before the widget is gone.
MirrorWidget::~MirrorWidget() { mfcSetDamageListener({}); }

void MirrorWidget::scheduleRefresh()
{
    // Painting the windows asks for redraws itself: those are part of this refresh.
    if (m_refreshing || m_scheduled)
        return;
    // Merges requests: further ones return above until the timer fires. With this as its context,
    // the timer's call is dropped if the widget is destroyed first.
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        refresh();
    });
}

void MirrorWidget::refresh()
{
    m_refreshing = true;
    std::vector<uint32_t> pixels;
    // If no image can be composed, the last image and size stay.
    if (mfcScreenImage(m_area, pixels)) {
        const int width = m_area.right - m_area.left;
        const int height = m_area.bottom - m_area.top;
        m_image = QImage(width, height, QImage::Format_RGB32);
        // The source rows are packed, so row y starts at y * width; the image's own rows are found
        // through scanLine.
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels.data() + size_t(y) * size_t(width), width, reinterpret_cast<uint32_t*>(m_image.scanLine(y)));
        // Keeps one widget pixel to one screen pixel, so screenPoint needs only an offset.
        setFixedSize(width, height);
    }
    m_refreshing = false;
    update();
}

void MirrorWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

// With an area that starts at (300, 200), widget point (5, 6) is screen point (305, 206).
POINT MirrorWidget::screenPoint(const QPoint& at) const { return POINT{m_area.left + at.x(), m_area.top + at.y()}; }

// The pointer goes through the stand-in's user steps, as a real mouse would.
void MirrorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mfcUserButtonDown(screenPoint(event->pos()));
    scheduleRefresh();
}

void MirrorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mfcUserButtonUp(screenPoint(event->pos()));
    scheduleRefresh();
}

void MirrorWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's second press of a double click.
    if (event->button() == Qt::LeftButton)
        mfcUserButtonDown(screenPoint(event->pos()), true);
    scheduleRefresh();
}

void MirrorWidget::mouseMoveEvent(QMouseEvent* event)
{
    mfcUserMouseMove(screenPoint(event->pos()));
    scheduleRefresh();
}

void MirrorWidget::wheelEvent(QWheelEvent* event)
{
    // Control is held only while the wheel step runs; without the release it would stick for later
    // input.
    mfcUserHoldControl(event->modifiers() & Qt::ControlModifier);
    mfcUserWheel(screenPoint(event->position().toPoint()), event->angleDelta().y());
    mfcUserHoldControl(false);
    scheduleRefresh();
}

void MirrorWidget::keyPressEvent(QKeyEvent* event)
{
    CWnd* focus = CWnd::FromHandle(GetFocus());
    // Returns before Control is held, so there is nothing to release.
    if (!focus)
        return;
    mfcUserHoldControl(event->modifiers() & Qt::ControlModifier);
    if (const int key = virtualKey(event->key()))
        focus->SendMessage(WM_KEYDOWN, WPARAM(key));
    // Return, Escape and Backspace also carry text, but as codes below 0x20; they went out as
    // WM_KEYDOWN and are skipped here. The unsigned cast keeps characters from 0x80 up from
    // turning negative and failing the comparison.
    const QByteArray text = event->text().toLatin1();
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20)
            focus->SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(c)));
    mfcUserHoldControl(false);
    scheduleRefresh();
}
