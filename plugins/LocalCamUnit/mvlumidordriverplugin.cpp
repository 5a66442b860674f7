/*
 * Creates the camera and accessory drivers by request and keeps one translator installed for the
 * plug-in's texts. Creating a camera driver loads the translations and subscribes to the settings,
 * so later changes of profile or language load them again. Accessory drivers depend on a setting
 * and share one command thread.
 */
#include "mvlumidordriverplugin.h"

#include "mvlumidordevice.h"
#include "mvvexaccessories.h"
#include "mvvexcommandthread.h"
#include "rkappsettings.h"

#include <QCoreApplication>
#include <QTranslator>

// Stays null until an enabled accessory is requested, so a setup without accessories never starts
// with this object.
MvVexCommandThread* theCommandThread = nullptr;

namespace {
const QString kZDriverName = QStringLiteral("Vex Z Driver");
const QString kLightDriverName = QStringLiteral("Vex LED Driver");
} // namespace

// Resources in a static library are not registered by themselves; without this call the
// ":/localcamunit/" paths used by loadTranslations would not be found.
MvLumidorDriverPlugin::MvLumidorDriverPlugin()
{
    // The translations are compiled into the static core library.
    Q_INIT_RESOURCE(localcamunit_translations);
}

// The translator goes with the plug-in: its texts live in the plug-in's resources, which an unload
// takes away. Deleting it also takes it out of the application.
MvLumidorDriverPlugin::~MvLumidorDriverPlugin()
{
    delete m_translator;
}

QStringList MvLumidorDriverPlugin::getPhotoDeviceDriverNames()
{
    return {QStringLiteral("Veltrona Lumidor Device Driver")};
}

QStringList MvLumidorDriverPlugin::getAccessoryDriverNames()
{
    return {kZDriverName, kLightDriverName};
}

// The name is ignored because one kind of camera driver exists here. The plug-in keeps no pointer
// to the new driver.
bool MvLumidorDriverPlugin::createPhotoDeviceDriver(const QString&, RkPhotoDeviceDriver** out)
{
    if (!out)
        return false;
    // Comes before the device is constructed so that the translator is in place for texts the
    // device looks up.
    loadTranslations();
    *out = new MvLumidorDevice;
    if (RkAppSettings* settings = RkAppSettings::getInstance()) {
        // The unique connection keeps a second driver request from connecting the slot twice,
        // which would run it twice per change.
        connect(settings, &RkAppSettings::signalProfileChanged, this,
                &MvLumidorDriverPlugin::slotSettingsProfileChanged, Qt::UniqueConnection);
        connect(settings, &RkAppSettings::signalValueSet, this, &MvLumidorDriverPlugin::slotValueSetToSettings,
                Qt::UniqueConnection);
    }
    return true;
}

// With accessories disabled, which is the default, it returns false and leaves status alone.
// Otherwise status carries a warning even when a driver is created, so the return value is what
// tells success.
bool MvLumidorDriverPlugin::createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus& status)
{
    if (!out)
        return false;
    *out = nullptr;
    if (!RkAppSettings::value(QStringLiteral("Enable_Vexcam_accessories"), false).toBool())
        return false;
    status = RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("%1 has been enabled in settings").arg(name),
                         QStringLiteral("MvLumidorDriverPlugin::createAccessoryDriver"));
    // Both drivers get the same thread object, so asking for the second one reuses what the first
    // request made.
    if (!theCommandThread)
        theCommandThread = new MvVexCommandThread;
    if (name == kZDriverName) {
        *out = new MvVexZDriver(theCommandThread);
        return true;
    }
    if (name == kLightDriverName) {
        *out = new MvVexLightDriver(theCommandThread);
        return true;
    }
    return false;
}

void MvLumidorDriverPlugin::slotSettingsProfileChanged()
{
    loadTranslations();
}

void MvLumidorDriverPlugin::slotValueSetToSettings(const QString& key, const QVariant&)
{
    if (key == QLatin1String("GEN_Language"))
        loadTranslations();
}

// Does nothing if the wanted language is already loaded, which makes it cheap to call on each
// settings change.
void MvLumidorDriverPlugin::loadTranslations()
{
    QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    // The setting "auto" is replaced by the system language first, so m_language holds a real
    // language name and the comparison works.
    if (language == QLatin1String("auto"))
        language = RkAppSettings::getSystemLanguageName();
    if (language.toLower() == m_language.toLower())
        return;
    if (m_translator) {
        // The old translator is taken out of the application before it is deleted and before a new
        // one goes in, so at most one from this plug-in is installed.
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
    }
    m_translator = new QTranslator;
    if (m_translator->load(QStringLiteral(":/localcamunit/") + language + QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(m_translator);
        // Recorded only after a successful load; a language without a file is therefore tried
        // again on the next call.
        m_language = language;
    }
}
