/*
 * Looks each text up anew on every call and caches nothing, so a caller gets the language of the
 * translator installed at that moment. A text already fetched does not change when the translator
 * does.
 */
#include "mvlivecompmessages.h"

#include <QCoreApplication>

namespace livecompmessages {

namespace {
// Gives all texts below one shared context. Qt finds a translation by context and exact source
// text, so altering a blank or newline in a literal makes the lookup miss and return the English
// text.
QString tr(const char* text)
{
    return QCoreApplication::translate("MvGsManipVideoRect", text);
}
} // namespace

QString painting()
{
    return tr("Painting mode.\nMove the stage gently to compose the panorama.");
}

QString paintingRolling()
{
    return tr("Painting mode. Your camera has a rolling shutter!\nMove the stage gently to compose the panorama,                                   but pause periodically in order to insert the new image to the into the composition.");
}

QString recovery()
{
    return tr("Recovery mode.\nMove the stage to fit the live view to underlying composition.                                 Alternatively pres REC to start painting from the current position.");
}

QString manual()
{
    return tr("Manual mode.\nDrag the live view rectangle and drop to the area where it can match                               the existing composition to resume painting mode.");
}

QString manualFit()
{
    return tr("Manual mode.\nFit found! You may drop the rectangle to resume painting mode.");
}

QString memoryTitle()
{
    return tr("Low memory");
}

QString memory()
{
    return tr("Too much image memory used. Cannot continue safely.");
}

QString sizeTitle()
{
    return tr("Big image");
}

QString size()
{
    return tr("Too big image would be created. Cannot extend the background.");
}

} // namespace livecompmessages
