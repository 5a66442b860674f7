/*
 * Carries a camera record and its verdict through the Qt event queue and frees on destruction
 * whatever the handler left. The take methods null the stored pointer, so a second call returns
 * null and the destructor has nothing to delete twice.
 */
#include "mvzstackverdict.h"

#include <rkimage.h>

MvZStackFrameEvent::MvZStackFrameEvent(TransferData* record, MvZStackVerdict* verdict)
    : PreviewReadyEvent(record, true)
{
    theFrameRate = -1;
    theUserData = verdict;
}

MvZStackFrameEvent::~MvZStackFrameEvent()
{
    if (MvZStackVerdict* v = verdict()) {
        // The verdict has no destructor of its own, so its reduced frame is deleted first.
        delete v->reduced;
        delete v;
    }
    delete ownedImage();
}

RkImage* MvZStackFrameEvent::ownedImage() const
{
    return theTransferData && theTransferData->theStatus == 0 ? theTransferData->theImage : nullptr;
}

RkImage* MvZStackFrameEvent::takeReduced()
{
    MvZStackVerdict* v = verdict();
    RkImage* image = v ? v->reduced : nullptr;
    if (v)
        v->reduced = nullptr;
    return image;
}

RkImage* MvZStackFrameEvent::takeImage()
{
    RkImage* image = ownedImage();
    if (image)
        theTransferData->theImage = nullptr;
    return image;
}
