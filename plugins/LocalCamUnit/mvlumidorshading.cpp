/*
 * Runs the camera's black, white and automatic setup calibrations as SDK jobs and moves reference
 * data between camera and disk. calibrateShading accepts a request when the camera is idle and
 * remembers the exposure; black and setup then go to a pool thread, while white runs the same
 * worker in the caller. The worker polls the job to its end, has black and white references
 * fetched, stored and written back, and leaves the parameter changes to finishShadingCalibration.
 * m_shadingBreak carries a break across threads, and a worker must have ended before the next one
 * starts. Loading a stored reference is a separate path that ends in the same write requests.
 */
#include "mvlumidorshading.h"

#include "mvlumidordevice.h"

#include "lumidorevents.h"
#include "lumidorglobals.h"
#include "mvdevicesetmanager.h"
#include "rkappsettings.h"
#include "settingsnames.h"
#include "vexcamcalls.h"

#include "qtsavefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThread>
#include <QtConcurrent>

namespace {

// Request codes for the SDK's ioctl. The two read codes are sent twice, first for the size and
// then for the data. The two write codes serve both a fresh calibration and a reference loaded
// from disk.
constexpr uint32_t kStartJob = 0x20007;
constexpr uint32_t kPollJob = 0x20009;
constexpr uint32_t kAbortJob = 0x2000A;
constexpr uint32_t kReadBlack = 0x2000B;
constexpr uint32_t kReadWhite = 0x2000C;
constexpr uint32_t kWriteBlack = 0x2000D;
constexpr uint32_t kWriteWhite = 0x2000E;
// Headers and end markers of a shading file, above its samples.
constexpr qint64 kShadingFileOverhead = 512;

// What a poll request fills in. Status 1 keeps the polling going and 2 marks the job's end;
// another value, including the 0 of a record that was not filled, ends the polling as not
// completed.
struct JobStatusRecord
{
    int32_t kind;
    int32_t status;
    int32_t result;
    int32_t progress;
    int32_t remainingSeconds;
};
// Five 32-bit fields make 5 * 4 = 20 bytes. The size goes to the SDK as the room for its answer,
// so a field added here must fail the build instead of shifting the layout.
static_assert(sizeof(JobStatusRecord) == 20, "the SDK's job status record");

// One job result that has its own text for the user. An entry with a null message only fills up
// the array, and failureStatus passes over it, so its result 0 matches nothing.
struct FailureText
{
    int result;
    RkAppStatus::StatusCategory category;
    const char* message;
};

// What sets the three calibration kinds apart.
struct ShadingKindInfo
{
    // jobKind goes out with the start request and pauseMs is the sleep before each poll.
    // abortResult ends the polling even while the job still reports status 1.
    int jobKind;
    int pauseMs;
    int abortResult;
    const char* source;
    FailureText failures[3];
};

// The abort result -4606 has no entry among the failures, so an aborted black calibration ends
// with an empty status and no message.
const ShadingKindInfo kBlack{1,
                             1000,
                             -4606,
                             "MvLumidorDevice::doBlackShadingCalibration",
                             {{-4614, RkAppStatus::Error,
                               QT_TRANSLATE_NOOP("MvLumidorDevice",
                                                 "Cannot create Blackshading because of too warm camera!")},
                              {-4608, RkAppStatus::Error,
                               QT_TRANSLATE_NOOP("MvLumidorDevice",
                                                 "Cannot create Blackshading because of too bright image!")},
                              {0, RkAppStatus::Message, nullptr}}};
const ShadingKindInfo kWhite{2,
                             500,
                             -5206,
                             "MvLumidorDevice::doWhiteShadingCalibration",
                             {{-5209, RkAppStatus::Error,
                               QT_TRANSLATE_NOOP("MvLumidorDevice",
                                                 "Cannot create Whiteshading because of too dark image!")},
                              {-5208, RkAppStatus::Error,
                               QT_TRANSLATE_NOOP("MvLumidorDevice",
                                                 "Cannot create Whiteshading because of too bright image!")},
                              {0, RkAppStatus::Message, nullptr}}};
// Unlike black and white, setup lists its own abort result -5305 among the failures, so an abort
// is reported, as a warning and not as an error.
const ShadingKindInfo kAutoSetup{10,
                                 1000,
                                 -5305,
                                 "MvLumidorDevice::doAutoShadingCalibration",
                                 {{-5307, RkAppStatus::Error,
                                   QT_TRANSLATE_NOOP("MvLumidorDevice", "Cannot auto setup because of too dark image!")},
                                  {-5306, RkAppStatus::Error,
                                   QT_TRANSLATE_NOOP("MvLumidorDevice",
                                                     "Cannot auto setup because of too bright image!")},
                                  {-5305, RkAppStatus::Warning,
                                   QT_TRANSLATE_NOOP("MvLumidorDevice", "Auto setup aborted!")}}};

// Every kind other than black and white gets the setup entry, so a new kind needs its own branch
// here.
const ShadingKindInfo& kindInfo(int kind)
{
    if (kind == RkPhotoDevice::BlackShading)
        return kBlack;
    if (kind == RkPhotoDevice::WhiteShading)
        return kWhite;
    return kAutoSetup;
}

// The status of a failed job: a message for the results the kind tells apart, else empty.
RkAppStatus failureStatus(const ShadingKindInfo& info, int result, int requestResult)
{
    // With the black table, result -4614 gives the error about the warm camera, while a result
    // that is not listed falls through to the empty status. The code in the returned status is the
    // request's result, not the job's.
    for (const FailureText& failure : info.failures) {
        if (failure.message && failure.result == result) {
            return RkAppStatus(failure.category, requestResult,
                               QCoreApplication::translate("MvLumidorDevice", failure.message),
                               QString::fromLatin1(info.source));
        }
    }
    return RkAppStatus();
}

RkAppStatus cannotOpen(const QString& paths, const QString& source)
{
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Error, 0, QStringLiteral("Cannot open %1 file").arg(paths), source);
    return status;
}

bool writeShadingFile(const QString& path, const char* data, int size, const QString& source)
{
    // Written beside the reference and renamed over it: a short write keeps the previous one
    // and leaves no partial file behind.
    SaveFile file(saveFileName(path));
    // A commit is only reached after a complete write. Failure to open is logged here; failure to
    // write or commit reaches the caller through the return value alone.
    if (!file.open()) {
        cannotOpen(path, source);
        return false;
    }
    return file.write(data, std::size_t(size)) && file.commit();
}

} // namespace

// How a job ended. completed needs both status 2 and a result of at least 0; result is the last
// one polled, and requestResult belongs to the last start or poll request, which can fail
// independently of the job.
struct MvLumidorShading::ShadingJobEnd
{
    bool completed = false;
    int result = 0;
    int requestResult = 0;
};

// For black and setup, true means that the worker was started, and the outcome follows by events.
// For white it means that the job completed; whether its data was stored is told by the success
// value in the job event.
bool MvLumidorShading::calibrateShading(int index, RkPhotoDevice::DeviceShadingCalibration kind)
{
    // CamState must be 0: any state bit, such as live, paused or capturing, refuses the
    // calibration before anything is changed.
    if (m_device.getParamValueCopy(index, RkPhotoDeviceDriver::CamState).toInt() != 0)
        return false;
    // finishShadingCalibration puts this exposure back after black and white, so it has to be
    // stored before the job starts.
    m_device.storeParamValue(index, RkPhotoDeviceDriver::Exp);
    switch (kind) {
    case RkPhotoDevice::BlackShading:
        return m_device.hasParam(index, RkPhotoDeviceDriver::BlackShadingOn) && doBlackShadingCalibration(index);
    case RkPhotoDevice::WhiteShading:
        return m_device.hasParam(index, RkPhotoDeviceDriver::WhiteShadingOn) && doWhiteShadingCalibration(index);
    case RkPhotoDevice::AutoSetup:
        return doAutoShadingCalibration(index, false);
    }
    RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0, MvLumidorDevice::tr("Error wrong shading type!"),
                                  QStringLiteral("MvLumidorDevice::calibrateShading"));
    return false;
}

// Starts the job and polls it until it ends. A refused start still makes one pass: it sleeps,
// polls nothing, reports progress 0 for black and setup, and leaves with status 0, completed false
// and the start's negative request result.
MvLumidorShading::ShadingJobEnd MvLumidorShading::runShadingJob(Vexcam_CameraHandle handle, int kind)
{
    const ShadingKindInfo& info = kindInfo(kind);
    ShadingJobEnd end;
    int32_t jobKind = info.jobKind;
    end.requestResult = vexcam().ioctl(handle, kStartJob, &jobKind, sizeof jobKind, nullptr, nullptr);
    // A break that came before the SDK had the job found none to abort.
    if (end.requestResult >= 0 && m_shadingBreak.load())
        vexcam().ioctl(handle, kAbortJob, nullptr, 0, nullptr, nullptr);
    for (;;) {
        QThread::msleep(unsigned(info.pauseMs));
        // The record is zeroed on every pass, so values from an earlier poll cannot pass for the
        // current state.
        JobStatusRecord record{};
        if (end.requestResult >= 0) {
            int32_t size = sizeof record;
            end.requestResult = vexcam().ioctl(handle, kPollJob, nullptr, 0, &record, &size);
        }
        qDebug().noquote() << QStringLiteral("status = %1, result = %2, progressPercentage = %3, remainingSec = %4")
                                  .arg(record.status)
                                  .arg(record.result)
                                  .arg(record.progress)
                                  .arg(record.remainingSeconds);
        // White shading reports nothing on the way: it blocks its caller.
        if (kind != RkPhotoDevice::WhiteShading) {
            // The event is posted and not sent, because this loop runs in a pool thread for black
            // and setup while the device handles its events in its own thread. Qt deletes the
            // event after delivery.
            QCoreApplication::postEvent(
                &m_device, new ShadingStatusEvent(record.progress, record.remainingSeconds, RkAppStatus()));
        }
        end.result = record.result;
        // Ending is not yet success: status 2 with result 0 is completed, while status 2 with
        // -4614 is a failure whose text the caller looks up.
        if (record.status == 2) {
            end.completed = record.result >= 0;
            return end;
        }
        // Only status 1 without the abort result and with a working request goes round again. A
        // failed poll therefore ends the loop and does not repeat forever.
        if (record.status != 1 || record.result == info.abortResult || end.requestResult < 0)
            return end;
    }
}

// Called for black and white only; every kind that is not black is handled as white.
bool MvLumidorShading::transferShadingData(int index, int kind, Vexcam_CameraHandle handle)
{
    const bool black = kind == RkPhotoDevice::BlackShading;
    int32_t size = 0;
    // Without a buffer the request reports just the size. An empty or negative size stops here,
    // before a buffer is allocated from it.
    if (vexcam().ioctl(handle, black ? kReadBlack : kReadWhite, nullptr, 0, nullptr, &size) < 0 || size <= 0)
        return false;
    QByteArray data(size, Qt::Uninitialized);
    // The second call may report fewer bytes than the first, and from here on only that many are
    // used, so the uninitialised rest of the buffer is never read. A size above the buffer's is
    // refused because the store and write below would run past its end.
    if (vexcam().ioctl(handle, black ? kReadBlack : kReadWhite, nullptr, 0, data.data(), &size) < 0 || size <= 0 ||
        size > data.size())
        return false;
    // Black data is only written to its file here, since this runs in the worker and its time
    // stamp is left to finishShadingCalibration. White runs in the caller's thread, so its store
    // function also sets the time parameter.
    const bool stored = black ? storeBlackShadingData(data.constData(), size, index)
                              : storeWhiteShadingData(data.constData(), size);
    // The reference goes back to the camera even when the file could not be stored. The
    // calibration then works for now but counts as unsuccessful, because both steps must succeed.
    const int result = vexcam().ioctl(handle, black ? kWriteBlack : kWriteWhite, data.constData(), size, nullptr, nullptr);
    return stored && result >= 0;
}

// Takes one calibration from the job to its report. The return value tells whether the job
// completed, not whether the data transfer after it worked.
bool MvLumidorShading::runShadingWorker(int index, int kind, Vexcam_CameraHandle handle)
{
    const ShadingKindInfo& info = kindInfo(kind);
    const bool white = kind == RkPhotoDevice::WhiteShading;
    if (!white)
        theShadingRunning.store(true);
    const ShadingJobEnd end = runShadingJob(handle, kind);
    bool success = false;
    RkAppStatus status;
    // Setup yields no reference data, so its success is just the last request's result. Black and
    // white succeed only if the transfer does as well.
    if (end.completed)
        success = kind == RkPhotoDevice::AutoSetup ? end.requestResult >= 0 : transferShadingData(index, kind, handle);
    else
        status = failureStatus(info, end.result, end.requestResult);

    // White reports its end first and then finishes, both directly in the calling thread. The
    // progress value -1 marks this final report, as it does for the other kinds.
    if (white) {
        emit m_device.signalPhotoDeviceShadingStatus(-1, 0, status);
        if (end.completed)
            finishShadingCalibration(index, kind, success);
        return end.completed;
    }
    // The completion writes the parameter store and emits signals: it runs in the GUI thread, and
    // the final report is posted after the completion event, so it arrives last.
    const bool completed = end.completed;
    // The values are captured by copy because the worker's locals are gone by the time the queued
    // call runs. Being queued also keeps finishShadingWorker from a deadlock when it waits in the
    // GUI thread for this worker.
    QMetaObject::invokeMethod(
        &m_device,
        [this, index, kind, completed, success, status] {
            if (completed)
                finishShadingCalibration(index, kind, success);
            // Set whether or not the job completed, so a failed or aborted setup also counts as
            // done.
            if (kind == RkPhotoDevice::AutoSetup)
                MvDeviceSetManager::getInstance()->theAutoSetupDone = 1;
            QCoreApplication::postEvent(&m_device, new ShadingStatusEvent(-1, 0, status));
        },
        Qt::QueuedConnection);
    // False means that the worker is through with the camera job; the completion queued above may
    // still be waiting for the GUI thread.
    theShadingRunning.store(false);
    return completed;
}

void MvLumidorShading::finishShadingWorker(bool abort)
{
    // No future means that no worker was started or the last one was already collected, so
    // repeated calls do nothing.
    if (!m_shadingFuture)
        return;
    // The abort needs an open camera and is left out for a worker that has already ended. Without
    // it the wait below lasts until the job ends by itself.
    if (abort && !m_shadingFuture->isFinished() && m_device.m_cameraHandle)
        breakCalibrateShading();
    m_shadingFuture->waitForFinished();
    delete m_shadingFuture;
    m_shadingFuture = nullptr;
}

bool MvLumidorShading::breakCalibrateShading()
{
    // The flag is set before the abort is sent, and the worker reads it after starting the job. If
    // the worker's check misses the flag, the job is already with the SDK and the abort below
    // finds it; if this abort comes too early, the check sees the flag and sends another.
    m_shadingBreak.store(true);
    vexcam().ioctl(m_device.m_cameraHandle, kAbortJob, nullptr, 0, nullptr, nullptr);
    return true;
}

void MvLumidorShading::startShadingWorker(int index, int kind)
{
    // The previous worker has to end before the flag is cleared, or a break meant for it could be
    // lost. The flag in turn is cleared before the new worker starts, or an old break would abort
    // the new job at once.
    finishShadingWorker(false);
    m_shadingBreak.store(false);
    const Vexcam_CameraHandle handle = m_device.m_cameraHandle;
    m_shadingFuture = new QFuture<bool>(
        QtConcurrent::run([this, index, kind, handle] { return runShadingWorker(index, kind, handle); }));
}

bool MvLumidorShading::doBlackShadingCalibration(int index)
{
    startShadingWorker(index, RkPhotoDevice::BlackShading);
    return true;
}

bool MvLumidorShading::doWhiteShadingCalibration(int index)
{
    // White has no future, so finishShadingWorker cannot wait for it. The calling thread is busy
    // until the job ends, which means a break can only come from another thread.
    m_shadingBreak.store(false);
    return runShadingWorker(index, RkPhotoDevice::WhiteShading, m_device.m_cameraHandle);
}

// Returns true whatever the outcome. With wait set, the worker has ended on return, but its
// completion is queued: a caller in the GUI thread gets the values found only after returning to
// the event loop.
bool MvLumidorShading::doAutoShadingCalibration(int index, bool wait)
{
    startShadingWorker(index, RkPhotoDevice::AutoSetup);
    if (wait)
        m_shadingFuture->waitForFinished();
    return true;
}

bool MvLumidorShading::finishShadingCalibration(int index, int kind, bool success)
{
    if (kind != RkPhotoDevice::BlackShading && kind != RkPhotoDevice::WhiteShading &&
        kind != RkPhotoDevice::AutoSetup)
        return false;
    const QString source = QStringLiteral("MvLumidorDevice::finishShadingCalibration");
    // Read before any parameter is written below, then switched on again after the exposure has
    // been set.
    const bool autoExposure = m_device.hasParam(index, RkPhotoDeviceDriver::AutoExp) &&
                              m_device.getParamValueCopy(index, RkPhotoDeviceDriver::AutoExp).toBool();
    // Black gets the current time here. White has no branch because storeWhiteShadingData has
    // already stamped it with the file's time.
    if (success && kind == RkPhotoDevice::BlackShading) {
        m_device.setCameraParam(index, RkPhotoDeviceDriver::BlackShadingTime, QDateTime::currentDateTime());
    } else if (success && kind == RkPhotoDevice::AutoSetup) {
        // The camera is put back to the image mode of the parameter table before the values found
        // are read from it.
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageModeIndex,
                                   m_device.getParamValueCopy(index, RkPhotoDeviceDriver::Mode).toInt(), source, false);
        // Take over what the setup found.
        for (int param :
             {RkPhotoDeviceDriver::RGBGain, RkPhotoDeviceDriver::Exp, RkPhotoDeviceDriver::Gain,
              RkPhotoDeviceDriver::ColorMatrixMode, RkPhotoDeviceDriver::Illumination, RkPhotoDeviceDriver::Contrast,
              RkPhotoDeviceDriver::Gamma, RkPhotoDeviceDriver::Sat, RkPhotoDeviceDriver::RGBCorr,
              RkPhotoDeviceDriver::ColorSkew, RkPhotoDeviceDriver::BlackLevel}) {
            if (!m_device.hasParam(index, param))
                continue;
            QVariant value = m_device.getUpdatedCameraParam(index, param);
            if (param == RkPhotoDeviceDriver::BlackLevel)
                value = value.toDouble();
            if (value.isValid())
                m_device.setCameraParam(index, param, value);
        }
        if (autoExposure)
            m_device.setCameraParam(index, RkPhotoDeviceDriver::AutoExp, true);
    }
    // Posted for failures too, with success telling them apart.
    QCoreApplication::postEvent(&m_device,
                                new LumidorValueEvent<JobResult>(EventJobFinished, JobResult{kind, success}));
    // Setup keeps the exposure it found, so it must not reach the restore below.
    if (kind == RkPhotoDevice::AutoSetup)
        return true;
    // Black and white go back to the state before the job whether or not they succeeded: first the
    // mode, then the remembered exposure, and automatic exposure last.
    m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageModeIndex,
                               m_device.getParamValueCopy(index, RkPhotoDeviceDriver::Mode).toInt(), source, false);
    m_device.restoreParamValue(index, RkPhotoDeviceDriver::Exp);
    if (autoExposure)
        m_device.setCameraParam(index, RkPhotoDeviceDriver::AutoExp, true);
    return true;
}

// Switching on requires the camera to report 4 as the state of its white reference; a failed query
// counts as not available. Switching off skips the check.
RkAppStatus MvLumidorShading::activateShading(bool on)
{
    const QString source = QStringLiteral("MvLumidorDevice::activateShading");
    if (on) {
        int32_t available = 0;
        if (vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdImageProcessingWhiteShadingAvailable,
                                     &available, 1, 0) != 0 ||
            available != 4)
            return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("White shading data not available"), source);
    }
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingWhiteShadingEnable, on ? 1 : 0,
                                      source, false);
}

QString MvLumidorShading::shadingFilePath(const QString& setName, const QString& suffix, int index,
                                          const QString& source)
{
    // The set name is optional and an empty one is never checked, so its flag starts true. Type
    // and serial number are required, so theirs start false and must be confirmed.
    bool setOk = true;
    bool typeOk = false;
    bool serialOk = false;
    const QString set = setName.isEmpty() ? QString() : safeNameComponent(setName, source, &setOk) + QLatin1Char('_');
    // With set Lab, type X and serial 12, all accepted unchanged, the white file is
    // Lab_X12_whshad.dat; without a set it is X12_whshad.dat.
    const QString name = set +
                         safeNameComponent(m_device.getParamValueCopy(index, RkPhotoDeviceDriver::TypeName).toString(),
                                           source, &typeOk) +
                         safeNameComponent(m_device.getParamValueCopy(index, RkPhotoDeviceDriver::SerialNum).toString(),
                                           source, &serialOk) +
                         suffix;
    const QString folder = RkAppSettings::getAppDataPath();
    const QString path = QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    // The name has no separator left; a link in its place must not lead out of the folder either.
    const QString root = QDir(folder).canonicalPath();
    const QFileInfo file(path);
    // An existing file is resolved through its links. A file that does not exist yet has no
    // canonical path, so its folder is resolved and the name appended.
    const QString resolved = file.exists() ? file.canonicalFilePath()
                                           : QDir(file.absolutePath()).canonicalPath() + QLatin1Char('/') + file.fileName();
    // The slash after the root matters: without it, a folder /data/app2 would pass as lying inside
    // /data/app. An empty root means that the folder itself does not exist.
    if (!setOk || !typeOk || !serialOk || root.isEmpty() || !resolved.startsWith(root + QLatin1Char('/'))) {
        cannotOpen(path, source);
        return QString();
    }
    return path;
}

// The black file name carries no device set, so one camera has one black reference shared by all
// its sets.
bool MvLumidorShading::storeBlackShadingData(const char* data, int size, int index)
{
    const QString source = QStringLiteral("MvLumidorDevice::storeBlackShadingData");
    const QString path = shadingFilePath(QString(), QStringLiteral("_blshad1.dat"), index, source);
    return !path.isEmpty() && writeShadingFile(path, data, size, source);
}

bool MvLumidorShading::storeWhiteShadingData(const char* data, int size)
{
    const QString source = QStringLiteral("MvLumidorDevice::storeWhiteShadingData");
    const QString path =
        shadingFilePath(m_device.m_deviceSetName, QStringLiteral("_whshad.dat"), m_device.m_activeDevice, source);
    if (path.isEmpty())
        return false;
    const bool whole = writeShadingFile(path, data, size, source);
    // A failed write sets an invalid time, which shows that no reference was stored. Otherwise the
    // file's own time is used, as in loadAndApplyShading, so storing and later loading give the
    // same stamp. A refused path returns earlier and leaves the parameter alone.
    m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::WhiteShadingTime,
                            whole ? QFileInfo(path).lastModified() : QDateTime());
    return whole;
}

bool MvLumidorShading::loadAndApplyShading(const QStringList& paths, uint32_t code, int timeParam,
                                           const QString& message, const QString& source)
{
    QFile file;
    // The order of the paths is their priority, and the first file that opens stays open for the
    // code below. Refused paths arrive as empty strings and are skipped.
    for (const QString& path : paths) {
        file.setFileName(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            break;
    }
    if (!file.isOpen()) {
        QStringList tried = paths;
        tried.removeAll(QString());
        cannotOpen(tried.join(QStringLiteral(", ")), source);
        return false;
    }
    // The SDK checks the content; the size is bounded by the sensor before reading. A black
    // reference holds two records of 16-bit samples, so the bound allows four bytes a pixel.
    int32_t sensor[2] = {65535, 65535};
    // Without a usable sensor size, the largest assumed one applies, so loading still works with a
    // wider bound.
    if (vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdSensorSize, sensor, 2, 0) != 0 || sensor[0] <= 0 ||
        sensor[1] <= 0) {
        sensor[0] = 65535;
        sensor[1] = 65535;
    }
    // A sensor of 1000 x 800 allows 512 + 4 * 800000 = 3200512 bytes. The product is formed in 64
    // bits because the fallback size gives over 17 thousand million, far beyond 32 bits.
    const qint64 bound = kShadingFileOverhead + 4 * qint64(sensor[0]) * qint64(sensor[1]);
    if (file.size() > bound) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0,
                                      QStringLiteral("Shading file %1 is too large").arg(file.fileName()), source);
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();
    const int result = vexcam().ioctl(m_device.m_cameraHandle, code, data.constData(), data.size(), nullptr, nullptr);
    if (result < 0) {
        const RkAppStatus cause(RkAppStatus::Error, result, QStringLiteral("Vexcam error"),
                                QStringLiteral("set shading data"));
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0, message, source, cause);
        return false;
    }
    // Stamped only after the SDK has taken the data, so a rejected file leaves the previous time
    // in place.
    m_device.setCameraParam(m_device.m_activeDevice, timeParam, QFileInfo(file.fileName()).lastModified());
    return true;
}

bool MvLumidorShading::loadAndApplyBlackShading()
{
    const QString source = QStringLiteral("MvLumidorDevice::loadAndApplyBlackShading");
    return loadAndApplyShading(
        {shadingFilePath(QString(), QStringLiteral("_blshad1.dat"), m_device.m_activeDevice, source)}, kWriteBlack,
        RkPhotoDeviceDriver::BlackShadingTime, QStringLiteral("Cannot set black shading data"), source);
}

bool MvLumidorShading::loadAndApplyWhiteShading()
{
    const QString source = QStringLiteral("MvLumidorDevice::loadAndApplyWhiteShading");
    QStringList paths;
    // The set's own reference comes first and the one without a set name is the fallback. With no
    // set active, only the latter is tried, which is also the name storeWhiteShadingData uses
    // then.
    if (!m_device.m_deviceSetName.isEmpty())
        paths << shadingFilePath(m_device.m_deviceSetName, QStringLiteral("_whshad.dat"), m_device.m_activeDevice,
                                 source);
    paths << shadingFilePath(QString(), QStringLiteral("_whshad.dat"), m_device.m_activeDevice, source);
    return loadAndApplyShading(paths, kWriteWhite, RkPhotoDeviceDriver::WhiteShadingTime,
                               QStringLiteral("Cannot set white shading data"), source);
}
