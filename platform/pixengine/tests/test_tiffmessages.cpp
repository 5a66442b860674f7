// Reading a TIFF through FreeImage leaves the console quiet; libtiff's real errors still show.
#include "rkimage.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// What the action writes to standard error (file descriptor 2, where libtiff writes).
QByteArray standardErrorOf(const QString& file, const std::function<void()>& action)
{
    // Text still buffered from before the action has to go to the real standard error, not into
    // the file.
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* sink = std::fopen(QFile::encodeName(file).constData(), "w");
    // The failure text is not empty, so a capture that did not work cannot pass for a quiet
    // console.
    if (saved < 0 || !sink)
        return QByteArray("capture failed");
    // Redirecting the descriptor, not the stream object, also catches output that a C library
    // writes by itself.
    dup2(fileno(sink), 2);
    action();
    // Flush while descriptor 2 still leads to the file; after the next line the buffered text
    // would land on the console and be missing from the result.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    QFile captured(file);
    return captured.open(QIODevice::ReadOnly) ? captured.readAll() : QByteArray("capture failed");
}

TEST(TiffMessages, ReadingATiffPrintsNoTagLookups)
{
    RkImage::findImageFormat(QStringLiteral("x.tif")); // the library is loaded and FreeImage ready
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("rgb16.tif")));
    FIBITMAP* written = FreeImage_AllocateT(FIT_RGB16, 64, 48);
    ASSERT_NE(written, nullptr);
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, written, path.constData(), 0));
    FreeImage_Unload(written);

    FIBITMAP* read = nullptr;
    const QByteArray console = standardErrorOf(dir.filePath(QStringLiteral("stderr.txt")),
                                               [&] { read = FreeImage_Load(FIF_TIFF, path.constData(), 0); });
    // The load must have succeeded, otherwise an empty capture would say nothing about a normal
    // read.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(read), 64u);
    FreeImage_Unload(read);
    EXPECT_TRUE(console.isEmpty()) << console.constData();

    // The counterpart to the silence above: an error raised on purpose must arrive, which shows
    // both that the capture works and that libtiff's error output has not been switched off.
    const QByteArray real = standardErrorOf(dir.filePath(QStringLiteral("real.txt")),
                                            [] { TIFFError("TIFFReadDirectory", "Cannot read directory %d", 3); });
    EXPECT_TRUE(real.contains("TIFFReadDirectory: Cannot read directory 3")) << real.constData();
}

} // namespace
