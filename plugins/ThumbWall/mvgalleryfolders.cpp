#include "mvgalleryfolders.h"

#include <QDir>
#include <QFileInfo>

bool isStackFolder(const QString& path)
{
    return !QDir(path)
                .entryList({QStringLiteral("*.kxsi")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)
                .isEmpty();
}

bool isTimeLapseFolder(const QString& path, const QStringList& imageFilters)
{
    const QStringList entries = QDir(path).entryList(
        imageFilters, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
    if (entries.size() < 3)
        return false;
    if (entries.contains(QStringLiteral("tlapse_idx.kestrix")))
        return true;
    // The first counting number stays the reference, so only a dense run qualifies.
    bool haveReference = false;
    long long reference = 0;
    int count = 0;
    for (const QString& entry : entries) {
        const int underscore = entry.indexOf(QLatin1Char('_'));
        if (underscore <= 0)
            continue;
        bool ok = false;
        const long long number = entry.leftRef(underscore).toLongLong(&ok, 10);
        if (!ok)
            continue;
        if (!haveReference) {
            haveReference = true;
            reference = number;
            count = 1;
        } else {
            const long long difference = qAbs(number - reference);
            if (difference == 1 || difference == 2)
                ++count;
        }
        if (count >= 3)
            return true;
    }
    return false;
}

QDateTime creationTime(const QFileInfo& info)
{
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.metadataChangeTime();
}
