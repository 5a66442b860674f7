/*
 * Offers the plugin under one key and sets it up in create(): resources, translation, manipulator
 * and the links to the application settings. Through those links a change of profile or language
 * installs the translation again.
 */
#include "mvfocusmerge.h"

#include "focusmergeresources.h"
#include "mvgsmanipzvideorect.h"

#include <mvguimainwindowbase.h>
#include <rkappsettings.h>

MvFocusMerge::MvFocusMerge() = default;

QStringList MvFocusMerge::keys() const
{
    return {QStringLiteral("Live edf")};
}

bool MvFocusMerge::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    // An unknown key is refused before anything is set up.
    if (key != QLatin1String("Live edf"))
        return false;
    initFocusMergeResources();
    m_translator.forget();
    m_translator.install();
    m_manipulator = new MvGsManipZVideoRect(mainWindow, undoStack);
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvFocusMerge::slotSettingsProfileChanged);
    connect(settings, &RkAppSettings::signalValueSet, this, &MvFocusMerge::slotValueSetToSettings);
    return true;
}

void MvFocusMerge::slotSettingsProfileChanged()
{
    m_translator.install();
}

void MvFocusMerge::slotValueSetToSettings(const QString& key, const QVariant&)
{
    // Other settings are ignored; the new value itself is not used here.
    if (key == QLatin1String("GEN_Language"))
        m_translator.install();
}
