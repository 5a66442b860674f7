#pragma once
// What several fuzz targets share: a Qt application object for readers that need one, and a
// private scratch folder for readers that take a file.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "kestrix-fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// In memory where the system offers it: writers flush their files to disk, which would cost
// most of the time of a run.
inline const QTemporaryDir& scratch()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/kestrix-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/kestrix-fuzz-XXXXXX"));
    return dir;
}

// The input as a file in the scratch folder, returning its path.
inline QString writeFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const QString path = scratch().filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace fuzzsupport
