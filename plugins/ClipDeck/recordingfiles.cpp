#include "recordingfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <cstdio>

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

} // namespace

QString open(const QString& path)
{
    const QMutexLocker locker(&theLock);
    theOpen.append(key(path));
    return workingPath(path);
}

bool close(const QString& path, bool keep)
{
    if (path.isEmpty())
        return true;
    bool othersWrite = false;
    {
        const QMutexLocker locker(&theLock);
        theOpen.removeOne(key(path));
        othersWrite = theOpen.contains(key(path));
    }
    const QString working = workingPath(path);
    if (keep)
        return std::rename(QFile::encodeName(working).constData(), QFile::encodeName(key(path)).constData()) == 0;
    // A writer that took over after this one failed writes the same file.
    if (!othersWrite)
        QFile::remove(working);
    return true;
}

bool isOpen(const QString& path)
{
    const QMutexLocker locker(&theLock);
    return theOpen.contains(key(path));
}

} // namespace recordingfiles
