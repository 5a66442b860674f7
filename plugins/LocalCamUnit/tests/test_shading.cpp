// Shading calibration through the SDK's jobs on the test camera, the reference files they leave
// and their hand-over at the next initialisation.
#include "lumidorglobals.h"
#include "mvdevicesetmanager.h"
#include "previewtaker.h"
#include "shadingfixture.h"
#include "smallfilesystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

using namespace localcamtest;
using Driver = RkPhotoDeviceDriver;

namespace {

// Vexcam_Ioctl request codes the tests recognise. The start and poll of a job are scripted or
// counted, reading the black reference is issued by a test itself, and writing it marks a
// hand-over to the camera.
constexpr uint32_t kStartJob = 0x20007;
constexpr uint32_t kPollJob = 0x20009;
constexpr uint32_t kReadBlack = 0x2000B;
constexpr uint32_t kWriteBlack = 0x2000D;

// A missing or unreadable file gives the same empty array as an empty file, so a test that must
// tell them apart also checks QFile::exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. An empty array succeeds too, since 0 bytes written equals its
// size of 0; the empty reference file of the malformed cases relies on that.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A job's outcome shows in two lists: m_reports takes the status reports, the final one last, and
// m_completions takes the number of a finished kind, 1 for black, 2 for white and 3 for the
// automatic setup. A job that fails or is aborted must leave the second list empty.
class Shading : public TestCamJobTest
{
protected:
    // A dark small camera, opened: what a black reference needs.
    // Dark current with its non-uniformity and a fixed pattern well above the temporal noise, so
    // a few frames make the black reference.
    TestcamSetup darkSetup() const
    {
        TestcamSetup value = smallSetup();
        value.darkCurrent = 0.002;
        value.darkNonUniformity = 0.3;
        value.fixedPatternSigma = 3.0;
        // The pattern's sigma is ten times that of the noise, 3.0 against 0.3. Averaging n frames
        // divides the noise by the square root of n, so four frames already bring it down to 0.15
        // while the pattern stays.
        value.noiseSigma = 0.3;
        return value;
    }
    void openDark(const QString& setName = QString())
    {
        // Clock and light are set before the camera opens, so it is dark from its initialisation
        // on.
        StopwatchClock::setManualTime(true);
        setLight(0.0);
        open(darkSetup(), setName);
    }
    // Counts over everything the script has recorded so far. A test that cares about one phase
    // takes the count beforehand and compares, as IsRefusedAndKept does for the hand-overs.
    int countOf(uint32_t code) const
    {
        int count = 0;
        for (uint32_t seen : m_script->ioctlCodes())
            count += seen == code ? 1 : 0;
        return count;
    }
    // Looks at the requests and not at the driver's answer, so a false here shows that a refusal
    // came before the SDK was asked for a job.
    bool jobStarted() const { return countOf(kStartJob) > 0; }
    // Runs a black calibration to its end; the reference bytes the SDK gave are left in reference.
    void calibrateBlack(QByteArray* handedOver = nullptr)
    {
        // The handler keeps the pointer after this method returns, so the caller's array has to
        // live as long as black references may still be written. With several writes the last one
        // is kept.
        if (handedOver) {
            script().ioctlAnswer = [handedOver](uint32_t code, const void* in, int32_t size, void*, int32_t*,
                                                int32_t&) {
                if (code == kWriteBlack && in)
                    *handedOver = QByteArray(static_cast<const char*>(in), size);
                // The handler only listens: false passes the request on to the SDK, while true
                // makes the scripted result the answer.
                return false;
            };
        }
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(driver().calibrateShading(m_index, RkPhotoDevice::BlackShading));
        ASSERT_TRUE(waitForFinalReport());
    }
    // The black file carries no device set name, unlike the white one: with a set opened,
    // CameraTextKeepsFilesInsideTheDataFolder still finds it under the camera's name alone.
    QString blackFile() const { return appDataFile(QStringLiteral("TestCam12345_blshad1.dat")); }
};

// Two refusals with different reasons: first the kind is valid and the camera is live, then the
// camera is idle and the kind is unknown. Only the second one is expected to log the shading type
// error.
TEST_F(Shading, RefusedWhileBusyOrForAnUnknownKind)
{
    openDark();
    ASSERT_TRUE(driver().setParamValueDirect(m_index, Driver::CamState, int(Driver::StateLive)));
    EXPECT_FALSE(driver().calibrateShading(m_index, RkPhotoDevice::BlackShading));
    // A calibration stores the exposure it finds. A refused one must not, or a value nobody meant
    // to restore would stay behind.
    EXPECT_FALSE(driver().getStoredParamValue(m_index, Driver::Exp).isValid()) << "nothing remembered";
    // Back to idle first, so that the next refusal can only come from the kind.
    ASSERT_TRUE(driver().setParamValueDirect(m_index, Driver::CamState, 0));
    EXPECT_FALSE(driver().calibrateShading(m_index, RkPhotoDevice::DeviceShadingCalibration(7)));
    const QVector<RkAppStatus> wrong = loggedWith(QStringLiteral("Error wrong shading type!"));
    ASSERT_EQ(wrong.size(), 1);
    EXPECT_EQ(wrong[0].getSource(), QStringLiteral("MvLumidorDevice::calibrateShading"));
    EXPECT_FALSE(jobStarted());
}

// The exposure is 20 ms when the calibration is called and is set to 30 ms afterwards. A restore
// would bring back 20, so reading 30 at the end shows that this failure leaves the exposure as the
// user last set it.
TEST_F(Shading, TooWarmCameraEndsWithOneErrorReportAndNoCompletion)
{
    openDark();
    ASSERT_EQ(driver().setCameraParam(m_index, Driver::Exp, 20.0).isOk(), true);
    script().ioctlAnswer = [](uint32_t code, const void*, int32_t, void* out, int32_t*, int32_t& result) {
        // The start is answered here with success and never reaches the SDK, so no real job runs
        // and the outcome depends on the scripted poll alone.
        if (code == kStartJob) {
            result = 0;
            return true;
        }
        if (code == kPollJob) {
            // The poll delivers five 32-bit values, 20 bytes, into the driver's buffer. The error
            // code stands both in the record and in the request's result, and the final report has
            // to carry the same -4614.
            const int32_t record[5] = {1, 2, -4614, 100, 0};
            std::memcpy(out, record, sizeof record);
            result = -4614;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(driver().calibrateShading(m_index, RkPhotoDevice::BlackShading));
    ASSERT_EQ(driver().setCameraParam(m_index, Driver::Exp, 30.0).isOk(), true);
    ASSERT_TRUE(waitForFinalReport());
    ASSERT_EQ(finalReports(), 1);
    const RkAppStatus& status = m_reports.back().status;
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_EQ(status.getMessage(), QStringLiteral("Cannot create Blackshading because of too warm camera!"));
    EXPECT_EQ(status.getSource(), QStringLiteral("MvLumidorDevice::doBlackShadingCalibration"));
    EXPECT_EQ(status.getCode(), -4614);
    EXPECT_TRUE(m_completions.empty());
    EXPECT_DOUBLE_EQ(driver().getParamValueCopy(m_index, Driver::Exp).toDouble(), 30.0) << "exposure not restored";
    // The running flag has to fall on the failure path as well, not only after a finished
    // calibration.
    EXPECT_FALSE(theShadingRunning.load());
}

// What each kind reports when it is aborted. Black and white end with an empty message of category
// Message; only the automatic setup gives a warning with a text.
struct AbortCase
{
    const char* name;
    RkPhotoDevice::DeviceShadingCalibration kind;
    RkAppStatus::StatusCategory category;
    const char* message;
};

// Runs each abort test once per kind. The tests share openForTheKind and expectAbortReported and
// differ in the moment at which the break comes.
class ShadingAbort : public Shading, public ::testing::WithParamInterface<AbortCase>
{
protected:
    // Black runs in the library's manual time on a dark camera, white and the setup in real time
    // in the light.
    void openForTheKind()
    {
        const bool black = GetParam().kind == RkPhotoDevice::BlackShading;
        StopwatchClock::setManualTime(black);
        setLight(black ? 0.0 : 1.0);
        open(black ? darkSetup() : smallSetup());
    }
    // One final report, the kind's abort status, and no completion.
    void expectAbortReported()
    {
        const AbortCase& c = GetParam();
        ASSERT_EQ(finalReports(), 1);
        EXPECT_EQ(m_reports.back().status.getCategory(), c.category);
        EXPECT_EQ(m_reports.back().status.getMessage(), QLatin1String(c.message));
        EXPECT_TRUE(m_completions.empty());
    }
    // With 0 the camera holds from the first frame on, with -1 the frames run again. A hold that
    // is never lifted would leave a job waiting for its frame.
    void holdFramesAfter(int32_t lastFrame) { TESTCAM_CONTROL(module(), testcamHoldFramesAfter)(lastFrame); }
    // Greater than 0 once a frame is waiting at the hold, which tells a test that the job has got
    // as far as acquiring.
    int32_t heldFrame() const { return TESTCAM_CONTROL(module(), testcamHeldFrame)(); }
};

TEST_P(ShadingAbort, FinalReportTellsTheAbort)
{
    openForTheKind();
    // Every frame waits at the camera's hold: the abort comes while the job waits for a frame,
    // however slowly the threads run.
    holdFramesAfter(0);
    // The white job blocks this thread: the abort comes from another one, as a panel's would.
    std::thread breaker([this] {
        // The break is sent only when a frame is really held. If none arrives in time no break is
        // sent, but the hold is still lifted below, so the job can end and the test fails on its
        // checks instead of hanging.
        if (waitFor([this] { return heldFrame() > 0; }))
            driver().breakCalibrateShading(m_index);
        // Lifted only after the break: released earlier, the frames could let the job finish
        // normally before the abort is seen.
        holdFramesAfter(-1);
    });
    driver().calibrateShading(m_index, GetParam().kind);
    // The result is kept and asserted after the join. An ASSERT here would return with the thread
    // still joinable, and destroying a joinable std::thread terminates the whole program.
    const bool ended = waitForFinalReport();
    breaker.join();
    ASSERT_TRUE(ended);
    expectAbortReported();
}

TEST_P(ShadingAbort, BreakBeforeTheSdkHasTheJobStillEndsIt)
{
    openForTheKind();
    // The break comes after the calibration was started but before the start request reaches the
    // SDK, as a cancel while the worker still waits for a thread of the pool. The job's frames
    // wait at the camera's hold until the worker polls, so the job cannot end before the worker
    // could have aborted it.
    holdFramesAfter(0);
    // The break is made from inside the start request, and the handler then returns false, so the
    // SDK receives the start after the cancel. A cancel that only addressed an already running job
    // would be lost here.
    script().ioctlAnswer = [this](uint32_t code, const void*, int32_t, void*, int32_t*, int32_t&) {
        if (code == kStartJob)
            driver().breakCalibrateShading(m_index);
        // The first poll shows that the worker is past the start and has had its chance to abort,
        // so the frames may flow from here on.
        if (code == kPollJob)
            holdFramesAfter(-1);
        return false;
    };
    driver().calibrateShading(m_index, GetParam().kind);
    ASSERT_TRUE(waitForFinalReport());
    expectAbortReported();
}

// The name becomes the end of the test's name, as in
// Kinds/ShadingAbort.FinalReportTellsTheAbort/Black, so it must be unique and made of letters,
// digits or underscores. Three kinds and two tests give six runs.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShadingAbort,
    ::testing::Values(AbortCase{"Black", RkPhotoDevice::BlackShading, RkAppStatus::Message, ""},
                      AbortCase{"White", RkPhotoDevice::WhiteShading, RkAppStatus::Message, ""},
                      AbortCase{"AutoSetup", RkPhotoDevice::AutoSetup, RkAppStatus::Warning, "Auto setup aborted!"}),
    [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

// The same reference is looked at in three places: what the SDK gives when asked, what lies in the
// file and what was handed back to the camera. All three must match byte for byte.
TEST_F(Shading, BlackReferenceIsStoredHandedOverAndStamped)
{
    openDark();
    ASSERT_TRUE(driver().setCameraParam(m_index, Driver::Exp, 5.0).isOk());
    const QDateTime before = QDateTime::currentDateTime();
    QByteArray handedOver;
    calibrateBlack(&handedOver);

    ASSERT_EQ(finalReports(), 1);
    EXPECT_TRUE(m_reports.back().status.isOk());
    EXPECT_GE(m_reports.size(), 2u) << "progress reports before the final one";
    EXPECT_EQ(m_completions, std::vector<int>{1});
    int32_t size = 0;
    // The first request has no buffer and only learns the size; the second fills an array of
    // exactly that size.
    ASSERT_EQ(Vexcam_Ioctl(handle(), kReadBlack, nullptr, 0, nullptr, &size), 0);
    QByteArray reference(size, '\0');
    ASSERT_EQ(Vexcam_Ioctl(handle(), kReadBlack, nullptr, 0, reference.data(), &size), 0);
    EXPECT_EQ(fileBytes(blackFile()), reference);
    EXPECT_EQ(handedOver, reference);
    const QDateTime stamp = driver().getParamValueCopy(m_index, Driver::BlackShadingTime).toDateTime();
    // One second of slack lets a stamp cut to whole seconds pass: taken at 10:00:00.900 it would
    // read 10:00:00.000, earlier than the time noted before the job.
    EXPECT_GE(stamp, before.addSecs(-1));
    EXPECT_LE(stamp, QDateTime::currentDateTime());
    // Mode and exposure are compared in the driver's copy and on the camera, since the job may
    // change the camera without the driver's values showing it. The driver counts in milliseconds
    // and the SDK in microseconds, hence 5.0 against 5000.
    const int mode = driver().getParamValueCopy(m_index, Driver::Mode).toInt();
    EXPECT_EQ(sdkInt(ParameterIdImageModeIndex), mode);
    EXPECT_DOUBLE_EQ(driver().getParamValueCopy(m_index, Driver::Exp).toDouble(), 5.0);
    EXPECT_EQ(sdkInt(ParameterIdImageCaptureExposureTimeUsec), 5000) << "the remembered exposure on the camera";
    EXPECT_FALSE(theShadingRunning.load());
}

TEST_F(Shading, WhiteReferenceFileFollowsTheDeviceSet)
{
    setLight(1.0);
    open(smallSetup(), QStringLiteral("Bench"));
    const QString named = appDataFile(QStringLiteral("Bench_TestCam12345_whshad.dat"));
    const QString plain = appDataFile(QStringLiteral("TestCam12345_whshad.dat"));
    // Leftovers would spoil both checks below: an old named file would pass as the new one, an old
    // plain file would look wrongly written.
    QFile::remove(named);
    QFile::remove(plain);
    // Blocks until the job ended: the final report came in this call, the completion is posted.
    EXPECT_TRUE(driver().calibrateShading(m_index, RkPhotoDevice::WhiteShading));
    ASSERT_EQ(finalReports(), 1);
    EXPECT_TRUE(m_reports.back().status.isOk());
    EXPECT_TRUE(m_completions.empty());
    // Delivers the posted completion. Until events are processed the list must be empty although
    // the job has ended.
    processEvents(50);
    EXPECT_EQ(m_completions, std::vector<int>{2});
    ASSERT_TRUE(QFile::exists(named));
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::WhiteShadingTime).toDateTime(),
              QFileInfo(named).lastModified());

    // The next initialisation hands the set's file over, else the plain one.
    ASSERT_TRUE(QFile::copy(named, plain));
    // Both files hold the same bytes, so only their times tell which one was loaded. The plain
    // copy is dated three days back to make the two stamps differ clearly.
    const QDateTime plainTime = QDateTime::currentDateTime().addDays(-3);
    QFile plainFile(plain);
    // QFile sets a file's time only while the file is open, and ReadWrite opens it without
    // truncating the reference.
    ASSERT_TRUE(plainFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(plainFile.setFileTime(plainTime, QFileDevice::FileModificationTime));
    plainFile.close();
    const QDateTime namedTime = QFileInfo(named).lastModified();
    // The initialisation's own stamp (a restore that follows puts the stored time back).
    driver().initializeCamera();
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::WhiteShadingTime).toDateTime(), namedTime);
    QFile::remove(named);
    driver().initializeCamera();
    // Compared in whole seconds, because the time was made here with milliseconds that the file
    // system need not keep. The named file's time was read back from the disk and can be compared
    // exactly.
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::WhiteShadingTime).toDateTime().toSecsSinceEpoch(),
              plainTime.toSecsSinceEpoch());

    QFile::remove(plain);
    // Drops the messages of the earlier initialisations, so the single message expected below
    // belongs to the one without any white file.
    StatusRecorder::clear();
    driver().initializeCamera();
    EXPECT_FALSE(driver().getParamValueCopy(m_index, Driver::WhiteShadingTime).toDateTime().isValid());
    const QVector<RkAppStatus> missing = loggedWith(QStringLiteral("Cannot open"));
    QVector<RkAppStatus> white;
    for (const RkAppStatus& status : missing) {
        // Other steps log the same words for their own files, storing the black reference for one,
        // so the source decides which messages count.
        if (status.getSource() == QStringLiteral("MvLumidorDevice::loadAndApplyWhiteShading"))
            white.append(status);
    }
    ASSERT_EQ(white.size(), 1);
    const QString text = white[0].getMessage();
    EXPECT_EQ(white[0].getCode(), 0);
    // The set's file must be named before the plain one. indexOf gives -1 for a missing text,
    // which would count as being first, so the next check demands that the named path is there at
    // all. Full paths are searched, so the plain name is not found inside the named one.
    EXPECT_LT(text.indexOf(QDir::toNativeSeparators(named)), text.indexOf(QDir::toNativeSeparators(plain)));
    EXPECT_GE(text.indexOf(QDir::toNativeSeparators(named)), 0);
}

// Without a set name the prefix goes together with its underscore: TestCam12345_whshad.dat, where
// the set Bench gives Bench_TestCam12345_whshad.dat.
TEST_F(Shading, EmptySetNameWritesThePlainWhiteFile)
{
    setLight(1.0);
    open(smallSetup());
    const QString plain = appDataFile(QStringLiteral("TestCam12345_whshad.dat"));
    QFile::remove(plain);
    EXPECT_TRUE(driver().calibrateShading(m_index, RkPhotoDevice::WhiteShading));
    ASSERT_TRUE(QFile::exists(plain));
    driver().initializeCamera();
    EXPECT_EQ(driver().getParamValueCopy(m_index, Driver::WhiteShadingTime).toDateTime(),
              QFileInfo(plain).lastModified());
    QFile::remove(plain);
}

TEST_F(Shading, AutomaticSetupIsRecordedInBothOutcomes)
{
    // A bluish scene balances; a neutral one fails the balance.
    setLight(1.0, 0.6);
    open(smallSetup());
    auto* manager = MvDeviceSetManager::getInstance();
    // Both records of a finished setup, the manager's flag and the stored setting, are cleared
    // first, so finding them set afterwards is the work of this run.
    manager->theAutoSetupDone = 0;
    localcamtest::setSetting(QStringLiteral("LumidorCamera/TestCam12345/AutoSetupDone"), false);
    ASSERT_TRUE(driver().calibrateShading(m_index, RkPhotoDevice::AutoSetup));
    ASSERT_TRUE(waitForFinalReport());
    EXPECT_TRUE(m_reports.back().status.isOk()) << qPrintable(m_reports.back().status.getMessage());
    EXPECT_EQ(m_completions, std::vector<int>{3});
    EXPECT_TRUE(driver().isAutoSetupDone());
    EXPECT_TRUE(cameraSetting(QStringLiteral("TestCam12345"), "AutoSetupDone").toBool());
    EXPECT_EQ(int(manager->theAutoSetupDone), 1);
    // The camera's exposure is taken over.
    EXPECT_NEAR(driver().getParamValueCopy(m_index, Driver::Exp).toDouble(),
                sdkInt(ParameterIdImageCaptureExposureTimeUsec) / 1000.0, 1e-3);

    // The second round uses the neutral scene. Lists and flag are emptied, since the first round's
    // entries would otherwise satisfy the checks.
    setLight(1.0, 1.0);
    manager->theAutoSetupDone = 0;
    m_reports.clear();
    m_completions.clear();
    ASSERT_TRUE(driver().calibrateShading(m_index, RkPhotoDevice::AutoSetup));
    ASSERT_TRUE(waitForFinalReport());
    EXPECT_EQ(int(manager->theAutoSetupDone), 1);
    // Whether a completion comes is left open for this scene; if one does, it must be the
    // automatic setup's own. The flag in the manager is required either way.
    EXPECT_TRUE(m_completions.empty() || m_completions == std::vector<int>{3});
}

TEST_F(Shading, WhiteShadingSwitchNeedsReferenceData)
{
    open(smallSetup());
    // Makes the camera answer that it holds no white reference, whatever an earlier test left in
    // the data folder.
    script().reads[{ParameterIdImageProcessingWhiteShadingAvailable, 0}] = {0};
    // Opening the camera may already have written the switch, so counting starts afterwards.
    script().clearWrites();
    const RkAppStatus refused = driver().activateShading(true);
    EXPECT_EQ(refused.getCode(), -1);
    EXPECT_EQ(refused.getMessage(), QStringLiteral("White shading data not available"));
    EXPECT_EQ(script().writeCount(ParameterIdImageProcessingWhiteShadingEnable), 0);
    EXPECT_TRUE(driver().activateShading(false).isOk());
    // The count runs on from the refused call, which added 0, so the single write is the switching
    // off. That needs no reference data.
    EXPECT_EQ(script().writeCount(ParameterIdImageProcessingWhiteShadingEnable), 1);
}

TEST_F(Shading, CameraTextKeepsFilesInsideTheDataFolder)
{
    // Listed as "../x_a/b": the serial has no number, so the index is the list position.
    open(smallSetup("../x", "a/b"), QStringLiteral("../../etc"), true, QStringLiteral("../x_a/b"));
    const QDir data(RkAppSettings::getAppDataPath());
    // Hidden files are listed as well: the names expected here begin with a dot and would
    // otherwise be missing from both counts.
    const QStringList before = data.entryList(QDir::Files | QDir::Hidden);
    const QByteArray bytes("reference");
    EXPECT_TRUE(driver().storeBlackShadingData(bytes.constData(), bytes.size(), m_index));
    EXPECT_TRUE(driver().storeWhiteShadingData(bytes.constData(), bytes.size()));
    // Each slash becomes an underscore and the dots stay. Name and number "../x" and "a/b" join to
    // "../xa/b" and end as ".._xa_b"; the set "../../etc" becomes ".._.._etc" and goes in front
    // with another underscore.
    EXPECT_EQ(fileBytes(data.filePath(QStringLiteral(".._xa_b_blshad1.dat"))), bytes);
    EXPECT_EQ(fileBytes(data.filePath(QStringLiteral(".._.._etc_.._xa_b_whshad.dat"))), bytes);
    // Exactly two more files, so neither call left anything else in the folder.
    EXPECT_EQ(data.entryList(QDir::Files | QDir::Hidden).size(), before.size() + 2);
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("../etc_.._xa_b_whshad.dat"))));
    driver().activateDevice(m_index, false, QString());
    // A slash separates groups in a settings key, as in LumidorCamera/TestCam12345/AutoSetupDone,
    // so the camera's name must have its slashes replaced there too.
    EXPECT_TRUE(cameraSetting(QStringLiteral(".._xa_b"), "AutoSetupDone").toBool());
    QFile::remove(data.filePath(QStringLiteral(".._xa_b_blshad1.dat")));
    QFile::remove(data.filePath(QStringLiteral(".._.._etc_.._xa_b_whshad.dat")));
}

// The program's data folder on a really small file system for as long as it lives: a folder of the
// small file system mounted over it, in the test program's own mount namespace.
class DataFolderOnASmallDisk
{
public:
    DataFolderOnASmallDisk() : m_data(QFile::encodeName(RkAppSettings::getAppDataPath()).toStdString())
    {
        // An empty name means that the small disk could not provide the folder; then nothing is
        // mounted and the real data folder stays in view.
        const std::string folder = m_disk.folder("data");
        // A bind mount shows the small disk's folder under the data folder's path. The files
        // already there are hidden, not removed, and come back with the unmount.
        m_bound = !folder.empty() && ::mount(folder.c_str(), m_data.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~DataFolderOnASmallDisk()
    {
        // Only a mount made here is undone. MNT_DETACH takes the folder out of view even while a
        // file in it is open, and it happens before m_disk is destroyed, as members go after the
        // destructor's body.
        if (m_bound)
            ::umount2(m_data.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    DataFolderOnASmallDisk(const DataFolderOnASmallDisk&) = delete;
    DataFolderOnASmallDisk& operator=(const DataFolderOnASmallDisk&) = delete;

    bool mounted() const { return m_bound; }
    // Tells the two causes apart: the small disk itself is missing, or it is there and binding it
    // was refused.
    std::string whyNot() const { return m_disk.mounted() ? "cannot mount over the data folder" : m_disk.whyNot(); }
    SmallFileSystem& disk() { return m_disk; }

private:
    SmallFileSystem m_disk;
    std::string m_data;
    bool m_bound = false;
};

// A really full disk, at every free space from a page to a megabyte: a reference that cannot be
// stored is reported, keeps the previous one and leaves no partial file; one that is stored is whole.
TEST_F(Shading, ShortWritesKeepThePreviousReferences)
{
    // The camera opens before the mount, so its initialisation still works with the ordinary data
    // folder.
    openDark();
    DataFolderOnASmallDisk data;
    // Mounting needs rights that not every machine grants, so the test is skipped there and not
    // failed.
    if (!data.mounted())
        GTEST_SKIP() << data.whyNot();
    // The size of 524288 bytes lies between the ends of the sweep: it cannot fit into a free page,
    // but it can fit into a free megabyte.
    constexpr int kReferenceBytes = 512 * 1024;
    const QByteArray bytes(kReferenceBytes, 'r');
    const QByteArray previous("previous reference");
    const QString white = appDataFile(QStringLiteral("TestCam12345_whshad.dat"));
    const QDir folder(RkAppSettings::getAppDataPath());
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        for (const char* kind : {"black", "white", "black without a previous one"}) {
            SCOPED_TRACE(std::to_string(freeBytes) + " bytes free, " + kind);
            // The text of the case also steers it: the first letter chooses the kind, and a space
            // means no previous file. So "black" is black with one, "white" is white with one, and
            // the long text is black without.
            const bool isBlack = kind[0] == 'b';
            const bool hadOne = std::strchr(kind, ' ') == nullptr;
            const QString file = isBlack ? blackFile() : white;
            // Makes room first, as the last round may have left the disk almost full and the
            // previous reference has to be written whole.
            ASSERT_TRUE(data.disk().leaveFree(SmallFileSystem::kDefaultSize / 2));
            QFile::remove(file);
            // The block closes the file, so its bytes are on the disk before the folder is listed
            // and the free space is set.
            if (hadOne) {
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                ASSERT_EQ(old.write(previous), previous.size());
            }
            // Sorted and with hidden files, so that the two lists can be compared directly and a
            // partial file under any name shows up.
            const QStringList before = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
            ASSERT_TRUE(data.disk().leaveFree(freeBytes));
            const bool stored = isBlack ? driver().storeBlackShadingData(bytes.constData(), bytes.size(), m_index)
                                        : driver().storeWhiteShadingData(bytes.constData(), bytes.size());
            if (stored) {
                EXPECT_EQ(fileBytes(file), bytes) << "reported stored, but not whole";
            } else {
                // A missing file reads as empty too, so the next check makes sure that without a
                // previous reference no file was created.
                EXPECT_EQ(fileBytes(file), hadOne ? previous : QByteArray());
                EXPECT_EQ(QFile::exists(file), hadOne);
                EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
            }
            QFile::remove(file);
        }
    }
}

TEST_F(Shading, UnstorableReferenceCompletesWithoutTimeStamp)
{
    openDark();
    // A folder in the file's place: the reference cannot be written.
    QFile::remove(blackFile());
    // Opening a folder for writing fails for any user, root included, which removed write rights
    // would not ensure.
    ASSERT_TRUE(QDir().mkpath(blackFile()));
    calibrateBlack();
    // Cleared away before the checks. A failed ASSERT inside calibrateBlack returns only from
    // there, so the folder is removed in that case as well.
    QDir(blackFile()).removeRecursively();
    EXPECT_EQ(m_completions, std::vector<int>{1});
    EXPECT_FALSE(driver().getParamValueCopy(m_index, Driver::BlackShadingTime).toDateTime().isValid());
    const QVector<RkAppStatus> refused = loggedWith(QStringLiteral("Cannot open"));
    // Loading a missing white file logs the same words, so only messages from the storing method
    // are counted.
    EXPECT_EQ(std::count_if(refused.begin(), refused.end(),
                            [](const RkAppStatus& status) {
                                return status.getSource() == QStringLiteral("MvLumidorDevice::storeBlackShadingData");
                            }),
              1);
}

struct MalformedCase
{
    const char* name;
    int kind; // 0 empty, 1 half, 2 another camera's, 3 one byte over the bound
    const char* message;
};

class MalformedShadingFile : public Shading, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(MalformedShadingFile, IsRefusedAndKept)
{
    const MalformedCase& c = GetParam();
    TestcamSetup two = darkSetup();
    two.cameraCount = 2;
    // Without the serial text the two cameras go by their numbers: they are opened as
    // TestCam_12345 and TestCam_12346, and their files begin with TestCam12345 and TestCam12346.
    two.serial[0] = '\0';
    StopwatchClock::setManualTime(true);
    setLight(0.0);
    QByteArray bytes;
    if (c.kind == 0) {
        bytes = QByteArray();
    } else if (c.kind == 3) {
        // The bound for this small camera is 512 + 4 * 64 * 48 = 12800 bytes, so this file has
        // 12801.
        bytes = QByteArray(512 + 4 * 64 * 48 + 1, 'x');
    } else {
        // A real reference of the other camera.
        open(two, QString(), true, QStringLiteral("TestCam_12346"));
        calibrateBlack();
        bytes = fileBytes(appDataFile(QStringLiteral("TestCam12346_blshad1.dat")));
        QFile::remove(appDataFile(QStringLiteral("TestCam12346_blshad1.dat")));
        ASSERT_FALSE(bytes.isEmpty());
        // Only the half case is cut. The other one stays a complete reference whose sole flaw is
        // that it belongs to the second camera.
        if (c.kind == 1)
            bytes.truncate(bytes.size() / 2);
    }
    ASSERT_TRUE(writeFile(blackFile(), bytes));
    // Creating the foreign reference may already have handed one over, so the count is taken just
    // before the camera under test opens.
    const int handOvers = countOf(kWriteBlack);
    StatusRecorder::clear();
    open(two, QString(), true, QStringLiteral("TestCam_12345"));
    EXPECT_EQ(loggedWith(QLatin1String(c.message)).size(), 1) << c.message;
    if (c.kind == 3) {
        EXPECT_EQ(countOf(kWriteBlack), handOvers) << "refused before reading";
    } else {
        const QVector<RkAppStatus> refused = loggedWith(QLatin1String(c.message));
        ASSERT_FALSE(refused.isEmpty());
        // These files reach the SDK, and its negative error code has to survive as the first cause
        // below the driver's own message. The oversized file has no such cause, as the driver
        // turns it down by itself.
        EXPECT_EQ(refused[0].getFirstCause().getMessage(), QStringLiteral("Vexcam error"));
        EXPECT_LT(refused[0].getFirstCause().getCode(), 0);
    }
    // A refused file is neither deleted nor overwritten.
    EXPECT_EQ(fileBytes(blackFile()), bytes) << "the file stays as it was";
    EXPECT_FALSE(driver().getParamValueCopy(m_index, Driver::BlackShadingTime).toDateTime().isValid());
    PreviewTaker taker;
    EXPECT_TRUE(driver().setLiveVideo(m_index, true, &taker, nullptr)) << "live view goes on";
    EXPECT_TRUE(waitFor([&] { return taker.frames > 0; }));
    // Live view ends before the taker goes out of scope, since the driver was given its address.
    driver().setLiveVideo(m_index, false, nullptr, nullptr);
    QFile::remove(blackFile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedShadingFile,
    ::testing::Values(MalformedCase{"Empty", 0, "Cannot set black shading data"},
                      MalformedCase{"Truncated", 1, "Cannot set black shading data"},
                      MalformedCase{"OfAnotherCamera", 2, "Cannot set black shading data"},
                      MalformedCase{"OneByteOverTheBound", 3, "is too large"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

} // namespace
