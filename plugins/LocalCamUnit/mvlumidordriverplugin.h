#pragma once

#include "rkdevicedriverplugininterface.h"

#include <QObject>
#include <QVariant>

class MvVexCommandThread;
class QTranslator;

// The one command thread of both accessory drivers; created on the first accessory request and
// never deleted.
extern MvVexCommandThread* theCommandThread;

// The entry point DevHub loads: names the drivers, creates them and keeps the plug-in's
// translations in step with the language setting.
class MvLumidorDriverPlugin : public QObject, public RkDeviceDriverPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvLumidorDriverPlugin" FILE "localcamunit.json")
    Q_INTERFACES(RkDeviceDriverPluginInterface)

public:
    MvLumidorDriverPlugin();
    ~MvLumidorDriverPlugin() override;

    QStringList getPhotoDeviceDriverNames() override;
    QStringList getAccessoryDriverNames() override;
    bool createPhotoDeviceDriver(const QString& name, RkPhotoDeviceDriver** out) override;
    bool createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus& status) override;

    const QString& installedLanguage() const { return m_language; }

public slots:
    void slotSettingsProfileChanged();
    void slotValueSetToSettings(const QString& key, const QVariant& value);

private:
    void loadTranslations();

    QTranslator* m_translator = nullptr;
    QString m_language;
};
