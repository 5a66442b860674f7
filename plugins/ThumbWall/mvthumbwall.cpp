/*
 * Puts the gallery window into the main window's gallery dock when asked for the key "Gallery".
 */
#include "mvthumbwall.h"

#include "mvguigallerywindow.h"

#include <mvguimainwindowbase.h>

#include <QDockWidget>

QStringList MvThumbWall::keys() const
{
    return {QStringLiteral("Gallery")};
}

bool MvThumbWall::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("Gallery") || !mainWindow)
        return false;
    QDockWidget* dock = mainWindow->getGalleryDock();
    m_galleryWindow = new MvGuiGalleryWindow(mainWindow, dock);
    // Without a dock the window is still made and create succeeds.
    if (dock)
        dock->setWidget(m_galleryWindow);
    return true;
}
