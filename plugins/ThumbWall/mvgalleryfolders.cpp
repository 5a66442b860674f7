/*
 * Classifies folders by the files directly inside them and reads a file's creation time. The
 * time-lapse test walks its files oldest first, so the earliest numbered file sets the reference
 * the later ones are measured against. Nothing is cached: each call reads the folder again.
 */
#include "mvgalleryfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// As QDir's sorting by time, reversed (oldest first, equal times by name descending), but with
// each file's time read once by stat: QDir converts both times on every comparison.
QStringList namesOldestFirst(const QString& path, const QStringList& filters)
{
    const QStringList files =
        QDir(path).entryList(filters, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QByteArray folder = QFile::encodeName(path) + '/';
    std::vector<std::pair<qint64, QString>> keyed;
    keyed.reserve(size_t(files.size()));
    for (const QString& name : files) {
        struct stat status;
        // A file that vanished since the listing is left out here, so it does not count towards
        // the three files a time-lapse needs.
        if (::stat((folder + QFile::encodeName(name)).constData(), &status) != 0)
            continue;
        // In milliseconds: 5 s and 250000000 ns give 5250. Files within the same millisecond tie
        // and are ordered by name.
        keyed.emplace_back(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, name);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    QStringList names;
    names.reserve(int(keyed.size()));
    for (const auto& entry : keyed)
        names << entry.second;
    return names;
}

} // namespace

bool isStackFolder(const QString& path)
{
    return !QDir(path)
                .entryList({QStringLiteral("*.kxsi")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)
                .isEmpty();
}

bool isTimeLapseFolder(const QString& path, const QStringList& imageFilters)
{
    const QStringList entries = namesOldestFirst(path, imageFilters);
    if (entries.size() < 3)
        return false;
    // The list holds only names that pass imageFilters, so the index file is found only if those
    // filters match it.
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
            // Numbers 10, 11, 12 reach a count of 3, even with a 40 in between; 10, 12, 14 stop at
            // 2, as 14 is four away from 10.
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
