#include "rkeditorrefresh.h"

#include "rkgseditor.h"

#include <utility>

namespace {

RkEditorRefreshHandler& theHandler()
{
    static RkEditorRefreshHandler handler = [](int imageType, bool reload) {
        RkGsEditor::getInstance()->refreshImage(imageType, reload);
    };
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
