#include "singleinstanceguard.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kKey = QStringLiteral("VeltronaKESTRIX");

// Each test gets its own runtime folder, as a separate login session would.
class SingleInstanceGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_oldRuntime); }

    QString lockPath() const { return m_runtime.path() + QStringLiteral("/VeltronaKESTRIX.lock"); }

    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
};

qint64 pidOfFinishedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

TEST_F(SingleInstanceGuardTest, FirstHolderAcquiresAndSecondFindsItRunningUntilReleased)
{
    {
        SingleInstanceGuard first;
        EXPECT_EQ(first.tryAcquire(kKey), SingleInstanceGuard::Acquired);
        EXPECT_EQ(first.lockFilePath(), lockPath());
        EXPECT_TRUE(QFileInfo::exists(lockPath()));

        SingleInstanceGuard second;
        EXPECT_EQ(second.tryAcquire(kKey), SingleInstanceGuard::AlreadyRunning);
        EXPECT_FALSE(second.isHeld());
        EXPECT_TRUE(first.isHeld());
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath()));
    SingleInstanceGuard third;
    EXPECT_EQ(third.tryAcquire(kKey), SingleInstanceGuard::Acquired);
}

TEST_F(SingleInstanceGuardTest, OtherRuntimeFolderIsAnotherSession)
{
    SingleInstanceGuard first;
    ASSERT_EQ(first.tryAcquire(kKey), SingleInstanceGuard::Acquired);
    QTemporaryDir otherRuntime;
    QFile::setPermissions(otherRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherRuntime.path()));
    SingleInstanceGuard second;
    EXPECT_EQ(second.tryAcquire(kKey), SingleInstanceGuard::Acquired);
}

TEST_F(SingleInstanceGuardTest, LockOfAHolderThatNoLongerRunsIsTakenOver)
{
    QByteArray lockText;
    {
        SingleInstanceGuard earlier;
        ASSERT_EQ(earlier.tryAcquire(kKey), SingleInstanceGuard::Acquired);
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        lockText = file.readAll();
    }
    const qint64 deadPid = pidOfFinishedProcess();
    ASSERT_GT(deadPid, 0);
    lockText = QByteArray::number(deadPid) + lockText.mid(lockText.indexOf('\n'));
    QFile stale(lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(lockText);
    stale.close();

    SingleInstanceGuard guard;
    EXPECT_EQ(guard.tryAcquire(kKey), SingleInstanceGuard::Acquired);
}

TEST_F(SingleInstanceGuardTest, RunningHoldersLockIsNeverTakenForItsAge)
{
    SingleInstanceGuard holder;
    ASSERT_EQ(holder.tryAcquire(kKey), SingleInstanceGuard::Acquired);
    QFile file(lockPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addYears(-5), QFileDevice::FileModificationTime));
    file.close();

    SingleInstanceGuard second;
    EXPECT_EQ(second.tryAcquire(kKey), SingleInstanceGuard::AlreadyRunning);
}

TEST_F(SingleInstanceGuardTest, UnusableRuntimeFolderOrKeyFails)
{
    SingleInstanceGuard badKey;
    EXPECT_EQ(badKey.tryAcquire(QStringLiteral("../x")), SingleInstanceGuard::Failed);
    EXPECT_EQ(badKey.tryAcquire(QString()), SingleInstanceGuard::Failed);

    // A folder where the lock file belongs cannot be written over, whatever the rights.
    ASSERT_TRUE(QDir(m_runtime.path()).mkdir(QStringLiteral("VeltronaKESTRIX.lock")));
    SingleInstanceGuard noFolder;
    EXPECT_EQ(noFolder.tryAcquire(kKey), SingleInstanceGuard::Failed);
    EXPECT_FALSE(noFolder.isHeld());
}

} // namespace
