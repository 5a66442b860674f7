// The image tools' answers to the media requests of the signal centre: extensions, loading an
// image file as the new medium, reading an image for a caller, saving and exporting the current
// image.
#include "rkimagetools.h"

#include "rkappsettings.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmetadata.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"

#include <QDateTime>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace {

// Answers the signal centre's media requests with the loaders and writers of the image tools. A
// load replaces the kernel's image, objects and media info in a fixed order. Save and export first
// put the new path, quality and date into the kernel's media info, because the packet is coded
// from there, and restore a kept copy when writing fails. The slots share m_loading, which is set
// while a loaded medium is announced and makes load, save and export requests return unanswered.
const QString kImagesKey = QStringLiteral("Images");
const QString kSaveSource = QStringLiteral("RkImageTools::slotMediaSaveRequest");
const QString kExportSource = QStringLiteral("RkImageTools::slotMediaExportRequest");

const QStringList& saveExtensions()
{
    // Only the list on offer: the save slot does not consult it but accepts whatever
    // RkImage::findImageFormat knows.
    static const QStringList extensions{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("tif"),
                                        QStringLiteral("png")};
    return extensions;
}

// A failed save with the system's reason as its cause, set and logged.
void setSaveFailure(RkAppStatus& status, const QString& message, const QString& source, const QString& reason)
{
    // The reason stays empty when the save gives up before the writer is reached, for instance
    // without a kernel image; the status then carries no cause rather than a blank one.
    if (reason.isEmpty())
        status.setAndLogStatus(RkAppStatus::Error, -1, message, source);
    else
        status.setAndLogStatus(RkAppStatus::Error, -1, message, source,
                               RkAppStatus(RkAppStatus::Error, -1, reason, QStringLiteral("RkImageTools::genericSaver")));
}

// The wait cursor for as long as it lives.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copied guard would
    // restore twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

void RkImageTools::connectMediaRequests()
{
    const RkSignalCenter* center = RkSignalCenter::getInstance();
    // With the default connection type a slot runs inside the emit when the signal comes from this
    // object's thread, so answers in reference arguments are there when the emit returns.
    connect(center, &RkSignalCenter::signalGetLoadExtensions, this, &RkImageTools::slotGetLoadExtensions);
    connect(center, &RkSignalCenter::signalGetSaveExtensions, this, &RkImageTools::slotGetSaveExtensions);
    connect(center, &RkSignalCenter::signalGetExportExtensions, this, &RkImageTools::slotGetLoadExtensions);
    connect(center, &RkSignalCenter::signalMediaLoadRequest, this, &RkImageTools::slotMediaLoadRequest);
    // Callers in other threads get their image in their own thread.
    connect(center, &RkSignalCenter::signalMediaGetImage, this, &RkImageTools::slotMediaGetImage,
            Qt::DirectConnection);
    connect(center, &RkSignalCenter::signalMediaSaveRequest, this, &RkImageTools::slotMediaSaveRequest);
    connect(center, &RkSignalCenter::signalMediaExportRequest, this, &RkImageTools::slotMediaExportRequest);
    connect(center, &RkSignalCenter::signalNewMediaReady, this, &RkImageTools::slotNewMediaReadyInKernel);
}

void RkImageTools::slotGetLoadExtensions(QMap<QString, QStringList>& aMap)
{
    // The entry is created when absent and appended to otherwise, so extensions other receivers
    // put under the same key survive.
    aMap[kImagesKey] << m_loadExtensions;
}

void RkImageTools::slotGetSaveExtensions(QMap<QString, QStringList>& aMap)
{
    aMap[kImagesKey] << saveExtensions();
}

void RkImageTools::slotMediaLoadRequest(const QString& aName, bool, bool& isHandled, RkAppStatus& anError)
{
    // Only the last suffix counts, in any case: "scan.01.TIF" is tested as "tif".
    if (m_loading || isHandled || !m_loadExtensions.contains(QFileInfo(aName).suffix().toLower()))
        return;
    const WaitCursor cursor;
    RkMediaInfo info;
    QDomDocument packet;
    std::unique_ptr<RkImage> image(loadImageFile(aName, info, packet, anError));
    if (!image) {
        // A file that fails to decode still counts as handled, with the cause in anError; up to
        // here this slot has not touched the current medium.
        isHandled = true;
        return;
    }
    bool cleanedUp = false;
    // Sent while the old image and objects are still in place, so receivers can react before
    // makeCleanState() removes them.
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);
    isHandled = true;
    const QDomElement custom = RkMetadata::getCustomDataElement(packet, false);
    // The pipe's filters are cleared at this step only when the file brings filters of its own;
    // otherwise it leaves them for the new image.
    if (areFiltersInMetadata(custom))
        clearFilters();
    makeCleanState();

    auto* kernelImage =
        new RKKernelImage(image->getWidth(), image->getHeight(), image->getChannelNum(), image->getBitDepth());
    kernelImage->initialize(Qt::black, false);
    m_kernelData->setImage(kernelImage);
    // Runs after makeCleanState(), which would wipe the restored objects, and before update(), so
    // they are in the kernel when the pixels arrive.
    decodeCustomMetadata(custom);
    kernelImage->enableConnections(true, 0);
    kernelImage->update(image.get(), QPoint(0, 0), true);
    // Frees the decoded pixels before the announcement, so they take no memory while the receivers
    // react.
    image.reset();
    m_kernelData->setMediaInfo(info);
    emitMediaLoaded();
}

void RkImageTools::emitMediaLoaded()
{
    // Requests that arrive while the receivers react are not ours to answer.
    m_loading = true;
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    m_loading = false;
}

void RkImageTools::slotMediaGetImage(const QString& aName, RkImage** anImage, int aWidth, RkAppStatus& anError)
{
    // A filled *anImage means that someone has answered already. An image stored here belongs to
    // the caller.
    if (!anImage || *anImage)
        return;
    const QFileInfo file(aName);
    if (file.isDir() || !m_loadExtensions.contains(file.suffix().toLower()))
        return;
    // A thumbnail needs no more pixels than its width: a JPEG decodes reduced.
    std::unique_ptr<RkImage> loaded(loadImageFile(aName, anError, std::max(aWidth, 0)));
    if (!loaded)
        return;
    // Zero or a negative width asks for the image at its full size.
    if (aWidth <= 0) {
        *anImage = loaded.release();
        return;
    }
    // The cast avoids an integer division that would give 0 for reductions. 4000 x 3000 at width
    // 500 gives 0.125 * 3000 = 375; 2000 x 3 at width 100 gives 0.15, cut to 0 and raised to 1.
    const int height = std::max(1, int(double(aWidth) / loaded->getWidth() * loaded->getHeight()));
    auto* resized = new RkImage(aWidth, height, loaded->getChannelNum(), loaded->getBitDepth());
    RkPixEngine::getInstance()->resizeImage(loaded.get(), resized);
    *anImage = resized;
}

void RkImageTools::slotNewMediaReadyInKernel(const RkMediaInfo&, bool& aCleanedUp)
{
    if (!m_loading)
        aCleanedUp = false;
}

void RkImageTools::slotMediaSaveRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                        RkMediaInfo::MediaFormatQuality aQuality)
{
    // A name without extension is the saver's automatic name, not an image file: left unanswered.
    if (m_loading || isHandled || QFileInfo(aName).suffix().isEmpty())
        return;
    if (RkImage::findImageFormat(aName) == -1) {
        // isHandled stays false here, so another receiver may still take the request although the
        // error is set.
        anError.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Image format not supported"), kSaveSource);
        return;
    }
    const WaitCursor cursor;
    const RkMediaInfo kept = keptMediaInfo();
    RkMediaInfo working = m_kernelData->getMediaInfo();
    working.setParameter(RkMediaInfo::ParamFilePath, aName);
    working.setParameter(RkMediaInfo::ParamCompressionQuality, int(aQuality));
    working.setParameter(RkMediaInfo::ParamModifyDate, QDateTime::currentDateTime());
    // Stays in place after a successful save, so the current medium then carries the new path and
    // date.
    m_kernelData->setMediaInfo(working);
    QString reason;
    // False fetches the pixels without the limit and without burnt-in objects; the objects travel
    // in the packet instead.
    if (!saveImageFile(aName, false, aQuality, &reason)) {
        m_kernelData->setMediaInfo(kept);
        setSaveFailure(anError, QStringLiteral("File save error"), kSaveSource, reason);
    }
    // Set after a failure too: the caller learns of it from anError.
    isHandled = true;
}

void RkImageTools::slotMediaExportRequest(const QString& aName, bool& isHandled, RkAppStatus& anError,
                                          RkMediaInfo::MediaFormatQuality aQuality)
{
    // Unlike a save, an unknown format is left unanswered without an error.
    if (m_loading || isHandled || RkImage::findImageFormat(aName) == -1)
        return;
    const RkMediaInfo kept = keptMediaInfo();
    RkMediaInfo working = m_kernelData->getMediaInfo();
    working.setParameter(RkMediaInfo::ParamFilePath, aName);
    working.setParameter(RkMediaInfo::ParamCompressionQuality, int(aQuality));
    // An export is stamped as a new creation, with creation date, program and createId(), where a
    // save changes the modification date.
    working.setParameter(RkMediaInfo::ParamCreateDate, QDateTime::currentDateTime());
    const QString creator = QStringLiteral("Created by: %1 %2 ver. %3")
                                .arg(RkAppSettings::getVendor(), RkAppSettings::getProgramName(),
                                     RkAppSettings::getProgramVersion());
    working.setParameter(RkMediaInfo::ParamSoftware, creator);
    working.setParameter(RkMediaInfo::ParamCreatorTool, creator);
    working.createId();
    m_kernelData->setMediaInfo(working);

    const WaitCursor cursor;
    QString reason;
    // True paints the visible objects into the pixels; the editor's objects are then hidden by
    // commands on the undo stack, if one is set, before the packet is coded.
    if (!saveImageFile(aName, true, aQuality, &reason)) {
        m_kernelData->setMediaInfo(kept);
        setSaveFailure(anError, QStringLiteral("Image format not supported or file save error"), kExportSource, reason);
    }
    isHandled = true;
}

RkMediaInfo RkImageTools::keptMediaInfo() const
{
    // The working copy shares the packet: the kept one gets a packet of its own before the
    // working copy changes, so a failed request puts parameters and packet back together.
    RkMediaInfo kept = m_kernelData->getMediaInfo();
    kept.detachPacket();
    return kept;
}
