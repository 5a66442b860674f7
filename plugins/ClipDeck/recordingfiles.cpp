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
    const QString name = key(path);
    const QMutexLocker locker(&theLock);
    theOpen.append(name);
    return workingPath(name);
}

bool close(const QString& path, bool keep)
{
    if (path.isEmpty())
        return true;
    const QString name = key(path);
    bool othersWrite = false;
    {
        const QMutexLocker locker(&theLock);
        theOpen.removeOne(name);
        othersWrite = theOpen.contains(name);
    }
    const QString working = workingPath(name);
    if (keep)
        return std::rename(QFile::encodeName(working).constData(), QFile::encodeName(name).constData()) == 0;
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
