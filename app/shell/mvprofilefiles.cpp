/*
 * Handles profile files on disk and the exchange of the active settings object. Files are created
 * or copied with access for their owner only and moved into place by a rename; the file functions
 * report failure by returning false and leave it to the caller to log it.
 */
#include "mvprofilefiles.h"

#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MvProfileFiles {

namespace {

// Opens the file for writing, truncated, with mode 0600 whether it is new or not.
bool openPrivate(const QString& path, QFile& file)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // The mode given to open() counts only for a new file and is reduced by the umask, so fchmod()
    // sets it for an existing one too. Until QFile::open() succeeds the descriptor belongs to this
    // function and is closed here; afterwards the QFile closes it.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 ||
        !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool createPrivateFile(const QString& path)
{
    QFile file;
    return openPrivate(path, file);
}

bool copyPrivateFile(const QString& source, const QString& target)
{
    // The source is opened first, so one that cannot be opened leaves the target untouched.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out;
    if (!openPrivate(target, out))
        return false;
    const QByteArray content = in.readAll();
    // flush() brings a write error out of QFile's buffer while the result can still report it.
    return in.error() == QFileDevice::NoError && out.write(content) == content.size() && out.flush();
}

bool replaceFile(const QString& source, const QString& target)
{
    // The stamp has to be read before the rename, because afterwards the path names the new file.
    const QFileInfo before(target);
    const QDateTime oldStamp = before.exists() ? before.lastModified() : QDateTime();
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // Qt's settings cache takes a file of unchanged size and time stamp for unchanged, and file
    // time stamps advance once per clock tick: a replacement from the same tick would be ignored.
    QFile replaced(target);
    if (oldStamp.isValid() && QFileInfo(target).lastModified() == oldStamp && replaced.open(QIODevice::ReadWrite))
        replaced.setFileTime(oldStamp.addMSecs(1), QFileDevice::FileModificationTime);
    return true;
}

// A file that does not exist counts as removed.
bool removeFile(const QString& path)
{
    if (!QFile::exists(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

QByteArray passwordDigest(const QString& password)
{
    return QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Keccak_512);
}

// The test for a leading dot also covers "." and "..". For example, "lab 1" is accepted, while
// "a/b", ".ini" and the empty name are not.
bool isValidProfileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QSettings* workingProfile()
{
    return const_cast<QSettings*>(RkAppSettings::getProfile());
}

void installQuietly(QSettings* profile)
{
    RkAppSettings* store = RkAppSettings::getInstance();
    // The settings object stays silent during the exchange. The earlier block state is put back
    // afterwards, so a caller that had already blocked the signals keeps them blocked.
    const bool blocked = store->blockSignals(true);
    RkAppSettings::setProfile(profile);
    store->blockSignals(blocked);
}

void logError(const QString& message, const char* source)
{
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Error, 0, message, QLatin1String(source));
}

} // namespace MvProfileFiles
