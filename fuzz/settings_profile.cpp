// A settings profile file as the program opens it: read through QSettings, taken up as the user
// profile (which looks for version groups and carries an older group over), every key read
// through the settings store and the profile written back when it is let go.
#include "fuzzsettings.h"


#include <QSettings>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ensureSettings();

    const QString path = fuzzsupport::writeFile("profile.ini", data, size);
    auto* profile = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(profile);
    const QStringList keys = RkAppSettings::allKeys();
    for (const QString& key : keys)
        RkAppSettings::setValue(key, RkAppSettings::value(key));
    for (const QString& group : RkAppSettings::childGroups()) {
        RkAppSettings::beginGroup(group);
        RkAppSettings::childKeys();
        RkAppSettings::endGroup();
    }
    // Syncs and deletes the profile.
    RkAppSettings::setProfile(nullptr);
    return 0;
}
