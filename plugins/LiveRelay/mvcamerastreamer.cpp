#include "mvcamerastreamer.h"

#include "devhubevents.h"
#include "mvframepacer.h"
#include "mvtcpvideowriterff.h"
#include "rkimage.h"
#include "rkproconqueue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>

namespace {

const int kQueueCapacity = 10;
const int kStopStepMs = 500;
const int kFirstDelayQuestionMs = 10000;

void freeItem(TransferData* item)
{
    if (item)
        deleteTransferRecord(item);
}

void freeQueued(RkProConQueue* queue)
{
    for (void* entry : queue->clear())
        freeItem(static_cast<TransferData*>(entry));
}

} // namespace

MvCameraStreamer::MvCameraStreamer(const QHostAddress& serverAddress, int streamPort, QObject* previewReceiver)
    : myPreviewReceiver(previewReceiver),
      myStreamPort(streamPort),
      myServerAddress(serverAddress),
      myQueue(new RkProConQueue(kQueueCapacity))
{
    myQueue->blockPush(true);
}

MvCameraStreamer::~MvCameraStreamer()
{
    stopStreaming();
    myQueue->blockPush(true);
    // A thread left running after "Abort" still uses the queue: it goes only once the thread ended.
    wait();
    releaseWriter();
    freeQueued(myQueue);
    delete myQueue;
}

void MvCameraStreamer::setStreamProperties(const StreamProperties& properties)
{
    myBitRate = properties.bitrate;
    mySize = properties.size;
    if (myRunning && myWriter)
        myWriter->restartStream(mySize, int(myFrameRate), 1, myBitRate, FourCC(0), 0);
}

void MvCameraStreamer::setStreamPeer(const QHostAddress& peer)
{
    myStreamPeer = peer;
    if (myWriter)
        myWriter->setStreamPeer(peer);
}

qint64 MvCameraStreamer::msSinceStreamDrained() const
{
    return myWriter ? myWriter->msSinceDrained() : -1;
}

bool MvCameraStreamer::startStreaming(int framesPerSecond)
{
    if (myRunning)
        return true;
    if (!myWriter)
        myWriter = new MvTcpVideoWriterFF;
    myWriter->setStreamPeer(myStreamPeer);
    const QString url = QStringLiteral("tcp://") + myServerAddress.toString()
                        + QStringLiteral(":%0").arg(myStreamPort);
    myFrameRate = qMin(framesPerSecond, kMaxFrameRate);
    RkAppStatus status = myWriter->initialize(url, mySize, int(myFrameRate), 1, myBitRate,
                                              myWriter->getCodecList().first().second, 0);
    if (status.isOk())
        status = myWriter->startRecording();
    if (!status.isOk()) {
        status.logStatus();
        myWriter->closeWriter(false);
        return false;
    }
    myStopRequest = false;
    start(QThread::TimeCriticalPriority);
    myQueue->blockPush(false);
    myRunning = isRunning();
    return myRunning;
}

void MvCameraStreamer::stopStreaming()
{
    if (myRunning) {
        myQueue->blockPush(true);
        myStopRequest = true;
        QElapsedTimer clock;
        clock.start();
        int limitMs = kFirstDelayQuestionMs;
        bool aborted = false;
        while (myRunning && !aborted) {
            wait(kStopStepMs);
            if (myRunning && clock.elapsed() >= limitMs) {
                QApplication::restoreOverrideCursor();
                const auto answer = QMessageBox::warning(
                    nullptr, QObject::tr("Delay"),
                    QObject::tr("Waiting for video transmission to be stopped. It may take some time. "
                                "You should wait. If you are waiting too long you can abort, but it may "
                                "leave communication in undefined state. Wait?"),
                    QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Abort);
                if (answer == QMessageBox::Yes) {
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    clock.restart();
                    limitMs += kFirstDelayQuestionMs;
                } else {
                    aborted = true;
                }
            }
        }
        if (aborted) {
            // The thread may still call the writer: it is deleted once the thread has ended.
            MvTcpVideoWriterFF* writer = myWriter;
            myWriter = nullptr;
            if (writer)
                connect(this, &QThread::finished, writer, &QObject::deleteLater);
            return;
        }
    }
    releaseWriter();
}

void MvCameraStreamer::releaseWriter()
{
    delete myWriter;
    myWriter = nullptr;
}

void MvCameraStreamer::run()
{
    MvFramePacer pacer(myFrameRate);
    QElapsedTimer clock;
    bool first = true;
    while (!myStopRequest) {
        bool ok = false;
        auto* item = static_cast<TransferData*>(myQueue->pop(ok));
        if (!ok || !item) {
            msleep(25);
            continue;
        }
        if (!item->theImage || item->theStatus != 0) {
            freeItem(item);
            continue;
        }
        if (first) {
            clock.start();
            first = false;
        }
        const qint64 time = clock.elapsed() * 1000;
        if (!pacer.accept(time)) {
            freeItem(item);
            continue;
        }
        const RkAppStatus status = myWriter->writeFrame(item->theImage, time, pacer.intervalUs());
        if (!status.isOk())
            status.logStatus();
        if (myPreviewReceiver) {
            auto* event = new PreviewReadyEvent(item, true);
            event->theFrameRate = -1.0f;
            QCoreApplication::postEvent(myPreviewReceiver, event);
        } else {
            freeItem(item);
        }
    }
    freeQueued(myQueue);
    myRunning = false;
}
