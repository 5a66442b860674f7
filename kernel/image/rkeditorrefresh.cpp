/*
 * Keeps the one installed handler in a function-local static, which is constructed on first use
 * and so is ready during static initialization.
 */
#include "rkeditorrefresh.h"

#include <utility>

namespace {

RkEditorRefreshHandler& theHandler()
{
    static RkEditorRefreshHandler handler;
    return handler;
}

} // namespace

void refreshEditorImage(int imageType, bool reload)
{
    if (theHandler())
        theHandler()(imageType, reload);
}

RkEditorRefreshHandler setEditorRefreshHandler(RkEditorRefreshHandler handler)
{
    return std::exchange(theHandler(), std::move(handler));
}
