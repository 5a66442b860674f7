/*
 * Creates the Status Bar page for its key and adds it to the dialog; any other key is refused
 * before anything is touched.
 */
#include "setupnotice.h"

#include "prefpageframe.h"
#include "prefstatusbar.h"

QStringList SetupNotice::keys() const
{
    return {QStringLiteral("Status Bar")};
}

bool SetupNotice::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("Status Bar"))
        return false;
    m_mainWindow = mainWindow;
    // The lambda stores the page in m_page while insertPage() runs; the list item is taken from
    // the result.
    m_item = prefpage::insertPage(mainWindow, tr("Status Bar"), QStringLiteral("Status Bar"),
                                  prefpage::Position::Append,
                                  [this](QWidget* dialog) { return m_page = new PrefStatusBar(dialog); })
                 .item;
    return true;
}
