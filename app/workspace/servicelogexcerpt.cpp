#include "servicelogexcerpt.h"

#include <QFile>

#include <sys/stat.h>

namespace {

struct LogFile
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
};

LogFile logFile(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return {true, status.st_dev, status.st_ino, qint64(status.st_size)};
}

// The newest kLimitBytes at most of the range [from, to) of a file, read from `start` on.
QByteArray readPart(const QString& path, qint64 from, qint64 to, qint64& start)
{
    start = qMax(from, to - ServiceLogExcerpt::kLimitBytes);
    QFile file(path);
    if (to <= start || !file.open(QIODevice::ReadOnly) || !file.seek(start))
        return QByteArray();
    return file.read(to - start);
}

} // namespace

QByteArray ServiceLogExcerpt::takeNewLines(const QString& path, const QString& olderPath)
{
    QMutexLocker locker(&m_mutex);
    const LogFile current = logFile(path);
    if (!current.exists)
        return QByteArray();
    QByteArray lines;
    // Whether lines before the part's first byte were left out.
    bool cut = false;
    qint64 from = 0;
    if (!m_marked) {
        from = qMax<qint64>(0, current.size - kLimitBytes);
        cut = from > 0;
    } else if (current.device == m_device && current.inode == m_inode && m_offset <= current.size) {
        from = m_offset;
    } else {
        // The marked file is now the older one: its rest comes first, then the new file whole.
        const LogFile older = logFile(olderPath);
        if (older.exists && older.device == m_device && older.inode == m_inode && m_offset <= older.size) {
            qint64 start = 0;
            lines = readPart(olderPath, m_offset, older.size, start);
            cut = start > m_offset;
        }
    }
    qint64 start = 0;
    QByteArray newest = readPart(path, from, current.size, start);
    // The SDK may be writing a line: it goes with the next snapshot.
    newest.truncate(newest.lastIndexOf('\n') + 1);
    m_marked = true;
    m_device = current.device;
    m_inode = current.inode;
    m_offset = start + newest.size();

    if (start > from) {
        lines = newest;
        cut = true;
    } else {
        lines += newest;
    }
    if (lines.size() > kLimitBytes) {
        lines.remove(0, int(lines.size() - kLimitBytes));
        cut = true;
    }
    // A part cut off at its start begins with its first whole line.
    if (cut) {
        const int firstEnd = lines.indexOf('\n');
        if (firstEnd >= 0 && firstEnd + 1 < lines.size())
            lines.remove(0, firstEnd + 1);
    }
    return lines;
}
