#include "gdiobjects.h"
#include "moduletables.h"

#include "win32memory.h"
#include "win32sync.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace gdi {

namespace {
struct Table
{
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    uintptr_t next = 0x10000;
    std::map<int, HGDIOBJ> stock;
    std::map<HWND, std::shared_ptr<Bitmap>> windows;
    std::shared_ptr<Bitmap> screen;
    std::function<bool(HWND, int*, int*)> windowSize;
    std::map<GdiCall, int> failures;
};
Table& table()
{
    static auto* t = keepForModule(new Table); // outlives static destructors that still release objects
    return *t;
}

const int kScreenWidth = 1920;
const int kScreenHeight = 1080;
} // namespace

std::shared_ptr<Bitmap> newBitmap(int width, int height, int bpp, bool topDown)
{
    if (width <= 0 || height <= 0 || int64_t(strideOf(width, bpp)) * height > INT32_MAX)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    Surface& s = bitmap->surface;
    s.width = width;
    s.height = height;
    s.bpp = bpp;
    s.stride = strideOf(width, bpp);
    s.topDown = topDown;
    s.bits = static_cast<uint8_t*>(calloc(size_t(s.stride) * size_t(height), 1));
    if (!s.bits)
        return nullptr;
    bitmap->ownsBits = true;
    return bitmap;
}

Bitmap::~Bitmap()
{
    if (view)
        UnmapViewOfFile(view);
    else if (ownsBits)
        free(surface.bits);
}

int Font::cellHeight() const
{
    const int h = log.lfHeight < 0 ? -log.lfHeight : log.lfHeight;
    return h == 0 ? 16 : h;
}

int Font::cellWidth() const
{
    const int w = log.lfWidth < 0 ? -log.lfWidth : log.lfWidth;
    return w == 0 ? std::max(1, cellHeight() / 2) : w;
}

HGDIOBJ add(std::shared_ptr<Object> object)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const uintptr_t id = t.next;
    t.next += 4;
    object->handle = reinterpret_cast<HGDIOBJ>(id);
    t.objects[id] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(id);
}

std::shared_ptr<Object> find(HGDIOBJ handle)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool failNow(GdiCall call)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.failures.find(call);
    if (it == t.failures.end() || it->second <= 0)
        return false;
    --it->second;
    return true;
}

Surface surfaceOf(const Dc& dc)
{
    if (!dc.state.bitmap)
        return Surface{};
    Surface s = dc.state.bitmap->surface;
    if (dc.state.clipped)
        s.clip = dc.state.clip;
    if (!dc.state.bitmap->colours.empty()) {
        s.palette = dc.state.bitmap->colours.data();
        s.paletteSize = int(dc.state.bitmap->colours.size());
    }
    return s;
}

namespace {
std::shared_ptr<Object> makeStock(int which)
{
    switch (which) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
    case DC_BRUSH: {
        static const COLORREF colours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
        auto brush = std::make_shared<Brush>();
        brush->hollow = which == NULL_BRUSH;
        brush->dcBrush = which == DC_BRUSH;
        brush->colour = which <= BLACK_BRUSH ? colours[which] : 0xFFFFFF;
        return brush;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
    case DC_PEN: {
        auto pen = std::make_shared<Pen>();
        pen->style = which == NULL_PEN ? PS_NULL : PS_SOLID;
        pen->colour = which == WHITE_PEN ? 0xFFFFFF : 0;
        pen->dcPen = which == DC_PEN;
        return pen;
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: {
        auto font = std::make_shared<Font>();
        font->log.lfHeight = which == DEFAULT_GUI_FONT ? 13 : 16;
        font->log.lfWeight = FW_NORMAL;
        strcpy(font->log.lfFaceName, which == DEFAULT_GUI_FONT ? "MS Shell Dlg" : "System");
        return font;
    }
    case DEFAULT_PALETTE: {
        // The twenty static colours of the system palette.
        static const BYTE rgb[20][3] = {
            {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
            {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
            {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255},
            {0, 255, 255}, {255, 255, 255}};
        auto palette = std::make_shared<Palette>();
        for (const auto& c : rgb)
            palette->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
        return palette;
    }
    default:
        return nullptr;
    }
}

// The 1 x 1 monochrome bitmap every new memory DC starts with.
const int kDefaultBitmap = 1000;

std::shared_ptr<Object> stockObject(int which)
{
    Table& t = table();
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.stock.find(which);
        if (it != t.stock.end())
            return t.objects[reinterpret_cast<uintptr_t>(it->second)];
    }
    std::shared_ptr<Object> object;
    if (which == kDefaultBitmap) {
        auto bitmap = newBitmap(1, 1, 1, true);
        bitmap->colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        object = bitmap;
    } else {
        object = makeStock(which);
    }
    if (!object)
        return nullptr;
    object->stock = true;
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.stock.find(which);
    if (it != t.stock.end())
        return t.objects[reinterpret_cast<uintptr_t>(it->second)];
    const uintptr_t id = t.next;
    t.next += 4;
    object->handle = reinterpret_cast<HGDIOBJ>(id);
    t.objects[id] = object;
    t.stock[which] = object->handle;
    return object;
}

template <class T>
void take(std::shared_ptr<T>& slot, std::shared_ptr<T> object)
{
    if (slot)
        --slot->selections;
    slot = std::move(object);
    if (slot)
        ++slot->selections;
}

void releaseState(DcState& state)
{
    take(state.pen, std::shared_ptr<Pen>());
    take(state.brush, std::shared_ptr<Brush>());
    take(state.font, std::shared_ptr<Font>());
    take(state.palette, std::shared_ptr<Palette>());
    take(state.bitmap, std::shared_ptr<Bitmap>());
}

std::shared_ptr<Dc> newDc()
{
    auto dc = std::make_shared<Dc>();
    take(dc->state.pen, std::static_pointer_cast<Pen>(stockObject(BLACK_PEN)));
    take(dc->state.brush, std::static_pointer_cast<Brush>(stockObject(WHITE_BRUSH)));
    take(dc->state.font, std::static_pointer_cast<Font>(stockObject(SYSTEM_FONT)));
    take(dc->state.palette, std::static_pointer_cast<Palette>(stockObject(DEFAULT_PALETTE)));
    return dc;
}

std::shared_ptr<Bitmap> windowSurface(HWND window)
{
    Table& t = table();
    std::function<bool(HWND, int*, int*)> source;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        if (!window) {
            if (!t.screen)
                t.screen = newBitmap(kScreenWidth, kScreenHeight, 32, true);
            return t.screen;
        }
        source = t.windowSize;
    }
    int width = 640, height = 480;
    const bool sized = source && source(window, &width, &height);
    if (!sized) {
        width = 640;
        height = 480;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::shared_ptr<Bitmap> old;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.windows.find(window);
        if (it != t.windows.end()) {
            const Surface& s = it->second->surface;
            // A window that changed size gets a surface of its new size.
            if (!sized || (s.width == width && s.height == height))
                return it->second;
            old = it->second;
        }
    }
    auto surface = newBitmap(width, height, 32, true);
    // What the window showed stays where it still fits.
    if (old) {
        const Surface& from = old->surface;
        const Surface& to = surface->surface;
        const size_t bytes = size_t(std::min(from.width, to.width)) * 4;
        for (int y = 0; y < std::min(from.height, to.height); ++y)
            std::memcpy(to.row(y), from.row(y), bytes);
    }
    std::lock_guard<std::mutex> lock(t.mutex);
    t.windows[window] = surface;
    return surface;
}
} // namespace

} // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC dc)
{
    if (dc && !findDc(dc))
        return nullptr;
    if (failNow(GdiCall::CreateCompatibleDC))
        return nullptr;
    auto memory = newDc();
    memory->memory = true;
    take(memory->state.bitmap, std::static_pointer_cast<Bitmap>(stockObject(kDefaultBitmap)));
    return add(memory);
}

HDC GetDC(HWND window)
{
    auto dc = newDc();
    dc->window = window;
    take(dc->state.bitmap, windowSurface(window));
    return add(dc);
}

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc); }

BOOL DeleteDC(HDC handle)
{
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    releaseState(dc->state);
    for (auto& state : dc->saved)
        releaseState(state);
    dc->saved.clear();
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.objects.erase(reinterpret_cast<uintptr_t>(handle));
    return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle)
{
    auto dc = findDc(handle);
    auto object = find(objectHandle);
    if (!dc || !object || failNow(GdiCall::SelectObject))
        return nullptr;
    DcState& s = dc->state;
    HGDIOBJ previous = nullptr;
    switch (object->kind) {
    case Kind::Pen:
        previous = s.pen ? s.pen->handle : nullptr;
        take(s.pen, std::static_pointer_cast<Pen>(object));
        break;
    case Kind::Brush:
        previous = s.brush ? s.brush->handle : nullptr;
        take(s.brush, std::static_pointer_cast<Brush>(object));
        break;
    case Kind::Font:
        previous = s.font ? s.font->handle : nullptr;
        take(s.font, std::static_pointer_cast<Font>(object));
        break;
    case Kind::Bitmap: {
        // Only memory DCs take bitmaps, and a bitmap sits in one DC at a time.
        auto bitmap = std::static_pointer_cast<Bitmap>(object);
        if (!dc->memory)
            return nullptr;
        if (bitmap == s.bitmap)
            return bitmap->handle;
        if (bitmap->selections > 0 && !bitmap->stock)
            return nullptr;
        previous = s.bitmap ? s.bitmap->handle : nullptr;
        take(s.bitmap, bitmap);
        break;
    }
    case Kind::Region:
        // As on Windows: selecting a region sets the clip and answers its kind.
        return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(handle, objectHandle)));
    default:
        return nullptr;
    }
    return previous;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
    auto dc = findDc(handle);
    if (!dc)
        return nullptr;
    const DcState& s = dc->state;
    switch (type) {
    case OBJ_PEN: return s.pen ? s.pen->handle : nullptr;
    case OBJ_BRUSH: return s.brush ? s.brush->handle : nullptr;
    case OBJ_FONT: return s.font ? s.font->handle : nullptr;
    case OBJ_PAL: return s.palette ? s.palette->handle : nullptr;
    case OBJ_BITMAP: return dc->memory && s.bitmap ? s.bitmap->handle : nullptr;
    default: return nullptr;
    }
}

HGDIOBJ GetStockObject(int which)
{
    auto object = stockObject(which);
    return object ? object->handle : nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    auto object = find(handle);
    if (!object || object->kind == Kind::Dc)
        return FALSE;
    if (object->stock)
        return TRUE;
    if (object->selections > 0)
        return FALSE;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.objects.erase(reinterpret_cast<uintptr_t>(handle));
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    auto object = find(handle);
    if (!object)
        return 0;
    switch (object->kind) {
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Region: return OBJ_REGION;
    case Kind::Dc: return std::static_pointer_cast<Dc>(object)->memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer)
{
    auto object = find(handle);
    if (!object)
        return 0;
    switch (object->kind) {
    case Kind::Bitmap: {
        const auto& b = static_cast<const Bitmap&>(*object);
        DIBSECTION ds{};
        ds.dsBm.bmWidth = b.surface.width;
        ds.dsBm.bmHeight = b.surface.height;
        ds.dsBm.bmWidthBytes = b.surface.stride;
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(b.surface.bpp);
        ds.dsBm.bmBits = b.dibSection ? b.surface.bits : nullptr;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b.surface.width;
        ds.dsBmih.biHeight = b.surface.topDown ? -b.surface.height : b.surface.height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = WORD(b.surface.bpp);
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = DWORD(b.surface.stride) * DWORD(b.surface.height);
        ds.dsBmih.biClrUsed = DWORD(b.colours.size());
        ds.dshSection = b.section;
        ds.dsOffset = b.sectionOffset;
        if (!buffer)
            return b.dibSection ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
        if (b.dibSection && size >= int(sizeof(DIBSECTION))) {
            memcpy(buffer, &ds, sizeof ds);
            return sizeof ds;
        }
        if (size < int(sizeof(BITMAP)))
            return 0;
        memcpy(buffer, &ds.dsBm, sizeof ds.dsBm);
        return sizeof ds.dsBm;
    }
    case Kind::Pen: {
        const auto& p = static_cast<const Pen&>(*object);
        LOGPEN log{UINT(p.style), POINT{p.width, 0}, p.colour};
        if (buffer && size < int(sizeof log))
            return 0;
        if (buffer)
            memcpy(buffer, &log, sizeof log);
        return sizeof log;
    }
    case Kind::Brush: {
        const auto& b = static_cast<const Brush&>(*object);
        LOGBRUSH log{b.hollow ? BS_NULL : BS_SOLID, b.colour, 0};
        if (buffer && size < int(sizeof log))
            return 0;
        if (buffer)
            memcpy(buffer, &log, sizeof log);
        return sizeof log;
    }
    case Kind::Font: {
        const auto& f = static_cast<const Font&>(*object);
        if (buffer && size < int(sizeof f.log))
            return 0;
        if (buffer)
            memcpy(buffer, &f.log, sizeof f.log);
        return sizeof f.log;
    }
    case Kind::Palette: {
        const auto& p = static_cast<const Palette&>(*object);
        if (buffer && size < int(sizeof(WORD)))
            return 0;
        const WORD count = WORD(p.entries.size());
        if (buffer)
            memcpy(buffer, &count, sizeof count);
        return sizeof count;
    }
    default:
        return 0;
    }
}

BOOL GdiFlush() { return TRUE; }

int GetDeviceCaps(HDC handle, int index)
{
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    const Surface s = surfaceOf(*dc);
    switch (index) {
    case HORZRES: return dc->memory ? kScreenWidth : s.width;
    case VERTRES: return dc->memory ? kScreenHeight : s.height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

int SaveDC(HDC handle)
{
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    DcState copy = dc->state;
    for (Object* o : std::initializer_list<Object*>{copy.pen.get(), copy.brush.get(), copy.font.get(),
                                                     copy.palette.get(), copy.bitmap.get()})
        if (o)
            ++o->selections;
    dc->saved.push_back(copy);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved)
{
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    const int count = int(dc->saved.size());
    const int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return FALSE;
    releaseState(dc->state);
    dc->state = dc->saved[size_t(index)];
    for (size_t i = size_t(index) + 1; i < dc->saved.size(); ++i)
        releaseState(dc->saved[i]);
    dc->saved.resize(size_t(index));
    return TRUE;
}

void gdiFailNext(GdiCall call, int count)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.failures[call] = count;
}

void gdiSetWindowSizeSource(std::function<bool(HWND, int*, int*)> source)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.windowSize = std::move(source);
}

void gdiForgetWindow(HWND window)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.windows.erase(window);
}

bool gdiHasWindowSurface(HWND window)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.windows.count(window) != 0;
}

int gdiObjectCount()
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    int count = 0;
    for (const auto& entry : t.objects)
        if (!entry.second->stock)
            ++count;
    return count;
}
