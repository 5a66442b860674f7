#include "profiledamagedcopy.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried before giving up: copies pile up only when the user keeps none of them.
constexpr int kMaxCopies = 100;

bool writeAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0;
}

bool holds(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == content.size() && file.readAll() == content;
}

} // namespace

QString keepDamagedProfileCopy(const QString& profilePath, const QByteArray& content)
{
    const QString base = profilePath + QStringLiteral(".damaged");
    for (int number = 1; number <= kMaxCopies; ++number) {
        const QString path = number == 1 ? base : base + QLatin1Char('.') + QString::number(number);
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno == EEXIST) {
            // The same damage met again (a damaged user profile chosen once more) keeps one copy.
            if (holds(path, content))
                return path;
            continue;
        }
        if (fd < 0)
            return QString();
        const bool written = writeAll(fd, content);
        const bool closed = ::close(fd) == 0;
        if (written && closed)
            return path;
        // Made here a moment ago, so no one else's.
        ::unlink(name.constData());
        return QString();
    }
    return QString();
}
