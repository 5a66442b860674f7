/*
 * Answers for a single page key and, when asked for it, inserts the page into the main window's
 * preferences.
 */
#include "setupsavingplugin.h"

#include "prefpageframe.h"
#include "prefstorageoptions.h"

QStringList SetupSavingPlugin::keys() const
{
    return {QStringLiteral("Storage Options")};
}

bool SetupSavingPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    // Another key returns false before any member is changed.
    if (key != QLatin1String("Storage Options"))
        return false;
    m_mainWindow = mainWindow;
    // The page pointer is set by the factory lambda when it runs, the list item from the result.
    m_item = prefpage::insertPage(mainWindow, tr("Storage Options"), QStringLiteral("Storage Options"),
                                  prefpage::Position::Append,
                                  [this](QWidget* dialog) { return m_page = new PrefStorageOptions(dialog); })
                 .item;
    return true;
}
