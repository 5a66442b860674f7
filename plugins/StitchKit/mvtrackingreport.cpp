/*
 * Ties the lifetime of a tracking report and its frame to the event that carries them.
 */
#include "mvtrackingreport.h"

#include <rkimage.h>

MvTrackingReport::~MvTrackingReport()
{
    delete frame;
}

MvTrackingEvent::MvTrackingEvent(MvTrackingReport* report) : PreviewReadyEvent(nullptr, false)
{
    theUserData = report;
}

MvTrackingEvent::~MvTrackingEvent()
{
    delete static_cast<MvTrackingReport*>(theUserData);
}

MvTrackingReport* MvTrackingEvent::takeReport()
{
    auto* report = static_cast<MvTrackingReport*>(theUserData);
    // With the pointer cleared the destructor deletes null, which does nothing; a second call
    // returns null.
    theUserData = nullptr;
    return report;
}
