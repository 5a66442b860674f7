// The tool's controller on the simulated camera: switching on and off, live frames, one snapshot
// per card with gain traded for exposure, breaks, failures and freed images.
#include "acquisitionfixture.h"

#include "guitestenv.h"
#include "irkkernelimage.h"
#include "mvguisnapshot.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>

namespace devhubtest {
namespace {

using Param = RkPhotoDeviceDriver;

// Compares pixels, not names. Both sides are brought to one format because QImage equality would
// otherwise depend on it, and the sizes must agree too, so the file has to come out at 36 x 24.
bool sameIcon(const QIcon& icon, const char* file)
{
    return icon.pixmap(36, 24).toImage().convertToFormat(QImage::Format_ARGB32)
           == QPixmap(file).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Closes the next message box and remembers its title and text.
struct BoxSeen
{
    QString title;
    QString text;
    // The callback keeps a pointer to this object, which must therefore outlive it. The title
    // stays empty until a message box has been seen, and the tests use that as their sign.
    void expect()
    {
        guitest::onNextModal([this](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                title = box->windowTitle();
                text = box->text();
            }
            // Other kinds of modal window are closed as well, but leave title and text empty.
            modal->close();
        });
    }
};

TEST_F(AcquisitionTest, SwitchingOnHoldsTheCameraAndOffGivesEverythingBack)
{
    // Both values start opposite to what the mode needs, so switching on has to write each of them
    // and switching off has to write each back. The record is cleared afterwards, so these two
    // writes are not counted.
    camera->setCameraParam(Param::AutoExp, true);
    camera->setCameraParam(Param::Grayscale, false);
    sim()->clearRecord();
    switchOn();
    EXPECT_EQ(QList<QVariant>{false}, writes(Param::AutoExp));
    EXPECT_EQ(QList<QVariant>{true}, writes(Param::Grayscale));
    EXPECT_FALSE(window->getPreferencesDialog()->isEnabled());
    EXPECT_TRUE(sameIcon(cameraButton()->icon(), ":/morvaleresources/rec-100.png"));
    EXPECT_TRUE(RkKernelData::getInstance()->getSettingsState(RkKernelData::FlagExclusiveCapture));
    // Holding the camera must not stop its live view.
    EXPECT_TRUE(m_manager->getCameraParam(Param::CamState).toInt() & 1);
    EXPECT_TRUE(preview()->isVisible());

    // Live frames reach the kernel image through the controller.
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(3, sim()->stepFrames(3));
    QLabel* fps = window->getLiveFpsLabel();
    // The label is filled through the event loop, so the test waits for text first and then lets
    // further events run before checking that the text is a number.
    ASSERT_TRUE(waitFor([&] { return !fps->text().isEmpty(); }));
    processEvents(50);
    bool ok = false;
    fps->text().toDouble(&ok);
    EXPECT_TRUE(ok) << fps->text().toStdString();

    // From here the record holds only what switching off writes.
    sim()->clearRecord();
    controller->tool()->slotActivate(false);
    EXPECT_FALSE(controller->isActive());
    EXPECT_EQ(QList<QVariant>{true}, writes(Param::AutoExp));
    EXPECT_EQ(QList<QVariant>{false}, writes(Param::Grayscale));
    EXPECT_TRUE(window->getPreferencesDialog()->isEnabled());
    EXPECT_FALSE(RkKernelData::getInstance()->getSettingsState(RkKernelData::FlagExclusiveCapture));
    EXPECT_TRUE(m_manager->getCameraParam(Param::CamState).toInt() & 1);
    EXPECT_FALSE(preview()->isVisible());
}

TEST_F(AcquisitionTest, ReportedFrameRatesAndTheMeasuredOne)
{
    switchOn();
    QLabel* fps = window->getLiveFpsLabel();
    struct
    {
        // A negative rate is not shown as it stands: the controller falls back on its own
        // measurement, which reads 1000 for an event following this closely on the last one.
        float rate;
        const char* shown;
    } const cases[] = {{25.0f, "25.0"}, {0.0f, "0.0"}, {-1.0f, "1000"}};
    for (const auto& c : cases) {
        // Allocated on the heap because postEvent takes ownership; the event carries no frame,
        // only a rate.
        auto* event = new PreviewReadyEvent(nullptr, false);
        event->theFrameRate = c.rate;
        QCoreApplication::postEvent(controller, event);
        // Delivers the event at once, so the label can be read on the next line.
        QCoreApplication::sendPostedEvents(controller);
        EXPECT_EQ(c.shown, fps->text()) << c.rate;
    }
}

TEST_F(AcquisitionTest, SnapshotTradesGainForExposureAndGoesToTheWaitingCard)
{
    // The trade depends on this setting.
    RkAppSettings::setValue("CameraMinimizeGain", true);
    switchOn();
    strip()->addCard(-1, 0xFFFFFF, true);
    // Exposure times gain is what the trade keeps: 20 x 4 = 80, so the snapshot is taken with
    // exposure 80 at gain 1.
    camera->setCameraParam(Param::Exp, 20.0);
    camera->setCameraParam(Param::Gain, 4);
    sim()->clearRecord();
    cameraButton()->click();
    EXPECT_TRUE(sameIcon(cameraButton()->icon(), ":/morvaleresources/stop-100.png"));
    ASSERT_TRUE(waitFor([&] { return !controller->isSnapshotRunning(); }));
    const QList<QPair<int, QVariant>> record = sim()->paramWrites();
    QList<QPair<int, QVariant>> trade;
    // Other parameters may be written in between; only the order among exposure and gain matters
    // here.
    for (const auto& write : record)
        if (write.first == Param::Exp || write.first == Param::Gain)
            trade << write;
    // Guards the indexing below. More than four writes are allowed, but the first four are fixed.
    ASSERT_GE(trade.size(), 4);
    // Gain goes first both ways: down to 1 before the exposure rises to 80, then back to 4 before
    // the exposure returns to 20.
    EXPECT_EQ(qMakePair(int(Param::Gain), QVariant(1)), trade[0]);
    // QVariant compares numbers across types, so an integer 1 and a double 1.0 would both pass the
    // comparison above; the type needs its own check.
    EXPECT_EQ(QVariant::Int, trade[0].second.type());
    EXPECT_EQ(qMakePair(int(Param::Exp), QVariant(80.0)), trade[1]);
    EXPECT_EQ(qMakePair(int(Param::Gain), QVariant(4.0)), trade[2]);
    EXPECT_EQ(qMakePair(int(Param::Exp), QVariant(20.0)), trade[3]);
    EXPECT_EQ(1, sim()->callCount("snapshotPicture"));
    ASSERT_EQ(1, strip()->cardCount());
    EXPECT_TRUE(strip()->card(0)->hasImage());
    EXPECT_TRUE(sameIcon(cameraButton()->icon(), ":/morvaleresources/rec-100.png"));
}

TEST_F(AcquisitionTest, SecondPressBreaksTheSnapshotWithoutFailureBox)
{
    switchOn();
    strip()->addCard(-1, 0xFFFFFF, true);
    // The delay keeps the snapshot running long enough for the second press to meet it.
    sim()->setSnapshotOutcome("none", 300);
    cameraButton()->click();
    ASSERT_TRUE(controller->isSnapshotRunning());
    cameraButton()->click();
    EXPECT_FALSE(controller->isSnapshotRunning());
    EXPECT_EQ(1, sim()->callCount("snapshotPicture"));
    EXPECT_EQ(1, sim()->callCount("breakSnapshot"));
    BoxSeen box;
    box.expect();
    // Waits well past the delay of 300, so that a late failure box would still be caught.
    processEvents(600);
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString();
    // No box came, so the callback is still pending and points at the local box; it must be
    // cancelled before that goes out of scope.
    guitest::cancelModalActions();
}

// One simulated outcome and the message box it must lead to. The outcome also serves as the test's
// name suffix, so it has to be made of characters allowed in a test name.
struct OutcomeCase
{
    const char* outcome;
    const char* title;
    const char* text;
};

class AcquisitionOutcome : public AcquisitionTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(AcquisitionOutcome, FailedTransferShowsItsBox)
{
    switchOn();
    strip()->addCard(-1, 0xFFFFFF, true);
    sim()->setSnapshotOutcome(GetParam().outcome, 0);
    // Armed before the click, because the box is modal and has to be closed from within its own
    // event loop.
    BoxSeen box;
    box.expect();
    cameraButton()->click();
    ASSERT_TRUE(waitFor([&] { return !box.title.isEmpty(); }));
    EXPECT_EQ(GetParam().title, box.title);
    EXPECT_EQ(GetParam().text, box.text);
    EXPECT_FALSE(controller->isSnapshotRunning());
    // A failed transfer leaves the card waiting, without an image.
    EXPECT_FALSE(strip()->card(0)->hasImage());
}

INSTANTIATE_TEST_SUITE_P(Cases, AcquisitionOutcome,
                         ::testing::Values(OutcomeCase{"none", "Snapshot failed", "Snapshot failed."},
                                           OutcomeCase{"garbage", "Unknown format", "Unknown image format Image."}),
                         [](const auto& info) { return std::string(info.param.outcome); });

TEST_F(AcquisitionTest, ImageOfUnknownFormatIsFreed)
{
    switchOn();
    strip()->addCard(-1, 0xFFFFFF, true);
    processEvents(50);
    // Carries out pending deletions first, so that nothing freed later shifts the baseline.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The limit equals the size of one such image, 40 x 30 x 3 = 3600 bytes, so an image left
    // behind would raise the percentage by 100.
    RkImage::setUseMemPool(true, 40u * 30u * 3u);
    const unsigned before = RkImage::getAllocatedMemoryPercent();
    auto* image = new RkImage(40, 30, 3, RkImage::Depth8, nullptr, 4u);
    BoxSeen box;
    box.expect();
    // Passes the image straight to the controller, which has to free it. The box opens and closes
    // within the emit, so no waiting is needed before the checks.
    emit m_manager->signalSnapshotTransferCompleted(image, {}, false, 0);
    EXPECT_EQ(before, RkImage::getAllocatedMemoryPercent());
    // The pool setting is static and would carry over into other tests.
    RkImage::setUseMemPool(false, 0);
    EXPECT_EQ("Unknown format", box.title);
    EXPECT_FALSE(strip()->card(0)->hasImage());
}

TEST_F(AcquisitionTest, LowMemoryTakesNoSnapshot)
{
    switchOn();
    strip()->addCard(-1, 0xFFFFFF, true);
    // 100 x 100 bytes against a limit of 10000 is already 100 percent. The image has to stay alive
    // until after the click.
    auto big = std::make_unique<RkImage>(100, 100, 1, RkImage::Depth8, nullptr, 4u);
    RkImage::setUseMemPool(true, 10000u);
    ASSERT_GT(RkImage::getAllocatedMemoryPercent(), 85u);
    BoxSeen box;
    box.expect();
    sim()->clearRecord();
    cameraButton()->click();
    // Can be switched off before the box is awaited, because the memory is checked during the
    // click itself.
    RkImage::setUseMemPool(false, 0);
    ASSERT_TRUE(waitFor([&] { return !box.title.isEmpty(); }));
    EXPECT_EQ("Low memory", box.title);
    EXPECT_EQ("Too much image memory used. Cannot make more snapshots.", box.text);
    EXPECT_EQ(0, sim()->callCount("snapshotPicture"));
}

TEST_F(AcquisitionTest, DeviceSetFlagsAndLostControl)
{
    controller->slotDeviceSetModified(MvDeviceSetManager::SetRemoved);
    EXPECT_FALSE(controller->tool()->isEnabled());
    // With both flags set, activation wins over removal and the tool is usable again.
    controller->slotDeviceSetModified(MvDeviceSetManager::SetRemoved | MvDeviceSetManager::SetActivated);
    EXPECT_TRUE(controller->tool()->isEnabled());

    switchOn();
    // Created after switching on, so that it records only what losing control emits. That path
    // ends the mode without announcing it through toolActivated.
    QSignalSpy activated(controller->tool(), &MvToolBase::toolActivated);
    controller->exclusiveControlLost();
    EXPECT_FALSE(controller->isActive());
    EXPECT_FALSE(controller->tool()->isActive());
    EXPECT_TRUE(activated.isEmpty());
    EXPECT_FALSE(RkKernelData::getInstance()->getSettingsState(RkKernelData::FlagExclusiveCapture));
}

TEST_F(AcquisitionTest, SavesOfTheCardShownAloneAndOfTheMergedImage)
{
    RkAppSettings::setValue("CameraMinimizeGain", true);
    switchOn();
    strip()->addCard(-1, 0xFFFFFF, true);
    // With the trade on, 100 at gain 4 becomes 400 at gain 1, and the save must report those
    // values rather than the ones set here.
    camera->setCameraParam(Param::Exp, 100.0);
    camera->setCameraParam(Param::Gain, 4);
    cameraButton()->click();
    ASSERT_TRUE(waitFor([&] { return !controller->isSnapshotRunning(); }));
    ASSERT_TRUE(strip()->card(0)->hasImage());
    // Every card has its snapshot: the merged image is the medium while live view is off.
    EXPECT_FALSE(preview()->isLive());
    EXPECT_EQ("Fluorescence", RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamName));

    struct Request
    {
        QString name;
        int quality;
        bool startLive;
        QVariant exposure, gain, medium;
    };
    QList<Request> requests;
    // The media information is read while the signal is being handled, since it describes the
    // image being saved only for that moment. The controller as context ends the connection along
    // with it.
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest, controller,
                     [&](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality quality,
                         bool startLive) {
                         const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
                         requests.append({name, int(quality), startLive,
                                          info.getParameter(RkMediaInfo::ParamExposureTime),
                                          info.getParameter(RkMediaInfo::ParamGain),
                                          info.getParameter(RkMediaInfo::ParamName)});
                     });
    // The selection decides what the camera button does: with a card shown alone or the preview
    // selected it saves instead of taking a snapshot.
    strip()->setPreviewSelected(false);
    strip()->card(0)->setState(2);
    cameraButton()->click();
    strip()->card(0)->setState(0);
    strip()->setPreviewSelected(true);
    cameraButton()->click();
    ASSERT_EQ(2, requests.size());
    EXPECT_EQ("Filterset_", requests[0].name);
    EXPECT_DOUBLE_EQ(400.0, requests[0].exposure.toDouble());
    EXPECT_EQ(1, requests[0].gain.toInt());
    EXPECT_EQ("Multifluorescence_", requests[1].name);
    // The merged image has no single exposure or gain, so both are given as a dash.
    EXPECT_EQ("-", requests[1].exposure.toString());
    EXPECT_EQ("-", requests[1].gain.toString());
    for (const Request& r : requests) {
        EXPECT_EQ(0, r.quality);
        EXPECT_FALSE(r.startLive);
        // During a save the medium is named after the tool, unlike the "Fluorescence" seen before
        // it.
        EXPECT_EQ("Multifluorescence", r.medium.toString());
    }
    EXPECT_TRUE(strip()->card(0)->isSaved());
    EXPECT_TRUE(preview()->isSavedMark());
}

// The same camera with a monochrome sensor, from a camera script.
class MonochromeAcquisitionTest : public AcquisitionTest
{
protected:
    void SetUp() override
    {
        const QString script = devhubtest::tempPath() + QStringLiteral("/channelblend-mono.json");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"cameras": [{"name": "SimCam_1", "caps": 128}]})");
        file.close();
        // Script and variable must be in place before the base SetUp, so that the camera set up
        // there can follow them.
        qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());
        AcquisitionTest::SetUp();
    }
};

TEST_F(MonochromeAcquisitionTest, IsNeverSwitchedToGrayscaleAndOffersNoRgbCard)
{
    // If the script had not taken effect, the checks below would run on the wrong camera.
    ASSERT_EQ(128, camera->getCameraParam(Param::CamCaps).toInt());
    sim()->clearRecord();
    switchOn();
    EXPECT_FALSE(controller->isColorCamera());
    EXPECT_TRUE(writes(Param::Grayscale).isEmpty());
    // The RGB card is refused without a trace: the strip stays empty.
    strip()->addCard(FilterRGB, -1, true);
    EXPECT_EQ(0, strip()->cardCount());
}

TEST_F(AcquisitionTest, PreviewFrameAfterTheModeEndedIsFreed)
{
    // The mode is never switched on here, so the controller has no use for the frame. The frame
    // fills the whole limit of 3600 bytes, hence freeing it lowers the percentage by exactly 100.
    auto* frame = new RkImage(40, 30, 3, RkImage::Depth8, nullptr, 4u);
    RkImage::setUseMemPool(true, 40u * 30u * 3u);
    const unsigned before = RkImage::getAllocatedMemoryPercent();
    // The event takes the transfer data, and with it the frame, along to the controller.
    QCoreApplication::postEvent(controller, new PreviewReadyEvent(new TransferData(frame), true));
    QCoreApplication::sendPostedEvents(controller);
    EXPECT_EQ(before - 100, RkImage::getAllocatedMemoryPercent());
    RkImage::setUseMemPool(false, 0);
}

} // namespace
} // namespace devhubtest
