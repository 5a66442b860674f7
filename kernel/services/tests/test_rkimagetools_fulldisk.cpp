// Image saves on a really full disk, at every free space from a page to a megabyte and for every
// writable format: a save either reports the system's reason and keeps the previous file byte for
// byte, or reports success and the file reads back whole. The images are larger than every buffer
// of the save file and the codecs, so the first failure may fall in a write, a flush or a seek.
#include "imagefilehelpers.h"
#include "rkimagetools.h"
#include "smallfilesystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

namespace {

using namespace imagefiles;

struct SavedFormat
{
    const char* suffix;
    RkImage::BitDepth depth;
    int width;
    int height;
    bool lossless;
};

const SavedFormat kFormats[] = {
    {"tif", RkImage::Depth8, 800, 600, true},   {"png", RkImage::Depth8, 800, 600, true},
    {"jpg", RkImage::Depth8, 800, 600, false},  {"bmp", RkImage::Depth8, 800, 600, true},
    {"tif", RkImage::Depth16, 1000, 750, true}, {"png", RkImage::Depth16, 1000, 750, true},
};
void PrintTo(const SavedFormat& format, std::ostream* out)
{
    *out << format.suffix << ' ' << format.width << " x " << format.height << " x "
         << (format.depth == RkImage::Depth16 ? 16 : 8) << " bits";
}

constexpr int kPreviousSize = 24;
constexpr quint32 kNoiseSeed = 12345;

// Noise that no encoder packs below the free space.
std::unique_ptr<RkImage> noiseImage(const SavedFormat& format)
{
    auto image = std::make_unique<RkImage>(format.width, format.height, 3, format.depth);
    RkPixelLocker locker(image.get());
    quint32 state = kNoiseSeed;
    for (int y = 0; y < image->getHeight(); ++y) {
        unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(image->getStep());
        const int samples = image->getWidth() * 3;
        for (int i = 0; i < samples; ++i) {
            state = state * 1664525u + 1013904223u;
            if (format.depth == RkImage::Depth16)
                reinterpret_cast<quint16*>(row)[i] = quint16(state >> 16);
            else
                row[i] = uchar(state >> 24);
        }
    }
    return image;
}

QByteArray contents(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The saved file as the program reads it: every sample of a lossless format as it was saved, a
// JPEG at its size and with its end marker.
::testing::AssertionResult readsBackWhole(const QString& file, const SavedFormat& format)
{
    RkAppStatus status;
    const std::unique_ptr<RkImage> read(RkImageTools::getInstance()->loadImageFile(file, status));
    if (!read)
        return ::testing::AssertionFailure() << "not readable: " << status.fullStatusMsg().toStdString();
    if (read->getQSize() != QSize(format.width, format.height))
        return ::testing::AssertionFailure() << "read " << read->getWidth() << " x " << read->getHeight();
    if (!format.lossless)
        return contents(file).endsWith("\xFF\xD9") ? ::testing::AssertionSuccess()
                                                   : ::testing::AssertionFailure() << "no end marker";
    const std::unique_ptr<RkImage> saved = noiseImage(format);
    for (int y = 0; y < format.height; ++y) {
        for (int x = 0; x < format.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const bool same = format.depth == RkImage::Depth16
                                      ? sample<quint16>(*read, x, y, c) == sample<quint16>(*saved, x, y, c)
                                      : sample<quint8>(*read, x, y, c) == sample<quint8>(*saved, x, y, c);
                if (!same)
                    return ::testing::AssertionFailure() << "sample " << c << " of (" << x << ", " << y << ") differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class ImageSaveOnAFullDisk : public ::testing::TestWithParam<std::tuple<SavedFormat, long long>>
{
};

TEST_P(ImageSaveOnAFullDisk, FailsWithTheReasonAndKeepsThePreviousFileOrSavesItWhole)
{
    const SavedFormat& format = std::get<0>(GetParam());
    const long long freeBytes = std::get<1>(GetParam());
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("images"));
    ASSERT_FALSE(folder.isEmpty());
    const QString file = folder + QStringLiteral("/shot.") + QLatin1String(format.suffix);
    RkImage previous(kPreviousSize, kPreviousSize, 3, format.depth);
    fillGradient(previous, 3);
    ASSERT_TRUE(RkImageTools::getInstance()->saveImageFile(&previous, file, RkMediaInfo::QualityMedium, nullptr));
    const QByteArray before = contents(file);
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(disk.leaveFree(freeBytes));
    const std::unique_ptr<RkImage> image = noiseImage(format);
    QString reason;
    const bool saved =
        RkImageTools::getInstance()->saveImageFile(image.get(), file, RkMediaInfo::QualityMedium, nullptr, &reason);
    if (saved) {
        EXPECT_TRUE(readsBackWhole(file, format));
    } else {
        EXPECT_EQ(reason.toStdString(), std::strerror(ENOSPC));
        EXPECT_EQ(contents(file), before) << "the previous file was damaged";
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
}

std::string caseName(const ::testing::TestParamInfo<ImageSaveOnAFullDisk::ParamType>& info)
{
    const SavedFormat& format = std::get<0>(info.param);
    return std::string(format.suffix) + (format.depth == RkImage::Depth16 ? "16" : "8") + "_"
         + std::to_string(std::get<1>(info.param) / 1024) + "KiBFree";
}

INSTANTIATE_TEST_SUITE_P(EveryFormatAndFreeSpace, ImageSaveOnAFullDisk,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(SmallFileSystem::kSweptFreeBytes)), caseName);

} // namespace
