#include "recordingfiles.h"

#include "cutrecording.h"
#include "mediafolderwatch.h"
#include "ownfiles.h"
#include "playableframe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recordingfiles {

namespace {

// The suffixes the writers write.
const char* const kVideoSuffixes[] = {"mp4", "webm", "wmv", "ogv", "ivf"};
// Between a recording's name and its suffix in the hidden file's name: a form no other program
// writes. The suffix stays last, as the writers choose the container by it.
constexpr char kWorkingForm[] = ".kxrec.";
// What the program's mark on a recording says made it.
constexpr char kMarkKind[] = "recording";
// Names tried beside a recording's own when a file has it: "<name>_1.mp4" and so on.
constexpr int kNumberedNames = 99;
// Added to the name of a recovered file that holds no frame that plays.
constexpr char kUnplayableTag[] = "_unplayable";
// A cut recording being rewritten whole: ".<visible name>.kxwhole", beside the cut file, which
// stays until the rewritten one has its name. One left by a recovery that was cut short is swept.
constexpr char kRewriteForm[] = ".kxwhole";
constexpr char kRewriteMarkKind[] = "recording rewrite";

// An open recording: its writers (a spare writer that took over writes the same file), the
// descriptor of its folder, and the locked descriptor of its hidden file.
struct OpenFile
{
    int writers = 0;
    int folder = -1;
    int locked = -1;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray workingName;
    QString base;
    QString suffix;
    int number = 0;
    Reservation reservation;
};

QMutex theLock;
QMap<QString, OpenFile> theOpen;
// The files the user was told could not be named, told once a process.
QSet<QPair<dev_t, ino_t>> theToldUnnamed;

QString key(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString numberedName(const QString& base, const QString& suffix, int number)
{
    const QString numbered = number == 0 ? base : base + QLatin1Char('_') + QString::number(number);
    return numbered + QLatin1Char('.') + suffix;
}

QByteArray workingNameOf(const QString& base, const QString& suffix)
{
    return QFile::encodeName(QLatin1Char('.') + base + QLatin1String(kWorkingForm) + suffix);
}

// The visible name of a hidden recording of the program's own form; false for any other name.
bool visibleNameOf(const QString& fileName, QString* visible)
{
    if (!fileName.startsWith(QLatin1Char('.')))
        return false;
    for (const char* known : kVideoSuffixes) {
        const QString ending = QLatin1String(kWorkingForm) + QLatin1String(known);
        if (fileName.endsWith(ending) && fileName.size() > ending.size() + 1) {
            *visible = fileName.mid(1, fileName.size() - ending.size() - 1) + QLatin1Char('.') + QLatin1String(known);
            return true;
        }
    }
    return false;
}

// A path that leads to the file through the open descriptor of its folder, wherever it is now.
QString throughFolder(int folder, const QByteArray& name)
{
    return MediaFolderWatch::pathThrough(folder, QFile::decodeName(name));
}

QString throughDescriptor(int fd)
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

// Where the folder of the descriptor is now; empty when no path leads there (its mount detached).
QString folderPath(int folder)
{
    const QString path = QFileInfo(throughDescriptor(folder)).symLinkTarget();
    struct stat held {};
    struct stat named {};
    if (path.isEmpty() || ::fstat(folder, &held) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0 ||
        !ownfiles::sameFile(held, named))
        return QString();
    return path;
}

bool nameTaken(int folder, const QString& name)
{
    struct stat info {};
    return ::fstatat(folder, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Removes the hidden file, if it is still the one held by fd.
void removeHeld(int folder, const QByteArray& name, int fd)
{
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        ownfiles::sameFile(held, named))
        ::unlinkat(folder, name.constData(), 0);
}

// Names the hidden file base.suffix, or base_N.suffix from firstNumber on, never over a file.
int nameWithoutReplacing(int folder, const QByteArray& from, const QString& base, const QString& suffix,
                         int firstNumber, QString* given)
{
    for (int number = firstNumber; number <= kNumberedNames; ++number) {
        const QString candidate = numberedName(base, suffix, number);
        const int error =
            ownfiles::renameNoReplace(folder, from.constData(), folder, QFile::encodeName(candidate).constData());
        if (error == 0) {
            *given = candidate;
            return 0;
        }
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

// Makes the first hidden file of the asked name, or of a numbered one, whose visible name no file
// has either; locks and marks it. The system's error number, else 0.
int reserve(const QString& asked, OpenFile* file)
{
    const QFileInfo info(asked);
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errno;
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (int number = 0; number <= kNumberedNames; ++number) {
        const QString visible = numberedName(base, suffix, number);
        if (nameTaken(folder, visible))
            continue;
        const QByteArray working = workingNameOf(QFileInfo(visible).completeBaseName(), suffix);
        const int fd = ::openat(folder, working.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        struct stat made {};
        const int error = fd < 0                                     ? errno
                          : ::flock(fd, LOCK_EX | LOCK_NB) != 0      ? errno
                          : ::fstat(fd, &made) != 0                  ? errno
                                                                     : 0;
        if (error != 0) {
            if (fd >= 0) {
                ::unlinkat(folder, working.constData(), 0);
                ::close(fd);
            }
            ::close(folder);
            return error;
        }
        // A file system without marks leaves the name form, the owner and the lock as the proofs.
        ownfiles::mark(fd, kMarkKind);
        file->folder = folder;
        file->locked = fd;
        file->device = made.st_dev;
        file->inode = made.st_ino;
        file->workingName = working;
        file->base = base;
        file->suffix = suffix;
        file->number = number;
        file->reservation.name = info.absolutePath() + QLatin1Char('/') + visible;
        file->reservation.working = throughFolder(folder, working);
        return 0;
    }
    ::close(folder);
    return EEXIST;
}

void release(const OpenFile& file)
{
    if (file.locked >= 0)
        ::close(file.locked);
    if (file.folder >= 0)
        ::close(file.folder);
}

} // namespace

Reservation open(const QString& path)
{
    const QString asked = key(path);
    const QMutexLocker locker(&theLock);
    auto it = theOpen.find(asked);
    if (it != theOpen.end()) {
        ++it->writers;
        return it->reservation;
    }
    OpenFile file;
    // Made and locked in one step under the lock: a recovery in this process never sees it unlocked.
    const int error = reserve(asked, &file);
    if (error != 0) {
        Reservation refused;
        refused.error = error;
        return refused;
    }
    file.writers = 1;
    theOpen.insert(asked, file);
    return file.reservation;
}

int close(const QString& path, Ending ending, QString* given)
{
    if (path.isEmpty())
        return 0;
    OpenFile file;
    {
        const QMutexLocker locker(&theLock);
        auto it = theOpen.find(key(path));
        if (it == theOpen.end())
            return 0;
        // A writer that took over after this one failed writes the same file; the one that ends
        // it otherwise ends it for all.
        if (ending == Ending::Discarded && --it->writers > 0)
            return 0;
        file = it.value();
        theOpen.erase(it);
    }
    // The lock is given up once the file has its name or is gone.
    struct Release
    {
        const OpenFile& file;
        ~Release() { release(file); }
    } releaseAtEnd{file};
    // A cut file without a frame that plays would only show as a broken video.
    if (ending == Ending::Cut && !holdsPlayableFrame(QFile::encodeName(file.reservation.working)))
        ending = Ending::Discarded;
    if (ending == Ending::Discarded) {
        removeHeld(file.folder, file.workingName, file.locked);
        return 0;
    }
    const int syncError = ::fdatasync(file.locked) == 0 ? 0 : errno;
    QString name;
    const int error = nameWithoutReplacing(file.folder, file.workingName, file.base, file.suffix, file.number, &name);
    const QString folder = folderPath(file.folder);
    if (error != 0) {
        if (given)
            *given = (folder.isEmpty() ? QFileInfo(file.reservation.name).absolutePath() : folder) + QLatin1Char('/') +
                     QFile::decodeName(file.workingName);
        return error;
    }
    ownfiles::unmark(file.locked);
    if (given && !folder.isEmpty())
        *given = folder + QLatin1Char('/') + name;
    return syncError;
}

bool isOpen(const QString& path)
{
    const QString asked = key(path);
    const QMutexLocker locker(&theLock);
    if (theOpen.contains(asked))
        return true;
    for (const OpenFile& file : qAsConst(theOpen)) {
        if (file.reservation.name == asked)
            return true;
    }
    return false;
}

QString keptElsewhere(const QString& asked, const QString& given)
{
    if (given.isEmpty() || given == key(asked))
        return QString();
    return QCoreApplication::translate("recordingfiles", "The recording was kept as %1.")
        .arg(QDir::toNativeSeparators(given));
}

QString stillHidden(const QString& where, int error)
{
    return QDir::toNativeSeparators(where) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

int lostError(const QByteArray& workingFile)
{
    struct stat info {};
    return ::stat(workingFile.constData(), &info) == 0 ? 0 : errno;
}

namespace {

// Names a recoverable working file (workingName in the folder) as visibleName, or that name
// numbered, without replacing a file. fileFd is its open, locked descriptor. The system's error
// number, else 0 with the given name (relative to the folder) in given.
int nameRecovered(int folderFd, int fileFd, const QByteArray& workingName, const QString& visibleName,
                  QString* given)
{
    if (::fdatasync(fileFd) != 0)
        return errno;
    const QFileInfo visible(visibleName);
    const int error = nameWithoutReplacing(folderFd, workingName, visible.completeBaseName(), visible.suffix(), 0, given);
    if (error == 0)
        ownfiles::unmark(fileFd);
    return error;
}

// Opens and locks a hidden file the program can prove it made (as markKind) and no process holds;
// -1 else.
int openProvenOwn(int folder, const QByteArray& name, const char* markKind)
{
    struct stat named {};
    if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        !ownfiles::ownedBySelf(named))
        return -1;
    const QMutexLocker locker(&theLock);
    for (const OpenFile& file : qAsConst(theOpen)) {
        if (file.device == named.st_dev && file.inode == named.st_ino)
            return -1;
    }
    // Not blocking: a fifo given the name would hold the open.
    // Read only: a folder that takes no writes any more still says where the recording is.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat opened {};
    const bool ours = ::fstat(fd, &opened) == 0 && ownfiles::sameFile(opened, named) && ownfiles::ownedBySelf(opened) &&
                      ownfiles::markOf(fd, markKind) != ownfiles::Mark::NotOurs &&
                      ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!ours) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString unplayableName(const QString& visible)
{
    const QFileInfo info(visible);
    return info.completeBaseName() + QLatin1String(kUnplayableTag) + QLatin1Char('.') + info.suffix();
}

QByteArray rewriteNameOf(const QString& visible)
{
    return QFile::encodeName(QLatin1Char('.') + visible + QLatin1String(kRewriteForm));
}

bool isRewriteName(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char('.')) && fileName.endsWith(QLatin1String(kRewriteForm)) &&
           fileName.size() > int(sizeof(kRewriteForm));
}

// A rewrite left by a recovery that was cut short: its cut file is still there, so it goes.
// A hidden recording written to in the last kRecentSeconds may still be written by a process that
// holds no lock on it (another program's, on a file system that keeps no marks).
bool writtenRecently(const struct stat& info)
{
    return std::labs(long(std::time(nullptr) - info.st_mtime)) < kRecentSeconds;
}

void sweepRewrite(int folder, const QByteArray& name)
{
    const int fd = openProvenOwn(folder, name, kRewriteMarkKind);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && !writtenRecently(info))
        removeHeld(folder, name, fd);
    ::close(fd);
}

// Names the cut file held by cutFd as visible, rewritten whole first (its streams copied into a
// whole container, so it states its length and has an index): the cut file goes once the whole
// one has its name. Where the rewrite cannot be made the cut file is named as it is.
int nameRewritten(int folder, int cutFd, const QByteArray& cutName, const QString& visible, QString* given)
{
    const QByteArray wholeName = rewriteNameOf(visible);
    const int whole =
        ::openat(folder, wholeName.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (whole >= 0) {
        ownfiles::mark(whole, kRewriteMarkKind);
        bool named = false;
        if (::flock(whole, LOCK_EX | LOCK_NB) == 0 && rewriteWhole(throughFolder(folder, cutName), whole) == 0 &&
            nameRecovered(folder, whole, wholeName, visible, given) == 0) {
            removeHeld(folder, cutName, cutFd);
            named = true;
        } else {
            removeHeld(folder, wholeName, whole);
        }
        ::close(whole);
        if (named)
            return 0;
    }
    return nameRecovered(folder, cutFd, cutName, visible, given);
}

void recoverOne(int folder, const QString& shownFolder, const QByteArray& name, const QString& visible,
                Recovered* found)
{
    const int fd = openProvenOwn(folder, name, kMarkKind);
    if (fd < 0)
        return;
    struct Close
    {
        int fd;
        ~Close() { ::close(fd); }
    } closeAtEnd{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    if (writtenRecently(info)) {
        found->later = true;
        return;
    }
    // Cut before it wrote a byte: there is nothing to keep.
    if (info.st_size == 0) {
        removeHeld(folder, name, fd);
        return;
    }
    const bool playable = holdsPlayableFrame(QFile::encodeName(throughDescriptor(fd)));
    QString given;
    const int error = playable ? nameRewritten(folder, fd, name, visible, &given)
                               : nameRecovered(folder, fd, name, unplayableName(visible), &given);
    if (error == 0) {
        (playable ? found->kept : found->unplayable).append(shownFolder + QLatin1Char('/') + given);
        return;
    }
    const QMutexLocker locker(&theLock);
    if (!theToldUnnamed.contains({info.st_dev, info.st_ino})) {
        theToldUnnamed.insert({info.st_dev, info.st_ino});
        found->unnamed.append(stillHidden(shownFolder + QLatin1Char('/') + QFile::decodeName(name), error));
    }
}

} // namespace

Recovered recover(const QString& folder)
{
    Recovered found;
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return found;
    const QString shownFolder = QFileInfo(folder).absoluteFilePath();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& fileName : names) {
        QString visible;
        if (visibleNameOf(fileName, &visible))
            recoverOne(dir, shownFolder, QFile::encodeName(fileName), visible, &found);
        else if (isRewriteName(fileName))
            sweepRewrite(dir, QFile::encodeName(fileName));
    }
    ::close(dir);
    return found;
}

} // namespace recordingfiles
