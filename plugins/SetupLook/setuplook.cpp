#include "setuplook.h"

#include "prefpageframe.h"
#include "prefelementsofstylepage.h"

QStringList SetupLook::keys() const
{
    return {QStringLiteral("Elements of Style")};
}

bool SetupLook::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("Elements of Style"))
        return false;
    m_mainWindow = mainWindow;
    m_item = prefpage::insertPage(mainWindow, tr("Elements of Style"), QStringLiteral("Elements of Style"),
                                  prefpage::Position::Append,
                                  [this](QWidget* dialog) { return m_page = new PrefElementsOfStylePage(dialog); })
                 .item;
    return true;
}
