#include "mvbarcodeeventfilter.h"

#include <QKeyEvent>
#include <QWindow>

MvBarcodeEventFilter* MvBarcodeEventFilter::theInstance = nullptr;

MvBarcodeEventFilter* MvBarcodeEventFilter::getInstance()
{
    if (!theInstance)
        theInstance = new MvBarcodeEventFilter;
    return theInstance;
}

MvBarcodeEventFilter::MvBarcodeEventFilter(QObject* parent, int thresholdMs)
    : QObject(parent), m_threshold(thresholdMs)
{
}

void MvBarcodeEventFilter::slotCheckFirstTimeout()
{
}

bool MvBarcodeEventFilter::eventFilter(QObject* object, QEvent* event)
{
    if (!object || !event)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key from the window system comes to a widget's window first, which hands the same event on
    // to the focused widget: counted at both, every release would look fast and never reach a
    // widget (Space would press a button and never click it).
    if (qobject_cast<QWindow*>(object))
        return false;

    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const qint64 elapsed = m_clock.elapsed();
    const bool isReturn = keyEvent->key() == Qt::Key_Return;

    // Widgets take their characters from presses, so only the scanner's closing Return is held back.
    if (event->type() == QEvent::KeyPress)
        return isReturn && elapsed < m_threshold;

    if (keyEvent->key() == Qt::Key_F4) {
        emit signalKeyF4Pressed();
        return true;
    }
    if (elapsed > m_threshold) {
        m_barcodeText = keyEvent->text();
        m_clock.restart();
        return false;
    }
    if (isReturn) {
        if (m_barcodeText.size() > 1)
            emit signalTextChangedByBarcodeScener(m_barcodeText);
    } else {
        m_barcodeText += keyEvent->text();
        m_clock.restart();
    }
    return true;
}
