#include "setupextrasplugin.h"

#include "prefpageframe.h"
#include "prefadditionalservicepage.h"

QStringList SetupExtrasPlugin::keys() const
{
    return {QStringLiteral("Additional Services")};
}

bool SetupExtrasPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("Additional Services"))
        return false;
    m_mainWindow = mainWindow;
    m_item = prefpage::insertPage(mainWindow, tr("Additional Services"), QStringLiteral("Additional Services"),
                                  prefpage::Position::Append,
                                  [this](QWidget* dialog) { return m_page = new PrefAdditionalServicePage(dialog); })
                 .item;
    return true;
}
