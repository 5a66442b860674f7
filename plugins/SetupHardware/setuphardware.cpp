/*
 * Offers one preferences page under a fixed key and appends it to the preferences list on request.
 */
#include "setuphardware.h"

#include "deviceconfigurationpage.h"
#include "prefpageframe.h"

QStringList SetupHardware::keys() const
{
    return {QStringLiteral("Device Configuration")};
}

bool SetupHardware::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    // The comparison is case-sensitive; another key inserts nothing.
    if (key != QLatin1String("Device Configuration"))
        return false;
    m_mainWindow = mainWindow;
    m_item = prefpage::insertPage(mainWindow, tr("Device Configuration"), QStringLiteral("Device Configuration"),
                                  prefpage::Position::Append,
                                  [this, mainWindow, undoStack](QWidget* dialog) {
                                      // The callback also records the page, so page() stays null
                                      // until it has run.
                                      return m_page = new DeviceConfigurationPage(mainWindow, dialog, undoStack);
                                  })
                 .item;
    return true;
}
