#pragma once

#include "rkappstatus.h"
#include "rkevent.h"

#include <QString>

class QWidget;

// Help text for the tool bar's help panel, posted to the main window from other threads.
class MvDisplayHelpEvent : public RkEvent
{
public:
    static constexpr QEvent::Type Type = QEvent::Type(1001);

    MvDisplayHelpEvent(const QString& text, int seconds) : RkEvent(Type), m_text(text), m_seconds(seconds) {}

    const QString& text() const { return m_text; }
    int seconds() const { return m_seconds; }

private:
    QString m_text;
    int m_seconds;
};

// A status to show in a message box, posted to a widget from other threads.
class MvDisplayStatusDialog : public RkEvent
{
public:
    static constexpr QEvent::Type Type = QEvent::Type(1002);

    explicit MvDisplayStatusDialog(const RkAppStatus& status) : RkEvent(Type), m_status(status) {}

    const RkAppStatus& status() const { return m_status; }

private:
    RkAppStatus m_status;
};

// Shows the status's short message in a box titled by its category (nothing for category 0). On
// any thread but the GUI thread the status is posted to the widget as event 1002 instead.
void showStatusDialog(QWidget* widget, const RkAppStatus& status);
// The box itself, parented to widget (may be null); GUI thread only.
void showStatusBox(QWidget* widget, const RkAppStatus& status);
