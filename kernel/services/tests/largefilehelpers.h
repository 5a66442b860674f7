#pragma once
// Large sparse files read through both roads a user takes, File > Open and the gallery's
// thumbnails, and the peak resident set that shows what a load touched: a loader that maps such a
// file and walks it makes gigabytes resident.

#include "rkimage.h"
#include "rkimagetools.h"
#include "rksignalcenter.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace largefiles {

constexpr qint64 kLargeFile = qint64(3) << 30;
constexpr int kThumbnailWidth = 160;

// A field of /proc/self/status in bytes; -1 when it is missing.
inline qint64 statusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Sets the peak resident set back to the current one.
inline bool resetPeakResident()
{
    const int clear = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (clear < 0)
        return false;
    const bool reset = ::write(clear, "5", 1) == 1;
    ::close(clear);
    return reset;
}

enum class Entry { FileOpen, Thumbnail };

inline std::unique_ptr<RkImage> load(Entry entry, const QString& path, RkAppStatus& status)
{
    if (entry == Entry::FileOpen) {
        RkMediaInfo info;
        QDomDocument packet;
        return std::unique_ptr<RkImage>(RkImageTools::getInstance()->loadImageFile(path, info, packet, status));
    }
    // The gallery's icon thread asks the signal centre, as here.
    RkImage* answer = nullptr;
    emit RkSignalCenter::getInstance()->signalMediaGetImage(path, &answer, kThumbnailWidth, status);
    return std::unique_ptr<RkImage>(answer);
}

// A sparse file of `size` bytes starting with `head`.
inline bool makeSparse(const QString& path, const QByteArray& head, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
}

} // namespace largefiles
