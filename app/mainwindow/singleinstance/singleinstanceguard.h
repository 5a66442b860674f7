#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a second copy of the program from running for the same user session: a lock file named
// after the key in the user's runtime folder, held as long as the guard lives. The lock of a
// holder that no longer runs is taken over; a running holder's lock is never taken for its age.
class SingleInstanceGuard
{
public:
    enum Result { Acquired, AlreadyRunning, Failed };

    SingleInstanceGuard();
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Failed covers every reason other than a running holder: no runtime folder, a key that is
    // not a plain file name, a lock file that cannot be written.
    Result tryAcquire(const QString& key);
    bool isHeld() const;
    // Empty until tryAcquire has found the runtime folder.
    QString lockFilePath() const { return m_path; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};
