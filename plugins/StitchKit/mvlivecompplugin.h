/*
 * Declares the object that Qt's plug-in system instantiates. It announces its keys first and does
 * its real work only when create() is called with one of them.
 */
#pragma once

#include "mvtranslationloader.h"
#include "rkplugininterface.h"

#include <QObject>
#include <QString>

class MvGsManipVideoRect;

// The live panorama plug-in: installs its translation and builds the tool's manipulator.
class MvLiveCompPlugin : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvLiveCompPlugin" FILE "stitchkit.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvLiveCompPlugin();
    ~MvLiveCompPlugin() override;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 100; }

    MvGsManipVideoRect* manipulator() const { return m_manipulator; }
    const QString& currentLanguage() const { return m_translator.currentLanguage(); }

private:
    MvTranslationLoader m_translator{QStringLiteral(":/stitchkit/")};
    // Null until create() has accepted its key, so callers of manipulator() must allow for that;
    // the plug-in's destructor does not delete it.
    MvGsManipVideoRect* m_manipulator = nullptr;
};
