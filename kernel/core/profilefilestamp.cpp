#include "profilefilestamp.h"

#include <QFile>
#include <QFileInfo>

QDateTime profileFileStamp(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() ? file.lastModified() : QDateTime();
}

void distinguishProfileFileStamp(const QString& path, const QDateTime& oldStamp)
{
    QFile replaced(path);
    if (oldStamp.isValid() && QFileInfo(path).lastModified() == oldStamp && replaced.open(QIODevice::ReadWrite))
        replaced.setFileTime(oldStamp.addMSecs(1), QFileDevice::FileModificationTime);
}
