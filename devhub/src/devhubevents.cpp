/*
 * Builds and frees the records and events that carry pictures and positions to their receivers. A
 * TransferData holds either an image with a status or encoded bytes, and its destructor leaves the
 * image alone, so whoever ends a record must decide about the image first.
 */
#include "devhubevents.h"

#include "rkimage.h"
#include "rkproconqueue.h"

TransferData::TransferData(RkImage* image, int status) : theImage(image), theStatus(status) {}

TransferData::TransferData(const QByteArray& data) : theImage(nullptr), theStatus(0), theData(data) {}

TransferData::~TransferData() = default;

void deleteTransferRecord(TransferData* record)
{
    if (!record)
        return;
    // Status 0 means the image goes with the record; under another status it belongs to someone
    // else.
    if (record->theStatus == 0)
        delete record->theImage;
    delete record;
}

TransferCompleteEvent::TransferCompleteEvent(TransferData* data, bool keep)
    : QEvent(kType), theTransferData(data), theKeep(keep)
{
}

TransferCompleteEvent::~TransferCompleteEvent() = default;

PreviewReadyEvent::PreviewReadyEvent(TransferData* data, bool owns)
    : QEvent(kType), theFrameRate(-1.0f), theUserData(nullptr), theTransferData(data), theOwnsData(owns)
{
}

PreviewReadyEvent::~PreviewReadyEvent()
{
    if (theOwnsData)
        delete theTransferData;
}

XYPositionEvent::XYPositionEvent(int x, int y) : QEvent(kType), theX(x), theY(y) {}

ZPositionEvent::ZPositionEvent(int z) : QEvent(kType), theZ(z) {}

XYMoveFinishedEvent::XYMoveFinishedEvent(int x, int y) : QEvent(kType), theX(x), theY(y) {}

ZMoveFinishedEvent::ZMoveFinishedEvent(int z) : QEvent(kType), theZ(z) {}
