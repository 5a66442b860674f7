#include "recordingfiles.h"

#include "playableframe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recordingfiles {

namespace {

// The suffixes the writers write.
const char* const kVideoSuffixes[] = {"mp4", "webm", "wmv", "ogv", "ivf"};
// Names tried beside a recovered recording's own when a file has it: "<name>_1.mp4" and so on.
constexpr int kNumberedNames = 99;

// An open recording: its writers (a spare writer that took over writes the same file) and the
// locked descriptor of its hidden file, -1 when it could not be made.
struct OpenFile
{
    int writers = 0;
    int lockedFile = -1;
};

QMutex theLock;
QMap<QString, OpenFile> theOpen;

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

// The descriptor of the file, opened and locked without waiting; -1 when another holds it.
int openLocked(const QByteArray& file, int flags)
{
    const int fd = ::open(file.constData(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isWorkingName(const QString& fileName)
{
    if (!fileName.startsWith(QLatin1Char('.')))
        return false;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const char* known : kVideoSuffixes) {
        if (suffix == QLatin1String(known))
            return fileName.size() > suffix.size() + 2;
    }
    return false;
}

// The name itself, or the first numbered one no file has.
int renameToFreeName(const QByteArray& from, const QString& name, QString* given)
{
    const QFileInfo info(name);
    for (int number = 0; number <= kNumberedNames; ++number) {
        const QString candidate =
            number == 0 ? name
                        : info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
                              QString::number(number) + QLatin1Char('.') + info.suffix();
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(candidate).constData(),
                        RENAME_NOREPLACE) == 0) {
            *given = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

} // namespace

QString open(const QString& path)
{
    const QString name = key(path);
    const QString working = workingPath(name);
    const QMutexLocker locker(&theLock);
    OpenFile& file = theOpen[name];
    // Made and locked in one step under the lock: a recovery in this process never sees it unlocked.
    if (file.writers++ == 0)
        file.lockedFile = openLocked(QFile::encodeName(working), O_CREAT);
    return working;
}

int close(const QString& path, Ending ending)
{
    if (path.isEmpty())
        return 0;
    const QString name = key(path);
    bool othersWrite = false;
    int lockedFile = -1;
    {
        const QMutexLocker locker(&theLock);
        auto it = theOpen.find(name);
        if (it != theOpen.end() && --it->writers > 0) {
            othersWrite = true;
        } else if (it != theOpen.end()) {
            lockedFile = it->lockedFile;
            theOpen.erase(it);
        }
    }
    // The lock is given up once the file has its name or is gone.
    struct Unlock
    {
        int fd;
        ~Unlock()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } unlock{lockedFile};
    const QString working = workingPath(name);
    const QByteArray from = QFile::encodeName(working);
    // A cut file without a frame that plays would only show as a broken video.
    if (ending == Ending::Cut && !othersWrite && !holdsPlayableFrame(from))
        ending = Ending::Discarded;
    if (ending == Ending::Discarded) {
        // A writer that took over after this one failed writes the same file.
        if (!othersWrite)
            QFile::remove(working);
        return 0;
    }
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

QStringList recover(const QString& folder)
{
    QStringList kept;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& fileName : names) {
        if (!isWorkingName(fileName))
            continue;
        const QString name = key(dir.filePath(fileName.mid(1)));
        const QByteArray working = QFile::encodeName(dir.filePath(fileName));
        int fd = -1;
        {
            const QMutexLocker locker(&theLock);
            if (theOpen.contains(name))
                continue;
            fd = openLocked(working, 0);
        }
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            if (!holdsPlayableFrame(working)) {
                ::unlink(working.constData());
            } else {
                ::fdatasync(fd);
                QString given;
                if (renameToFreeName(working, name, &given) == 0)
                    kept.append(given);
            }
        }
        ::close(fd);
    }
    return kept;
}

} // namespace recordingfiles
