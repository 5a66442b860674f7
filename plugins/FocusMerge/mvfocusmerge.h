/*
 * Ties the z-stack tool to the host's plug-in interface. The translation loader is held by value
 * and lives as long as the plug-in, while the controller is held by a plain pointer that create()
 * is there to fill.
 */
#pragma once

#include "mvtranslationloader.h"
#include "rkplugininterface.h"

#include <QObject>
#include <QVariant>

class MvGsManipZVideoRect;

// The focus stacking plug-in: installs its translation and builds the z-stack controller.
class MvFocusMerge : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvFocusMerge" FILE "focusmerge.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvFocusMerge();

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 110; }

    // Starts out null, so callers have to check it.
    MvGsManipZVideoRect* manipulator() const { return m_manipulator; }
    const QString& currentLanguage() const { return m_translator.currentLanguage(); }

public slots:
    void slotSettingsProfileChanged();
    void slotValueSetToSettings(const QString& key, const QVariant& value);

private:
    MvTranslationLoader m_translator{QStringLiteral(":/focusmerge/")};
    MvGsManipZVideoRect* m_manipulator = nullptr;
};
