#pragma once

#include "devhub_export.h"

// Registers the types that the device library's signals carry across threads: RkAppStatus,
// TransferData*, RkImage*, QVector<QVariant> and iRkExclusiveDeviceControler*. Safe to call often.
DEVHUB_EXPORT void registerDevHubMetaTypes();
