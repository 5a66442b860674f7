// The saver thread: the job queue, the conversion of the kernel image into a bitmap on the GUI
// thread, the writing on the saver thread and the flush at exit.
#include "mvsnapshotmediasaver.h"

#include "irkkernelimage.h"
#include "mediafolder.h"
#include "mvclock.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"
#include "rkproconqueue.h"
#include "rksignalcenter.h"
#include "servicelogexcerpt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <FreeImage.h>

#include <memory>

namespace {

constexpr qint64 kFragmentTimeout = 10000;
constexpr double kDefaultDotsPerMeter = 3779;
// Queued by holdWriting to wake a waiting saver thread; never written.
char theWakeMarker;

struct MediaSaveJob
{
    QString filePath;
    FIBITMAP* bitmap = nullptr;
    int saveFlags = 0;
    int imageFormat = -1;
    // The media folder may not exist yet: it is made when its first file is written.
    bool makeFolder = false;
};

// The job's folder exists afterwards, or `reason` names it with the system's cause.
bool ensureJobFolder(const MediaSaveJob& job, QString& reason)
{
    return !job.makeFolder || makeMediaFolder(QFileInfo(job.filePath).absolutePath(), reason);
}

int saveFlagsFor(int format, int quality)
{
    if (format != FIF_JPEG)
        return 0;
    switch (quality) {
    case RkMediaInfo::QualityLow:
        return JPEG_SUBSAMPLING_444 | 80;
    case RkMediaInfo::QualityMedium:
        return JPEG_SUBSAMPLING_444 | 90;
    case RkMediaInfo::QualityHigh:
        return JPEG_SUBSAMPLING_444 | 100;
    default:
        return JPEG_SUBSAMPLING_444;
    }
}

unsigned dotsPerMeter(double umPerPixel)
{
    return umPerPixel < 1e-6 ? unsigned(kDefaultDotsPerMeter) : unsigned(1000000.0 / umPerPixel);
}

// The prepared pixels as a bitmap: 8-bit samples top-down in one conversion, 16-bit samples
// (rows already reversed) straight into the bottom-up bitmap. Null for any other depth.
FIBITMAP* createBitmap(RkImage* image, bool grey)
{
    RkPixelLocker locker(image);
    unsigned char* pixels = locker.getData();
    if (!pixels)
        return nullptr;
    const int width = image->getWidth();
    const int height = image->getHeight();
    const int channels = image->getChannelNum();
    if (image->getBitDepth() == RkImage::Depth8) {
        return FreeImage_ConvertFromRawBits(pixels, width, height, image->getStep(), unsigned(8 * channels),
                                            grey ? 0 : 0xFF0000, grey ? 0 : 0xFF00, grey ? 0 : 0xFF, TRUE);
    }
    if (image->getBitDepth() != RkImage::Depth16)
        return nullptr;
    // Four channels need the RGBA layout: an RGB16 bitmap would be too small for the rows.
    const FREE_IMAGE_TYPE type = grey || channels == 1 ? FIT_UINT16 : channels == 4 ? FIT_RGBA16 : FIT_RGB16;
    FIBITMAP* bitmap = FreeImage_AllocateT(type, width, height);
    if (bitmap)
        image->fillBuffer16(FreeImage_GetBits(bitmap));
    return bitmap;
}

} // namespace

MvSnapshotMediaSaver* MvSnapshotMediaSaver::theInstance = nullptr;

MvSnapshotMediaSaver* MvSnapshotMediaSaver::getInstance(QUndoStack* undoStack, QObject* parent)
{
    if (!theInstance)
        theInstance = new MvSnapshotMediaSaver(undoStack, parent);
    return theInstance;
}

MvSnapshotMediaSaver::MvSnapshotMediaSaver(QUndoStack* undoStack, QObject* parent)
    : QThread(parent), m_jobQueue(new RkProConQueue(kQueueCapacity)), m_undoStack(undoStack),
      m_serviceLog(std::make_shared<ServiceLogExcerpt>())
{
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalAppAboutToStart, this, &MvSnapshotMediaSaver::slotAppAboutToStart);
    // Nothing queued may be lost when the program ends.
    connect(center, &RkSignalCenter::signalAppAboutToClose, this, &MvSnapshotMediaSaver::slotFlushAndStop);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &MvSnapshotMediaSaver::slotFlushAndStop);
    start(QThread::InheritPriority);
}

void MvSnapshotMediaSaver::holdWriting(bool hold)
{
    QMutexLocker locker(&m_holdLock);
    m_hold = hold;
    if (!hold) {
        m_holdReleased.wakeAll();
        return;
    }
    // A thread that waits for a job takes the marker and stops; a busy one stops after its job.
    if (m_waiting)
        m_jobQueue->pushAndRelease(&theWakeMarker);
    while (!m_parked && isRunning())
        m_parkedChanged.wait(&m_holdLock, 100);
}

void MvSnapshotMediaSaver::slotFlushAndStop()
{
    if (m_closed)
        return;
    m_closed = true;
    holdWriting(false);
    // A null entry behind the last job ends the thread once everything before it is written.
    while (!m_jobQueue->pushAndRelease(nullptr))
        QThread::msleep(1);
    wait();
}

void MvSnapshotMediaSaver::run()
{
    for (;;) {
        {
            QMutexLocker locker(&m_holdLock);
            while (m_hold) {
                m_parked = true;
                m_parkedChanged.wakeAll();
                m_holdReleased.wait(&m_holdLock);
            }
            m_parked = false;
            m_waiting = true;
        }
        bool ok = false;
        void* entry = m_jobQueue->popAndAcquire(ok);
        {
            QMutexLocker locker(&m_holdLock);
            m_waiting = false;
        }
        if (!ok || entry == &theWakeMarker)
            continue;
        auto* job = static_cast<MediaSaveJob*>(entry);
        if (!job)
            return;
        QString reason;
        const bool saved = ensureJobFolder(*job, reason)
                        && RkImageTools::getInstance()->genericSaver(job->filePath, job->bitmap, job->saveFlags,
                                                                     job->imageFormat, &reason);
        FreeImage_Unload(job->bitmap);
        if (!saved) {
            // Logged here, so that a failure also reaches the log when the GUI never gets to it.
            RkAppStatus status(RkAppStatus::Error, -1,
                               tr("Image save error: %1: %2").arg(QDir::toNativeSeparators(job->filePath), reason),
                               QStringLiteral("MvSnapshotMediaSaver::run"));
            status.setPreferredDestination(RkAppStatus::DestLogFile);
            status.logStatus();
            const QString path = job->filePath;
            QMetaObject::invokeMethod(
                this, [this, path, status] { reportWriteFailure(path, status); }, Qt::QueuedConnection);
        }
        delete job;
        --m_unwritten;
    }
}

void MvSnapshotMediaSaver::reportWriteFailure(const QString& filePath, const RkAppStatus& status)
{
    bool handled = false;
    emit signalImageWriteFailed(filePath, status, handled);
    // After the exit flush nobody is left to answer a box; the log has the failure.
    if (handled || m_closed)
        return;
    RkAppStatus shown = status;
    shown.setPreferredDestination(RkAppStatus::DestMessageBox);
    shown.logStatus();
}

void MvSnapshotMediaSaver::slotImageCompleted(FrameData aData, bool& aHandled)
{
    if (qint32(aData.requestId) != m_awaitedRequest || m_pendingImage)
        return;
    aHandled = true;
    m_pendingImage = aData.image;
}

void MvSnapshotMediaSaver::waitForPendingImage(QObject* kernelImage, int requestId)
{
    m_awaitedRequest = requestId;
    const QMetaObject::Connection completion =
        connect(static_cast<iRKKernelImage*>(kernelImage), &iRKKernelImage::signalImageCompleted, this,
                &MvSnapshotMediaSaver::slotImageCompleted);
    waitWithEvents([this] { return m_pendingImage != nullptr; }, kFragmentTimeout);
    disconnect(completion);
    m_awaitedRequest = 0;
}

bool MvSnapshotMediaSaver::queueCurrentImage(const QString& path, int depth, int format, int quality,
                                             int* bitsPerPixel, bool makeFolder)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    iRKKernelImage* kernelImage = kernel->getImage();
    if (!kernelImage || m_closed)
        return false;

    const QRect limit = kernelImage->getLimit();
    kernelImage->resetLimit();
    const iRKKernelImage::ProxyData fragment = kernelImage->getImageFragment(QRect(), 1.0, false);
    kernelImage->setLimit(limit);

    // The fragment belongs to the saver from here on.
    m_pendingImage = const_cast<RkImage*>(fragment.image);
    if (!m_pendingImage) {
        if (fragment.requestId == 0)
            return false;
        waitForPendingImage(kernelImage, fragment.requestId);
        if (!m_pendingImage)
            return false;
    }
    const bool queued = queueImage(std::unique_ptr<RkImage>(m_pendingImage), kernel->getMediaInfo(), path, depth,
                                   format, quality, bitsPerPixel, makeFolder);
    m_pendingImage = nullptr;
    return queued;
}

bool MvSnapshotMediaSaver::queueImage(std::unique_ptr<RkImage> image, RkMediaInfo info, const QString& path,
                                      int depth, int format, int quality, int* bitsPerPixel, bool makeFolder)
{
    if (m_closed)
        return false;
    RkKernelData* kernel = RkKernelData::getInstance();
    const int flags = saveFlagsFor(format, quality);

    info.setParameter(RkMediaInfo::ParamCompressionQuality, quality);
    info.setParameter(RkMediaInfo::ParamCreateDate, QDateTime::currentDateTime());
    const QString creator = QStringLiteral("Created by: %1 %2 ver. %3")
                                .arg(RkAppSettings::getVendor(), 0, QLatin1Char(' '))
                                .arg(RkAppSettings::getProgramName(), 0, QLatin1Char(' '))
                                .arg(RkAppSettings::getProgramVersion(), 0, QLatin1Char(' '));
    info.setParameter(RkMediaInfo::ParamSoftware, creator);
    info.setParameter(RkMediaInfo::ParamCreatorTool, creator);
    info.createId();
    kernel->setMediaInfo(info);

    image->setQRoi(QRect());
    bool queued = false;
    int bits = depth;
    if (image->getChannelNum() >= 1) {
        RkPixEngine* engine = RkPixEngine::getInstance();
        if (int(image->getBitDepth()) != depth)
            engine->convertBitDepth(image.get(), depth);
        bits = int(image->getBitDepth());
        if (bits == 16)
            engine->flipImage(1, image.get());
        else
            image->swapRB();

        const QVariant sampleBits = info.getParameter(RkMediaInfo::ParamBitsPerSample);
        const bool grey = sampleBits.isValid() && (sampleBits.toInt() == 8 || sampleBits.toInt() == 16);
        if (grey)
            engine->convertChannels(image.get(), 1);

        if (FIBITMAP* bitmap = createBitmap(image.get(), grey)) {
            RkImageTools* tools = RkImageTools::getInstance();
            if (!tools->saveMetadata(bitmap, tools->codeMetadata(false)) || format == FIF_BMP) {
                const QSizeF um = kernel->getMediaInfo().getParameter(RkMediaInfo::ParamUmPerPix).toSizeF();
                FreeImage_SetDotsPerMeterX(bitmap, dotsPerMeter(um.width()));
                FreeImage_SetDotsPerMeterY(bitmap, dotsPerMeter(um.height()));
            }
            auto* job = new MediaSaveJob{path, bitmap, flags, format, makeFolder};
            ++m_unwritten;
            queued = m_jobQueue->pushAndRelease(job);
            if (!queued) {
                --m_unwritten;
                FreeImage_Unload(bitmap);
                delete job;
            }
        }
    }

    if (bitsPerPixel)
        *bitsPerPixel = bits * image->getChannelNum();
    image.reset();

    // Only a queued job leaves the medium saved.
    if (queued)
        kernel->setSavedState(true);
    return queued;
}
