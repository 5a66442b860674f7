/*
 * Creates the General page for the key General and inserts it at the front of the preferences
 * dialog.
 */
#include "setupcommon.h"

#include "generalpage.h"
#include "prefpageframe.h"

QStringList SetupCommon::keys() const
{
    return {QStringLiteral("General")};
}

bool SetupCommon::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    // The match is case-sensitive, so general is refused before anything is inserted.
    if (key != QLatin1String("General"))
        return false;
    m_mainWindow = mainWindow;
    const prefpage::Inserted inserted = prefpage::insertPage(
        mainWindow, tr("General"), QStringLiteral("General"), prefpage::Position::Front,
        [this](QWidget* dialog) { return m_page = new GeneralPage(dialog); });
    m_item = inserted.item;
    return true;
}
