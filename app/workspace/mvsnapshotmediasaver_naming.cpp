// The saver's answer to the kernel's save requests: file names from the storage settings, service
// data, the review time and the return to live view.
#include "mvsnapshotmediasaver.h"

#include "activeimagekey.h"
#include "mvdevicesetmanager.h"
#include "mvclock.h"
#include "mvdialogs.h"
#include "mvprogressindicator.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"
#include "rkserviceapilog.h"
#include "rksignalcenter.h"
#include "servicelogexcerpt.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMutex>
#include <QThreadPool>
#include <QUndoStack>

#include <memory>

namespace {

// The longest wait for the API log's lines, which a worker reads (at most a few MiB).
constexpr qint64 kServiceLogWaitMs = 30000;

// The result has forward slashes on every platform, because cleanPath() runs last: on Windows
// `D:\pics\.\a.jpg` becomes `D:/pics/a.jpg`. "." and ".." are resolved as text, without looking at
// the disk.
QString cleanNative(const QString& path)
{
    return QDir::cleanPath(QDir::toNativeSeparators(path));
}

// A setting that is present but empty counts like a missing one, so the result falls back to the
// user's images path in both cases.
QString mediaFolder(const QString& key)
{
    const QString folder = RkAppSettings::value(key, QString()).toString();
    return folder.isEmpty() ? RkAppSettings::getUserImagesPath() : folder;
}

// An explicit quality passes through unchanged; only the default one reads the setting, with 3
// when nothing is stored. Snapshots from saveSnapshot() come with the default and so follow the
// setting.
int requestQuality(RkMediaInfo::MediaFormatQuality quality)
{
    return quality == RkMediaInfo::QualityDefault ? RkAppSettings::value(QStringLiteral("ST_ImgQuality"), 3).toInt()
                                                  : int(quality);
}

// The quality and depth the individual options choose for their image type.
void individualFormat(int& quality, int& depth)
{
    // Both arguments are changed only where a branch below applies: an unlisted type leaves the
    // request's quality and the caller's depth as they were.
    QString type;
    int index = 0;
    PrefStorageIndividualOptions::getInstance()->getImageFormat(type, index);
    type = type.toUpper();
    if (type == QLatin1String("JPG")) {
        quality = index == 0 ? 3 : index == 1 ? 2 : 1;
    } else if (type == QLatin1String("PNG") || type == QLatin1String("TIF")) {
        // For PNG and TIF the index picks the depth as well: index 0 gives quality 1 and keeps the
        // caller's 8 bits, any other index gives quality 3 and 16 bits.
        quality = index == 0 ? 1 : 3;
        if (index != 0)
            depth = 16;
    } else if (type == QLatin1String("BMP")) {
        quality = 1;
    }
}

} // namespace

// The unique connection keeps a repeated start signal from answering each request twice. The slot
// replies through its bool and status references, so requests have to be emitted in the thread
// this object lives in.
void MvSnapshotMediaSaver::slotAppAboutToStart()
{
    connect(RkSignalCenter::getInstance(),
            QOverload<const QString&, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality, bool>::of(
                &RkSignalCenter::signalMediaSaveRequest),
            this, &MvSnapshotMediaSaver::slotMediaSaveRequest, Qt::UniqueConnection);
}

// Takes a request only if nobody has handled it and its name has no suffix: "shot" is taken,
// "shot.jpg" is left to others. A medium that is neither a time sequence nor an image leaves
// `isHandled` false.
void MvSnapshotMediaSaver::slotMediaSaveRequest(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                                                RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive)
{
    if (aFile.isEmpty() || isHandled || !QFileInfo(aFile).suffix().isEmpty())
        return;
    anErr = RkAppStatus();
    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    if (info.getParameter(RkMediaInfo::ParamMediaType).toInt() == RkMediaInfo::MediaTimeSequence)
        saveSequenceMediaFile(aFile, isHandled, anErr, aQuality);
    else if (info.isImage())
        saveImageMediaFile(aFile, isHandled, anErr, aQuality, aStartLive);
}

// State 0 starts the live stream and a set paused bit resumes it; any other state is left as it
// is.
void MvSnapshotMediaSaver::restoreLiveView()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const int state = devices->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
    if (state == 0)
        devices->startLiveVideo(true);
    else if (state & RkPhotoDeviceDriver::StatePaused)
        devices->pauseLiveVideo(false);
}

// The undo stack is emptied together with the objects, as its commands could otherwise act on
// items that are gone. The saved mark comes last, so it stands whatever the two steps before did
// to it.
void MvSnapshotMediaSaver::clearReview()
{
    RkGsEditor::getInstance()->slotDeleteAllGsItems();
    if (m_undoStack)
        m_undoStack->clear();
    RkKernelData::getInstance()->setSavedState(true);
}

void MvSnapshotMediaSaver::saveImageMediaFile(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                                              RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive)
{
    saveImage(aFile, isHandled, anErr, aQuality, aStartLive, nullptr);
}

// A call with an empty name, no image or a description that is no image returns with `anErr`
// untouched, and the image is freed with the argument.
void MvSnapshotMediaSaver::saveSnapshot(std::unique_ptr<RkImage> image, const RkMediaInfo& info, const QString& aFile,
                                        RkAppStatus& anErr)
{
    if (aFile.isEmpty() || !image || !info.isImage())
        return;
    anErr = RkAppStatus();
    // Holds the image for the length of the call. saveImage() moves it out only when it queues; on
    // an earlier exit, such as a cancelled dialog, it is freed here.
    Snapshot snapshot{std::move(image), info};
    bool handled = false;
    saveImage(aFile, handled, anErr, RkMediaInfo::QualityDefault, true, &snapshot);
}

// Works in stages: the path from ST_AutoSave (0 or less asks the user, 1 stamps the request name,
// 2 uses the individual options), format and depth, service data, queueing, then the review or
// live view. `isHandled` is set at once, so a cancelled or refused save also counts as answered.
void MvSnapshotMediaSaver::saveImage(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                                     RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive, Snapshot* snapshot)
{
    static const QString source = QStringLiteral("MvSnapshotMediaSaver::saveImageMediaFile");
    isHandled = true;
    const bool serviceMode = RkAppSettings::value(QStringLiteral("ServiceMode"), false).toBool();
    const int autoSave = RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt();

    const QString folder = mediaFolder(autoSave >= 1 ? QStringLiteral("MediaPath") : QStringLiteral("LastSavePath"));
    QString formatText = serviceMode ? QStringLiteral("tif")
                                     : RkAppSettings::value(QStringLiteral("ST_ImgFormat"), QStringLiteral("jpg")).toString();
    int quality = requestQuality(aQuality);
    int individualDepth = 8;

    QString path;
    if (autoSave <= 0) {
        RkGsEditor::getInstance()->refreshImage(-1, true);
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Goes in as the preselected filter and is read back after the dialog to complete a name
        // without a known suffix.
        QString filter = QStringLiteral("*.") + formatText;
        const QString chosen =
            MvDialogs::getSaveFileName(windows.isEmpty() ? nullptr : windows.first(), tr("Save"), folder,
                                         QStringLiteral("*.jpg;;*.tif;;*.png;;*.bmp"), &filter);
        if (chosen.isEmpty()) {
            if (aStartLive)
                restoreLiveView();
            return;
        }
        const QFileInfo file(chosen);
        RkAppSettings::setValue(QStringLiteral("LastSavePath"), QDir::toNativeSeparators(file.absolutePath()));
        const QString suffix = file.suffix().toLower();
        // A suffix outside the four known ones is replaced, not kept: "shot.old" with the filter
        // "*.png" becomes "shot.png", as mid(1) drops the asterisk.
        path = chosen;
        if (suffix.isEmpty()
            || !QStringList{QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("png"), QStringLiteral("bmp")}
                    .contains(suffix))
            path = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + filter.mid(1);
    } else if (autoSave == 1) {
        // The stamp goes down to milliseconds to keep quick shots apart. `aFile` may carry a
        // folder, as in "run/shot"; only a bare "shot" lets the saver thread make a missing folder
        // further down.
        path = folder + QLatin1Char('/') + aFile + QLatin1Char('_')
             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) + QLatin1Char('.')
             + formatText;
    } else if (autoSave == 2) {
        PrefStorageIndividualOptions* options = PrefStorageIndividualOptions::getInstance();
        const QString folder2 = options->buildFolderName();
        path = cleanNative(folder2 + QLatin1Char('/') + options->buildFileNameWithExtension());
        // Profile texts may lead the folder or the name out of the location: nothing is made there.
        if (!options->isTargetFolderInsideLocation()
            || QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(folder2).absoluteFilePath())) {
            anErr.setAndLogStatus(RkAppStatus::Error, -1, tr("File save error: %1").arg(path), source);
            restoreLiveView();
            return;
        }
        // mkdir() makes just the last level. The saver thread makes no folder in this mode, so
        // this is the only place where it can come into being.
        if (options->isCreateDirChecked() && !QDir(folder2).exists())
            QDir().mkdir(folder2);
        // `path` already holds the current number, so the step counts for the next file. It is
        // taken before the question below, so a discarded save uses up its number too.
        options->incrementStartNumber();
        RkSignalCenter::getInstance()->emitSignalNewIndividualFileName(options->buildFileName());
        const QFileInfo existing(path);
        if (existing.exists() && !existing.isDir()) {
            const QMessageBox::StandardButton answer = MvDialogs::question(
                nullptr, tr("File already exist"),
                tr("File %1 already exist\nDo you want to override existing file?").arg(path),
                QMessageBox::Save | QMessageBox::Discard, QMessageBox::NoButton);
            if (answer == QMessageBox::Discard) {
                restoreLiveView();
                return;
            }
        }
        // Replaces the quality worked out from the request. In this mode the depth also comes from
        // here, and ST_16BitColor has no say.
        individualFormat(quality, individualDepth);
    }

    path = cleanNative(path);
    // From here the final suffix decides, not the setting: a user who picks "a.tif" while the
    // setting says jpg gets the TIFF rules, including the 16-bit option.
    formatText = QFileInfo(path).suffix().toLower();
    const int mediaFormat = RkMediaInfo::findMediaFileFormat(formatText);
    const bool sixteenBits = (mediaFormat == RkMediaInfo::FormatTiff || mediaFormat == RkMediaInfo::FormatPng)
                          && RkAppSettings::value(QStringLiteral("ST_16BitColor"), false).toBool();

    // This is the image library's format number, which the saver compares with FIF_ values;
    // `mediaFormat` above is the kernel's own numbering, and the two must not be swapped.
    const int format = RkImage::findImageFormat(path);
    if (format == -1) {
        anErr.setAndLogStatus(RkAppStatus::Error, -1, tr("Image format not supported"), source);
        restoreLiveView();
        return;
    }

    const bool showImage = RkAppSettings::value(QStringLiteral("ST_ShowImage"), true).toBool();
    // Service data must be in the description before queueing, because queueImage() encodes the
    // metadata into the bitmap. A snapshot's own description takes it, as that one becomes the
    // kernel's current one; "shot.tif" is then written as "SERVICE_shot.tif".
    if (serviceMode) {
        if (snapshot)
            addServiceData(snapshot->info);
        else
            attachServiceData();
        const QFileInfo file(path);
        path = QDir::toNativeSeparators(file.path() + QStringLiteral("/SERVICE_") + file.fileName());
    }

    // A missing media folder is made at its first picture; a name inside a folder of its own (a
    // series') finds that folder made by whoever named it, and one that vanished since (its drive
    // gone) is not made again on the disk below.
    const bool makeFolder = autoSave == 1 && QFileInfo(aFile).path() == QLatin1String(".");
    // An existing file is replaced by the saver thread once the new one is complete.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The first match wins: service mode gives 16 bits, then the individual options, then the
    // 16-bit setting. A JPG from the individual options thus stays at 8 bits even with
    // ST_16BitColor on.
    const int depth = serviceMode ? 16 : autoSave == 2 ? individualDepth : sixteenBits ? 16 : 8;
    int bitsPerPixel = 0;
    const bool queued =
        snapshot ? queueImage(std::move(snapshot->image), snapshot->info, path, depth, format, quality, &bitsPerPixel,
                              makeFolder)
                 : queueCurrentImage(path, depth, format, quality, &bitsPerPixel, makeFolder);
    // Queued means accepted, not written. A later write failure arrives through
    // signalImageWriteFailed and never through `anErr`.
    if (queued) {
        RkKernelData* kernel = RkKernelData::getInstance();
        // Read back from the kernel, because queueImage() has just stored the description there
        // with a new id, creation date and creator; writing an older copy would lose them.
        RkMediaInfo info = kernel->getMediaInfo();
        if (info.isImage()) {
            info.setParameter(RkMediaInfo::ParamFilePath, path);
            // This is depth times channels: 24 for three 8-bit channels, 8 for a grey image.
            // queueImage() takes 8 or 16 here as the sign of a grey image when the medium is saved
            // again.
            info.setParameter(RkMediaInfo::ParamBitsPerSample, bitsPerPixel);
            info.setParameter(RkMediaInfo::ParamCompressionQuality, quality);
            kernel->setMediaInfo(info);
        }
        if (showImage)
            RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    } else {
        anErr.setAndLogStatus(RkAppStatus::Error, -1, tr("File save error: %1").arg(path), source);
    }
    QGuiApplication::restoreOverrideCursor();

    if (!aStartLive)
        return;
    if (showImage) {
        // The setting is in seconds, so 3 gives 3000 ms. At 0 or less no timer starts and the
        // picture stays up, since the return to live view hangs on the timer's signal.
        const int review = RkAppSettings::value(QStringLiteral("ST_RevDuration"), 3).toInt() * 1000;
        if (review > 0) {
            MvProgressIndicator* progress = MvProgressIndicator::getInstance();
            progress->startProgress(unsigned(review), true);
            // The handles are kept because these connections serve a single review, which ends
            // either by its time or by a new medium.
            m_reviewConnections << connect(progress, &MvProgressIndicator::signalProgressStopped, this,
                                           &MvSnapshotMediaSaver::slotReviewTimeElapsed);
            m_reviewConnections << connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewMediaReady, this,
                                           &MvSnapshotMediaSaver::slotNewMediaReady);
        }
    } else {
        // Without a review, objects, undo stack and unsaved mark are gone before live view
        // returns; slotReviewTimeElapsed() needs the opposite order.
        clearReview();
        restoreLiveView();
    }
}

void MvSnapshotMediaSaver::saveSequenceMediaFile(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                                                 RkMediaInfo::MediaFormatQuality aQuality)
{
    static const QString source = QStringLiteral("MvSnapshotMediaSaver::saveSequenceMediaFile");
    isHandled = true;
    const QString formatText = RkAppSettings::value(QStringLiteral("ST_ImgFormat"), QStringLiteral("jpg")).toString();
    // Only TIFF gets 16 bits in a sequence, while saveImage() allows it for PNG too.
    const bool sixteenBits = RkMediaInfo::findMediaFileFormat(formatText) == RkMediaInfo::FormatTiff
                          && RkAppSettings::value(QStringLiteral("ST_16BitColor"), false).toBool();
    const int quality = requestQuality(aQuality);

    const QFileInfo request(cleanNative(mediaFolder(QStringLiteral("MediaPath")) + QLatin1Char('/') + aFile));
    // Only the key is checked: the request itself names series/number.
    const QString key = activeImageKey(source);
    // The series folder's name is repeated in the file name: the request "run/0007" with key K and
    // format jpg ends as "run/K_run_0007.jpg" below the media folder.
    const QString target =
        cleanNative(request.absolutePath() + QLatin1Char('/') + key + QLatin1Char('_') + request.dir().dirName()
                    + QLatin1Char('_') + request.baseName() + QLatin1Char('.') + formatText);

    const int format = RkImage::findImageFormat(target);
    if (format == -1) {
        anErr.setAndLogStatus(RkAppStatus::Error, -1, tr("Image format not supported"), source);
        return;
    }
    // A sequence image gets no review and no return to live view, and its path is not entered in
    // the kernel's description.
    if (!queueCurrentImage(target, sixteenBits ? 16 : 8, format, quality, nullptr, true))
        anErr.setAndLogStatus(RkAppStatus::Error, -1, tr("File save error: %1").arg(target), source);
}

void MvSnapshotMediaSaver::attachServiceData()
{
    RkKernelData* kernel = RkKernelData::getInstance();
    RkMediaInfo info = kernel->getMediaInfo();
    addServiceData(info);
    kernel->setMediaInfo(info);
}

void MvSnapshotMediaSaver::addServiceData(RkMediaInfo& info)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // Type and serial number together begin the names of the two shading files, so data of another
    // camera is not picked up.
    const QString camera = devices->getCameraParam(RkPhotoDeviceDriver::TypeName).toString()
                           + devices->getCameraParam(RkPhotoDeviceDriver::SerialNum).toString();
    const QPair<QString, RkMediaInfo::MetadataParamType> files[] = {
        {QStringLiteral("image.bia"), RkMediaInfo::ParamServiceBiaData},
        {QStringLiteral("parameters.json"), RkMediaInfo::ParamServiceJsonData},
        {QStringLiteral("errlog.txt"), RkMediaInfo::ParamServiceAppLog},
        {camera + QStringLiteral("_whshad.dat"), RkMediaInfo::ParamServiceWhiteshadingData},
        {camera + QStringLiteral("_blshad1.dat"), RkMediaInfo::ParamServiceBlackshadingData},
    };
    for (const auto& file : files) {
        QFile in(RkAppSettings::getAppDataPath() + QLatin1Char('/') + file.first);
        // A file that is missing or can't be opened is passed over without an error, and its
        // parameter keeps the value it had.
        if (in.open(QIODevice::ReadOnly))
            info.setParameter(file.second, in.readAll());
    }
    const QByteArray log = newServiceLogLines();
    if (!log.isEmpty())
        info.setParameter(RkMediaInfo::ParamServiceVexcamLogData, log);
}

// The API log grows to 100 MB a file: a snapshot carries only its lines since the previous one,
// read by a worker while the events go on.
QByteArray MvSnapshotMediaSaver::newServiceLogLines()
{
    // Shared by the worker and the waiting call, and freed by whichever ends last: after a timeout
    // the worker may still be writing into it.
    struct Read
    {
        QMutex lock;
        bool done = false;
        QByteArray lines;
    };
    const auto read = std::make_shared<Read>();
    const std::shared_ptr<ServiceLogExcerpt> excerpt = m_serviceLog;
    const QString path = RkServiceApiLog::filePath();
    const QString older = RkServiceApiLog::olderFilePath();
    QThreadPool::globalInstance()->start([read, excerpt, path, older] {
        // Read outside the lock, so the polling below never blocks on a slow disk; the lock covers
        // just the handover.
        QByteArray lines = excerpt->takeNewLines(path, older);
        QMutexLocker locker(&read->lock);
        read->lines = std::move(lines);
        read->done = true;
    });
    waitWithEvents(
        [&read] {
            QMutexLocker locker(&read->lock);
            return read->done;
        },
        kServiceLogWaitMs);
    // Still needed after the wait, which may have ended by timeout with the worker running. The
    // result is then empty, and addServiceData() leaves the log parameter out.
    QMutexLocker locker(&read->lock);
    return read->lines;
}

void MvSnapshotMediaSaver::endReviewConnections()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_reviewConnections))
        disconnect(connection);
    m_reviewConnections.clear();
}

void MvSnapshotMediaSaver::slotReviewTimeElapsed(int aPercent, double)
{
    // Below 100 the progress was broken off rather than run out, and the reviewed picture stays.
    if (aPercent < 100)
        return;
    // Cut before live view starts, so that a new medium announced on the way can't reach
    // slotNewMediaReady().
    endReviewConnections();
    // Live view first: what the user drew on the reviewed picture is kept in a copy as live frames
    // replace it, before the review's objects go.
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    clearReview();
}

void MvSnapshotMediaSaver::slotNewMediaReady(const RkMediaInfo&, bool&)
{
    // Disconnected first, so the stop signal of the progress broken off next doesn't come back to
    // slotReviewTimeElapsed(). The new medium stays on view: neither live view nor clearReview()
    // follows.
    endReviewConnections();
    MvProgressIndicator::getInstance()->breakProgress(false);
}
