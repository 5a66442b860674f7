/*
 * Runs a socket in a thread of its own and passes what arrives to the framing, which feeds the
 * frame creator. The constructor starts the thread and waits for the stream; setters only forward
 * flags to the framing. A refused block or a lost connection ends in slotDisconnected(), which
 * reports it once.
 */
#include "rktcpstreamreaderff.h"

#include "rkavframecreator.h"
#include "rkstreamframing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
constexpr int kConnectWaitMs = 5000;
}

RkTcpStreamReaderFF::RkTcpStreamReaderFF(const QUrl& url)
    : myUrl(url), myCreator(new RkAVFrameCreator), myFraming(new RkStreamFraming(myCreator.get()))
{
    start(QThread::TimeCriticalPriority);
    QElapsedTimer clock;
    clock.start();
    // Ends early only when both hold. On a timeout the constructor still returns normally, so the
    // caller has to check isConnected() and hasStreamHeader().
    while (clock.elapsed() < kConnectWaitMs && !(isConnected() && hasStreamHeader())) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
}

RkTcpStreamReaderFF::~RkTcpStreamReaderFF()
{
    // The thread must have left run() before the framing and creator it uses are destroyed.
    if (isRunning()) {
        quit();
        wait();
    }
}

bool RkTcpStreamReaderFF::hasStreamHeader() const
{
    return myCreator->hasStreamHeader();
}

bool RkTcpStreamReaderFF::isSuspended() const
{
    return myFraming->isSuspended();
}

void RkTcpStreamReaderFF::setSuspended(bool suspended)
{
    myFraming->setSuspended(suspended);
}

void RkTcpStreamReaderFF::setNoDelivery(bool noDelivery)
{
    myFraming->setNoDelivery(noDelivery);
}

void RkTcpStreamReaderFF::setReceiver(QObject* receiver)
{
    myFraming->setReceiver(receiver);
}

QSize RkTcpStreamReaderFF::streamSize() const
{
    return myCreator->streamSize();
}

void RkTcpStreamReaderFF::run()
{
    mySocket = new QTcpSocket;
    // The socket lives in this thread; direct connections keep its slots here too.
    connect(mySocket, &QTcpSocket::connected, this, &RkTcpStreamReaderFF::slotConnected, Qt::DirectConnection);
    connect(mySocket, &QTcpSocket::disconnected, this, &RkTcpStreamReaderFF::slotDisconnected,
            Qt::DirectConnection);
    connect(mySocket, &QTcpSocket::readyRead, this, &RkTcpStreamReaderFF::slotReadyRead, Qt::DirectConnection);
    // QHostAddress parses a numeric address and looks up no names, so the URL has to carry one.
    mySocket->connectToHost(QHostAddress(myUrl.host()), quint16(myUrl.port()), QIODevice::ReadWrite);
    exec();
    myConnected.store(false);
    delete mySocket;
    mySocket = nullptr;
}

void RkTcpStreamReaderFF::slotConnected()
{
    myConnected.store(true);
}

void RkTcpStreamReaderFF::slotDisconnected()
{
    myConnected.store(false);
    // abort() in closeStream() can already have run this slot through the direct connection; the
    // flag keeps the signal from going out twice.
    if (!myClosed) {
        myClosed = true;
        emit signalWriterDisconnected();
    }
}

void RkTcpStreamReaderFF::slotReadyRead()
{
    if (myClosed)
        return;
    if (!myFraming->consume(mySocket))
        closeStream();
}

void RkTcpStreamReaderFF::closeStream()
{
    mySocket->abort();
    slotDisconnected();
}
