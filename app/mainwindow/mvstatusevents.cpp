/*
 * Shows a status in a message box chosen by its category, moving the request to the GUI thread
 * when it comes from another one.
 */
#include "mvstatusevents.h"

#include "mvdialogs.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

void showStatusDialog(QWidget* widget, const RkAppStatus& status)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // The event queue takes ownership of the event and deletes it after delivery, so it must
        // be allocated with new.
        QCoreApplication::postEvent(widget, new MvDisplayStatusDialog(status));
        return;
    }
    showStatusBox(widget, status);
}

void showStatusBox(QWidget* widget, const RkAppStatus& status)
{
    const int category = status.getCategory();
    if (category >= RkAppStatus::Error)
        MvDialogs::critical(widget, QObject::tr("Error!"), status.shortStatusMsg());
    else if (category == RkAppStatus::Warning)
        MvDialogs::warning(widget, QObject::tr("Warning!"), status.shortStatusMsg());
    else if (category == RkAppStatus::Information)
        MvDialogs::information(widget, QObject::tr("Info"), status.shortStatusMsg());
}
