/*
 * Supplies the plug-in's name and panel and shows the outcome of a search in a message box. The
 * panel reports through a callback that merely emits showMessageInfoBox, and a queued connection
 * brings the text back to this object. The box therefore opens from the event loop of the thread
 * this object lives in, even if the callback runs elsewhere.
 */
#include "spotfinder.h"

#include "spotfinderpage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QWidget>

namespace {

// Fetched once, when the plug-in is loaded.
const QString kHelpText = QCoreApplication::translate(
    "SpotFinder",
    "The function dark blemish search is to detect and eliminate of hot / defective pixel which are visible in dark "
    "image environments. To proceed a dark blemish search you have to cover the sensor by using the protection cap. "
    "Make sure that no light falls on the sensor. After press \"Start\" the USB 3.0 Camera service tool will start "
    "with recording several images to find defective sensor pixel. All new detected pixel will be add to the existing "
    "list of defective pixel. \n\nNote: The dark blemish detection can be take several seconds depending on connected "
    "camera type. Please do not interrupt the process. This may affect the camera.");

} // namespace

QString SpotFinder::name()
{
    return QStringLiteral("SpotFinder");
}

QWidget* SpotFinder::createWidget(QWidget* parent, std::unique_ptr<ServiceCamera>& camera)
{
    // The plug-in object lives as long as the program's window.
    setParent(parent);
    connect(this, &SpotFinder::showMessageInfoBox, this,
            [](const QString& text) {
                // Takes back one override cursor before the box opens, so that the user does not
                // face it with a busy pointer.
                QApplication::restoreOverrideCursor();
                showInformation(tr("Info"), text);
            },
            Qt::QueuedConnection);
    // The callback captures this, so the plug-in object has to outlive whatever may still call it.
    return createSpotFinderPanel(camera, kHelpText, [this](const QString& text) { emit showMessageInfoBox(text); });
}
