#pragma once

#include <rkplugininterface.h>

#include <QObject>
#include <QString>
#include <QVariant>

class QTranslator;

// The multi-fluorescence tool plug-in: offers the tool, builds its controller and keeps the
// plug-in's translation installed for the chosen language.
class MvChannelBlend : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvChannelBlend" FILE "channelblend.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvChannelBlend() = default;
    ~MvChannelBlend() override;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

    void loadTranslator();
    QTranslator* translator() const { return theTranslator; }
    const QString& language() const { return theLanguage; }

public slots:
    void slotSettingsProfileChanged();
    void slotValueSetToSettings(QString key, QVariant value);

private:
    QTranslator* theTranslator = nullptr;
    QString theLanguage;
};
