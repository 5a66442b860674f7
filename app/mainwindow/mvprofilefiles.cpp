/*
 * Carries out the file and store steps behind profile handling. Writes and copies end in
 * writePrivateFile; it and replaceFile read the target's stamp before touching it and hand it to
 * distinguishProfileFileStamp afterwards. The file functions report failure by returning false and
 * leave logging to their caller.
 */
#include "mvprofilefiles.h"

#include "profilefilestamp.h"
#include "rkappsettings.h"
#include "rkappstatus.h"

#include "qtsavefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>

#include <cstdio>

namespace MvProfileFiles {

bool writePrivateFile(const QString& path, const QByteArray& content)
{
    const QDateTime oldStamp = profileFileStamp(path);
    // Written beside the target and renamed over it: a failed write keeps the previous file.
    if (!saveWholeFile(path, content, nullptr, SaveFile::PrivateAccess))
        return false;
    distinguishProfileFileStamp(path, oldStamp);
    return true;
}

bool createPrivateFile(const QString& path)
{
    return writePrivateFile(path, QByteArray());
}

bool copyPrivateFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = in.readAll();
    // readAll() returns what it got even when reading breaks off, so the error state is checked
    // before a partial copy can replace the target.
    return in.error() == QFileDevice::NoError && writePrivateFile(target, content);
}

bool replaceFile(const QString& source, const QString& target)
{
    const QDateTime oldStamp = profileFileStamp(target);
    // std::rename is used because QFile::rename refuses a target that exists.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    distinguishProfileFileStamp(target, oldStamp);
    return true;
}

bool removeFile(const QString& path)
{
    if (!QFile::exists(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

QByteArray passwordDigest(const QString& password)
{
    // Keccak_512 and Sha3_512 give different bytes for the same input, so switching would
    // invalidate stored digests.
    return QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Keccak_512);
}

bool isValidProfileName(const QString& name)
{
    // The leading dot rules out "." and ".." along with hidden names.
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
    // The earlier blocking state is put back, so a caller that had already blocked the signals
    // keeps them blocked.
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
