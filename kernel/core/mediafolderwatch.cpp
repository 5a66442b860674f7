#include "mediafolderwatch.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

bool MediaFolderWatch::note(const QString& folder)
{
    m_folder.clear();
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    m_folder = folder;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return true;
}

QString MediaFolderWatch::changeReason() const
{
    if (m_folder.isEmpty())
        return QString();
    const QString shown = QDir::toNativeSeparators(m_folder);
    struct stat info {};
    if (::stat(QFile::encodeName(m_folder).constData(), &info) != 0)
        return tr("The media folder %1 is gone: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
    if (info.st_dev == m_device && info.st_ino == m_inode)
        return QString();
    struct stat link {};
    if (::lstat(QFile::encodeName(m_folder).constData(), &link) == 0 && S_ISLNK(link.st_mode))
        return tr("The media folder %1 is a link that now leads to another folder.").arg(shown);
    if (info.st_dev == m_device)
        return tr("The media folder %1 was replaced by another folder.").arg(shown);
    return tr("The media folder %1 is no longer on the drive it was on: the drive was removed or replaced.")
        .arg(shown);
}
