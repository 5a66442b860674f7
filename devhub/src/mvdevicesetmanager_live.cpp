// The device-set manager: live frames from the live target to a controller or the frame sink.
#include "mvdevicesetmanager.h"

#include "devhubevents.h"
#include "irkexclusivedevicecontroler.h"
#include "framecopycount.h"
#include "irkkernelimage.h"
#include "mvguimainwindowbase.h"
#include "rkevent.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkpixelcarry.h"
#include "rkproconqueue.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

namespace {

// Every record the event hands over: its own when it owns one, then all the queue holds, so a
// late event leaves nothing behind.
QList<TransferData*> takeRecords(PreviewReadyEvent* event)
{
    QList<TransferData*> records;
    if (event->theTransferData && event->theOwnsData) {
        records.append(event->theTransferData);
        event->theTransferData = nullptr;
        event->theOwnsData = false;
    }
    if (RkProConQueue* queue = event->theQueue.data()) {
        bool ok = true;
        while (true) {
            void* entry = queue->pop(ok);
            if (!ok)
                break;
            if (entry)
                records.append(static_cast<TransferData*>(entry));
        }
    }
    return records;
}

// The payloads of the other events a live target may receive.
void dropOtherEvent(QEvent* event)
{
    if (event->type() == RkEvent::FrameTransfer) {
        // A media description announced ahead of a frame; nothing here uses it.
        auto* kernelEvent = dynamic_cast<RkEvent*>(event);
        if (kernelEvent && !dynamic_cast<FrameTransferEvent*>(event))
            delete static_cast<RkMediaInfo*>(kernelEvent->data());
    } else if (event->type() == TransferCompleteEvent::kType) {
        auto* transfer = static_cast<TransferCompleteEvent*>(event);
        deleteTransferRecord(transfer->theTransferData);
        transfer->theTransferData = nullptr;
    }
}

// Plain live view shows the measured rate in the header; a tool that holds the camera shows its
// own there.
void showLiveFrameRate(QWidget* mainWindow, double fps)
{
    auto* window = qobject_cast<MvGuiMainWindowBase*>(mainWindow);
    QLabel* label = window ? window->getLiveFpsLabel() : nullptr;
    if (label && fps > 0.0)
        label->setText(QString::number(fps, 'f', 1));
}

} // namespace

void MvDeviceSetManager::routeLiveEvent(RkPhotoDevice* source, QEvent* event)
{
    if (theInstance) {
        theInstance->handleLiveEvent(source, event);
        return;
    }
    if (event->type() == PreviewReadyEvent::kType) {
        for (TransferData* record : takeRecords(static_cast<PreviewReadyEvent*>(event)))
            deleteTransferRecord(record);
    } else {
        dropOtherEvent(event);
    }
}

void MvDeviceSetManager::handleLiveEvent(RkPhotoDevice* source, QEvent* event)
{
    if (event->type() == PreviewReadyEvent::kType) {
        routeFrames(source, static_cast<PreviewReadyEvent*>(event));
    } else if (event->type() == TransferCompleteEvent::kType && source == m_activeCamera.data()) {
        // A snapshot that reached the live target instead of the driver.
        auto* transfer = static_cast<TransferCompleteEvent*>(event);
        TransferData* data = transfer->theTransferData;
        transfer->theTransferData = nullptr;
        slotTransferComplete(data, transfer->theParams, 0);
    } else {
        dropOtherEvent(event);
    }
}

void MvDeviceSetManager::routeFrames(RkPhotoDevice* source, PreviewReadyEvent* event)
{
    const QList<TransferData*> records = takeRecords(event);
    const bool liveRuns =
        source == m_activeCamera.data() && (readCameraState() & RkPhotoDeviceDriver::StateLive);
    if (liveRuns && !records.isEmpty())
        updateFrameRate(event->theFrameRate, records.size());
    for (TransferData* record : records)
        deliverRecord(record, liveRuns);
}

void MvDeviceSetManager::deliverRecord(TransferData* record, bool liveRuns)
{
    if (!liveRuns || !record->theImage) {
        deleteTransferRecord(record);
        return;
    }

    QObject* receiver = m_holder ? m_holder->thePreviewReceiver : nullptr;
    if (receiver) {
        // The receiver owns what it gets, so a lent image goes as a copy.
        if (record->theStatus != 0) {
            auto* copy = new TransferData(new RkImage(*record->theImage));
            pixengine::countFrameCopy();
            delete record;
            record = copy;
        }
        auto* preview = new PreviewReadyEvent(record, true);
        preview->theFrameRate = float(theLiveFps);
        QCoreApplication::postEvent(receiver, preview);
        return;
    }

    showLiveFrameRate(theMainWindow, theLiveFps);
    // The sink only looks at the frame; a lent image needs no copy for that. The pixels of an
    // owned frame or of a pool's may be taken instead of copied.
    if (m_sink) {
        m_sinkMayTakeFrame = record->theStatus == 0 || record->theStatus == kTransferLentExchangeable;
        m_sink(record->theImage);
        m_sinkMayTakeFrame = false;
    }
    deleteTransferRecord(record);
}

void MvDeviceSetManager::updateFrameRate(float eventRate, int frames)
{
    if (eventRate >= 0.0f) {
        theLiveFps = eventRate;
        return;
    }
    if (!m_frameClock.isValid()) {
        m_frameClock.start();
        return;
    }
    // Frames that arrive together share the time since the last arrival.
    const qint64 interval = m_frameClock.restart() / frames;
    for (int i = 0; i < frames; ++i) {
        m_frameIntervals[m_frameIntervalIndex] = interval;
        m_frameIntervalIndex = (m_frameIntervalIndex + 1) % 10;
        m_frameIntervalCount = std::min(m_frameIntervalCount + 1, 10);
    }
    qint64 sum = 0;
    for (int i = 0; i < m_frameIntervalCount; ++i)
        sum += m_frameIntervals[i];
    const double mean = double(sum) / m_frameIntervalCount;
    theLiveFps = mean > 0.0 ? 1000.0 / mean : 1000.0;
}

void MvDeviceSetManager::resetFrameRate()
{
    theLiveFps = 0.0;
    m_frameClock.invalidate();
    m_frameIntervalCount = 0;
    m_frameIntervalIndex = 0;
}

void MvDeviceSetManager::setLiveFrameSink(std::function<void(RkImage*)> sink)
{
    m_sink = std::move(sink);
}

std::function<void(RkImage*)> MvDeviceSetManager::defaultLiveFrameSink()
{
    // The document and size the last live frame went into: a frame of another size into that
    // same picture is a change of the live resolution. The pixel transform of the mode those
    // frames came from is read once per document and change, never per frame.
    const iRKKernelImage* fed = nullptr;
    QSize fedSize;
    QTransform fedTransform;
    // The frame stays the caller's; the document copies what it keeps, or takes its pixels when
    // the record allows it.
    return [fed, fedSize, fedTransform](RkImage* frame) mutable {
        iRKKernelImage* image = RkKernelData::getInstance()->getImage();
        if (!image)
            return;
        // Frames that come without a start of live view (a resumed pause) replace the medium too.
        if (theInstance)
            theInstance->beginLiveFrames();
        const QSize before = image->getSize();
        const bool showsLastLiveFrame = image == fed && before == fedSize;
        if (theInstance && theInstance->m_sinkMayTakeFrame)
            image->updateWithLentFrame(frame, 0, true, true);
        else
            image->updateWithFrame(frame, 0, true, true);
        fed = image;
        fedSize = image->getSize();
        if (showsLastLiveFrame && fedSize == before)
            return;
        const QTransform shownTransform = theInstance ? theInstance->livePixelTransform() : QTransform();
        // What is drawn on the live picture belongs to the field it shows: the objects follow the
        // new mode's pixels through both modes' transforms, so that no line keeps old pixel places
        // under new values. The views of the objects (the data window) then read them again.
        if (showsLastLiveFrame) {
            RkPixelCarry::announce(before, fedSize,
                                   RkPixelCarry::between(fedTransform, shownTransform, before, fedSize));
            RkSignalCenter::getInstance()->emitSignalMediaLoaded();
        }
        fedTransform = shownTransform;
    };
}

QTransform MvDeviceSetManager::livePixelTransform() const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera || !camera->hasParam(RkPhotoDeviceDriver::Mode))
        return QTransform();
    return camera->getPixelTransform(camera->getCameraParam(RkPhotoDeviceDriver::Mode).toInt());
}
