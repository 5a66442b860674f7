// A real image followed by gigabytes of something else, whole or cut inside its data: the decoder
// reads no further than the image's header says it can reach, and the rest is trailing data that
// is neither decoded nor searched. Both File > Open and the gallery's thumbnails answer at the cost
// of the image itself, which the peak resident set shows.
#include "imagefilehelpers.h"
#include "largefilehelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace imagefiles;
using namespace largefiles;

// Far below the file, far above what decoding the small image costs.
constexpr qint64 kTrailingPeakBudget = qint64(256) << 20;
const QSize kImageSize(640, 480);

QByteArray encoded(FREE_IMAGE_FORMAT format)
{
    const Bitmap bitmap = gradientBitmap(kImageSize.width(), kImageSize.height());
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray bytes;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_SaveToMemory(format, bitmap.get(), memory, 0) && FreeImage_AcquireMemory(memory, &data, &size))
        bytes = QByteArray(reinterpret_cast<const char*>(data), int(size));
    FreeImage_CloseMemory(memory);
    return bytes;
}

enum class Cut { Whole, InItsData };

class TrailingData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        RkImageTools::getInstance();
        if (!resetPeakResident() || statusBytes("VmHWM") < 0)
            GTEST_SKIP() << "the peak resident set cannot be reset or read here";
    }

    QTemporaryDir m_dir;
};

TEST_F(TrailingData, ARealHeaderBeforeGigabytesIsAnsweredAtTheImagesOwnCost)
{
    const struct
    {
        const char* name;
        FREE_IMAGE_FORMAT format;
        Cut cut;
        // Only a JPEG is told incomplete; the JPEG 2000 decoder reads what a cut codestream holds.
        bool incomplete;
    } cases[] = {
        {"whole.jpg", FIF_JPEG, Cut::Whole, false},
        {"cut.jpg", FIF_JPEG, Cut::InItsData, true},
        {"whole.jp2", FIF_JP2, Cut::Whole, false},
        {"cut.jp2", FIF_JP2, Cut::InItsData, false},
    };
    for (const auto& c : cases) {
        const QByteArray image = encoded(c.format);
        ASSERT_FALSE(image.isEmpty()) << c.name;
        const QString file = m_dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(makeSparse(file, c.cut == Cut::Whole ? image : image.left(image.size() / 2), kLargeFile));
        for (const Entry entry : {Entry::FileOpen, Entry::Thumbnail}) {
            SCOPED_TRACE(std::string(c.name) + (entry == Entry::FileOpen ? ", File > Open" : ", thumbnail"));
            ASSERT_TRUE(resetPeakResident());
            const qint64 before = statusBytes("VmRSS");
            RkAppStatus status;
            const std::unique_ptr<RkImage> loaded = load(entry, file, status);
            EXPECT_LT(statusBytes("VmHWM") - before, kTrailingPeakBudget);
            ASSERT_TRUE(loaded) << status.getMessage().toStdString();
            EXPECT_EQ(loaded->getWidth(), entry == Entry::FileOpen ? kImageSize.width() : kThumbnailWidth);
            EXPECT_FALSE(status.isError()) << status.getMessage().toStdString();
            EXPECT_EQ(status.getMessage().startsWith(QLatin1String("Image data incomplete")), c.incomplete)
                << status.getMessage().toStdString();
        }
        ASSERT_TRUE(QFile::remove(file));
    }
}

} // namespace
