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
    const QString working = workingPath(path);
    bool done = true;
    if (keep)
        done = std::rename(QFile::encodeName(working).constData(), QFile::encodeName(key(path)).constData()) == 0;
    else
        QFile::remove(working);
    const QMutexLocker locker(&theLock);
    theOpen.removeOne(key(path));
    return done;
}

bool isOpen(const QString& path)
{
    const QMutexLocker locker(&theLock);
    return theOpen.contains(key(path));
}

} // namespace recordingfiles
