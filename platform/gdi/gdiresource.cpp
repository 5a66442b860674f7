/*
 * Keeps registered pixel arrays by numeric id and builds a new bitmap from one on each LoadBitmapA
 * call. One mutex guards the map, so registration and lookup may run on different threads.
 */
#include "gdi.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct BitmapResource
{
    int width;
    int height;
    std::vector<COLORREF> pixels;
};

struct Resources
{
    std::mutex mutex;
    std::map<uintptr_t, BitmapResource> bitmaps;
};

Resources& resources()
{
    static Resources r;
    return r;
}

} // namespace

void gdiSetBitmapResource(UINT id, int width, int height, const COLORREF* pixels)
{
    Resources& r = resources();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Empty input removes the id; otherwise a second registration replaces the first.
    if (!pixels || width <= 0 || height <= 0) {
        r.bitmaps.erase(id);
        return;
    }
    r.bitmaps[id] = BitmapResource{width, height, std::vector<COLORREF>(pixels, pixels + size_t(width) * height)};
}

HBITMAP LoadBitmapA(void*, LPCSTR name)
{
    BitmapResource resource;
    {
        Resources& r = resources();
        std::lock_guard<std::mutex> lock(r.mutex);
        // The pointer value itself is the id; the name is never read as text.
        auto it = r.bitmaps.find(reinterpret_cast<uintptr_t>(name));
        if (it == r.bitmaps.end())
            return nullptr;
        // Copied so that drawing runs without the lock.
        resource = it->second;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, resource.width, resource.height);
    if (!dc || !bitmap) {
        DeleteDC(dc);
        DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < resource.height; ++y)
        for (int x = 0; x < resource.width; ++x)
            SetPixelV(dc, x, y, resource.pixels[size_t(y) * resource.width + x]);
    // The bitmap must leave the DC before it is handed to the caller.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}
