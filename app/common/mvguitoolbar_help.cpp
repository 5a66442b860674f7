// The help panel and the tool bar's event filter: status tips under the pointer, timed help
// texts, arrow button pictures and the arrow buttons' visibility.
#include "mvguitoolbar.h"

#include "mvclock.h"
#include "mvcommonframe.h"
#include "qshadowcheckbox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>

namespace {

// Restarted whenever a timed help text is stored.
MvClock& helpClock()
{
    static MvClock theClock;
    return theClock;
}

} // namespace

QString MvGuiToolBar::formatHelpText(const QString& text)
{
    if (!text.contains(QLatin1Char(':')))
        return text;
    const QString title = text.section(QLatin1Char(':'), 0, 0);
    QString body = text;
    body.remove(title + QStringLiteral(": "));
    return QStringLiteral("<b><font face= segoe bold >") + title + QStringLiteral("</font></b><br>") + body;
}

void MvGuiToolBar::displayHelpText(const QString& text, int seconds)
{
    QString shown = text;
    if (!text.isEmpty()) {
        if (seconds > 0) {
            m_helpText = text;
            m_helpSeconds = seconds;
            helpClock().restart();
        }
    } else if (!m_helpText.isEmpty()) {
        if (helpClock().elapsed() > qint64(m_helpSeconds) * 1000 || seconds > 0)
            m_helpText.clear();
        else
            shown = m_helpText;
    }
    m_form.theLBHelp->setText(m_form.helpcheckBox->isChecked() ? formatHelpText(shown) : QString());
}

void MvGuiToolBar::onClickHelpBarCheckBox(int aState)
{
    if (aState == Qt::Checked) {
        m_form.frame_2->show();
        m_form.verticalLayout_7->removeWidget(m_fillerStrip);
        m_fillerStrip->hide();
        m_form.theLBHelp->setText(m_helpText);
    } else {
        m_form.frame_2->hide();
        m_form.verticalLayout_7->insertWidget(1, m_fillerStrip);
        m_fillerStrip->show();
        m_form.theLBHelp->setText(QString());
    }
}

void MvGuiToolBar::mirrorStatusTip(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return;
    QString tip = widget->statusTip();
    while (tip.isEmpty()) {
        if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
            if (view->scene()) {
                const QPoint inView = view->viewport()->mapFromGlobal(static_cast<QHelpEvent*>(event)->globalPos());
                QGraphicsItem* item = view->scene()->itemAt(view->mapToScene(inView), view->transform());
                for (; item && tip.isEmpty(); item = item->parentItem())
                    tip = item->toolTip();
            }
            break;
        }
        widget = widget->parentWidget();
        if (!widget)
            break;
        tip = widget->statusTip();
    }
    displayHelpText(tip, 0);
}

bool MvGuiToolBar::handleArrowButtonEvent(QToolButton* button, QEvent* event)
{
    const QSize icon = button->iconSize();
    const QRect iconRect = button == m_form.theTBLeft
                               ? QRect(QPoint(0, (button->height() - icon.height()) / 2), icon)
                               : QRect(QPoint((button->width() - icon.width()) / 2, 0), icon);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only a click on the arrow itself counts.
        return !iconRect.contains(static_cast<QMouseEvent*>(event)->pos());
    case QEvent::HoverEnter:
        if (!iconRect.contains(static_cast<QHoverEvent*>(event)->pos()))
            return false;
        setArrowImage(button, true);
        return true;
    case QEvent::MouseMove:
        setArrowImage(button, iconRect.contains(static_cast<QMouseEvent*>(event)->pos()));
        return true;
    case QEvent::HoverLeave:
        setArrowImage(button, false);
        return true;
    default:
        return false;
    }
}

bool MvGuiToolBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        mirrorStatusTip(watched, event);
        return false;
    case QEvent::Resize:
        if (watched == m_form.theWTools || watched == m_form.theScAToolScroll->viewport())
            updateArrowVisibility();
        return false;
    default:
        break;
    }
    if (watched == m_form.theTBLeft || watched == m_form.theTBUp || watched == m_form.theTBDown)
        return handleArrowButtonEvent(static_cast<QToolButton*>(watched), event);
    return false;
}
