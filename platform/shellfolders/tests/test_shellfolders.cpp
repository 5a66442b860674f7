/*
 * Points the environment at temporary folders and checks which folder the function answers. Each
 * test makes its guards before changing a variable, so the old values return even when an
 * assertion ends the test early.
 */
#include "shellfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Restores one environment variable when the test ends.
class EnvGuard
{
public:
    // Keeps the name's pointer, not a copy, so it must outlive the guard, as a literal does.
    // Whether the variable was set is kept apart, since qgetenv gives an empty value both for
    // unset and for empty.
    explicit EnvGuard(const char* name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

TEST(CommonAppDataFolder, FollowsXdgDataHome)
{
    EnvGuard guard("XDG_DATA_HOME");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(commonAppDataFolder(), dir.path());

    // A trailing separator does not reach the callers, who append their own.
    qputenv("XDG_DATA_HOME", (dir.path() + "/").toLocal8Bit());
    EXPECT_EQ(commonAppDataFolder(), dir.path());
}

TEST(CommonAppDataFolder, FallsBackToLocalShareBelowHome)
{
    EnvGuard dataGuard("XDG_DATA_HOME");
    EnvGuard homeGuard("HOME");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    EXPECT_EQ(commonAppDataFolder(), home.path() + "/.local/share");
}

} // namespace
