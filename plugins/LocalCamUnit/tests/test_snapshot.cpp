// Snapshots of the synthetic camera on the global pool, with the gain trade, the noise filter,
// aborts and the files of service mode.
#include "devhubevents.h"
#include "lumidorliveviewthread.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "scriptedacquisition.h"
#include "statusrecorder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtEndian>

using namespace localcamtest;

namespace {

// What the last delivery brought. The tests see result 0 for a picture, 1 for an abort and 2 for a
// failure; -1 means that nothing has come yet. Assigning a fresh Transfer prepares for the next
// picture.
struct Transfer
{
    bool done = false;
    int result = -1;
    std::unique_ptr<RkImage> image;
    QVector<QVariant> params;
};

// A test calls start, asks for a snapshot and waits in delivered; the connected lambda fills
// m_transfer in between.
class Snapshot : public AcquiringDriverTest
{
protected:
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so service mode cannot leak into the following tests.
        RkAppSettings::remove(QStringLiteral("ServiceMode"));
        AcquiringDriverTest::TearDown();
    }
    // Activates the camera and takes over what the driver delivers.
    void start()
    {
        activate();
        ASSERT_TRUE(driver().prepareSnapshot(0));
        // The table starts at 20 ms whatever the camera holds: written from another value.
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 10.0).isOk());
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 20.0).isOk());
        // Connects once per driver. A second connection to the same driver would delete the same
        // TransferData twice; the gain test drops the driver before it starts again.
        QObject::connect(&driver(), &Driver::signalPhotoDeviceTransferComplete,
                         [this](TransferData* data, const QVector<QVariant>& params, int result) {
                             m_transfer.done = true;
                             m_transfer.result = result;
                             m_transfer.params = params;
                             // A failed or aborted picture may come without data. Otherwise the
                             // receiver owns it: the image moves to m_transfer and the carrier is
                             // deleted here.
                             if (data) {
                                 m_transfer.image.reset(data->theImage);
                                 delete data;
                             }
                         });
    }
    bool delivered(int timeoutMs = 10000)
    {
        // done stays true after a delivery, so a test that takes several pictures resets
        // m_transfer first, or this returns at once with the old one.
        return waitFor([this] { return m_transfer.done; }, timeoutMs);
    }
    // Keeps the order of the writes and takes the first value of each, so a test can check a
    // change and its reversal, such as 0 and then 2.
    std::vector<double> writtenValues(uint32_t id)
    {
        std::vector<double> values;
        for (const auto& write : script().writes()) {
            if (write.id == id)
                values.push_back(write.values.front());
        }
        return values;
    }

    Transfer m_transfer;
    // Outlives the driver, which posts to it until live view stops.
    QObject m_target;
};

TEST_F(Snapshot, LiveViewStopsAndTheImageArrivesWithTheParameters)
{
    start();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
    // Set up once live view runs, so it records only the state changes that the snapshot causes.
    QSignalSpy states(&driver(), &Driver::signalPhotoDeviceStateChanged);
    StatusRecorder recorder;
    ASSERT_TRUE(driver().snapshotPicture(0));
    // The state equals the capture bit alone, so the live bit is already gone when the call
    // returns.
    EXPECT_EQ(state(), Driver::StateCapture);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(m_transfer.result, 0);
    for (const RkAppStatus& status : recorder.statuses())
        EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();
    ASSERT_TRUE(m_transfer.image);
    EXPECT_EQ(m_transfer.image->getQSize(), QSize(1920, 1080));
    EXPECT_EQ(m_transfer.image->getChannelNum(), 3);
    EXPECT_EQ(m_transfer.image->getBitDepth(), RkImage::Depth16);
    // The list is indexed by parameter id. Ids the camera does not have keep their place as
    // invalid values, so the positions of the others do not shift.
    ASSERT_EQ(m_transfer.params.size(), 45);
    for (int id = 0; id < 45; ++id) {
        if (!driver().hasParam(0, id)) {
            EXPECT_FALSE(m_transfer.params[id].isValid()) << id;
        }
    }
    EXPECT_EQ(m_transfer.params[Driver::TypeName].toString(), QStringLiteral("SynthCam"));
    EXPECT_NEAR(m_transfer.params[8].toDouble(), 20.0, 0.01);
    EXPECT_EQ(state(), 0);
    // The last signal must agree with the state read above, or a listener would go on showing a
    // busy camera.
    EXPECT_EQ(states.last().at(0).toInt(), 0);
    EXPECT_FALSE(driver().getLiveThread()->isLiveActive()) << "live view is the application's to restart";
}

// The camera has one image mode: the live one. A snapshot takes its picture at the capture mode and
// gives the camera its live mode back; choosing the capture mode leaves the camera as it is.
TEST_F(Snapshot, PictureComesAtTheCaptureModeAndTheCameraKeepsTheLiveMode)
{
    // Two pairs differ, so a picture taken at the live mode or a camera left at the capture mode
    // is noticed; in the last pair both are the same and nothing has to be switched.
    const struct
    {
        int live;
        int capture;
        QSize picture;
    } cases[] = {
        {2, 0, QSize(1920, 1080)},
        {5, 3, QSize(3840, 2160)},
        {0, 0, QSize(1920, 1080)},
    };
    start();
    // Asks the camera and not the driver's stored value. The start value -1 keeps a failed read
    // from passing as mode 0.
    const auto cameraMode = [this] {
        int32_t mode = -1;
        EXPECT_EQ(Vexcam_GetIntParameter(handle(), ParameterIdImageModeIndex, &mode, 1, 0), 0);
        return mode;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.live);
        // The capture mode chosen first, then the live one, as a user changes the live resolution.
        ASSERT_TRUE(driver().setCameraParam(0, Driver::CaptureMode, c.capture).isOk());
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Mode, c.live).isOk());
        m_transfer = Transfer();
        ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
        ASSERT_TRUE(driver().snapshotPicture(0));
        ASSERT_TRUE(delivered());
        ASSERT_TRUE(m_transfer.image);
        EXPECT_EQ(m_transfer.image->getQSize(), c.picture);
        EXPECT_EQ(m_transfer.params[Driver::CaptureMode].toInt(), c.capture);
        EXPECT_EQ(cameraMode(), c.live) << "the camera stays at the capture mode";
        // Writes the capture mode once more while the camera is at its live mode. For the pair 5
        // and 3 the camera must still answer 5.
        ASSERT_TRUE(driver().setCameraParam(0, Driver::CaptureMode, c.capture).isOk());
        EXPECT_EQ(cameraMode(), c.live) << "the capture mode switched the camera";
    }
}

// Exposure times gain stays the same in the trade: 20 ms at gain 4 becomes 80 ms at gain 1, both
// 80. At gain 1 there is nothing to trade, and without the flag the picture keeps 20 ms at gain 4.
TEST_F(Snapshot, GainIsTradedForExposureOnlyWhenAskedAndAboveOne)
{
    struct Case
    {
        const char* name;
        bool minimize;
        double gain;
        bool autoExposure;
        double pictureExposure;
        double pictureGain;
    };
    for (const Case& c : {Case{"Traded", true, 4.0, true, 80.0, 1.0}, Case{"GainOne", true, 1.0, false, 20.0, 1.0},
                          Case{"FlagOff", false, 4.0, false, 20.0, 4.0}}) {
        SCOPED_TRACE(c.name);
        m_transfer = Transfer();
        // A new driver for each case, so no value or connection of the case before is carried
        // over.
        m_driver.reset();
        start();
        driver().setMinimizeGain(c.minimize);
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Gain, c.gain).isOk());
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 20.0).isOk());
        ASSERT_TRUE(driver().setCameraParam(0, Driver::AutoExp, c.autoExposure).isOk());
        ASSERT_TRUE(driver().snapshotPicture(0));
        ASSERT_TRUE(delivered());
        EXPECT_EQ(m_transfer.result, 0);
        EXPECT_NEAR(m_transfer.params[8].toDouble(), c.pictureExposure, 0.01);
        EXPECT_NEAR(m_transfer.params[24].toDouble(), c.pictureGain, 0.01);
        EXPECT_FALSE(m_transfer.params[Driver::AutoExp].toBool()) << "the traded picture runs without it";
        // The trade holds for the picture only. Afterwards exposure, gain and automatic exposure
        // are the user's again, in the driver and, with 20000 microseconds for 20 ms, on the
        // camera.
        EXPECT_NEAR(driver().getParamValueCopy(0, Driver::Exp).toDouble(), 20.0, 0.01);
        EXPECT_NEAR(driver().getParamValueCopy(0, Driver::Gain).toDouble(), c.gain, 0.01);
        EXPECT_EQ(driver().getParamValueCopy(0, Driver::AutoExp).toBool(), c.autoExposure);
        EXPECT_EQ(sdkInt(ParameterIdImageCaptureExposureTimeUsec), 20000);
    }
}

TEST_F(Snapshot, LongExposureTurnsTheNoiseFilterOffForThePicture)
{
    script();
    start();
    driver().setParamValueDirect(0, Driver::NoiseReduction, 2);
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 150.0).isOk());
    // Forgets the writes of the activation and of the settings above, so the lists below hold only
    // what the snapshot wrote.
    script().clearWrites();
    ASSERT_TRUE(driver().snapshotPicture(0));
    ASSERT_TRUE(delivered());
    // Level 0 goes out for the picture, then the user's 2 again. A missing second value would mean
    // that the filter stayed off.
    EXPECT_EQ(writtenValues(ParameterIdImageProcessingContNoiseFilterLevel), (std::vector<double>{0, 2}));
    EXPECT_EQ(writtenValues(ParameterIdImageProcessingContNoiseFilterCtrlMode).back(), 1);
    EXPECT_EQ(writtenValues(ParameterIdImageProcessingOutputFormat), (std::vector<double>{3}));
}

TEST_F(Snapshot, FailedStartReportsAndLeavesTheTradedValuesRestored)
{
    // Both starts fail, and the count of 2 below shows that the driver tries once more and then
    // gives up.
    acquisition().failingStarts = 2;
    start();
    driver().setMinimizeGain(true);
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Gain, 4.0).isOk());
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 20.0).isOk());
    StatusRecorder recorder;
    ASSERT_TRUE(driver().snapshotPicture(0));
    ASSERT_TRUE(delivered());
    EXPECT_EQ(m_transfer.result, 2);
    EXPECT_FALSE(m_transfer.image);
    EXPECT_EQ(acquisition().starts.load(), 2);
    EXPECT_EQ(state(), 0);
    bool reported = false;
    for (const RkAppStatus& status : recorder.statuses())
        reported |= status.getMessage() == QStringLiteral("MvLumidoor device error");
    EXPECT_TRUE(reported);
    // The trade had aimed at 80 ms and gain 1. The failure must still bring back 20 ms and gain 4,
    // or live view would go on with the picture's values.
    EXPECT_NEAR(driver().getParamValueCopy(0, Driver::Exp).toDouble(), 20.0, 0.01);
    EXPECT_NEAR(driver().getParamValueCopy(0, Driver::Gain).toDouble(), 4.0, 0.01);
    EXPECT_EQ(sdkInt(ParameterIdImageCaptureExposureTimeUsec), 20000);
}

TEST_F(Snapshot, BreakDuringTheWaitEndsAsAbortedAndBusyRefusals)
{
    start();
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 900.0).isOk());
    StatusRecorder recorder;
    ASSERT_TRUE(driver().snapshotPicture(0));
    EXPECT_FALSE(driver().snapshotPicture(0)) << "one runs";
    EXPECT_FALSE(driver().setRenderFile(QDir::tempPath() + QStringLiteral("/x.webm"), 25, FourCC(0)))
        << "no recording is prepared while a picture is taken";
    // Once the camera holds 900000 microseconds the snapshot has set its exposure. Of those 900 ms
    // the next line lets about 200 pass, so the break falls into the wait for the picture.
    ASSERT_TRUE(waitFor([&] { return sdkInt(ParameterIdImageCaptureExposureTimeUsec) == 900000; }));
    processEvents(200);
    driver().breakSnapshot(0);
    ASSERT_TRUE(delivered());
    EXPECT_EQ(m_transfer.result, 1);
    EXPECT_FALSE(m_transfer.image);
    EXPECT_EQ(state(), 0);
    bool aborted = false;
    // The abort is looked for in the first cause, as the outer message may be a more general one.
    for (const RkAppStatus& status : recorder.statuses())
        aborted |= status.getFirstCause().getMessage() == QStringLiteral("Snapshot aborted");
    EXPECT_TRUE(aborted);

    // A recording holds the capture bit: no snapshot, no signal.
    m_transfer = Transfer();
    driver().setCameraParam(0, Driver::CamState, Driver::StateLive | Driver::StateCapture);
    EXPECT_FALSE(driver().snapshotPicture(0));
    processEvents(100);
    // Stays false only because m_transfer was reset above; the aborted picture had already set it.
    EXPECT_FALSE(m_transfer.done);
    // Clears the bits set by hand, so the fixture is taken down with an idle camera.
    driver().setCameraParam(0, Driver::CamState, 0);
}

TEST_F(Snapshot, ServiceModeLeavesTheRawFrameAndTheParameters)
{
    start();
    RkAppSettings::setValue(QStringLiteral("ServiceMode"), true);
    const QString folder = RkAppSettings::getAppDataPath();
    // Old files are removed, so what is found below was written for this picture.
    QFile::remove(folder + QStringLiteral("/image.bia"));
    QFile::remove(folder + QStringLiteral("/parameters.json"));
    ASSERT_TRUE(driver().snapshotPicture(0));
    ASSERT_TRUE(delivered());
    EXPECT_EQ(m_transfer.result, 0);
    QFile bia(folder + QStringLiteral("/image.bia"));
    ASSERT_TRUE(bia.open(QIODevice::ReadOnly));
    const QByteArray bytes = bia.readAll();
    // The header is read through a raw pointer up to byte 32, so a shorter file must end the test
    // here.
    ASSERT_GE(bytes.size(), 32);
    const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    // All fields are little-endian: two of 16 bits, three of 32, one of 16 and 14 zero bytes,
    // which makes 32. The 32-bit field at offset 8 is the exposure in microseconds, 20000 for 20
    // ms.
    const int width = qFromLittleEndian<quint16>(header);
    const int height = qFromLittleEndian<quint16>(header + 2);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(qFromLittleEndian<quint32>(header + 4), 2u);
    EXPECT_EQ(qFromLittleEndian<quint32>(header + 8), 20000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(header + 12), 0u);
    EXPECT_EQ(qFromLittleEndian<quint16>(header + 16), 4);
    EXPECT_EQ(bytes.mid(18, 14), QByteArray(14, '\0'));
    // Two bytes per pixel follow the header: a frame of 1920 by 1080 would give 32 + 4147200 =
    // 4147232 bytes.
    EXPECT_EQ(bytes.size(), 32 + width * height * 2);
    EXPECT_GT(QFile(folder + QStringLiteral("/parameters.json")).size(), 0);
}

TEST_F(Snapshot, ServiceModeAfterAFailedAcquisitionWritesAnEmptyRawFile)
{
    // Here the acquisition itself ends with an error, which the receiver sees as result 2, like a
    // failed start.
    acquisition().result = -1002;
    start();
    RkAppSettings::setValue(QStringLiteral("ServiceMode"), true);
    const QString folder = RkAppSettings::getAppDataPath();
    QFile::remove(folder + QStringLiteral("/parameters.json"));
    ASSERT_TRUE(driver().snapshotPicture(0));
    ASSERT_TRUE(delivered());
    EXPECT_EQ(m_transfer.result, 2);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/image.bia")));
    // With no frame there is not even a header. The empty file replaces an older picture's frame,
    // which could otherwise be taken for this one's, while the parameters are written as usual.
    EXPECT_EQ(QFile(folder + QStringLiteral("/image.bia")).size(), 0);
    EXPECT_GT(QFile(folder + QStringLiteral("/parameters.json")).size(), 0);
}

TEST_F(Snapshot, GrayscaleGivesSixteenBitsFromOneChannel)
{
    start();
    driver().setParamValueDirect(0, Driver::Grayscale, true);
    ASSERT_TRUE(driver().snapshotPicture(0));
    ASSERT_TRUE(delivered());
    ASSERT_TRUE(m_transfer.image);
    // The picture keeps three channels, so receivers need no special case; grey shows in the equal
    // values of the three at a pixel.
    EXPECT_EQ(m_transfer.image->getChannelNum(), 3);
    EXPECT_EQ(m_transfer.image->getBitDepth(), RkImage::Depth16);
    float r = 0, g = 0, b = 0;
    m_transfer.image->getDataAt(700, 500, r, g, b, 5);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
}

} // namespace
