#include "clipboard.h"
#include "moduletables.h"

#include "gdi.h"

#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {
struct Clipboard
{
    std::mutex mutex;
    bool open = false;
    std::thread::id holder;
    bool refuse = false;
    std::map<UINT, HANDLE> data;
};
Clipboard& clipboard()
{
    static auto* c = keepForModule(new Clipboard);
    return *c;
}

bool heldByCaller(const Clipboard& c) { return c.open && c.holder == std::this_thread::get_id(); }

void release(UINT format, HANDLE data)
{
    if (format == CF_BITMAP)
        DeleteObject(data);
    else
        GlobalFree(data);
}

// A device bitmap of the packed DIB's picture.
HANDLE bitmapFromPacked(HGLOBAL packed)
{
    const size_t size = GlobalSize(packed);
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(packed));
    if (!info || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const DWORD colours = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount)) : 0;
    const size_t offset = h.biSize + colours * sizeof(RGBQUAD);
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const size_t needed = offset + size_t(((h.biWidth * h.biBitCount + 31) / 32) * 4) * size_t(height);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || needed > size)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &h, CBM_INIT, reinterpret_cast<const uint8_t*>(info) + offset, info,
                                    DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A packed 24-bit DIB of the bitmap.
HANDLE packedFromBitmap(HBITMAP bitmap)
{
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description))
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = description.bmWidth;
    info.bmiHeader.biHeight = description.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const size_t pixels = size_t(((description.bmWidth * 24 + 31) / 32) * 4) * size_t(description.bmHeight);
    HGLOBAL packed = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + pixels);
    if (!packed)
        return nullptr;
    auto* block = static_cast<uint8_t*>(GlobalLock(packed));
    memcpy(block, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, UINT(description.bmHeight), block + sizeof(BITMAPINFOHEADER),
              reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return packed;
}
} // namespace

BOOL OpenClipboard(HWND)
{
    Clipboard& c = clipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.refuse || (c.open && c.holder != std::this_thread::get_id()))
        return FALSE;
    c.open = true;
    c.holder = std::this_thread::get_id();
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& c = clipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!heldByCaller(c))
        return FALSE;
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& c = clipboard();
    std::map<UINT, HANDLE> old;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (!heldByCaller(c))
            return FALSE;
        old.swap(c.data);
    }
    for (const auto& entry : old)
        release(entry.first, entry.second);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (format != CF_BITMAP && format != CF_DIB)
        return nullptr;
    Clipboard& c = clipboard();
    HANDLE old = nullptr;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (!heldByCaller(c) || !data)
            return nullptr;
        HANDLE& slot = c.data[format];
        old = slot;
        slot = data;
    }
    if (old && old != data)
        release(format, old);
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    Clipboard& c = clipboard();
    HANDLE other = nullptr;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (!heldByCaller(c))
            return nullptr;
        auto it = c.data.find(format);
        if (it != c.data.end())
            return it->second;
        const UINT source = format == CF_BITMAP ? CF_DIB : CF_BITMAP;
        auto from = c.data.find(source);
        if (from == c.data.end())
            return nullptr;
        other = from->second;
    }
    HANDLE made = format == CF_BITMAP ? bitmapFromPacked(other) : packedFromBitmap(other);
    if (made) {
        std::lock_guard<std::mutex> lock(c.mutex);
        c.data[format] = made;
    }
    return made;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard& c = clipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (format == CF_BITMAP || format == CF_DIB)
        return c.data.count(CF_BITMAP) || c.data.count(CF_DIB);
    return FALSE;
}

void clipboardRefuseOpen(bool refuse)
{
    Clipboard& c = clipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.refuse = refuse;
}
