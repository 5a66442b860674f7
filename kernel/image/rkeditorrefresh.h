#pragma once

#include "nucleon_export.h"

#include <functional>

// The kernel's one way of telling the scene editor to show the image anew. Image types: 0 plain
// image, 1 image with mask polygons, 2 segmented preview, 3 overlay preview. The scene editor, a
// floor above, installs itself as the default handler when the kernel loads; without a handler
// nothing happens. GUI thread only.
using RkEditorRefreshHandler = std::function<void(int imageType, bool reload)>;

NUCLEON_EXPORT void refreshEditorImage(int imageType, bool reload);
// Installs the handler and returns the one it replaces.
NUCLEON_EXPORT RkEditorRefreshHandler setEditorRefreshHandler(RkEditorRefreshHandler handler);
