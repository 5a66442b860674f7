// Reading image files and buffers: pixel layouts, palettes, failures, description and packet.
#include "imagefilehelpers.h"
#include "rkimagetools.h"
#include "rkmetadata.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace imagefiles;

// Loads by file name report their failures under this source, those from memory under
// RkImageTools::loadImageBuffer; the shared failure check below takes the expected source as an
// argument for that reason.
const QString kBitmapSource = QStringLiteral("RkImageTools::getRkImageFromFiBitmap");

// Gives each test its own temporary folder and two ways to load from it, one for the pixels alone
// and one that also returns the description and the packet. Files written by one test cannot meet
// those of another.
class ImageLoad : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to write files
    // without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // loadImageFile hands back a raw pointer that the caller owns. Wrapping it here frees the
    // picture on every exit from a test, also when an ASSERT returns early. An empty pointer means
    // that the load was refused.
    std::unique_ptr<RkImage> load(const QString& file, RkAppStatus& status)
    {
        return std::unique_ptr<RkImage>(RkImageTools::getInstance()->loadImageFile(file, status));
    }

    // Same ownership as load(), through the overload that also fills the description and the
    // packet.
    std::unique_ptr<RkImage> loadFull(const QString& file, RkMediaInfo& info, QDomDocument& packet,
                                      RkAppStatus& status)
    {
        return std::unique_ptr<RkImage>(RkImageTools::getInstance()->loadImageFile(file, info, packet, status));
    }

    // A PNG written by FreeImage with the resolution and, when given, the packet text.
    QString pngWith(const char* name, unsigned dotsPerMeter, const QString& packet = QString())
    {
        // The size matters to callers: FullLoadDescribesTheFile expects 8 x 6 and 24 bits per
        // pixel.
        Bitmap bitmap = gradientBitmap(8, 6);
        FreeImage_SetDotsPerMeterX(bitmap.get(), dotsPerMeter);
        FreeImage_SetDotsPerMeterY(bitmap.get(), dotsPerMeter);
        // With the default argument the PNG gets no packet at all, which lets a test tell a
        // missing packet from an unreadable one. The checks here are EXPECT because gtest allows
        // ASSERT only in functions that return void.
        if (!packet.isEmpty()) {
            EXPECT_TRUE(RkImageTools::getInstance()->saveMetadata(bitmap.get(), packet));
        }
        const QString file = path(name);
        EXPECT_TRUE(saveBitmap(bitmap.get(), FIF_PNG, file));
        return file;
    }

    // Deletes the folder and everything in it when the fixture is destroyed after the test.
    QTemporaryDir m_dir;
};

// Compares the whole error: severity, code, text and source. EXPECT rather than ASSERT lets one
// run show each part that differs.
void expectFailure(const RkAppStatus& status, const char* message, const QString& source)
{
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(status.getCode(), -1);
    EXPECT_EQ(status.getMessage(), QString::fromLatin1(message));
    EXPECT_EQ(status.getSource(), source);
}

// FreeImage keeps 24-bit rows bottom-up and, on little-endian machines, in blue-green-red order,
// so the loader has to turn the rows over and swap the outer channels.
TEST_F(ImageLoad, ColourImageComesOutRgbTopDown)
{
    const QString file = path("gradient.png");
    ASSERT_TRUE(saveBitmap(gradientBitmap(10, 7, 9).get(), FIF_PNG, file));
    RkAppStatus status;
    const auto image = load(file, status);
    ASSERT_TRUE(image);
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(image->getQSize(), QSize(10, 7));
    EXPECT_EQ(image->getChannelNum(), 3);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth8);
    // With step 9 the point (3, 6) must read 27, 54, 81: three different values, so swapped
    // channels or flipped rows show there. At (9, 0) red and blue are both 81 and a swap alone
    // would go unnoticed.
    for (const QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(3, 6)}) {
        EXPECT_EQ(sample<quint8>(*image, p.x(), p.y(), 0), p.x() * 9);
        EXPECT_EQ(sample<quint8>(*image, p.x(), p.y(), 1), p.y() * 9);
        EXPECT_EQ(sample<quint8>(*image, p.x(), p.y(), 2), (p.x() + p.y()) * 9);
    }
}

TEST_F(ImageLoad, SignatureDecidesBeforeTheExtension)
{
    // The content is PNG and only the name says JPEG, so a decoder picked by the name would get
    // bytes it cannot read.
    const QString file = path("really_a_png.jpg");
    ASSERT_TRUE(saveBitmap(gradientBitmap(10, 7, 9).get(), FIF_PNG, file));
    RkAppStatus status;
    const auto image = load(file, status);
    ASSERT_TRUE(image);
    // Lossless: the PNG decoder read it.
    EXPECT_EQ(sample<quint8>(*image, 9, 6, 2), 15 * 9);
}

TEST_F(ImageLoad, NarrowImageIsRefused)
{
    // Only the width is below the limit; 20 rows are plenty. A width of exactly 4 is accepted, as
    // RgbSixteenKeepsItsOrder shows.
    const QString file = path("narrow.png");
    ASSERT_TRUE(saveBitmap(gradientBitmap(3, 20).get(), FIF_PNG, file));
    StatusRecorder recorder(RkAppStatus::Error);
    RkAppStatus status;
    EXPECT_FALSE(load(file, status));
    expectFailure(status, "Image too narrow (less than 4 pixels)", kBitmapSource);
    // Besides the status handed to the caller, the refusal must have been recorded exactly once
    // from this source.
    EXPECT_EQ(StatusRecorder::fromSource(kBitmapSource).size(), 1);
}

TEST_F(ImageLoad, SixteenBitGreyBecomesThreeChannels)
{
    Bitmap bitmap(FreeImage_AllocateT(FIT_UINT16, 5, 4));
    // FreeImage counts scan lines from the bottom, so 3 - y makes y count from the top, as
    // sample() does in the checks.
    for (int y = 0; y < 4; ++y) {
        auto* row = reinterpret_cast<quint16*>(FreeImage_GetScanLine(bitmap.get(), 3 - y));
        for (int x = 0; x < 5; ++x)
            row[x] = quint16(1000 * y + 10 * x + 7);
    }
    const QString file = path("grey16.tif");
    ASSERT_TRUE(saveBitmap(bitmap.get(), FIF_TIFF, file));
    RkAppStatus status;
    const auto image = load(file, status);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getChannelNum(), 3);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth16);
    // Grey has to be copied into all three channels at full depth. The last pixel of the last row
    // holds 1000 x 3 + 10 x 4 + 7 = 3047, and the 7 at the origin would vanish if the low byte
    // were dropped on the way.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(sample<quint16>(*image, 0, 0, c), 7);
        EXPECT_EQ(sample<quint16>(*image, 4, 3, c), 3047);
    }
}

TEST_F(ImageLoad, RgbSixteenKeepsItsOrder)
{
    // FIRGB16 stores red first, unlike the 8-bit layout on little-endian machines. A loader that
    // swapped channels here as it must for 24-bit pictures would turn the colours round.
    Bitmap bitmap(FreeImage_AllocateT(FIT_RGB16, 4, 3));
    for (int y = 0; y < 3; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap.get(), 2 - y));
        for (int x = 0; x < 4; ++x)
            row[x] = FIRGB16{WORD(1000 + y), WORD(2000 + x), WORD(3000)};
    }
    const QString file = path("rgb48.tif");
    ASSERT_TRUE(saveBitmap(bitmap.get(), FIF_TIFF, file));
    RkAppStatus status;
    const auto image = load(file, status);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getChannelNum(), 3);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth16);
    // Each channel has its own thousand, so a value tells where it came from: 1002 is red in row
    // 2, 2003 green in column 3, and 3000 the constant blue. A swap would put 3000 into channel 0.
    EXPECT_EQ(sample<quint16>(*image, 0, 0, 0), 1000);
    EXPECT_EQ(sample<quint16>(*image, 3, 2, 0), 1002);
    EXPECT_EQ(sample<quint16>(*image, 3, 2, 1), 2003);
    EXPECT_EQ(sample<quint16>(*image, 3, 2, 2), 3000);
}

TEST_F(ImageLoad, UnsupportedLayouts)
{
    // Every layout here can be written by FreeImage and is a sound file. The refusal therefore
    // concerns the pixel layout, not the reading, and its message differs from the read error.
    struct Case
    {
        const char* name;
        FREE_IMAGE_TYPE type;
        int bpp;
        FREE_IMAGE_FORMAT format;
    };
    const Case cases[] = {
        {"float.tif", FIT_FLOAT, 32, FIF_TIFF},
        {"one.bmp", FIT_BITMAP, 1, FIF_BMP},
        {"four.bmp", FIT_BITMAP, 4, FIF_BMP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap(FreeImage_AllocateT(c.type, 8, 8, c.bpp));
        // An allocation or save that fails ends the whole test, because the load after it would
        // then report a missing file instead of an unsupported layout.
        ASSERT_TRUE(bitmap);
        const QString file = path(c.name);
        ASSERT_TRUE(saveBitmap(bitmap.get(), c.format, file));
        RkAppStatus status;
        EXPECT_FALSE(load(file, status));
        expectFailure(status, "Unsupported image format", kBitmapSource);
    }
}

TEST_F(ImageLoad, PalettesAreApplied)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. RGBQUAD
        // lists blue first on little-endian machines, so {0, 0, 255, 0} is red and must load as
        // 255, 0, 0.
        RGBQUAD (*entry)(int);
        int expected[3]; // pixel value for palette index 0 and index 1 in channel 0..2
        // The same three channels for palette index 1.
        int expectedOne[3];
    };
    const Case cases[] = {
        // A colour palette: index 0 red, index 1 blue.
        {"colour.png", [](int i) { return i == 0 ? RGBQUAD{0, 0, 255, 0} : RGBQUAD{255, 0, 0, 0}; }, {255, 0, 0},
         {0, 0, 255}},
        // A grey ramp: the indices are the grey values.
        {"ramp.png", [](int i) { return RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0}; }, {0, 0, 0}, {1, 1, 1}},
        // A falling ramp is mapped, not shown inverted.
        {"falling.bmp", [](int i) { return RGBQUAD{BYTE(255 - i), BYTE(255 - i), BYTE(255 - i), 0}; }, {255, 255, 255},
         {254, 254, 254}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap(FreeImage_Allocate(6, 4, 8));
        RGBQUAD* palette = FreeImage_GetPalette(bitmap.get());
        // All 256 entries are filled although the pixels use only 0 and 1, so the palette as a
        // whole is a true ramp in the two grey cases.
        for (int i = 0; i < 256; ++i)
            palette[i] = c.entry(i);
        // Even columns hold index 0 and odd ones index 1. The rows are alike, so the direction of
        // the rows plays no part in the result.
        for (int y = 0; y < 4; ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap.get(), y);
            for (int x = 0; x < 6; ++x)
                row[x] = BYTE(x % 2);
        }
        const QString file = path(c.name);
        ASSERT_TRUE(saveBitmap(bitmap.get(), QString::fromLatin1(c.name).endsWith(QLatin1String("bmp")) ? FIF_BMP : FIF_PNG,
                               file));
        RkAppStatus status;
        const auto image = load(file, status);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getChannelNum(), 3);
        for (int ch = 0; ch < 3; ++ch) {
            // Columns 0 and 1 show the two indices. For the falling ramp they must read 255 and
            // 254; a loader that took the indices for grey values would give 0 and 1.
            EXPECT_EQ(sample<quint8>(*image, 0, 1, ch), c.expected[ch]) << ch;
            EXPECT_EQ(sample<quint8>(*image, 1, 1, ch), c.expectedOne[ch]) << ch;
        }
    }
}

TEST_F(ImageLoad, PackedSixteenBitColourIsRead)
{
    Bitmap rgb = gradientBitmap(8, 4, 30);
    // The conversion returns a new bitmap, so the source and the packed copy are held and freed
    // separately.
    Bitmap packed(FreeImage_ConvertTo16Bits565(rgb.get()));
    const QString file = path("rgb565.bmp");
    ASSERT_TRUE(saveBitmap(packed.get(), FIF_BMP, file));
    RkAppStatus status;
    const auto image = load(file, status);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getChannelNum(), 3);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth8);
    // 5 or 6 bits per colour: close to the source.
    EXPECT_NEAR(sample<quint8>(*image, 7, 3, 0), 210, 8);
    // Five bits give 32 levels, about 8 apart over 0 to 255, which is where the tolerance comes
    // from. The sources at (7, 3) are 7 x 30 = 210 and 3 x 30 = 90.
    EXPECT_NEAR(sample<quint8>(*image, 7, 3, 1), 90, 8);
    EXPECT_NEAR(sample<quint8>(*image, 7, 3, 2), 44, 8); // (7 + 3) x 30 as a byte
}

TEST_F(ImageLoad, BadFilesEndInStatuses)
{
    // A sound JPEG is made first, so the truncated case starts with valid headers and breaks off
    // later.
    const QString good = path("good.jpg");
    ASSERT_TRUE(saveBitmap(gradientBitmap(64, 64).get(), FIF_JPEG, good));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    // The cases stop at different depths: a JPEG cut after a third, a bare PNG signature with no
    // chunk behind it, bytes that are no TIFF, and no bytes at all.
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated.jpg", bytes.left(bytes.size() / 3)},
        {"header.png", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"noise.tif", QByteArray(500, 'x')},
        {"empty.png", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(path(c.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        // Closing writes out what QFile still buffers; the load opens the same path by name and
        // would otherwise find less than the case describes.
        out.close();
        RkAppStatus status;
        const auto image = load(path(c.name), status);
        // A truncated JPEG may decode to a partial picture; anything else is a read error.
        if (!image)
            expectFailure(status, "File read error", kBitmapSource);
    }
    RkAppStatus status;
    // A file that does not exist ends in the same error as one that cannot be decoded.
    EXPECT_FALSE(load(path("missing.png"), status));
    expectFailure(status, "File read error", kBitmapSource);
}

// libjpeg fills a cut scan with grey and reports success: the picture opened at full size with an
// OK status, and a later save would have replaced the original with it.
TEST_F(ImageLoad, JpegCutShortLoadsWithAWarning)
{
    // Noise compresses badly, so most of the JPEG is scan data. A tenth of the file then still
    // holds the headers with the full size, and the cut falls inside the scan.
    Bitmap noise(FreeImage_Allocate(200, 100, 24));
    for (unsigned y = 0; y < 100; ++y) {
        BYTE* row = FreeImage_GetScanLine(noise.get(), int(y));
        // x counts bytes, not pixels: 200 pixels of 3 bytes make a row of 600.
        for (unsigned x = 0; x < 600; ++x)
            row[x] = BYTE((x * 7919u + y * 104729u) >> 3);
    }
    const QString whole = path("whole.jpg");
    ASSERT_TRUE(saveBitmap(noise.get(), FIF_JPEG, whole));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = path("cut.jpg");
    {
        // The inner block ends the life of the file object, which closes it and writes its buffer
        // before the load below.
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 10));
    }
    // The complete file has no warning.
    RkMediaInfo info;
    QDomDocument packet;
    RkAppStatus status;
    ASSERT_TRUE(loadFull(whole, info, packet, status));
    EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();

    StatusRecorder recorder(RkAppStatus::Warning);
    RkAppStatus cutStatus;
    const auto image = loadFull(cut, info, packet, cutStatus);
    // Unlike an error, the warning comes together with a picture at its full size. Callers must
    // look at the status as well as the pointer to notice the loss.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getQSize(), QSize(200, 100));
    EXPECT_TRUE(cutStatus.isWarning());
    EXPECT_EQ(cutStatus.getCode(), -1);
    EXPECT_EQ(cutStatus.getMessage(), QStringLiteral("Image data incomplete: %1").arg(cut));
    EXPECT_EQ(cutStatus.getSource(), QLatin1String("RkImageTools::loadImageFile"));
    // Counted before the cut file is loaded a second time below, since that load ends in a warning
    // too.
    EXPECT_EQ(StatusRecorder::fromSource(QStringLiteral("RkImageTools::loadImageFile")).size(), 1);

    // The overload without description and packet must warn as well, or callers of the short form
    // would take the partial picture for a complete one.
    RkAppStatus plainStatus;
    ASSERT_TRUE(load(cut, plainStatus));
    EXPECT_TRUE(plainStatus.isWarning());
}

// Opening a FIFO waits for a writer: File > Open blocked the GUI thread until one came.
TEST_F(ImageLoad, OnlyRegularFilesAreOpened)
{
    // Nothing ever opens this pipe for writing, so a loader that opened it would hang the test
    // here instead of failing a check.
    const QString fifo = path("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The folder carries an image suffix, so its name gives no ground for refusing it; only its
    // kind does.
    const QString folder = path("folder.png");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : {fifo, folder}) {
        SCOPED_TRACE(file.toStdString());
        RkAppStatus status;
        EXPECT_FALSE(load(file, status));
        expectFailure(status, "File read error", kBitmapSource);
    }
}

TEST_F(ImageLoad, FullLoadDescribesTheFile)
{
    // 11811 dots per metre are 300 per inch. One pixel then covers 1,000,000 / 11811 = 84.667
    // micrometres, the calibration expected at the end.
    const QString file = pngWith("described.png", 11811);
    RkMediaInfo info;
    QDomDocument packet;
    RkAppStatus status;
    const auto image = loadFull(file, info, packet, status);
    ASSERT_TRUE(image);
    EXPECT_TRUE(status.isOk());
    // No packet was written, so the document stays null and the description rests on the file
    // alone.
    EXPECT_TRUE(packet.isNull());
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamSize).toSize(), QSize(8, 6));
    // Despite the name of the parameter, the value counts the bits of a whole pixel: 3 channels of
    // 8.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 24);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamFilePath).toString(), file);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamName).toString(), "described");
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamFileFormat).toInt(), int(RkMediaInfo::FormatPng));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMediaType).toInt(), int(RkMediaInfo::MediaImage));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamDotsPerMeter).toSizeF(), QSizeF(11811, 11811));
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamExifGamma).toDouble(), 0.45);
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamGamma).toDouble(), 2.2);
    const QSizeF um = info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF();
    EXPECT_EQ(QString::number(um.width(), 'f', 3), "84.667");
    EXPECT_EQ(QString::number(um.height(), 'f', 3), "84.667");
}

TEST_F(ImageLoad, ScreenResolutionsLeaveTheImageUncalibrated)
{
    // 2835 and 3779 dots per metre are about 72 and 96 per inch, and 0 means that no resolution is
    // given. None of them may become a scale, whereas 11811 does in FullLoadDescribesTheFile.
    for (unsigned dots : {2835u, 3779u, 0u}) {
        SCOPED_TRACE(dots);
        RkMediaInfo info;
        QDomDocument packet;
        RkAppStatus status;
        ASSERT_TRUE(loadFull(pngWith("screen.png", dots), info, packet, status));
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(0, 0));
        EXPECT_FALSE(info.isCalibrated());
    }
}

TEST_F(ImageLoad, PacketCalibrationWinsOverTheFileResolution)
{
    // The packet and the file disagree on purpose. The file's 11811 dots per metre alone would
    // give 84.667 micrometres per pixel against the packet's 0.5, and 99 bits per sample is false
    // for a 24-bit bitmap.
    RkMediaInfo written;
    written.setUmPerPixel(0.5, 0.5);
    written.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona"));
    written.setParameter(RkMediaInfo::ParamBitsPerSample, 99);
    const QString packetText = written.exportToXMP().toString(1);

    Bitmap bitmap = gradientBitmap(16, 16);
    FreeImage_SetDotsPerMeterX(bitmap.get(), 11811);
    FreeImage_SetDotsPerMeterY(bitmap.get(), 11811);
    ASSERT_TRUE(RkImageTools::getInstance()->saveMetadata(bitmap.get(), packetText));
    const QString file = path("calibrated.jpg");
    ASSERT_TRUE(RkImageTools::getInstance()->genericSaver(file, bitmap.get(), 0));

    RkMediaInfo info;
    QDomDocument packet;
    RkAppStatus status;
    ASSERT_TRUE(loadFull(file, info, packet, status));
    EXPECT_TRUE(status.isOk());
    // A packet that could be read is handed to the caller, while an unreadable one leaves the
    // document null.
    EXPECT_FALSE(packet.isNull());
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(0.5, 0.5));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMake).toString(), "Veltrona");
    // The file's own values replace what the packet said.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 24);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamFilePath).toString(), file);
    // With an imported packet the gamma of the new description stays (no 0.45 fallback).
    EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamExifGamma).toDouble(), 1.0 / 2.2);
    // The kept packet follows the changes made while loading.
    const QDomElement custom = RkMetadata::getCustomDataElement(packet, false).parentNode().toElement();
    // The packet was written without a file path, so this text can only have been put in during
    // the load.
    EXPECT_EQ(custom.firstChildElement(QStringLiteral("Custom:FilePath")).text(), file);
}

TEST_F(ImageLoad, UnreadablePacketStillLoadsTheImage)
{
    // Malformed, and nested 50,000 levels deep (the parser would overflow the stack).
    const QString deep = QStringLiteral("<x:xmpmeta><rdf:RDF><rdf:Description>") + QStringLiteral("<a>").repeated(50000)
                         + QStringLiteral("</a>").repeated(50000)
                         + QStringLiteral("</rdf:Description></rdf:RDF></x:xmpmeta>");
    // The first text closes the outer element while rdf:RDF is still open. The second is well
    // formed and is a problem only through its depth.
    const std::pair<const char*, QString> packets[] = {
        {"badpacket.png", QStringLiteral("<x:xmpmeta><rdf:RDF></x:xmpmeta>")}, {"deeppacket.png", deep}};
    for (const auto& [name, text] : packets) {
        SCOPED_TRACE(name);
        const QString file = pngWith(name, 0, text);
        RkMediaInfo info;
        QDomDocument packet;
        RkAppStatus status;
        const auto image = loadFull(file, info, packet, status);
        ASSERT_TRUE(image);
        // A bad packet costs only the metadata: the picture is returned and the status is a
        // warning, not an error.
        EXPECT_TRUE(status.isWarning());
        EXPECT_EQ(status.getCode(), -1);
        EXPECT_EQ(status.getMessage(), "Error reading XMP");
        EXPECT_EQ(status.getSource(), "RkImageTools::loadImageFile");
        // The outer message stays general; what was wrong with the XML is kept as the first cause
        // beneath it.
        EXPECT_TRUE(status.getFirstCause().getMessage().startsWith(QLatin1String("XML read error:")));
        EXPECT_TRUE(packet.isNull());
        // Without a usable packet the gamma takes the same fallback as in a file that has none.
        EXPECT_DOUBLE_EQ(info.getParameter(RkMediaInfo::ParamExifGamma).toDouble(), 0.45);
    }
}

TEST_F(ImageLoad, PacketTagIsCutAfterItsEnd)
{
    // The model name serves as the witness: it can come back as K-7 only if the packet was cut at
    // the right place and then parsed.
    RkMediaInfo written;
    written.setParameter(RkMediaInfo::ParamModel, QStringLiteral("K-7"));
    QString text = written.exportToXMP().toString(1);
    // Drops whatever the export puts before the packet, so each text below starts with the begin
    // marker or with what the case puts in front of it.
    text = text.mid(text.indexOf(QLatin1String("<?xpacket begin")));
    const QString singleQuoted = QString(text).replace(QLatin1String("<?xpacket end=\"w\"?>"),
                                                       QLatin1String("<?xpacket end='w'?>"));
    // Proves that the replacement found its marker. Otherwise the first case would silently test
    // the double-quoted form.
    ASSERT_NE(singleQuoted, text);

    const struct
    {
        const char* name;
        QByteArray value;
        // The length the tag claims, kept apart from the bytes supplied. In the second case 25 is
        // the 19 characters of the leading marker, the 5 of <junk and the final zero. In the third
        // the count ends exactly at the packet, which leaves the junk outside.
        DWORD count;
    } cases[] = {
        // Padding that would not parse follows the marker.
        {"padded.tif", (singleQuoted + QStringLiteral("  <junk")).toLatin1() + '\0',
         DWORD((singleQuoted + QStringLiteral("  <junk")).size() + 1)},
        // A leading marker does not cut; the double-quoted one at the end does.
        {"leading.tif", (QStringLiteral("<?xpacket end='w'?>") + text + QStringLiteral("<junk")).toLatin1() + '\0',
         DWORD(text.size() + 25)},
        // No terminating zero within the count: the text is read within it, the rest ignored.
        {"unterminated.tif", (text + QStringLiteral("<junk<junk")).toLatin1(), DWORD(text.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = tiffWithTag(path(c.name), c.value, c.count);
        RkMediaInfo info;
        QDomDocument packet;
        RkAppStatus status;
        ASSERT_TRUE(loadFull(file, info, packet, status));
        EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();
        EXPECT_EQ(info.getParameter(RkMediaInfo::ParamModel).toString(), "K-7");
    }
}

TEST_F(ImageLoad, BufferGivesTheSamePixelsAsTheFile)
{
    // The buffer is filled from the very file that is loaded, so a difference in the pixels can
    // only come from the way of loading.
    const QString file = path("buffer.png");
    ASSERT_TRUE(saveBitmap(gradientBitmap(13, 9, 11).get(), FIF_PNG, file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    RkAppStatus status;
    const std::unique_ptr<RkImage> fromBuffer(
        RkImageTools::getInstance()->loadImageBuffer(bytes.constData(), std::size_t(bytes.size()), status));
    const auto fromFile = load(file, status);
    ASSERT_TRUE(fromBuffer);
    ASSERT_TRUE(fromFile);
    // The sizes are compared before the pixels, because the loops below read 13 x 9 samples from
    // both pictures.
    ASSERT_EQ(fromBuffer->getQSize(), fromFile->getQSize());
    ASSERT_EQ(fromBuffer->getChannelNum(), 3);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(sample<quint8>(*fromBuffer, x, y, c), sample<quint8>(*fromFile, x, y, c)) << x << "," << y;
        }
    }

    const QString source = QStringLiteral("RkImageTools::loadImageBuffer");
    RkAppStatus refused;
    // A valid pointer with length 0 and a null pointer with length 100 are both read errors. Data
    // that is present but matches no known signature gets its own message, as the third case
    // shows.
    EXPECT_FALSE(RkImageTools::getInstance()->loadImageBuffer(bytes.constData(), 0, refused));
    expectFailure(refused, "File read error", source);
    RkAppStatus null;
    EXPECT_FALSE(RkImageTools::getInstance()->loadImageBuffer(nullptr, 100, null));
    expectFailure(null, "File read error", source);
    RkAppStatus unknown;
    const QByteArray noise(64, 'q');
    EXPECT_FALSE(RkImageTools::getInstance()->loadImageBuffer(noise.constData(), std::size_t(noise.size()), unknown));
    expectFailure(unknown, "Unknown image format", source);
}

// 54-byte BMP headers without pixels: beyond 64 megapixels, and 16 megapixels that 54 bytes
// cannot hold.
std::vector<QByteArray> hugeBmpHeaders()
{
    std::vector<QByteArray> headers;
    // 16 x 16,777,216 makes 268,435,456 pixels, over the limit by count alone. 4096 x 4096 is
    // 16,777,216 pixels, within the limit, but would need 50,331,648 bytes of pixel data at 3
    // bytes each.
    for (const auto& [width, height] : {std::pair<quint32, quint32>{16, 1u << 24}, {4096, 4096}}) {
        QByteArray bmp(54, '\0');
        // BMP fields are little-endian, so the lowest byte goes first: 4096 is written as 00 10 00
        // 00.
        const auto put = [&bmp](int at, quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                bmp[at + i] = char((value >> (8 * i)) & 0xff);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        // File size and pixel offset are both 54, the 14-byte file header plus the 40-byte info
        // header, so the pixels would begin just where the data ends. The bytes left at zero
        // include the compression field, which means uncompressed.
        put(2, 54, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, width, 4);
        put(22, height, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        headers.push_back(bmp);
    }
    return headers;
}

TEST_F(ImageLoad, BufferWhoseHeaderClaimsAHugeImageIsRefusedBeforeLoading)
{
    // Both headers must end in the same message, though one breaks the pixel limit and the other
    // promises more than its bytes can hold.
    for (const QByteArray& bmp : hugeBmpHeaders()) {
        RkAppStatus status;
        EXPECT_FALSE(RkImageTools::loadImageBuffer(bmp.constData(), std::size_t(bmp.size()), status));
        expectFailure(status, "Image too large", QStringLiteral("RkImageTools::loadImageBuffer"));
    }
}

TEST_F(ImageLoad, FileIsScreenedLikeABuffer)
{
    // The file object dies when the lambda returns, so the bytes are on disk before load() gets
    // the name.
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    const QString source = QStringLiteral("RkImageTools::getRkImageFromFiBitmap");
    int n = 0;
    for (const QByteArray& bmp : hugeBmpHeaders()) {
        RkAppStatus status;
        // The counter gives the first header huge0.bmp and any later one huge1.bmp. The two
        // headers thus get separate files.
        EXPECT_FALSE(load(write(n++ ? "huge1.bmp" : "huge0.bmp", bmp), status));
        expectFailure(status, "Image too large", source);
    }

    // A valid PNG whose first chunk then claims 1.7 GB: libpng would allocate it before reading.
    const QString good = path("good.png");
    ASSERT_TRUE(saveBitmap(gradientBitmap(13, 9, 11).get(), FIF_PNG, good));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray png = in.readAll();
    // Byte 8 follows the 8-byte signature and is the highest byte of the first chunk's big-endian
    // length. The usual 13 becomes 0x6600000D, or 1,711,276,045 bytes, while the signature stays
    // intact.
    png[8] = char(0x66);
    RkAppStatus chunk;
    EXPECT_FALSE(load(write("chunk.png", png), chunk));
    expectFailure(chunk, "File read error", source);

    // An empty file has no signature to judge, yet it must end as a read error, not as an unknown
    // format.
    RkAppStatus empty;
    EXPECT_FALSE(load(write("empty.png", QByteArray()), empty));
    expectFailure(empty, "File read error", source);
}

} // namespace
