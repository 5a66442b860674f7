#include "recordingfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recordingfiles {

namespace {

QMutex theLock;
QStringList theOpen;

QString key(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Beside the file, hidden, with its suffix: the writers choose the container by the suffix.
QString workingPath(const QString& path)
{
    const QFileInfo info(key(path));
    return info.absolutePath() + QStringLiteral("/.") + info.fileName();
}

int syncFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fdatasync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

QString open(const QString& path)
{
    const QString name = key(path);
    const QMutexLocker locker(&theLock);
    theOpen.append(name);
    return workingPath(name);
}

int close(const QString& path, Ending ending)
{
    if (path.isEmpty())
        return 0;
    const QString name = key(path);
    bool othersWrite = false;
    {
        const QMutexLocker locker(&theLock);
        theOpen.removeOne(name);
        othersWrite = theOpen.contains(name);
    }
    const QString working = workingPath(name);
    if (ending == Ending::Discarded) {
        // A writer that took over after this one failed writes the same file.
        if (!othersWrite)
            QFile::remove(working);
        return 0;
    }
    const QByteArray from = QFile::encodeName(working);
    const QByteArray to = QFile::encodeName(name);
    const int syncError = syncFile(from);
    // Only a whole recording replaces a file the user has under that name.
    const unsigned flags = ending == Ending::Finished && syncError == 0 ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) != 0)
        return errno;
    return syncError;
}

bool isOpen(const QString& path)
{
    const QMutexLocker locker(&theLock);
    return theOpen.contains(key(path));
}

int lostError(const QByteArray& workingFile)
{
    struct stat info {};
    return ::stat(workingFile.constData(), &info) == 0 ? 0 : errno;
}

} // namespace recordingfiles
