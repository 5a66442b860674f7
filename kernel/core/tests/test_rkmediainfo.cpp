#include "rkmediainfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using P = RkMediaInfo::MetadataParamType;

TEST(RkMediaInfo, FreshDescription)
{
    const RkMediaInfo info;
    EXPECT_TRUE(info.isImage());
    EXPECT_FALSE(info.isVideo());
    EXPECT_FALSE(info.isVideoFile());
    EXPECT_FALSE(info.isMediaValid());
    EXPECT_FALSE(info.isCalibrated());
    EXPECT_FALSE(info.isMediaFileExists());
    for (int id = 0; id <= 59; ++id)
        EXPECT_FALSE(info.getParameter(P(id)).isValid()) << id;
    // Uncalibrated: the size reads as -1 per pixel.
    EXPECT_EQ(info.calculateUmForPixels(10, 20), QSizeF(-10, -20));
}

TEST(RkMediaInfo, SetParameterRefusals)
{
    RkMediaInfo info;
    struct Case
    {
        const char* name;
        int id;
        QVariant value;
    };
    const Case cases[] = {{"id 0", 0, 5},
                          {"id 59", 59, 5},
                          {"negative id", -3, 5},
                          {"invalid value", RkMediaInfo::ParamIso, QVariant()},
                          {"text for a size", RkMediaInfo::ParamUmPerPix, QStringLiteral("1x1")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(info.setParameter(P(c.id), c.value));
        EXPECT_FALSE(info.getParameter(P(c.id)).isValid());
    }
}

TEST(RkMediaInfo, ValuesAreStoredAsGiven)
{
    RkMediaInfo info;
    ASSERT_TRUE(info.setParameter(RkMediaInfo::ParamUmPerPix, QSize(2, 3)));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamUmPerPix).userType(), int(QMetaType::QSize));
    EXPECT_TRUE(info.isCalibrated());
    EXPECT_EQ(info.calculateUmForPixels(QSizeF(10, 10)), QSizeF(20, 30));

    info.setUmPerPixel(0.5, 0);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(0.5, 0));
    EXPECT_FALSE(info.isCalibrated());

    // Convertible values are accepted unconverted.
    ASSERT_TRUE(info.setParameter(RkMediaInfo::ParamIso, QStringLiteral("200")));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamIso).userType(), int(QMetaType::QString));
    ASSERT_TRUE(info.setParameter(RkMediaInfo::ParamVideoPixelAspectRatio, QVariant::fromValue(qMakePair(4, 3))));
}

TEST(RkMediaInfo, FilePathSetsNameFormatAndType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    RkMediaInfo none;
    none.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaNone));
    ASSERT_TRUE(none.setParameter(RkMediaInfo::ParamFilePath, QStringLiteral("sub/y.TIF")));
    EXPECT_EQ(none.getParameter(RkMediaInfo::ParamFilePath).toString(), QDir::current().filePath("sub/y.TIF"));
    EXPECT_EQ(none.getParameter(RkMediaInfo::ParamName).toString(), "y");
    EXPECT_EQ(none.getParameter(RkMediaInfo::ParamFileFormat).toInt(), 3);
    EXPECT_EQ(none.getParameter(RkMediaInfo::ParamMediaType).toInt(), 0);

    RkMediaInfo unset;
    ASSERT_TRUE(unset.setParameter(RkMediaInfo::ParamFilePath, QStringLiteral("y.tar.TIF")));
    EXPECT_EQ(unset.getParameter(RkMediaInfo::ParamName).toString(), "y");
    EXPECT_EQ(unset.getParameter(RkMediaInfo::ParamFileFormat).toInt(), 3);
    EXPECT_FALSE(unset.getParameter(RkMediaInfo::ParamMediaType).isValid());

    // An empty path changes nothing.
    ASSERT_TRUE(unset.setParameter(RkMediaInfo::ParamFilePath, QString(QLatin1String(""))));
    EXPECT_EQ(unset.getParameter(RkMediaInfo::ParamName).toString(), "y");

    QDir::setCurrent(previous);
}

TEST(RkMediaInfo, FileFormatLookups)
{
    struct Format
    {
        const char* extension;
        int format;
    };
    const Format formats[] = {{".JPEG", 1}, {"", 0}, {"gif", 0}, {"jpg", 1}, {"..jpg", 0},
                              {"TiFf", 3},  {"cr2", 16}, {"targa", 20}, {"webm", 58}, {"mkv", 56}};
    for (const Format& f : formats)
        EXPECT_EQ(RkMediaInfo::findMediaFileFormat(QLatin1String(f.extension)), f.format) << f.extension;

    EXPECT_EQ(RkMediaInfo::findMediaFileExtension(RkMediaInfo::FormatPict), "pic");
    EXPECT_EQ(RkMediaInfo::findMediaFileExtension(RkMediaInfo::MediaFileFormat(17)), "");
    EXPECT_EQ(RkMediaInfo::findMediaFileExtension(RkMediaInfo::FormatJpeg), "jpg");

    EXPECT_EQ(RkMediaInfo::findMediaType(RkMediaInfo::FormatNone), RkMediaInfo::MediaNone);
    EXPECT_EQ(RkMediaInfo::findMediaType(RkMediaInfo::FormatTarga), RkMediaInfo::MediaImage);
    EXPECT_EQ(RkMediaInfo::findMediaType(RkMediaInfo::FormatWebM), RkMediaInfo::MediaVideo);
    EXPECT_EQ(RkMediaInfo::findMediaType(RkMediaInfo::MediaFileFormat(-4)), RkMediaInfo::MediaNone);
}

// The list is filled when the library loads, so lookups from several threads agree.
TEST(RkMediaInfo, LookupsFromSeveralThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < 2000; ++i) {
                if (RkMediaInfo::findMediaFileFormat(QStringLiteral("png")) != RkMediaInfo::FormatPng
                    || RkMediaInfo::findMediaFileExtension(RkMediaInfo::FormatMpeg4) != QLatin1String("mp4"))
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(RkMediaInfo, ImageDescriptions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("shot.png"));
    QFile(existing).open(QIODevice::WriteOnly);

    const RkMediaInfo info = RkMediaInfo::createImageInfo(QSize(640, 480), 2.0, existing);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamResolutionUnit).toInt(), 2);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamSize).toSize(), QSize(640, 480));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamGamma).toDouble(), 2.0);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamExifGamma).toDouble(), 0.5);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamPixelFormat).toUInt(), 0x32424752u);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamFileFormat).toInt(), 4);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMediaType).toInt(), 0);
    EXPECT_TRUE(info.isMediaValid());

    struct Case
    {
        const char* name;
        QSize size;
        QString path;
        bool valid;
        int type;
    };
    const Case cases[] = {
        {"no path", QSize(4, 4), QString(), false, 100},  // type 100 is no medium
        {"unknown extension", QSize(8, 8), dir.filePath("a.xyz"), false, 100},
        {"missing file", QSize(8, 8), dir.filePath("gone.png"), false, 0},
        {"too narrow", QSize(3, 100), existing, false, 0},
        {"smallest", QSize(4, 4), existing, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RkMediaInfo made = RkMediaInfo::createImageInfo(c.size, 1.0, c.path);
        EXPECT_EQ(made.isMediaValid(), c.valid);
        EXPECT_EQ(made.getParameter(RkMediaInfo::ParamMediaType).toInt(), c.type);
    }

    RkMediaInfo unsized = RkMediaInfo::createImageInfo(QSize(8, 8), 1.0, existing);
    unsized = RkMediaInfo();
    EXPECT_FALSE(unsized.isMediaValid());
}

TEST(RkMediaInfo, VideoDescriptions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString movie = dir.filePath(QStringLiteral("clip.mp4"));
    QFile(movie).open(QIODevice::WriteOnly);

    const RkMediaInfo video = RkMediaInfo::createVideoInfo(QSize(320, 240), 100, 25.0, 1.0, movie,
                                                           RkMediaInfo::PixelFormatRGB2, RkMediaInfo::TimeFrames);
    EXPECT_TRUE(video.isVideo());
    EXPECT_TRUE(video.isVideoFile());
    EXPECT_FALSE(video.isImage());
    EXPECT_TRUE(video.isMediaValid());
    EXPECT_EQ(video.getParameter(RkMediaInfo::ParamVideoFrameSize).toSize(), QSize(320, 240));
    EXPECT_EQ(video.getParameter(RkMediaInfo::ParamVideoFrames).toLongLong(), 100);
    EXPECT_EQ(video.getParameter(RkMediaInfo::ParamTimeFormat).toInt(), 1);
    EXPECT_EQ(video.getParameter(RkMediaInfo::ParamFileFormat).toInt(), 54);

    // A video stays a video whatever its extension; optional values stay unset.
    const RkMediaInfo stills = RkMediaInfo::createVideoInfo(QSize(320, 240), 0, 0.0, 0.0, dir.filePath("a.png"),
                                                            RkMediaInfo::PixelFormatNone, RkMediaInfo::TimeFormat(0));
    EXPECT_EQ(stills.getParameter(RkMediaInfo::ParamMediaType).toInt(), 50);
    EXPECT_FALSE(stills.getParameter(RkMediaInfo::ParamVideoFrames).isValid());
    EXPECT_FALSE(stills.getParameter(RkMediaInfo::ParamVideoFrameRate).isValid());
    EXPECT_FALSE(stills.getParameter(RkMediaInfo::ParamPixelFormat).isValid());
    EXPECT_FALSE(stills.getParameter(RkMediaInfo::ParamTimeFormat).isValid());
    EXPECT_FALSE(stills.isMediaValid());  // no frame count, no frame rate

    const RkMediaInfo noRate =
        RkMediaInfo::createVideoInfo(QSize(320, 240), 100, 0.0, 1.0, movie, RkMediaInfo::PixelFormatNone, RkMediaInfo::TimeFrames);
    EXPECT_FALSE(noRate.isMediaValid());

    const RkMediaInfo missing = RkMediaInfo::createVideoInfo(QSize(320, 240), 100, 25.0, 1.0, dir.filePath("gone.mp4"),
                                                             RkMediaInfo::PixelFormatNone, RkMediaInfo::TimeFrames);
    EXPECT_FALSE(missing.isMediaValid());

    RkMediaInfo live;
    live.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaLiveStream));
    live.setParameter(RkMediaInfo::ParamSize, QSize(64, 64));
    EXPECT_TRUE(live.isMediaValid());
}

TEST(RkMediaInfo, CreateIdGivesFreshLowerCaseHex)
{
    RkMediaInfo info;
    info.createId();
    const QString first = info.getParameter(RkMediaInfo::ParamDocumentId).toString();
    info.createId();
    const QString second = info.getParameter(RkMediaInfo::ParamDocumentId).toString();
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST(RkMediaInfo, CopiesAreIndependentValues)
{
    RkMediaInfo original;
    original.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona"));
    RkMediaInfo copy = original;
    copy.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Other"));
    EXPECT_EQ(original.getParameter(RkMediaInfo::ParamMake).toString(), "Veltrona");
    RkMediaInfo moved = std::move(copy);
    EXPECT_EQ(moved.getParameter(RkMediaInfo::ParamMake).toString(), "Other");
}

TEST(RkMediaInfo, ParameterTable)
{
    EXPECT_EQ(RkMediaInfo::getParameterName(RkMediaInfo::ParamMake), "Make");
    EXPECT_EQ(RkMediaInfo::getParameterName(RkMediaInfo::ParamExifGamma), "Gamma");
    EXPECT_EQ(RkMediaInfo::getParameterName(RkMediaInfo::ParamGamma), "Gamma");
    EXPECT_EQ(RkMediaInfo::getParameterName(RkMediaInfo::ParamServiceAppLogData), "ServiceAppLogData");
    EXPECT_EQ(RkMediaInfo::getParameterName(P(59)), "");
    EXPECT_EQ(RkMediaInfo::getParameterName(P(-1)), "");
    EXPECT_EQ(RkMediaInfo::getParameterCategoryName(RkMediaInfo::ParamMake), "tiff:");
    EXPECT_EQ(RkMediaInfo::getParameterCategoryName(RkMediaInfo::ParamOrientation), "Custom:");
    EXPECT_EQ(RkMediaInfo::getParameterCategoryName(RkMediaInfo::ParamVideoFrameRate), "xmpDM:");
    EXPECT_EQ(RkMediaInfo::getParameterCategoryName(P(0)), "");

    const RkMediaInfo::ParamDescr& placeholder = RkMediaInfo::theMParamTypes[0];
    EXPECT_EQ(placeholder.category, 10);
    EXPECT_EQ(placeholder.requiredMask, 0);
    EXPECT_EQ(placeholder.type, 0);
    EXPECT_EQ(RkMediaInfo::theMParamTypes[RkMediaInfo::ParamServiceAppLogData].type, int(QMetaType::QByteArray));
    const int pairType = qMetaTypeId<QPair<int, int>>();
    EXPECT_EQ(RkMediaInfo::theMParamTypes[RkMediaInfo::ParamVideoPixelAspectRatio].type, pairType);
    int required = 0;
    for (int id = 1; id < RkMediaInfo::ParamCount; ++id) {
        EXPECT_FALSE(RkMediaInfo::theMParamTypes[id].name.isEmpty()) << id;
        if (RkMediaInfo::theMParamTypes[id].requiredMask)
            ++required;
    }
    EXPECT_EQ(required, 4);

    const unsigned char expected[16] = {0x59, 0x8d, 0x30, 0x01, 0x69, 0xa9, 0x49, 0xc0,
                                        0x9d, 0xd0, 0x16, 0x06, 0x87, 0xf9, 0x98, 0xf8};
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(RkMediaInfo::kMetadataHeaderId), 16),
              QByteArray(reinterpret_cast<const char*>(expected), 16));
}

} // namespace
