// Writing images: bit depths per format, JPEG settings, resolution, packet, and saves that
// overlap with loads.
#include "imagefilehelpers.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "smallfilesystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

using namespace imagefiles;

// Works in a temporary folder of its own, removed with the fixture, so files of one test cannot be
// found by another.
class ImageSave : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A 3-channel image with a gradient, saved with a description.
    bool save(const QString& file, RkImage::BitDepth depth, RkMediaInfo::MediaFormatQuality quality,
              const RkMediaInfo& info, int width = 16, int height = 8)
    {
        RkImage image(width, height, 3, depth);
        // The steps keep the gradient in range. Blue is the largest channel with (x + y) * step:
        // for 20 x 9 pixels that is 27 * 7 = 189 in 8 bits and 27000 in 16 bits, so nothing wraps.
        fillGradient(image, depth == RkImage::Depth16 ? 1000 : 7);
        return RkImageTools::getInstance()->saveImageFile(&image, file, quality, &info);
    }

    // Gives an empty array for a file that cannot be opened, so a missing file shows up as a
    // difference in the comparisons.
    static QByteArray contents(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Returns the XMP text of a bitmap, or an empty string if it has none. Latin-1 turns each byte
    // into one character, which is enough for the ASCII parts the tests look for.
    static QString packetOf(FIBITMAP* bitmap)
    {
        FITAG* tag = nullptr;
        if (!FreeImage_GetMetadata(FIMD_XMP, bitmap, "XMLPacket", &tag) || !tag)
            return QString();
        return QString::fromLatin1(static_cast<const char*>(FreeImage_GetTagValue(tag)));
    }

    QTemporaryDir m_dir;
};

// The source has 16 bits per channel each time. TIFF and PNG keep them, 3 * 16 = 48 bits per
// pixel, while JPEG and BMP are brought down to 3 * 8 = 24 instead of being refused.
TEST_F(ImageSave, SixteenBitsOnlyForTiffAndPng)
{
    const struct
    {
        const char* name;
        unsigned bpp;
        FREE_IMAGE_TYPE type;
    } cases[] = {
        {"deep.tif", 48, FIT_RGB16},
        {"deep.png", 48, FIT_RGB16},
        {"deep.jpg", 24, FIT_BITMAP},
        {"deep.bmp", 24, FIT_BITMAP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(save(file, RkImage::Depth16, RkMediaInfo::QualityHigh, RkMediaInfo()));
        const Bitmap bitmap = loadBitmap(file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(FreeImage_GetBPP(bitmap.get()), c.bpp);
        EXPECT_EQ(FreeImage_GetImageType(bitmap.get()), c.type);
    }
}

TEST_F(ImageSave, PixelsSurviveInTheirOrder)
{
    const struct
    {
        const char* name;
        RkImage::BitDepth depth;
    } cases[] = {{"round.png", RkImage::Depth8}, {"round16.png", RkImage::Depth16},
                 {"round16.tif", RkImage::Depth16}, {"round.bmp", RkImage::Depth8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(save(file, c.depth, RkMediaInfo::QualityDefault, RkMediaInfo(), 20, 9));
        RkAppStatus status;
        const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(file, status));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->getBitDepth(), c.depth);
        const int step = c.depth == RkImage::Depth16 ? 1000 : 7;
        // Two corners of the top row and a point in the last one reveal mirrored rows or swapped
        // channels. At (5, 8) with step 7 the values are 35, 56 and 91, all different.
        for (const QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(5, 8)}) {
            for (int ch = 0; ch < 3; ++ch) {
                const int expected = (ch == 0 ? p.x() : ch == 1 ? p.y() : p.x() + p.y()) * step;
                const int actual = c.depth == RkImage::Depth16 ? sample<quint16>(*image, p.x(), p.y(), ch)
                                                                : sample<quint8>(*image, p.x(), p.y(), ch);
                EXPECT_EQ(actual, expected) << p.x() << "," << p.y() << " channel " << ch;
            }
        }
    }
}

TEST_F(ImageSave, FourChannelSixteenBitKeepsItsChannels)
{
    RkImage image(6, 4, 4, RkImage::Depth16);
    fillGradient(image, 1000);
    // Set after the gradient so that the fourth channel is fully opaque, which is 65535 in 16
    // bits.
    image.fillAlpha(1.0f);
    const QString file = path(QStringLiteral("alpha.tif"));
    const RkMediaInfo info;
    ASSERT_TRUE(RkImageTools::getInstance()->saveImageFile(&image, file, RkMediaInfo::QualityDefault, &info));
    const Bitmap bitmap = loadBitmap(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(FreeImage_GetImageType(bitmap.get()), FIT_RGBA16);
    // FreeImage counts rows from the bottom, so row 3 of 4 is the top one, y = 0. At x = 5 that
    // gives red 5 * 1000, green 0 and blue (5 + 0) * 1000.
    const auto* top = reinterpret_cast<const FIRGBA16*>(FreeImage_GetScanLine(bitmap.get(), 3));
    EXPECT_EQ(top[5].red, 5000);
    EXPECT_EQ(top[5].green, 0);
    EXPECT_EQ(top[5].blue, 5000);
    EXPECT_EQ(top[5].alpha, 65535);
}

TEST_F(ImageSave, JpegSettings)
{
    const QString superb = path(QStringLiteral("superb.jpg"));
    ASSERT_TRUE(save(superb, RkImage::Depth8, RkMediaInfo::QualityHigh, RkMediaInfo()));
    const JpegHeader high = readJpegHeader(contents(superb));
    // The loop below proves something only if the header had components to look at, hence the
    // check of the count.
    ASSERT_EQ(high.sampling.size(), 3u);
    for (int sampling : high.sampling)
        EXPECT_EQ(sampling, 0x11);
    ASSERT_FALSE(high.quantisation.empty());
    for (int entry : high.quantisation)
        ASSERT_EQ(entry, 1);

    // Quality 0: FreeImage's own default quality, still 4:4:4.
    const QString plain = path(QStringLiteral("default.jpg"));
    ASSERT_TRUE(save(plain, RkImage::Depth8, RkMediaInfo::QualityDefault, RkMediaInfo()));
    const QString reference = path(QStringLiteral("reference.jpg"));
    ASSERT_TRUE(saveBitmap(gradientBitmap(16, 8).get(), FIF_JPEG, reference, 0x10000));
    const JpegHeader normal = readJpegHeader(contents(plain));
    for (int sampling : normal.sampling)
        EXPECT_EQ(sampling, 0x11);
    // The tables depend on the quality and not on the pixels, so equal tables mean that both files
    // were written with the same quality.
    EXPECT_EQ(normal.quantisation, readJpegHeader(contents(reference)).quantisation);
    EXPECT_NE(normal.quantisation, high.quantisation);
}

TEST_F(ImageSave, ResolutionOnlyForBmp)
{
    RkMediaInfo info;
    info.setUmPerPixel(0.5, 0.5);
    const QString bmp = path(QStringLiteral("calibrated.bmp"));
    ASSERT_TRUE(save(bmp, RkImage::Depth8, RkMediaInfo::QualityDefault, info));
    const Bitmap bmpBitmap = loadBitmap(bmp);
    // 0.5 µm per pixel is 1000000 / 0.5 = 2000000 pixels per metre.
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(bmpBitmap.get()), 2000000u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(bmpBitmap.get()), 2000000u);

    const QString tif = path(QStringLiteral("calibrated.tif"));
    ASSERT_TRUE(save(tif, RkImage::Depth8, RkMediaInfo::QualityDefault, info));
    const Bitmap tifBitmap = loadBitmap(tif);
    // The TIFF does not carry the calibration as its resolution but in the packet, which is
    // checked next and then read back through the loader.
    EXPECT_NE(FreeImage_GetDotsPerMeterX(tifBitmap.get()), 2000000u);
    const QString packet = packetOf(tifBitmap.get());
    EXPECT_TRUE(packet.startsWith(QLatin1String("<?xpacket begin"))) << packet.left(40).toStdString();
    EXPECT_TRUE(packet.contains(QLatin1String("<Custom:UmPerPixX>0.5</Custom:UmPerPixX>")));

    // Read back, the packet's calibration holds.
    RkMediaInfo read;
    QDomDocument document;
    RkAppStatus status;
    const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(tif, read, document, status));
    ASSERT_TRUE(image);
    EXPECT_EQ(read.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(0.5, 0.5));
}

TEST_F(ImageSave, KernelBitsPerSampleDecidesTheDepth)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    // A copy, because the kernel's description is replaced below and has to be put back.
    const RkMediaInfo previous = kernel->getMediaInfo();
    RkMediaInfo grey;
    grey.setParameter(RkMediaInfo::ParamBitsPerSample, 16);
    kernel->setMediaInfo(grey);
    const QString file = path(QStringLiteral("grey16.png"));
    // The description passed along is an empty one, so the 16 bits per sample can come only from
    // the kernel.
    const bool saved = save(file, RkImage::Depth16, RkMediaInfo::QualityDefault, RkMediaInfo());
    // Restored before the first assertion: a failing ASSERT leaves the test at once, and the
    // singleton would carry the changed description into the tests that follow.
    kernel->setMediaInfo(previous);
    ASSERT_TRUE(saved);
    const Bitmap bitmap = loadBitmap(file);
    // One grey channel of 16 bits, although the image handed over has three channels.
    EXPECT_EQ(FreeImage_GetImageType(bitmap.get()), FIT_UINT16);
}

TEST_F(ImageSave, RefusalsWriteNothing)
{
    RkImage image(8, 8, 3, RkImage::Depth8);
    image.fillColor(1, 2, 3);
    RkImageTools* tools = RkImageTools::getInstance();
    const RkMediaInfo info;
    // An unknown extension, a missing image and a missing folder all end in false and not in a
    // crash. The saver checks the extension itself too, since it can be called directly.
    EXPECT_FALSE(tools->saveImageFile(&image, path(QStringLiteral("x.unknown")), RkMediaInfo::QualityDefault, &info));
    EXPECT_FALSE(tools->saveImageFile(nullptr, path(QStringLiteral("x.png")), RkMediaInfo::QualityDefault, &info));
    EXPECT_FALSE(tools->genericSaver(path(QStringLiteral("y.unknown")), gradientBitmap(4, 4).get(), 0));
    // A folder that does not exist: FreeImage's failure is the result.
    EXPECT_FALSE(tools->saveImageFile(&image, path(QStringLiteral("no/such/dir.png")), RkMediaInfo::QualityDefault, &info));
}

TEST_F(ImageSave, MetadataTextStartsAtThePacket)
{
    const Bitmap bitmap = gradientBitmap(4, 4);
    // The text before the packet, here a DOCTYPE line, has to be dropped. The é turns into the two
    // bytes C3 A9, so counting characters instead of bytes would cut off the end.
    ASSERT_TRUE(RkImageTools::getInstance()->saveMetadata(
        bitmap.get(), QStringLiteral("<!DOCTYPE X>\n<?xpacket begin=\"\"?><a>\u00e9</a>")));
    FITAG* tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_XMP, bitmap.get(), "XMLPacket", &tag));
    EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_ASCII);
    // The packet's UTF-8 bytes; the count includes the terminating zero.
    const QByteArray expected = QByteArray("<?xpacket begin=\"\"?><a>\xc3\xa9</a>");
    EXPECT_EQ(FreeImage_GetTagCount(tag), DWORD(expected.size() + 1));
    EXPECT_EQ(FreeImage_GetTagLength(tag), DWORD(expected.size() + 1));
    EXPECT_EQ(QByteArray(static_cast<const char*>(FreeImage_GetTagValue(tag))), expected);
    EXPECT_FALSE(RkImageTools::getInstance()->saveMetadata(nullptr, QStringLiteral("x")));
}

TEST_F(ImageSave, LoadOfTheFileBeingWrittenSeesAWholeFile)
{
    // Large enough that PNG compression takes a while.
    const Bitmap bitmap = gradientBitmap(3000, 2000, 3);
    const QString file = path(QStringLiteral("busy.png"));
    // The small picture stands there first, so a load that comes before the new file is complete
    // still has something whole to find.
    ASSERT_TRUE(saveBitmap(gradientBitmap(30, 20).get(), FIF_PNG, file));
    std::atomic<bool> saved{false};
    std::atomic<bool> result{false};
    std::thread saver([&] {
        result = RkImageTools::getInstance()->genericSaver(file, bitmap.get(), PNG_Z_BEST_COMPRESSION);
        // Set after the result, so the loop below cannot end before the result is known.
        saved = true;
    });
    // Every load while the new file is written gets the previous one or the complete new one.
    int failed = 0;
    // The body runs at least once, even if the saver is faster than the first load.
    do {
        RkAppStatus status;
        const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(file, status));
        // No image or a third size counts as a failure. It is counted and not asserted, because
        // leaving the test with the thread still running would end the program.
        if (!image || (image->getQSize() != QSize(30, 20) && image->getQSize() != QSize(3000, 2000)))
            ++failed;
    } while (!saved);
    saver.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(failed, 0);

    RkAppStatus status;
    const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(file, status));
    ASSERT_TRUE(image) << status.fullStatusMsg().toStdString();
    EXPECT_EQ(image->getQSize(), QSize(3000, 2000));
    // Green is y * 3 cut to a byte: 1999 * 3 = 5997, and 5997 modulo 256 is 109. The last pixel is
    // a good one to check, since a file cut short would lack it.
    EXPECT_EQ(sample<quint8>(*image, 2999, 1999, 1), quint8(1999 * 3));
}

// Far less than the noise picture needs, which has 800 * 600 * 3 = 1440000 bytes of pixels.
constexpr long long kFullDiskFreeBytes = 4096;

// 800 x 600 pixels that no encoder packs into a few KiB.
Bitmap noiseBitmap()
{
    Bitmap bitmap(FreeImage_Allocate(800, 600, 24));
    // A fixed start value gives the same noise in each run, so a failure can be repeated.
    quint32 state = 12345;
    for (unsigned y = 0; y < 600; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap.get(), int(y));
        for (unsigned x = 0; x < 3 * 800; ++x) {
            state = state * 1664525u + 1013904223u;
            // The multiplication wraps modulo 2^32. The top byte is used because the low bits of
            // such a generator repeat after a few steps and would compress well.
            row[x] = BYTE(state >> 24);
        }
    }
    return bitmap;
}

// The save on a full disk: false when it failed with a reason.
bool savedOnAFullDisk(const QString& file, FIBITMAP* bitmap)
{
    QString reason;
    // Also true when the save failed without giving a reason, so one EXPECT_FALSE demands both the
    // failure and an explanation.
    return RkImageTools::getInstance()->genericSaver(file, bitmap, 0, -1, &reason) || reason.isEmpty();
}

TEST_F(ImageSave, FullDiskKeepsThePreviousFileAndLeavesNoDebris)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("images"));
    ASSERT_FALSE(folder.isEmpty());
    RkImageTools::getInstance();
    const Bitmap large = noiseBitmap();
    for (const char* name : {"old.tif", "old.png", "old.jpg", "old.bmp"}) {
        SCOPED_TRACE(name);
        const QString file = folder + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(saveBitmap(gradientBitmap(16, 16).get(), FreeImage_GetFIFFromFilename(name), file));
        // The old content is read before the disk is filled and compared byte by byte, so a file
        // that was truncated or partly overwritten is noticed.
        const QByteArray before = contents(file);
        ASSERT_TRUE(disk.leaveFree(kFullDiskFreeBytes));
        EXPECT_FALSE(savedOnAFullDisk(file, large.get()));
        EXPECT_EQ(contents(file), before);
        // Makes room again, or the small file of the next name could not be written.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
    }
    // A new name leaves nothing behind either.
    ASSERT_TRUE(disk.leaveFree(kFullDiskFreeBytes));
    EXPECT_FALSE(savedOnAFullDisk(folder + QStringLiteral("/new.png"), large.get()));
    // Hidden files are listed too, so that a temporary file left by a failed save is found. The
    // four old files are all that may remain, without new.png.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("old.bmp"), QStringLiteral("old.jpg"), QStringLiteral("old.png"),
                           QStringLiteral("old.tif")}));
}

TEST_F(ImageSave, ReplacesAnExistingFileWhole)
{
    const QString file = path(QStringLiteral("again.tif"));
    ASSERT_TRUE(saveBitmap(gradientBitmap(300, 200).get(), FIF_TIFF, file));
    // The first picture is much larger than the second. Writing over it in place could leave
    // remains of it behind the new data.
    QString reason;
    ASSERT_TRUE(RkImageTools::getInstance()->genericSaver(file, gradientBitmap(8, 4).get(), 0, -1, &reason));
    EXPECT_TRUE(reason.isEmpty());
    const Bitmap bitmap = loadBitmap(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(FreeImage_GetWidth(bitmap.get()), 8u);
    // No temporary file may stay next to the result, not even a hidden one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("again.tif")});
}

TEST_F(ImageSave, MissingFolderIsReportedWithTheSystemsReason)
{
    QString reason;
    EXPECT_FALSE(RkImageTools::getInstance()->genericSaver(path(QStringLiteral("no/such.png")),
                                                           gradientBitmap(4, 4).get(), 0, -1, &reason));
    EXPECT_FALSE(reason.isEmpty());
    // The saver reports the missing folder and must not create it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("no"))));
}

// The threads share the bitmap, which they only read, and write to files of their own, so what the
// test stresses is the state inside the image tools.
TEST_F(ImageSave, SavesFromSeveralThreadsDoNotOverlap)
{
    const Bitmap bitmap = gradientBitmap(200, 100);
    std::vector<std::thread> threads;
    std::atomic<int> succeeded{0};
    for (int t = 0; t < 4; ++t) {
        // The number t is captured by value because the loop changes it while the threads run; the
        // rest outlives them thanks to the join below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                if (RkImageTools::getInstance()->genericSaver(path(QStringLiteral("t%1_%2.bmp").arg(t).arg(i)),
                                                              bitmap.get(), 0))
                    ++succeeded;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads with 5 files each make 20. The counter is read after all threads have ended.
    EXPECT_EQ(succeeded, 20);
}

} // namespace
