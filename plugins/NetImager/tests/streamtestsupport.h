#pragma once

#include "netcamwire.h"
#include "rkimage.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QVector>

#include <memory>

class RkMediaInfo;

namespace streamtest {

// A sequential device fed by the test, as a socket is fed by the network.
class ByteFeed : public QIODevice
{
public:
    ByteFeed() { open(QIODevice::ReadOnly); }
    void append(const QByteArray& bytes) { myBytes += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return myBytes.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray myBytes;
};

// Collects what the reader sends: pictures taken from the queue, descriptions and snapshots.
class Receiver : public QObject
{
public:
    ~Receiver() override;
    // Leaves the pictures in the queue when false.
    bool take = true;
    int previewEvents = 0;
    QVector<qint64> timestamps;
    QList<RkImage> pictures;
    QList<std::shared_ptr<RkMediaInfo>> descriptions;
    QList<RkImage> snapshots;

protected:
    bool event(QEvent* event) override;
};

// Writes a stream as the server's writer frames it.
struct StreamBuilder
{
    QByteArray bytes;
    int blockSize = 0;

    StreamBuilder& header(int codec, int width, int height, int gop = 1, int maxBlock = 16384, int version = 1);
    StreamBuilder& packet(qint64 pts, const QByteArray& payload, qint64 timestamp = 0);
    StreamBuilder& metadata(const QByteArray& xmp);
    StreamBuilder& snapshot(const QByteArray& pixels);
    StreamBuilder& raw(const QByteArray& data);
};

// The payload of an uncompressed picture: rows at the picture's own stride.
QByteArray rawPicture(int width, int height, int seed);
QByteArray describeImage(int width, int height, int bitsPerSample, const char* pixelFormat, int mediaType = 0);

} // namespace streamtest
