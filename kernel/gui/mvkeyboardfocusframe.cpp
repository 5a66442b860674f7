/*
 * Watches focus and mouse events as an event filter and moves one ring widget to the widget that
 * was reached by keyboard. The filter remembers in m_byKeyboard how the focus last moved and hands
 * follow() either the widget to ring or null. The ring is a QFocusFrame, which tracks its widget's
 * place by itself; RingStyle gives it its margins and mask, and Ring paints the colour.
 */
#include "mvkeyboardfocusframe.h"

#include <QApplication>
#include <QDockWidget>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

constexpr int kRingWidth = 2;

// Places the ring outside the widget and above its neighbours, so that no sibling hides it.
class RingStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return kRingWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        if (hint == SH_FocusFrame_Mask) {
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
                if (widget) {
                    // The widget here is the frame itself: round a 100 x 30 widget it measures 104
                    // x 34, and cutting out the inner 100 x 30 leaves a two-pixel border that does
                    // not cover the contents.
                    mask->region = QRegion(widget->rect()) -
                                   QRegion(widget->rect().adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth));
                }
            }
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The ring in the highlight colour: the style sheets of the program's widgets leave no focus
// rectangle of the style's own to see.
class Ring : public QFocusFrame
{
public:
    explicit Ring(QWidget* parent) : QFocusFrame(parent), m_style(new RingStyle)
    {
        // setStyle() takes no ownership, so the ring must own its style.
        m_style->setParent(this);
        setStyle(m_style);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    }

private:
    RingStyle* m_style;
};

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// A main window or a dock holds the focus only on its way to its contents; a frame round all of
// it tells nothing.
bool ringed(const QWidget* widget)
{
    return widget && !widget->isWindow() && !qobject_cast<const QMainWindow*>(widget) &&
           !qobject_cast<const QDockWidget*>(widget);
}

} // namespace

MvKeyboardFocusFrame::MvKeyboardFocusFrame(QObject* parent) : QObject(parent) {}

MvKeyboardFocusFrame::~MvKeyboardFocusFrame()
{
    delete m_frame;
}

bool MvKeyboardFocusFrame::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Reasons other than keyboard and mouse, such as a window being activated or setFocus() in
        // code, leave m_byKeyboard as it was, so the ring carries on in a dialog opened by
        // keyboard.
        if (byKeyboard(reason))
            m_byKeyboard = true;
        else if (reason == Qt::MouseFocusReason)
            m_byKeyboard = false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget == QApplication::focusWidget())
            follow(m_byKeyboard ? widget : nullptr);
        break;
    }
    case QEvent::FocusOut:
        if (m_frame && object == m_frame->widget())
            follow(nullptr);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_byKeyboard = false;
        follow(nullptr);
        break;
    default:
        break;
    }
    // Never consumes an event: the filter sees those of the whole application, and each must still
    // reach its target.
    return false;
}

void MvKeyboardFocusFrame::follow(QWidget* widget)
{
    if (!ringed(widget)) {
        if (m_frame)
            m_frame->setWidget(nullptr);
        return;
    }
    // The ring may have died with its window; the QPointer is then null and a new one is made.
    if (!m_frame)
        m_frame = new Ring(widget->parentWidget());
    m_frame->setWidget(widget);
}
