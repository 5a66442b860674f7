/*
 * Keeps a set of open draw handles and turns each draw on an open one into a single StretchDIBits
 * call. A handle is just a number taken from a counter, valid from DrawDibOpen until DrawDibClose
 * erases it. One mutex guards the set and the counter.
 */
#include "drawdib.h"
#include "gdi.h"

#include <atomic>
#include <mutex>
#include <set>

namespace {
std::mutex g_mutex;
std::set<uintptr_t> g_open;
uintptr_t g_next = 0xD0000;
std::atomic<int> g_failOpen{0};
} // namespace

HDRAWDIB DrawDibOpen()
{
    if (g_failOpen > 0) {
        --g_failOpen;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_next += 4;
    g_open.insert(g_next);
    return reinterpret_cast<HDRAWDIB>(g_next);
}

BOOL DrawDibClose(HDRAWDIB drawDib)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_open.erase(reinterpret_cast<uintptr_t>(drawDib)) ? TRUE : FALSE;
}

BOOL DrawDibDraw(HDRAWDIB drawDib, HDC dc, int x, int y, int width, int height, const BITMAPINFOHEADER* header,
                 const void* bits, int xSrc, int ySrc, int srcWidth, int srcHeight, UINT)
{
    {
        // Held for the lookup alone, so drawing in different threads doesn't wait on this lock.
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_open.count(reinterpret_cast<uintptr_t>(drawDib)))
            return FALSE;
    }
    if (!header || !bits || header->biWidth <= 0 || header->biHeight == 0)
        return FALSE;
    const int imageHeight = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (srcWidth < 0)
        srcWidth = header->biWidth;
    if (srcHeight < 0)
        srcHeight = imageHeight;
    if (width < 0)
        width = srcWidth;
    if (height < 0)
        height = srcHeight;
    // StretchDIBits counts a bottom-up image's rows from its bottom.
    const int ySource = header->biHeight > 0 ? imageHeight - ySrc - srcHeight : ySrc;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
    return StretchDIBits(dc, x, y, width, height, xSrc, ySource, srcWidth, srcHeight, bits, info, DIB_RGB_COLORS,
                         SRCCOPY) != 0;
}

void drawDibFailNextOpen(int count) { g_failOpen = count; }
