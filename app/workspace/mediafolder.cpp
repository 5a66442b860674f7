/*
 * Makes a media folder together with its missing parents, and puts into words why a folder cannot
 * take files. Neither function shows a box itself.
 */
#include "mediafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

bool makeMediaFolder(const QString& folder, QString& reason)
{
    if (QFileInfo(folder).isDir())
        return true;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    // The error code decides, not the return value: create_directories() also returns false when
    // the folder has appeared in the meantime.
    if (!error)
        return true;
    reason = QCoreApplication::translate("MvSnapshotMediaSaver", "Cannot create the folder %1: %2")
                 .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(error.message().c_str()));
    return false;
}

QString mediaFolderRefusal(const QString& folder)
{
    // Making an entry in a directory takes both write and search permission.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return QString();
    return QDir::toNativeSeparators(folder) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}
