// Recording the synthetic camera's live image into fake video writers and frame files, and the
// media description of its images.
#include "irkvideowriter.h"
#include "lumidorliveviewthread.h"
#include "previewtaker.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "scriptedacquisition.h"
#include "statusrecorder.h"

#include <FreeImage.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <algorithm>

using namespace localcamtest;

namespace {

// Records what the driver asks of it; fails every call when told to.
class FakeWriter : public iRkVideoWriter
{
public:
    // The one pair of suffix and codec is all this writer offers, so the tests steer the driver's
    // choice between writers with it.
    FakeWriter(QString suffix, FourCC codec) : m_suffix(std::move(suffix)), m_codec(codec) {}

    // The arguments are stored before the answer is given, so they can be checked even when the
    // call fails.
    RkAppStatus initialize(const QString& path, const QSize& size, int num, int den, int bitRate, FourCC codec,
                           int mode) override
    {
        initPath = path;
        initSize = size;
        rate = {num, den};
        bitrate = bitRate;
        initCodec = codec;
        initMode = mode;
        return answer();
    }
    QList<QPair<QString, FourCC>> getCodecList() override { return {{m_suffix, m_codec}}; }
    RkAppStatus startRecording() override { return answer(); }
    RkAppStatus closeWriter(bool discard) override
    {
        closed = true;
        closeDiscard = discard;
        // closeFailing spoils the close alone, while failing spoils this and every other call that
        // returns a status.
        return closeFailing ? RkAppStatus(RkAppStatus::Error, -1, "fails", "FakeWriter") : answer();
    }
    RkAppStatus writeFrame(RkImage*, qint64 timestamp, qint64 duration) override
    {
        // Frames arrive while the test reads the lists, so both sides take the lock. A refused
        // frame is noted too and counts in the size of the lists.
        std::lock_guard<std::mutex> locker(lock);
        stamps.append(timestamp);
        durations.append(duration);
        return answer();
    }

    // Atomic, because a test switches them while a recording is running.
    std::atomic<bool> failing{false};
    std::atomic<bool> closeFailing{false};
    QString initPath;
    QSize initSize;
    QPair<int, int> rate;
    int bitrate = 0;
    FourCC initCodec;
    // Starts at a value the driver isn't expected to pass, so that the 0 found later must have
    // come from initialize().
    int initMode = -1;
    std::atomic<bool> closed{false};
    // Starts as true, so that false after a recording can only come from a call to closeWriter().
    bool closeDiscard = true;
    std::mutex lock;
    QList<qint64> stamps;
    QList<qint64> durations;

private:
    RkAppStatus answer() const
    {
        return failing ? RkAppStatus(RkAppStatus::Error, -1, "fails", "FakeWriter") : RkAppStatus();
    }

    QString m_suffix;
    FourCC m_codec;
};

const FourCC kVp8(0x31385056);
const FourCC kH264(0x34363248);

// Offers two fake writers whenever the driver asks for some, and gives each test an empty folder
// to record into.
class Recording : public AcquiringDriverTest
{
protected:
    void SetUp() override
    {
        AcquiringDriverTest::SetUp();
        m_a = std::make_shared<FakeWriter>(QStringLiteral("webm"), kVp8);
        m_b = std::make_shared<FakeWriter>(QStringLiteral("mp4"), kH264);
        // The slot fills the list in place, which works because a lambda connected without a
        // context object is called directly. It reads m_a and m_b when the signal is sent, so a
        // test may exchange a writer before the driver asks for one.
        m_connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalVideoWriterRequest,
                                        [this](const QString&, QList<std::shared_ptr<iRkVideoWriter>>& writers) {
                                            writers.append(m_a);
                                            writers.append(m_b);
                                        });
        m_folder = tempPath() + QStringLiteral("/recording");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    void TearDown() override
    {
        // The lambda holds this, so the connection must not outlive the fixture.
        QObject::disconnect(m_connection);
        AcquiringDriverTest::TearDown();
        // One test takes the write permission away and another turns the folder into a plain file.
        // Hence the permissions come first, then the removal as a file, which does nothing to a
        // folder, then the removal as a folder.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(m_folder);
        QDir(m_folder).removeRecursively();
    }
    // The detour over ms + 1 makes the second call a real change even if the camera already stands
    // at ms. A failing ASSERT in here leaves only this helper; the test that called it goes on.
    void setExposure(double ms)
    {
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, ms + 1.0).isOk());
        ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, ms).isOk());
    }

    // Outlive the driver, which posts to them until live view stops.
    QObject m_target;
    PreviewTaker m_preview;
    std::shared_ptr<FakeWriter> m_a;
    std::shared_ptr<FakeWriter> m_b;
    QMetaObject::Connection m_connection;
    QString m_folder;
};

TEST_F(Recording, RenderFileChoosesTheWayBySuffixAndCodec)
{
    activate();
    // A codec of 0 leaves the choice to the suffix alone.
    EXPECT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.webm"), 25, FourCC(0)));
    EXPECT_EQ(driver().videoWriter(), m_a);
    // Here suffix and codec both have to fit the second writer.
    EXPECT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.mp4"), 25, kH264));
    EXPECT_EQ(driver().videoWriter(), m_b);
    // Refused in turn: a codec the webm writer doesn't offer, two suffixes that no writer offers
    // and that aren't taken as frame files, and a folder that doesn't exist. The part after the
    // bar asks for the H.264 code, otherwise 0 is passed.
    for (const char* refused : {"x.webm|h264", "x.jp2", "x.txt", "missing/x.png"}) {
        SCOPED_TRACE(refused);
        const QStringList parts = QString::fromLatin1(refused).split(QLatin1Char('|'));
        EXPECT_FALSE(driver().setRenderFile(m_folder + QLatin1Char('/') + parts[0], 25,
                                            parts.size() > 1 ? kH264 : FourCC(0)));
    }
    // PNG is in neither writer's list and is accepted all the same, as a series of frame files.
    EXPECT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.png"), 2, FourCC(0)));

    // While a capture runs the preparation stays.
    driver().setCameraParam(0, Driver::CamState, Driver::StateLive | Driver::StateCapture);
    EXPECT_FALSE(driver().setRenderFile(m_folder + QStringLiteral("/y.webm"), 25, FourCC(0)));
    // The refused call must not touch the earlier preparation, so the path is still that of the
    // PNG.
    EXPECT_EQ(driver().renderPath(), m_folder + QStringLiteral("/x.png"));
    // Cleared again; with the capture bit left on, the refusal below would prove nothing about the
    // folder.
    driver().setCameraParam(0, Driver::CamState, 0);

    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    // A user with full rights can write in spite of the permissions, so the check runs only where
    // they take effect.
    if (!QFileInfo(m_folder).isWritable()) {
        EXPECT_FALSE(driver().setRenderFile(m_folder + QStringLiteral("/x.png"), 2, FourCC(0)));
    }
}

TEST_F(Recording, WriterIsInitialisedWithTheRateTheExposureAllows)
{
    activate();
    // An exposure of 100 ms allows 1000 / 100 = 10 frames per second, less than the 25 asked for,
    // so the writer must get 10.
    setExposure(100.0);
    ASSERT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.webm"), 25, FourCC(0)));
    ASSERT_TRUE(driver().initializeVideoWriter(m_folder + QStringLiteral("/x.webm"), 25).isOk());
    EXPECT_FLOAT_EQ(driver().getRecordFps(), 10.0f);
    // The rate goes to the writer as a fraction, 10 over 1.
    EXPECT_EQ(m_a->rate, qMakePair(10, 1));
    EXPECT_EQ(m_a->initSize, QSize(1920, 1080));
    EXPECT_EQ(m_a->bitrate, 4000000);
    EXPECT_EQ(m_a->initCodec, kVp8);
    EXPECT_EQ(m_a->initMode, 0);

    // A writer whose list lacks the suffix: the start fails and live view stays as it was.
    const RkAppStatus invalid = driver().initializeVideoWriter(m_folder + QStringLiteral("/x.mkv"), 25);
    EXPECT_EQ(invalid.getMessage(), QStringLiteral("Invalid video encoder proposed by the writer"));
}

TEST_F(Recording, WriterTakesTheMeasuredLiveRateWhenItIsLower)
{
    // Frames come every 133 ms (7.5 per second) although 50 ms would allow 20.
    acquisition().paceMs = 133;
    activate();
    // A restored camera starts with automatic exposure on, which would move the exposure.
    ASSERT_TRUE(driver().setCameraParam(0, Driver::AutoExp, false).isOk());
    // 1000 / 50 = 20 frames per second, above the pace of the frames, so the exposure can't be
    // what limits the rate.
    setExposure(50.0);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
    // The first window holds the camera's slow start; the next ones measure the pace (a slower
    // build adds its own fetch time to it).
    ASSERT_TRUE(waitFor([&] { return driver().getLiveThread()->getFps() > 0.0f; }));
    // Long enough for rate windows that lie wholly after the slow start.
    processEvents(2500);
    // Any measured rate below the exposure's 20 will do; a sanitizer build stays near one. The
    // rate moves frame by frame under load, so the writer's is judged against the rates measured
    // just before and just after it took one.
    const float before = driver().getLiveThread()->getFps();
    ASSERT_GT(before, 0.5f);
    // 1000 / 133 is about 7.52, so 7.6 leaves a little room for rounding.
    ASSERT_LE(before, 7.6f);
    ASSERT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.webm"), 25, FourCC(0)));
    ASSERT_TRUE(driver().initializeVideoWriter(m_folder + QStringLiteral("/x.webm"), 25).isOk());
    const float after = driver().getLiveThread()->getFps();
    // The whole rate below the measured one, as the writers take no fraction.
    EXPECT_GE(driver().getRecordFps(), std::min(before, after) - 1.0f);
    EXPECT_LE(driver().getRecordFps(), std::max(before, after) + 0.5f) << "neither 20 (exposure) nor 25 (asked)";
    // The rate is a whole number over 1: a measured 7.5 becomes 7, and the driver's own rate must
    // be that same 7.
    EXPECT_EQ(m_a->rate, qMakePair(int(driver().getRecordFps()), 1));
    EXPECT_FLOAT_EQ(driver().getRecordFps(), float(m_a->rate.first)) << "frames are paced at the file's own rate";
}

TEST_F(Recording, FailingStartIsReportedAndLeavesLiveView)
{
    activate();
    // Choosing a writer succeeds all the same, as the failure shows only when the writer is asked
    // to start.
    m_a->failing = true;
    ASSERT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.webm"), 25, FourCC(0)));
    EXPECT_FALSE(driver().startVideoRecording(0)) << "live view is off";
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
    // Live view has to run and not be paused; each of the two conditions is tried alone before the
    // writer gets its turn.
    ASSERT_TRUE(driver().pauseLiveVideo(0, true));
    EXPECT_FALSE(driver().startVideoRecording(0)) << "paused";
    ASSERT_TRUE(driver().pauseLiveVideo(0, false));
    // Created after the two early refusals, so that it holds the reports of the failing start
    // only.
    StatusRecorder recorder;
    EXPECT_FALSE(driver().startVideoRecording(0));
    // No capture bit may be left behind by the failed start.
    EXPECT_EQ(state(), Driver::StateLive);
    ASSERT_FALSE(recorder.statuses().isEmpty());
    EXPECT_EQ(recorder.statuses().last().getMessage(), QStringLiteral("Cannot start recording"));
    // Live view is still on, yet the same call fails: after a failed start setRenderFile() has to
    // be called again.
    EXPECT_FALSE(driver().startVideoRecording(0)) << "the preparation is dropped";
}

TEST_F(Recording, WriterThatCannotStartTheFileLeavesItToTheNextOffered)
{
    // The first writer refuses the file's size or rate, the second lacks the suffix, the third takes it.
    const auto third = std::make_shared<FakeWriter>(QStringLiteral("webm"), kVp8);
    // Qt calls slots in the order they were connected, so this writer lands behind the two of the
    // fixture.
    const QMetaObject::Connection extra = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalVideoWriterRequest,
        [&](const QString&, QList<std::shared_ptr<iRkVideoWriter>>& writers) { writers.append(third); });
    activate();
    m_a->failing = true;
    const QString path = m_folder + QStringLiteral("/x.webm");
    ASSERT_TRUE(driver().setRenderFile(path, 25, FourCC(0)));
    // The preparation goes by suffix and still picks the first writer; its failure isn't known
    // before the start.
    EXPECT_EQ(driver().videoWriter(), m_a);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
    StatusRecorder recorder;
    EXPECT_TRUE(driver().startVideoRecording(0));
    // The lambda refers to a local variable, so it is cut off before the test returns.
    QObject::disconnect(extra);
    EXPECT_EQ(driver().videoWriter(), third);
    // The replacement must get the same path, or the recording would end up under another name.
    EXPECT_EQ(third->initPath, path);
    EXPECT_EQ(state(), Driver::StateLive | Driver::StateCapture);
    EXPECT_TRUE(recorder.statuses().isEmpty()) << "a recording that starts reports no error";
    // Switching live view off ends the recording as well, which closes the writer.
    ASSERT_TRUE(driver().setLiveVideo(0, false, nullptr, nullptr));
    EXPECT_TRUE(third->closed.load());
}

TEST_F(Recording, LiveRecordingWritesDueFramesAndStoppingClosesTheWriterOnThePool)
{
    acquisition(); // counts the fetches
    activate();
    // 20 ms allows up to 50 frames per second while the file asks for 10, so far more frames are
    // fetched than are due for the writer.
    setExposure(20.0);
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_preview, nullptr));
    ASSERT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.webm"), 10, FourCC(0)));
    ASSERT_TRUE(driver().startVideoRecording(0));
    EXPECT_EQ(state(), Driver::StateLive | Driver::StateCapture);
    // Delivers the frames already queued for the preview, so that the count below begins with the
    // recording.
    processEvents(0);
    const long shownBefore = m_preview.frames;
    const int fetchedBefore = acquisition().calls.load();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard<std::mutex> locker(m_a->lock);
        // Five stamps give the order something to check, and 50 fetches are enough to tell one
        // shown frame in five from all of them. The long time limit is for slow builds.
        return m_a->stamps.size() >= 5 && acquisition().calls.load() >= fetchedBefore + 50;
    }, 60000));
    // Every fifth frame is shown; each rate window that ends adds one.
    const long shown = m_preview.frames - shownBefore;
    const int fetched = acquisition().calls.load() - fetchedBefore;
    EXPECT_GT(shown, 0);
    // With 50 fetched in 1.2 seconds the limit is 10 + 1 + 2 = 13; both divisions drop the
    // fraction, and the 2 covers the edges of the count.
    EXPECT_LE(shown, fetched / 5 + clock.elapsed() / 1000 + 2) << fetched << " fetched";
    StatusRecorder recorder(RkAppStatus::Message);
    ASSERT_TRUE(driver().setLiveVideo(0, false, nullptr, nullptr));
    // Already closed when the call returns, so the stop waits for the close even though it runs
    // elsewhere.
    EXPECT_TRUE(m_a->closed.load());
    EXPECT_FALSE(m_a->closeDiscard);
    // The driver gives up its pointer a little later than the close, hence the wait.
    EXPECT_TRUE(waitFor([&] { return !driver().videoWriter(); })) << "released after the close";
    EXPECT_EQ(state(), 0);
    EXPECT_TRUE(recorder.statuses().isEmpty()) << "a recording written whole reports nothing";
    std::lock_guard<std::mutex> locker(m_a->lock);
    for (int i = 1; i < m_a->stamps.size(); ++i)
        EXPECT_GT(m_a->stamps[i], m_a->stamps[i - 1]);
    // Durations are in microseconds: a rate of 10 gives 100000.
    EXPECT_EQ(m_a->durations.first(), qint64(1000000.0 / driver().getRecordFps()));
}

// The first refused frame ends the recording: nothing more reaches the writer, which is closed,
// live view goes on, and the user hears of it once; a close that fails is reported as well.
TEST_F(Recording, RefusedFrameOrCloseEndsTheRecordingWithOneReport)
{
    for (bool frameRefused : {true, false}) {
        SCOPED_TRACE(frameRefused ? "FrameRefused" : "CloseRefused");
        // The old driver goes before its writer is replaced, so each round starts without a
        // recording or live view from the round before.
        m_driver.reset();
        // A new writer has both failure switches off and no stamps. The fixture's slot hands out
        // whatever m_a holds, so the new driver gets this one.
        m_a = std::make_shared<FakeWriter>(QStringLiteral("webm"), kVp8);
        activate();
        setExposure(20.0);
        ASSERT_TRUE(driver().setLiveVideo(0, true, &m_preview, nullptr));
        ASSERT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/x.webm"), 10, FourCC(0)));
        ASSERT_TRUE(driver().startVideoRecording(0));
        // Waits for one good frame, so that the failure hits a recording that is truly running.
        ASSERT_TRUE(waitFor([&] {
            std::lock_guard<std::mutex> locker(m_a->lock);
            return !m_a->stamps.isEmpty();
        }));
        // Created after the start, so that it holds only what the failure brings about.
        StatusRecorder recorder(RkAppStatus::Message);
        QSignalSpy states(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceStateChanged);
        (frameRefused ? m_a->failing : m_a->closeFailing) = true;
        if (frameRefused) {
            // Nobody stops the recording here; the driver has to drop the capture bit by itself
            // after the refusal.
            ASSERT_TRUE(waitFor([&] { return state() == Driver::StateLive; })) << "the recording goes on";
            EXPECT_TRUE(m_a->closed.load());
            ASSERT_FALSE(states.isEmpty());
            EXPECT_EQ(states.last().first().toInt(), int(Driver::StateLive));
            int written = 0;
            {
                // The lock is held for the count only. If it were still held during the wait
                // below, writeFrame() would block and no late frame could ever show up.
                std::lock_guard<std::mutex> locker(m_a->lock);
                written = m_a->stamps.size();
            }
            // At 10 frames per second about five more frames would come due in this time.
            processEvents(500);
            std::lock_guard<std::mutex> locker(m_a->lock);
            EXPECT_EQ(m_a->stamps.size(), written) << "frames after the refused one";
        }
        // A stop that cannot finish the file fails, so that no one calls the recording made.
        EXPECT_EQ(driver().setLiveVideo(0, false, nullptr, nullptr), frameRefused);
        EXPECT_EQ(state(), 0) << "live view stops all the same";
        EXPECT_TRUE(m_a->closed.load());
        // Picks the reports meant for a message box and leaves out those that are only logged. The
        // list is built anew at each call, so the wait below sees late arrivals.
        auto shownToTheUser = [&] {
            QList<RkAppStatus> shown;
            for (const RkAppStatus& status : recorder.statuses()) {
                if (status.getPreferredDestination() & RkAppStatus::DestMessageBox)
                    shown.append(status);
            }
            return shown;
        };
        // Told once the stop has ended.
        ASSERT_TRUE(waitFor([&] { return !shownToTheUser().isEmpty(); }));
        // Gives a second report time to turn up before the count is taken.
        processEvents(100);
        const QList<RkAppStatus> shown = shownToTheUser();
        ASSERT_EQ(shown.size(), 1);
        // The writer's own text has to survive at the end of the message shown.
        EXPECT_TRUE(shown.first().getMessage().endsWith(QStringLiteral(": fails")))
            << shown.first().getMessage().toStdString();
    }
}

TEST_F(Recording, FrameFilesCarryTheIntervalInTheirPacket)
{
    activate();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
    // Not Latin-1: the files keep exactly that name.
    const QString path = m_folder + QStringLiteral("/rec\u4e2d.png");
    // Two frames per second, which gives the 500 ms looked for in the packet.
    ASSERT_TRUE(driver().setRenderFile(path, 2, FourCC(0)));
    ASSERT_TRUE(driver().startVideoRecording(0));
    // The frame number goes between the base name and the suffix and starts at 0.
    const QString first = m_folder + QStringLiteral("/rec\u4e2d_0.png");
    // Waits for the second file, so that the one loaded below is no longer the newest.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(m_folder + QStringLiteral("/rec\u4e2d_1.png")); }));
    ASSERT_TRUE(driver().setLiveVideo(0, false, nullptr, nullptr));

    // FreeImage_Load() takes a narrow string, so the name is turned into the encoding Qt uses for
    // file names.
    FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, QFile::encodeName(first).constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    FITAG* tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_XMP, bitmap, "XMLPacket", &tag));
    EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_ASCII);
    // The copy is bounded by the tag's length and not by a terminating zero, which the value need
    // not have; the next line cuts at a zero if there is one.
    const QByteArray value(static_cast<const char*>(FreeImage_GetTagValue(tag)), int(FreeImage_GetTagLength(tag)));
    const QByteArray text = value.contains('\0') ? value.left(value.indexOf('\0')) : value;
    // FreeImage's PNG reader counts the text without its terminating zero.
    EXPECT_EQ(FreeImage_GetTagCount(tag), DWORD(text.size()));
    EXPECT_TRUE(text.contains("<TimeLapse Lapse_ms=\"500\"/>")) << text.constData();
    // Bytes that aren't valid UTF-8 would be replaced while decoding and come back changed, so an
    // equal result proves the encoding.
    EXPECT_EQ(QString::fromUtf8(text).toUtf8(), text);
    // The tag belongs to the bitmap and goes with it, so this comes after its last use.
    FreeImage_Unload(bitmap);
}

TEST_F(Recording, UnwritableFolderIsLoggedOnceAndLiveViewGoesOn)
{
    activate();
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
    // Prepared while the folder still exists, since a path in a missing folder is refused at this
    // point.
    ASSERT_TRUE(driver().setRenderFile(m_folder + QStringLiteral("/rec.png"), 25, FourCC(0)));
    // The folder becomes a plain file: no frame file can be written, whoever runs the test.
    ASSERT_TRUE(QDir(m_folder).removeRecursively());
    QFile blocker(m_folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StatusRecorder recorder;
    // The start succeeds, because the failure appears only when the first frame is written.
    ASSERT_TRUE(driver().startVideoRecording(0));
    const QString source = QStringLiteral("LumidorLiveViewThread::writeFrameFile");
    ASSERT_TRUE(waitFor([&] { return !StatusRecorder::fromSource(source).isEmpty(); }));
    // More frames fail during this time, and still only one report may exist.
    processEvents(500);
    const QList<RkAppStatus> failures = StatusRecorder::fromSource(source);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().getMessage().startsWith(QStringLiteral("Cannot write frame file")));
    EXPECT_TRUE(driver().getLiveThread()->isLiveActive());
}

TEST_F(Recording, MediaDescriptionFollowsTheCameraParameters)
{
    activate();
    driver().setParamValueDirect(0, Driver::Rotation, 180);
    driver().setParamValueDirect(0, Driver::Mirror, true);
    driver().setParamValueDirect(0, Driver::AutoExp, true);
    driver().setParamValueDirect(0, Driver::Illumination, 1);
    RkMediaInfo info;
    driver().updateMediaInfo(0, &info);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMake).toString(), QStringLiteral("Veltrona Optical Systems"));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamModel).toString(), QStringLiteral("Veltrona SynthCam camera"));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamOrientation).toInt(), 5);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamExposureProgram).toInt(), 2);
    // The parameter holds the index 1, but the description carries the value 3200 that belongs to
    // it.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamIllumination).toInt(), 3200);
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamCameraSerialNumber).toString(), QStringLiteral("00000000"));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamResMode).toInt(),
              driver().getParamValueCopy(0, Driver::CaptureMode).toInt());

    // The live mode while live view runs, the capture mode otherwise; the model from the
    // camera's friendly name.
    driver().setParamValueDirect(0, Driver::FriendlyName, QStringLiteral("Bench"));
    // The two modes are given different values so that the result tells which one was read.
    driver().setParamValueDirect(0, Driver::Mode, 1);
    driver().setParamValueDirect(0, Driver::CaptureMode, 0);
    for (int state : {int(Driver::StateLive), 0}) {
        SCOPED_TRACE(state);
        driver().setParamValueDirect(0, Driver::CamState, state);
        RkMediaInfo modes;
        driver().updateMediaInfo(0, &modes);
        // With the live bit set the answer is 1, from the live mode; with a state of 0 it is 0,
        // from the capture mode.
        EXPECT_EQ(modes.getParameter(RkMediaInfo::ParamResMode).toInt(), state ? 1 : 0);
        EXPECT_EQ(modes.getParameter(RkMediaInfo::ParamModel).toString(), QStringLiteral("Veltrona Bench camera"));
    }

    // Only camera 0 was activated, so a request for camera 1 must leave the description empty.
    RkMediaInfo other;
    driver().updateMediaInfo(1, &other);
    EXPECT_FALSE(other.getParameter(RkMediaInfo::ParamMake).isValid());
}

} // namespace
