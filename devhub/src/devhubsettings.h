#pragma once

#include <QStringList>

// Nested access to the settings store: each level is entered as its own group, because a
// "group/key" path is answered by the default profile only.
namespace devhub {

// Enters the groups (below the version group) for its lifetime, wherever the store stood, and
// puts the store's group path back afterwards. GUI thread only.
class SettingsScope
{
public:
    explicit SettingsScope(const QStringList& groups);
    ~SettingsScope();

    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

    // False while no user profile is loaded: then nothing is read or written.
    bool isUsable() const { return m_usable; }

private:
    QString m_savedGroup;
    bool m_usable;
};

// Copies every key of every level below `from` to the same place below `to`.
void copyGroup(const QStringList& from, const QStringList& to);

} // namespace devhub
