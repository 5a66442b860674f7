#include "setupimager.h"

#include "prefcamerapage.h"
#include "prefpageframe.h"

QStringList SetupImager::keys() const
{
    return {QStringLiteral("Camera")};
}

bool SetupImager::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("Camera"))
        return false;
    m_mainWindow = mainWindow;
    m_item = prefpage::insertPage(mainWindow, tr("Local camera"), QStringLiteral("Local camera"),
                                  prefpage::Position::Append,
                                  [this, mainWindow](QWidget* dialog) {
                                      return m_page = new PrefCameraPage(dialog, mainWindow);
                                  })
                 .item;
    return true;
}
