#include "usb_api_base.h"

void OptiluxParams::markAllPending()
{
    exposureTime.markPending();
    pixelType.markPending();
    gain.markPending();
    resolution.markPending();
    triggerInputMode.markPending();
    triggerOutputMode.markPending();
}
