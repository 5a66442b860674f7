#include "recordingfiles.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace recordingfiles {

namespace {

QMutex theLock;
QStringList theOpen;

QString key(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void setOpen(const QString& path, bool open)
{
    if (path.isEmpty())
        return;
    const QMutexLocker locker(&theLock);
    if (open)
        theOpen.append(key(path));
    else
        theOpen.removeOne(key(path));
}

bool isOpen(const QString& path)
{
    const QMutexLocker locker(&theLock);
    return theOpen.contains(key(path));
}

} // namespace recordingfiles
