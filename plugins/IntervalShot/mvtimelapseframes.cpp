/*
 * Lists a folder's frames in playback order and turns the program's pictures into icons; both are
 * free functions without state, so each call reads the folder or resource anew.
 */
#include "mvtimelapseframes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSet>

namespace timelapse {

QStringList listFrames(const QString& folder, const QStringList& suffixes, bool nonEmptyOnly)
{
    QStringList frames;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return frames;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::AllDirs | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::DirsFirst);
    QSet<QString> seen;
    frames.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        // The suffix is what follows the last dot, lower-cased before the lookup: "A.JPG" matches
        // "jpg", while an upper-case entry in the list would match nothing.
        if (entry.isDir() || !suffixes.contains(entry.suffix().toLower()))
            continue;
        if (nonEmptyOnly && entry.size() <= 0)
            continue;
        const QString path = entry.absoluteFilePath();
        if (seen.contains(path))
            continue;
        seen.insert(path);
        frames << path;
    }
    return frames;
}

QIcon resourceIcon(const char* picture)
{
    const QImage image(QStringLiteral(":/morvaleresources/") + QLatin1String(picture));
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
    return icon;
}

} // namespace timelapse
