#include "rulerkittestenv.h"

#include "rkappsettings.h"

#include <QSettings>

namespace rulerkittest {

void PanelTest::SetUp()
{
    scenetest::SceneTest::SetUp();
    freshProfile();
}

void freshProfile()
{
    static int theCount = 0;
    const QString path = scenetest::tempPath() + QStringLiteral("/rulerkit%1.ini").arg(++theCount);
    RkAppSettings::setProfile(new QSettings(path, QSettings::IniFormat));
}

QVariant groupValue(const QString& key)
{
    RkAppSettings::beginGroup(QStringLiteral("Measurement"));
    const QVariant value = RkAppSettings::value(key);
    RkAppSettings::endGroup();
    return value;
}

void setGroupValue(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Measurement"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

} // namespace rulerkittest
