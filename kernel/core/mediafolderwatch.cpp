#include "mediafolderwatch.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

MediaFolderWatch::~MediaFolderWatch()
{
    clear();
}

bool MediaFolderWatch::note(const QString& folder)
{
    clear();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_folder = folder;
    m_fd = fd;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return true;
}

void MediaFolderWatch::clear()
{
    m_folder.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int MediaFolderWatch::folderDescriptor() const
{
    if (m_fd < 0) {
        errno = ENOENT; // the folder could not be opened when it was noted
        return -1;
    }
    return ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
}

QString MediaFolderWatch::pathThrough(int folder, const QString& name)
{
    return QStringLiteral("/proc/self/fd/%1/").arg(folder) + name;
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
