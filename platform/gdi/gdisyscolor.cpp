#include "gdiobjects.h"

#include <mutex>

namespace {

// One fixed scheme (the classic grey one), so rendered rows are the same on every machine.
constexpr COLORREF kSystemColours[] = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
};

constexpr int kCount = int(sizeof kSystemColours / sizeof kSystemColours[0]);

} // namespace

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= kCount)
        return 0;
    return kSystemColours[index];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kCount)
        return nullptr;
    // Stock brushes, made once: callers never delete them.
    static HBRUSH brushes[kCount];
    static std::once_flag made;
    std::call_once(made, [] {
        for (int i = 0; i < kCount; ++i) {
            auto brush = std::make_shared<gdi::Brush>();
            brush->colour = kSystemColours[i];
            brush->stock = true;
            brushes[i] = gdi::add(brush);
        }
    });
    return brushes[index];
}
