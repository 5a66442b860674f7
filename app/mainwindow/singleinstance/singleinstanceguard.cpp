#include "singleinstanceguard.h"

#include <QLockFile>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard() = default;

SingleInstanceGuard::~SingleInstanceGuard() = default;

SingleInstanceGuard::Result SingleInstanceGuard::tryAcquire(const QString& key)
{
    if (isHeld())
        return Acquired;
    if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.startsWith(QLatin1Char('.')))
        return Failed;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return Failed;
    m_path = folder + QLatin1Char('/') + key + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(m_path);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Acquired;
    }
    // Only a lock that names its holder counts as a running copy; anything else in its place
    // (a folder, an unreadable file) is a failure, which lets the program run.
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &application))
        return AlreadyRunning;
    return Failed;
}

bool SingleInstanceGuard::isHeld() const
{
    return m_lock && m_lock->isLocked();
}
