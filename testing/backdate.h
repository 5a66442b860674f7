#pragma once
// Sets a file's times back, as if it was last written that long ago: for tests of what the program
// does with files it finds written a while before it started.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

inline bool backdate(const QString& path, int seconds)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return false;
    const timespec times[2] = {{info.st_atime - seconds, 0}, {info.st_mtime - seconds, 0}};
    return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
}
