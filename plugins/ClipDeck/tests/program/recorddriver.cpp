/*
 * Queues the steps that make the running program record twice through its own button, and checks
 * what the camera did with the writers. During the writer request, wrapWriters puts a
 * CountingWriter around each writer in the list and keeps a WriterRecord shared with it. The
 * camera's calls fill that record; the step checks read it together with the camera state. Steps
 * pass m_clicked, m_current and m_recording on to each other, so their order matters.
 */
#include "recorddriver.h"

#include "irkvideowriter.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QToolButton>

#include <atomic>
#include <mutex>

// What one handed-out writer was asked and did; written by the camera's threads, read by the
// driver's steps.
struct WriterRecord
{
    // CountingWriter::initialize fills the plain fields under this lock; accepted and closed are
    // atomic, so they can be read without it.
    std::mutex lock;
    bool initialised = false;
    QString path;
    QSize size;
    int rateNum = 0;
    int rateDen = 0;
    FourCC code;
    std::atomic<int> accepted{0};
    std::atomic<bool> closed{false};
};

namespace
{

// Passes every call on to the video plug-in's writer and notes what the camera asked of it.
class CountingWriter : public iRkVideoWriter
{
public:
    CountingWriter(std::shared_ptr<iRkVideoWriter> inner, std::shared_ptr<WriterRecord> record)
        : m_inner(std::move(inner)), m_record(std::move(record))
    {
    }

    RkAppStatus initialize(const QString& path, const QSize& size, int frameRateNum, int frameRateDen, int bitRate,
                           FourCC compression, int quality) override
    {
        // The inner call runs before the lock is taken, so a step reading the record does not wait
        // for it. The arguments are noted on failure too; initialised tells the two cases apart.
        const RkAppStatus status =
            m_inner->initialize(path, size, frameRateNum, frameRateDen, bitRate, compression, quality);
        std::lock_guard<std::mutex> locker(m_record->lock);
        m_record->initialised = status.isOk();
        m_record->path = path;
        m_record->size = size;
        m_record->rateNum = frameRateNum;
        m_record->rateDen = frameRateDen;
        m_record->code = compression;
        return status;
    }
    QList<QPair<QString, FourCC>> getCodecList() override { return m_inner->getCodecList(); }
    bool findCodec(const QString& suffix, FourCC code) override { return m_inner->findCodec(suffix, code); }
    RkAppStatus startRecording() override { return m_inner->startRecording(); }
    RkAppStatus closeWriter(bool discard) override
    {
        const RkAppStatus status = m_inner->closeWriter(discard);
        // Set only once the inner call has returned, whatever its status, so a step that sees
        // closed knows the closing is over.
        m_record->closed = true;
        return status;
    }
    RkAppStatus writeFrame(RkImage* image, qint64 timestamp, qint64 duration) override
    {
        const RkAppStatus status = m_inner->writeFrame(image, timestamp, duration);
        if (status.isOk())
            ++m_record->accepted;
        return status;
    }

private:
    std::shared_ptr<iRkVideoWriter> m_inner;
    std::shared_ptr<WriterRecord> m_record;
};

int cameraState()
{
    // The steps test single bits of this number: state 3 passes the check for a running recording
    // (3 & 2), state 1 the one for a stopped recording. A value that does not convert gives 0,
    // which fails both.
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

QToolButton* recordButton()
{
    // Searched anew on each call, so no pointer is kept to a widget that may be gone; null while
    // the button does not exist.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("m_recStopLiveButton"))
            return qobject_cast<QToolButton*>(widget);
    }
    return nullptr;
}

// Clicks once, as soon as the button takes clicks.
bool clickRecordButtonOnce(bool& clicked)
{
    QToolButton* button = recordButton();
    // After the click this returns true even if the button is disabled by then, so a check that
    // runs again goes on to its own conditions without a second click.
    if (clicked || !button || !button->isEnabled())
        return clicked;
    button->click();
    clicked = true;
    return true;
}

} // namespace

ClipDeckRecordDriver::ClipDeckRecordDriver()
    : MvProgramStepDriver(QStringLiteral("ClipDeckRecordDriver"), "CLIPDECK_RECORD_LOG")
{
}

void ClipDeckRecordDriver::wrapWriters(const QString&, QList<std::shared_ptr<iRkVideoWriter>>& writers)
{
    for (std::shared_ptr<iRkVideoWriter>& writer : writers) {
        auto record = std::make_shared<WriterRecord>();
        m_records << record;
        // The list element itself is replaced, so the receiver of the list gets the wrapper. The
        // wrapper holds the inner writer, and m_records keeps the record alive after both are
        // gone.
        writer = std::make_shared<CountingWriter>(writer, record);
    }
}

std::shared_ptr<WriterRecord> ClipDeckRecordDriver::initialised() const
{
    // Goes from the newest record back, skipping writers that were handed out but not successfully
    // initialised.
    for (auto it = m_records.crbegin(); it != m_records.crend(); ++it) {
        std::lock_guard<std::mutex> locker((*it)->lock);
        if ((*it)->initialised)
            return *it;
    }
    return nullptr;
}

void ClipDeckRecordDriver::buildSteps()
{
    // Connected after the video plug-in (which loads first), so its writers are in the list.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalVideoWriterRequest, this,
            &ClipDeckRecordDriver::wrapWriters, Qt::DirectConnection);
    m_steps << Step{"live view and the record formats",
                    [] {
                        RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), 1);
                        RkAppSettings::setValue(QStringLiteral("MediaPath"),
                                                qEnvironmentVariable("CLIPDECK_RECORD_DIR"));
                    },
                    [this] {
                        // The settings page asks for the formats before any recording.
                        QStringList extensions;
                        // The list is read right after the emit, so it has to be filled before the
                        // call returns.
                        RkSignalCenter::getInstance()->emitSignalGetVideoRecordExtensions(extensions);
                        m_detail = QStringLiteral("state %1, formats %2")
                                       .arg(cameraState())
                                       .arg(extensions.join(QLatin1Char(' ')));
                        return (cameraState() & 1) && extensions.contains(QLatin1String("webm")) &&
                               extensions.contains(QLatin1String("mp4")) && recordButton() &&
                               recordButton()->isEnabled();
                    }};
    m_steps << Step{"video tool",
                    [] {
                        MvToolBase* tool = MvToolBase::getTool(QStringLiteral("Video"));
                        if (tool && !tool->isActive())
                            tool->getToolButton()->click();
                    },
                    [] {
                        MvToolBase* tool = MvToolBase::getTool(QStringLiteral("Video"));
                        return tool && tool->isActive() && (cameraState() & 1) && recordButton()->isEnabled();
                    }};
    addRecording(QStringLiteral("webm"));
    addRecording(QStringLiteral("mp4"));
}

void ClipDeckRecordDriver::addRecording(const QString& suffix)
{
    // The lambdas run after this method has returned, so suffix is captured by value. The two
    // later steps dereference m_current, which this one sets just before it passes.
    m_steps << Step{QStringLiteral("record ") + suffix,
                    [this, suffix] {
                        m_current.reset();
                        m_clicked = false;
                        RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), suffix);
                    },
                    [this, suffix] {
                        if (!clickRecordButtonOnce(m_clicked))
                            return false;
                        const std::shared_ptr<WriterRecord> record = initialised();
                        m_detail = QStringLiteral("state %1").arg(cameraState());
                        // Until the mp4 writer is initialised, initialised() still returns the
                        // webm record; its closed flag and its suffix both rule it out. Waiting
                        // for an accepted frame keeps start-up time out of the 2 s.
                        if (!record || record->closed || !record->path.endsWith(QLatin1Char('.') + suffix) ||
                            !(cameraState() & 2) || record->accepted < 1)
                            return false;
                        m_current = record;
                        m_recording.start();
                        return true;
                    }};
    m_steps << Step{QStringLiteral("about 2 s of ") + suffix, [] {},
                    [this] {
                        m_detail = QStringLiteral("%1 frames").arg(m_current->accepted.load());
                        return m_recording.elapsed() >= 2000;
                    }};
    // The same button stops the recording. The start step left m_clicked true, so without this
    // reset the check would go on without clicking.
    m_steps << Step{QStringLiteral("stop ") + suffix, [this] { m_clicked = false; },
                    [this] {
                        if (!clickRecordButtonOnce(m_clicked))
                            return false;
                        m_detail = QStringLiteral("state %1, closed %2").arg(cameraState()).arg(m_current->closed.load());
                        // Bit 1 must be back as well as bit 2 gone, so the next recording starts
                        // from the state the first step waited for.
                        if (!m_current->closed || (cameraState() & 2) || !(cameraState() & 1))
                            return false;
                        std::lock_guard<std::mutex> locker(m_current->lock);
                        write(QStringLiteral("file %1 fourcc %2 size %3x%4 rate %5/%6 frames %7")
                                  .arg(m_current->path, m_current->code.toString())
                                  .arg(m_current->size.width())
                                  .arg(m_current->size.height())
                                  .arg(m_current->rateNum)
                                  .arg(m_current->rateDen)
                                  .arg(m_current->accepted.load()));
                        return true;
                    }};
}
