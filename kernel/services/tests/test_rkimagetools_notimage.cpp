// Files that are no image are refused from their first bytes, whatever their names say, both by
// File > Open and by the gallery's thumbnails. A sparse file of 3 GiB costs no disk; a loader that
// maps it and walks it makes gigabytes resident, which the peak resident set shows.
#include "largefilehelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace largefiles;

const QString kNotImageSource = QStringLiteral("RkImageTools::getRkImageFromFiBitmap");
// Far below the file, far above what probing a few headers and a failed decode cost.
constexpr qint64 kNotImagePeakBudget = qint64(64) << 20;
// A Photo CD image pack names itself in its second sector; its images up to the base one
// (768 x 512) end below this size.
constexpr qint64 kPhotoCdSignatureOffset = 2048;
constexpr qint64 kPhotoCdSize = qint64(1) << 20;
// The reduced size FreeImage reads with the loader's flags.
const QSize kPhotoCdLoaded(192, 128);

class NotAnImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        RkImageTools::getInstance();
        if (!resetPeakResident() || statusBytes("VmHWM") < 0)
            GTEST_SKIP() << "the peak resident set cannot be reset or read here";
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(NotAnImage, LargeFileIsRefusedFromItsFirstBytesWhateverItsName)
{
    const char* const names[] = {"png", "jpg", "jpeg", "tif", "tiff", "bmp", "tga", "targa", "psd",
                                 "pcd", "pcx", "pct", "pict", "pic", "ras", "raw", "cr2", "sgi",
                                 "rgb", "mng", "jp2", "jpf", "exr", "hdr", "ppm", "pbm"};
    // The right signature, then no chunk at all, only under its own name.
    const struct
    {
        const char* name;
        QByteArray head;
        const char* onlyAs;
        const char* message;
    } contents[] = {
        {"zeros", QByteArray(), nullptr, "File read error"},
        {"png signature", QByteArray("\x89PNG\r\n\x1A\n", 8), "png", "File read error"},
        {"mng signature", QByteArray("\x8AMNG\r\n\x1A\n", 8), "mng", "Unsupported image format"},
        {"jp2 signature", QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12), "jp2", "Unsupported image format"},
    };
    for (const auto& content : contents) {
        for (const char* suffix : names) {
            if (content.onlyAs && qstrcmp(suffix, content.onlyAs) != 0)
                continue;
            const QString file = path(QStringLiteral("large.%1").arg(QLatin1String(suffix)));
            ASSERT_TRUE(makeSparse(file, content.head, kLargeFile));
            for (const Entry entry : {Entry::FileOpen, Entry::Thumbnail}) {
                SCOPED_TRACE(std::string(content.name) + " named " + suffix
                             + (entry == Entry::FileOpen ? ", File > Open" : ", thumbnail"));
                ASSERT_TRUE(resetPeakResident());
                const qint64 before = statusBytes("VmRSS");
                RkAppStatus status;
                EXPECT_FALSE(load(entry, file, status));
                EXPECT_TRUE(status.isError());
                EXPECT_EQ(status.getMessage(), QLatin1String(content.message));
                EXPECT_EQ(status.getSource(), kNotImageSource);
                EXPECT_LT(statusBytes("VmHWM") - before, kNotImagePeakBudget);
            }
            ASSERT_TRUE(QFile::remove(file));
        }
    }
}

// FreeImage cannot tell a Photo CD image pack by its content; its signature tells it here, so a
// pack loads under any name and zeros named .pcd are no picture.
TEST_F(NotAnImage, PhotoCdIsKnownByItsSignature)
{
    const QByteArray head = QByteArray(int(kPhotoCdSignatureOffset), '\0') + QByteArray("PCD_IPI");
    for (const char* name : {"pack.pcd", "pack.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(makeSparse(path(QLatin1String(name)), head, kPhotoCdSize));
        RkAppStatus status;
        const auto image = load(Entry::FileOpen, path(QLatin1String(name)), status);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getQSize(), kPhotoCdLoaded);
    }
    ASSERT_TRUE(makeSparse(path(QStringLiteral("zeros.pcd")), QByteArray(), kPhotoCdSize));
    RkAppStatus status;
    EXPECT_FALSE(load(Entry::FileOpen, path(QStringLiteral("zeros.pcd")), status));
    EXPECT_EQ(status.getMessage(), QStringLiteral("File read error"));
}

} // namespace
