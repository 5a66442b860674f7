// What is saved is what was shown: a snapshot, a time-lapse frame and a service-mode TIFF of the
// synthetic camera's colour bars hold the tones the live view showed of the bars just before.
#include "flowprogram.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "irkkernelimage.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"
#include "rkpixellocker.h"
#include "timelapsemode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace flows {

namespace flows_wysiwygflows {

const QString kTimeLapse = QStringLiteral("Timelapse");

constexpr int kBars = 8;
// Heights, as fractions of the picture, at which the bars are read: their tones rise downwards.
constexpr double kHeights[] = {0.35, 0.6, 0.85};
// The height nearest the bottom, where the bars are brightest.
constexpr int kBottom = 2;
// There the white bar reads at least kLit in each channel; a channel that a bar
// lights reads at least kLitShare of the white bar's, one it leaves out at most kDarkShare of it
// (above the black the development lifts). The flat field and the XOR pattern fail these.
constexpr double kLit = 0.2;
constexpr double kLitShare = 0.8;
constexpr double kDarkShare = 0.5;
// The white bar's rise from the top height to the bottom one, at least.
constexpr double kRise = 0.05;
// The smallest side of a picture the bars are read from.
constexpr int kSmallest = 64;
// Pixels of the picture that the view's rounding may leave out at its edges.
constexpr int kEdge = 2;
// The most a saved channel may differ from the one shown, of the full scale.
constexpr double kTolerance = 0.02;
// The camera rotates three patterns; an attempt waits 0, 1 or 2 frames more than the one before,
// so three meet the colour bars, and three times as many leave room.
constexpr int kPatterns = 3;
constexpr int kAttempts = 3 * kPatterns;
// The camera makes a frame per exposure time (ms): this slowly, however busy the machine is, the
// live view shows every frame it makes, so the patterns follow one another in the view, and a
// capture's own single acquisition follows the frame shown by a steady count.
constexpr double kFramePaceMs = 500;

// Per height, per bar and per channel (R, G, B): the tone in 0..1.
using Tones = std::vector<double>;

std::size_t toneIndex(int height, int bar, int channel)
{
    return (std::size_t(height) * kBars + std::size_t(bar)) * 3 + std::size_t(channel);
}

// The mean of R, G and B over a small square round the middle of a bar at one height.
void readBar(const QImage& picture, int bar, double height, double* rgb)
{
    const int radius = std::max(1, picture.width() / 256);
    const int cx = int((bar + 0.5) * picture.width() / kBars);
    const int cy = int(height * picture.height());
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
            ++count;
        }
    }
    for (int c = 0; c < 3; ++c)
        rgb[c] = sum[c] / count / 255.0;
}

// The tones of the colour bars in a picture that the image fills; empty when it shows another pattern.
Tones barTones(const QImage& picture)
{
    if (picture.width() < kSmallest || picture.height() < kSmallest)
        return Tones();
    Tones tones(std::size(kHeights) * kBars * 3);
    for (std::size_t h = 0; h < std::size(kHeights); ++h) {
        for (int bar = 0; bar < kBars; ++bar)
            readBar(picture, bar, kHeights[h], &tones[toneIndex(int(h), bar, 0)]);
    }
    const double* white = &tones[toneIndex(kBottom, kBars - 1, 0)];
    const double lit = std::min({white[0], white[1], white[2]});
    if (lit < kLit)
        return Tones();
    for (int bar = 0; bar < kBars; ++bar) {
        for (int c = 0; c < 3; ++c) {
            const double tone = tones[toneIndex(kBottom, bar, c)];
            if ((bar >> c) & 1 ? tone < kLitShare * lit : tone > kDarkShare * lit)
                return Tones();
        }
    }
    if (tones[toneIndex(kBottom, kBars - 1, 1)] < tones[toneIndex(0, kBars - 1, 1)] + kRise)
        return Tones();
    return tones;
}

// The live image as the view shows it, without the view's surroundings.
QImage livePicture()
{
    QGraphicsView* view = program().getGraphicsView();
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    const QSize size = image ? image->getSize() : QSize();
    if (!view || size.isEmpty())
        return QImage();
    const QRect onView =
        view->mapFromScene(RkGsEditor::getInstance()->mapToScene(QRectF(QPointF(0, 0), size))).boundingRect();
    // Only a picture shown whole keeps the bars where they are in the file.
    const QRect shown = onView.intersected(view->viewport()->rect());
    if (onView.width() - shown.width() > kEdge || onView.height() - shown.height() > kEdge)
        return QImage();
    return viewPicture().copy(shown);
}

// A saved picture as the program reads it back: 8 bits per channel, R, G, B.
QImage savedPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray content = file.readAll();
    RkAppStatus status;
    const std::unique_ptr<RkImage> image(RkImageTools::loadImageBuffer(content.constData(), std::size_t(content.size()), status));
    if (!image || image->getBitDepth() != RkImage::Depth8 || image->getChannelNum() != 3)
        return QImage();
    RkPixelLocker pixels(image.get());
    return QImage(pixels.getData(), image->getWidth(), image->getHeight(), image->getStep(), QImage::Format_RGB888)
        .copy();
}

// The colour bars' tones as the live view shows them next, and that picture; empty when it shows
// none in time.
Tones shownBars(QImage* picture)
{
    Tones tones;
    waitFor([&] {
        *picture = livePicture();
        tones = barTones(*picture);
        return !tones.empty();
    });
    return tones;
}

::testing::AssertionResult sameTones(const Tones& shown, const Tones& saved, const QString& path)
{
    double worst = 0;
    std::size_t at = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const double difference = std::abs(saved[k] - shown[k]);
        if (difference > worst) {
            worst = difference;
            at = k;
        }
    }
    if (worst <= kTolerance)
        return ::testing::AssertionSuccess();
    const char* channels = "RGB";
    return ::testing::AssertionFailure()
           << qPrintable(path) << ": bar " << at / 3 % kBars << " channel " << channels[at % 3] << " at height "
           << kHeights[at / 3 / kBars] << " reads " << saved[at] << " where the live view showed " << shown[at];
}

// With KESTRIX_FLOW_SHOTS naming a folder, the live picture compared is kept there as <name>-live.png
// and the saved one as <name>-saved with its own suffix.
void keepPictures(const QImage& shown, const QString& path, const QString& name)
{
    const QString folder = qEnvironmentVariable("KESTRIX_FLOW_SHOTS");
    if (folder.isEmpty())
        return;
    const QString base = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(shown.save(base + QStringLiteral("-live.png"))) << qPrintable(base);
    const QString copy = base + QStringLiteral("-saved.") + QFileInfo(path).suffix();
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(path, copy)) << qPrintable(copy);
}

// The camera's exposure for the time of a flow, the previous one put back afterwards.
class CameraExposure
{
public:
    explicit CameraExposure(double ms)
        : m_old(MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::Exp))
    {
        m_set = MvDeviceSetManager::getInstance()->setCameraParam(RkPhotoDeviceDriver::Exp, ms).isOk();
    }
    ~CameraExposure() { MvDeviceSetManager::getInstance()->setCameraParam(RkPhotoDeviceDriver::Exp, m_old); }
    CameraExposure(const CameraExposure&) = delete;
    CameraExposure& operator=(const CameraExposure&) = delete;

    bool isSet() const { return m_set; }

private:
    QVariant m_old;
    bool m_set = false;
};

// Takes pictures until one holds the colour bars, each right after the live view showed them, and
// compares that one with what the view showed; both are kept under the name. Every frame the
// camera makes is shown meanwhile (see kFramePaceMs): the view's changes count the camera's frames.
::testing::AssertionResult savedAsShown(const std::function<QStringList()>& capture, const QString& name)
{
    const CameraExposure slow(kFramePaceMs);
    if (!slow.isSet())
        return ::testing::AssertionFailure() << "the exposure cannot be set";
    int pictures = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QImage live;
        const Tones shown = shownBars(&live);
        if (shown.empty())
            return ::testing::AssertionFailure() << "the live view shows no colour bars";
        // The picture a capture gets follows the bars by a steady count of frames: a frame or two
        // more in between lets the next attempt meet the bars. Each change of the view is a frame.
        for (int frame = 0; frame < attempt % kPatterns; ++frame) {
            const QImage before = viewPicture();
            waitFor([&] { return viewPicture() != before; });
        }
        for (const QString& path : capture()) {
            const QImage picture = savedPicture(path);
            if (picture.isNull())
                return ::testing::AssertionFailure() << "cannot read " << qPrintable(path);
            ++pictures;
            const Tones saved = barTones(picture);
            if (saved.empty())
                continue;
            keepPictures(live, path, name);
            return sameTones(shown, saved, path);
        }
    }
    return ::testing::AssertionFailure() << "no colour bars in " << pictures << " pictures";
}

// Keeps a setting for the time of a flow and puts the previous value back.
class SettingFor
{
public:
    SettingFor(const QString& key, const QVariant& value, const QVariant& standard)
        : m_key(key), m_old(RkAppSettings::value(key, standard))
    {
        RkAppSettings::setValue(key, value);
    }
    ~SettingFor() { RkAppSettings::setValue(m_key, m_old); }

    SettingFor(const SettingFor&) = delete;
    SettingFor& operator=(const SettingFor&) = delete;

private:
    QString m_key;
    QVariant m_old;
};

// Rec in Still mode: the new file of the pictures folder whose name fits the pattern, once the
// live view is back after the review.
QStringList snapshotNamed(const QString& pattern)
{
    const QStringList before = filesIn(picturesFolder(), pattern);
    click(recButton());
    QStringList after;
    const bool saved = waitFor([&] {
        after = filesIn(picturesFolder(), pattern);
        return after.size() > before.size();
    });
    EXPECT_TRUE(saved) << "no " << qPrintable(pattern) << " in " << qPrintable(picturesFolder());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "live view does not come back after the review";
    return saved ? QStringList{after.last()} : QStringList();
}

QStringList snapshot()
{
    return snapshotNamed(QStringLiteral("Image_*"));
}

// Service mode names its pictures apart and stores them as TIFF.
QStringList serviceSnapshot()
{
    return snapshotNamed(QStringLiteral("SERVICE_Image_*.tif"));
}

QStringList seriesFolders()
{
    return QDir(picturesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Rec in Timelapse mode with the panel's series: the frames of the new series folder.
QStringList timeLapseSeries()
{
    const TimeLapseMode* panel = program().findChild<TimeLapseMode*>();
    EXPECT_NE(panel, nullptr);
    const int count = panel ? panel->getImageCount() : 1;
    const QStringList before = seriesFolders();
    click(recButton());
    QString folder;
    QStringList frames;
    const bool ended = waitFor([&] {
        const QStringList after = seriesFolders();
        for (const QString& name : after) {
            if (!before.contains(name))
                folder = picturesFolder() + QLatin1Char('/') + name;
        }
        frames = folder.isEmpty() ? QStringList() : filesIn(folder, QStringLiteral("*.*"));
        return frames.size() >= count && cameraState() == 1;
    }, 120000);
    EXPECT_TRUE(ended) << "the time-lapse series does not end: " << frames.size() << " frames in "
                       << qPrintable(folder);
    return frames;
}


TEST_F(ProgramFlow, SnapshotHoldsTheTonesTheLiveViewShowed)
{
    EXPECT_TRUE(savedAsShown(snapshot, QStringLiteral("snapshot")));
}

TEST_F(ProgramFlow, TimeLapseFramesHoldTheTonesTheLiveViewShowed)
{
    click(toolButton(kTimeLapse));
    ASSERT_TRUE(toolButton(kTimeLapse)->isChecked());
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
    EXPECT_TRUE(savedAsShown(timeLapseSeries, QStringLiteral("time-lapse")));
}

TEST_F(ProgramFlow, ServiceModeTiffHoldsTheTonesTheLiveViewShowed)
{
    const SettingFor service(QStringLiteral("ServiceMode"), true, false);
    EXPECT_TRUE(savedAsShown(serviceSnapshot, QStringLiteral("service-tiff")));
}

} // namespace flows

} // namespace flows_wysiwygflows
