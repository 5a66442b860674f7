/*
 * Enters nested settings groups one level at a time and restores the former group on exit.
 * copyGroup gathers a level's values and child names in one scope, writes the values in a second,
 * then calls itself for each child.
 */
#include "devhubsettings.h"

#include "rkappsettings.h"

#include <QMap>
#include <QVariant>

namespace devhub {

SettingsScope::SettingsScope(const QStringList& groups)
    : m_savedGroup(RkAppSettings::group()), m_usable(RkAppSettings::getProfile() != nullptr)
{
    // The path starts at the main group, so the caller's position does not affect it.
    RkAppSettings::resetToMainGroup();
    for (const QString& group : groups)
        RkAppSettings::beginGroup(group);
}

SettingsScope::~SettingsScope()
{
    RkAppSettings::resetToMainGroup();
    if (m_savedGroup.isEmpty())
        return;
    for (const QString& group : m_savedGroup.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        RkAppSettings::beginGroup(group);
}

void copyGroup(const QStringList& from, const QStringList& to)
{
    QMap<QString, QVariant> values;
    QStringList children;
    {
        SettingsScope scope(from);
        if (!scope.isUsable())
            return;
        for (const QString& key : RkAppSettings::childKeys())
            values.insert(key, RkAppSettings::value(key));
        children = RkAppSettings::childGroups();
    }
    {
        SettingsScope scope(to);
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            RkAppSettings::setValue(it.key(), it.value());
    }
    // Both scopes are closed here; each nested call enters its full path anew.
    for (const QString& child : children)
        copyGroup(from + QStringList{child}, to + QStringList{child});
}

} // namespace devhub
