#pragma once

#include "devhub_export.h"

#include <QByteArray>
#include <QEvent>
#include <QMetaType>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>

class RkImage;
class RkProConQueue;

// One frame or one block of bytes as a device delivers it. Status word 0: the holder owns the
// image and frees it before the record; any other value: the image is lent and stays its owner's.
// The record never deletes its image.
class DEVHUB_EXPORT TransferData
{
public:
    explicit TransferData(RkImage* image = nullptr, int status = 0);
    explicit TransferData(const QByteArray& data);
    virtual ~TransferData();

    TransferData(const TransferData&) = delete;
    TransferData& operator=(const TransferData&) = delete;

    RkImage* theImage;
    int theStatus;
    QByteArray theData;
};

// The status of a record whose image a pool of buffers of one format lends: the holder may take
// its pixels, leaving a buffer of the same format in the image instead (the pool takes either back).
constexpr int kTransferLentExchangeable = 2;

// Frees a record the way its holder must: the image first when the record owns it.
DEVHUB_EXPORT void deleteTransferRecord(TransferData* record);

// A finished snapshot transfer (type 1101) with the camera parameters of the capture (index =
// parameter number). It deletes nothing: whoever handles it takes the record.
class DEVHUB_EXPORT TransferCompleteEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1101);

    TransferCompleteEvent(TransferData* data, bool keep);
    ~TransferCompleteEvent() override;

    TransferData* theTransferData;
    bool theKeep;
    QVector<QVariant> theParams;
};

// A live frame is ready (type 1105): a record carried by the event, frames waiting in the
// attached queue, or both. Frame rate -1 asks the receiver to measure it.
class DEVHUB_EXPORT PreviewReadyEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1105);

    explicit PreviewReadyEvent(TransferData* data = nullptr, bool owns = false);
    // Deletes an owned record, never its image.
    ~PreviewReadyEvent() override;

    PreviewReadyEvent(const PreviewReadyEvent&) = delete;
    PreviewReadyEvent& operator=(const PreviewReadyEvent&) = delete;

    float theFrameRate;
    void* theUserData;
    TransferData* theTransferData;
    bool theOwnsData;
    QSharedPointer<RkProConQueue> theQueue;
};

// Position reports of the stage drivers, in the drive's own units.
class DEVHUB_EXPORT XYPositionEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1201);
    XYPositionEvent(int x, int y);
    int theX;
    int theY;
};

class DEVHUB_EXPORT ZPositionEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1202);
    explicit ZPositionEvent(int z);
    int theZ;
};

class DEVHUB_EXPORT XYMoveFinishedEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1203);
    XYMoveFinishedEvent(int x, int y);
    int theX;
    int theY;
};

class DEVHUB_EXPORT ZMoveFinishedEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1204);
    explicit ZMoveFinishedEvent(int z);
    int theZ;
};

Q_DECLARE_METATYPE(TransferData*)
