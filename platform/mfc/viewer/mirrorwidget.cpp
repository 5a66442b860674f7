#include "mirrorwidget.h"

#include "afxwin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr WPARAM kLeftButton = 0x0001;
constexpr WPARAM kControl = 0x0008;

// The deepest visible window under a screen point, topmost first.
CWnd* windowAt(POINT screen)
{
    const std::vector<CWnd*> order = mfcScreenOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RECT r{};
        (*it)->GetScreenRect(&r);
        if (PtInRect(&r, screen))
            return *it;
    }
    return nullptr;
}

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
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    mfcSetDamageListener([this] { scheduleRefresh(); });
    refresh();
}

MirrorWidget::~MirrorWidget() { mfcSetDamageListener({}); }

void MirrorWidget::scheduleRefresh()
{
    // Painting the windows asks for redraws itself: those are part of this refresh.
    if (m_refreshing || m_scheduled)
        return;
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
    if (mfcScreenImage(m_area, pixels)) {
        const int width = m_area.right - m_area.left;
        const int height = m_area.bottom - m_area.top;
        m_image = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels.data() + size_t(y) * size_t(width), width, reinterpret_cast<uint32_t*>(m_image.scanLine(y)));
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

void MirrorWidget::forwardMouse(UINT message, const QPoint& at, WPARAM keys)
{
    POINT screen{m_area.left + at.x(), m_area.top + at.y()};
    SetCursorPos(screen.x, screen.y);
    CWnd* target = CWnd::FromHandle(GetCapture());
    if (!target)
        target = windowAt(screen);
    if (!target)
        return;
    POINT origin{0, 0};
    target->ClientToScreen(&origin);
    if (message == WM_MOUSEWHEEL)
        target->SendMessage(message, keys, MAKELPARAM(screen.x, screen.y));
    else
        target->SendMessage(message, keys, MAKELPARAM(screen.x - origin.x, screen.y - origin.y));
    scheduleRefresh();
}

void MirrorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        forwardMouse(WM_LBUTTONDOWN, event->pos(), kLeftButton);
}

void MirrorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        forwardMouse(WM_LBUTTONUP, event->pos(), 0);
}

void MirrorWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        forwardMouse(WM_LBUTTONDBLCLK, event->pos(), kLeftButton);
}

void MirrorWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouse(WM_MOUSEMOVE, event->pos(), (event->buttons() & Qt::LeftButton) ? kLeftButton : 0);
}

void MirrorWidget::wheelEvent(QWheelEvent* event)
{
    const WPARAM keys = (event->modifiers() & Qt::ControlModifier) ? kControl : 0;
    forwardMouse(WM_MOUSEWHEEL, event->position().toPoint(), MAKEWPARAM(keys, WORD(short(event->angleDelta().y()))));
}

void MirrorWidget::keyPressEvent(QKeyEvent* event)
{
    CWnd* focus = CWnd::FromHandle(GetFocus());
    if (!focus)
        return;
    mfcSetKeyDown(VK_CONTROL, event->modifiers() & Qt::ControlModifier);
    if (const int key = virtualKey(event->key()))
        focus->SendMessage(WM_KEYDOWN, WPARAM(key));
    const QByteArray text = event->text().toLatin1();
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20)
            focus->SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(c)));
    mfcSetKeyDown(VK_CONTROL, false);
    scheduleRefresh();
}
