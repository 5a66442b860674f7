#pragma once

#include "devhubevents.h"
#include "rkimage.h"
#include "rkproconqueue.h"

#include <QEvent>
#include <QObject>
#include <QSize>

// A preview target that takes every live record the driver announces, notes the frame size and
// counts the frames (for the tests and the live benchmark).
class PreviewTaker : public QObject
{
public:
    void customEvent(QEvent* event) override
    {
        if (int(event->type()) != int(PreviewReadyEvent::kType))
            return;
        const QSharedPointer<RkProConQueue> queue = static_cast<PreviewReadyEvent*>(event)->theQueue;
        bool ok = true;
        while (void* entry = queue ? queue->pop(ok) : nullptr) {
            auto* record = static_cast<TransferData*>(entry);
            if (record->theImage)
                size = record->theImage->getQSize();
            deleteTransferRecord(record);
            ++frames;
        }
    }
    long frames = 0;
    QSize size;
};
