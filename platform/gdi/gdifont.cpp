#include "gdiobjects.h"

#include <cmath>
#include <cstring>
#include <mutex>

using namespace gdi;

namespace {
// A 5 x 7 font for the printable ASCII characters, one byte per column, bit 0 at the top; a
// glyph's cell is 6 x 8 of these units, scaled to the font's cell.
const uint8_t kGlyphs[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x08, 0x14, 0x54, 0x54, 0x3C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x00, 0x7F, 0x10, 0x28, 0x44}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x02, 0x01, 0x02, 0x04, 0x02}};
const uint8_t kDegree[5] = {0x00, 0x06, 0x09, 0x09, 0x06};
const uint8_t kMicro[5] = {0x7C, 0x20, 0x20, 0x10, 0x3C};
const uint8_t kUnknown[5] = {0x7F, 0x41, 0x41, 0x41, 0x7F};

const uint8_t* glyphOf(unsigned char c)
{
    if (c >= 0x20 && c < 0x7F)
        return kGlyphs[c - 0x20];
    if (c == 0xB0)
        return kDegree;
    if (c == 0xB5)
        return kMicro;
    return kUnknown;
}

struct Record
{
    std::mutex mutex;
    std::vector<GdiTextCall> calls;
};
Record& record()
{
    static auto* r = new Record;
    return *r;
}

int ascentOf(const Font& f) { return f.cellHeight() - f.cellHeight() / 8; }

void remember(const Dc& dc, HDC handle, const char* call, const std::string& text, int x, int y)
{
    const LOGFONTA& f = dc.state.font->log;
    GdiTextCall entry{handle, call, text, x, y, f.lfFaceName, f.lfHeight, f.lfWidth, f.lfEscapement, f.lfWeight,
                      dc.state.textColour, dc.state.backColour, dc.state.backMode, dc.state.textAlign};
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Bounded: a verbose capture stamps text on every frame.
    if (r.calls.size() >= 4096)
        r.calls.erase(r.calls.begin(), r.calls.begin() + 2048);
    r.calls.push_back(std::move(entry));
}

std::string textOf(LPCSTR text, int length)
{
    if (!text)
        return std::string();
    return length < 0 ? std::string(text) : std::string(text, size_t(length));
}

// Draws the text whose cell box starts at (left, top) relative to the reference point (rx, ry),
// turned about that point by the font's escapement.
void render(const Dc& dc, const std::string& text, int rx, int ry, int left, int top, const RECT* clip)
{
    const Surface s = surfaceOf(dc);
    if (!s.valid() || text.empty())
        return;
    const Font& font = *dc.state.font;
    const int cw = font.cellWidth(), ch = font.cellHeight();
    const int width = cw * int(text.size());
    const double angle = font.log.lfEscapement / 10.0 * M_PI / 180.0;
    const double c = std::cos(angle), sn = std::sin(angle);
    // Bounding box of the turned cell box on the surface.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 4; ++k) {
        const double tx = left + ((k & 1) ? width : 0), ty = top + ((k & 2) ? ch : 0);
        const double sx = tx * c + ty * sn, sy = -tx * sn + ty * c;
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    int x0 = rx + int(std::floor(minX)), x1 = rx + int(std::ceil(maxX));
    int y0 = ry + int(std::floor(minY)), y1 = ry + int(std::ceil(maxY));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, s.width);
    y1 = std::min(y1, s.height);
    if (clip) {
        x0 = std::max<int>(x0, clip->left);
        y0 = std::max<int>(y0, clip->top);
        x1 = std::min<int>(x1, clip->right);
        y1 = std::min<int>(y1, clip->bottom);
    }
    const bool opaque = dc.state.backMode == OPAQUE;
    const COLORREF fore = dc.state.textColour, back = dc.state.backColour;
    const bool straight = font.log.lfEscapement == 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int tx, ty;
            if (straight) {
                tx = x - rx - left;
                ty = y - ry - top;
            } else {
                const double px = x + 0.5 - rx, py = y + 0.5 - ry;
                tx = int(std::floor(px * c - py * sn)) - left;
                ty = int(std::floor(px * sn + py * c)) - top;
            }
            if (tx < 0 || ty < 0 || tx >= width || ty >= ch)
                continue;
            const uint8_t* glyph = glyphOf(static_cast<unsigned char>(text[size_t(tx / cw)]));
            const int gx = (tx % cw) * 6 / cw, gy = ty * 8 / ch;
            const bool lit = gx < 5 && gy < 7 && ((glyph[gx] >> gy) & 1);
            if (lit)
                writePixel(s, x, y, fore);
            else if (opaque)
                writePixel(s, x, y, back);
        }
    }
}

// The cell box's corner relative to the reference point under the DC's alignment.
POINT alignedCorner(const Dc& dc, int width)
{
    const UINT align = dc.state.textAlign;
    const Font& font = *dc.state.font;
    POINT p{0, 0};
    if ((align & TA_CENTER) == TA_CENTER)
        p.x = -width / 2;
    else if (align & TA_RIGHT)
        p.x = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        p.y = -ascentOf(font);
    else if (align & TA_BOTTOM)
        p.y = -font.cellHeight();
    return p;
}

bool textOut(HDC handle, const char* call, int x, int y, UINT options, const RECT* rect, const std::string& text)
{
    auto dc = findDc(handle);
    if (!dc)
        return false;
    if (dc->state.textAlign & TA_UPDATECP) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    remember(*dc, handle, call, text, x, y);
    if (rect && (options & ETO_OPAQUE)) {
        const Surface s = surfaceOf(*dc);
        for (int yy = std::max<int>(rect->top, 0); yy < std::min<int>(rect->bottom, s.height); ++yy)
            for (int xx = std::max<int>(rect->left, 0); xx < std::min<int>(rect->right, s.width); ++xx)
                writePixel(s, xx, yy, dc->state.backColour);
    }
    const int width = dc->state.font->cellWidth() * int(text.size());
    const POINT corner = alignedCorner(*dc, width);
    render(*dc, text, x, y, corner.x, corner.y, rect && (options & ETO_CLIPPED) ? rect : nullptr);
    if (dc->state.textAlign & TA_UPDATECP)
        dc->state.position.x += width;
    return true;
}
} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* log)
{
    if (!log)
        return nullptr;
    auto font = std::make_shared<Font>();
    font->log = *log;
    font->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return add(font);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face)
{
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = BYTE(italic);
    log.lfUnderline = BYTE(underline);
    log.lfStrikeOut = BYTE(strikeOut);
    log.lfCharSet = BYTE(charSet);
    log.lfOutPrecision = BYTE(outPrecision);
    log.lfClipPrecision = BYTE(clipPrecision);
    log.lfQuality = BYTE(quality);
    log.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (face)
        strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&log);
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    return exchangeState(dc, &DcState::textColour, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc) { return readState(dc, &DcState::textColour, CLR_INVALID); }

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    return exchangeState(dc, &DcState::backColour, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc) { return readState(dc, &DcState::backColour, CLR_INVALID); }

int SetBkMode(HDC dc, int mode)
{
    return exchangeState(dc, &DcState::backMode, mode, 0, mode == TRANSPARENT || mode == OPAQUE);
}

int GetBkMode(HDC dc) { return readState(dc, &DcState::backMode, 0); }

UINT SetTextAlign(HDC dc, UINT align) { return exchangeState(dc, &DcState::textAlign, align, 0xFFFFFFFFu); }

UINT GetTextAlign(HDC dc) { return readState(dc, &DcState::textAlign, 0xFFFFFFFFu); }

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    if (!text || length < 0)
        return FALSE;
    return textOut(dc, "TextOut", x, y, 0, nullptr, textOf(text, length));
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT*)
{
    return textOut(dc, "ExtTextOut", x, y, options, rect, text ? std::string(text, length) : std::string());
}

int DrawTextA(HDC handle, LPCSTR text, int length, RECT* rect, UINT format)
{
    auto dc = findDc(handle);
    if (!dc || !text || !rect)
        return 0;
    const std::string all = textOf(text, length);
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(all);
    } else {
        size_t start = 0;
        for (size_t at; (at = all.find('\n', start)) != std::string::npos; start = at + 1)
            lines.push_back(all.substr(start, at - start));
        lines.push_back(all.substr(start));
    }
    const Font& font = *dc->state.font;
    const int ch = font.cellHeight(), cw = font.cellWidth();
    const int height = ch * int(lines.size());
    if (format & DT_CALCRECT) {
        size_t widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.size());
        rect->right = rect->left + cw * int(widest);
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        top = (rect->top + rect->bottom - ch) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        top = rect->bottom - ch;
    for (const auto& line : lines) {
        const int width = cw * int(line.size());
        int left = rect->left;
        if (format & DT_CENTER)
            left = (rect->left + rect->right - width) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - width;
        remember(*dc, handle, "DrawText", line, left, top);
        render(*dc, line, left, top, 0, 0, (format & DT_NOCLIP) ? nullptr : rect);
        top += ch;
    }
    return height;
}

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR, int length, SIZE* size)
{
    auto dc = findDc(handle);
    if (!dc || !size || length < 0)
        return FALSE;
    size->cx = dc->state.font->cellWidth() * length;
    size->cy = dc->state.font->cellHeight();
    return TRUE;
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* metrics)
{
    auto dc = findDc(handle);
    if (!dc || !metrics)
        return FALSE;
    const Font& f = *dc->state.font;
    *metrics = TEXTMETRICA{};
    metrics->tmHeight = f.cellHeight();
    metrics->tmAscent = ascentOf(f);
    metrics->tmDescent = f.cellHeight() - ascentOf(f);
    metrics->tmAveCharWidth = f.cellWidth();
    metrics->tmMaxCharWidth = f.cellWidth();
    metrics->tmWeight = f.log.lfWeight ? f.log.lfWeight : FW_NORMAL;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = '?';
    metrics->tmBreakChar = ' ';
    metrics->tmPitchAndFamily = f.log.lfPitchAndFamily;
    metrics->tmCharSet = f.log.lfCharSet;
    return TRUE;
}

int GetTextFaceA(HDC handle, int size, LPSTR face)
{
    auto dc = findDc(handle);
    if (!dc)
        return 0;
    const char* name = dc->state.font->log.lfFaceName;
    const int length = int(strlen(name));
    if (!face)
        return length + 1;
    if (size <= 0)
        return 0;
    const int copied = std::min(length, size - 1);
    memcpy(face, name, size_t(copied));
    face[copied] = 0;
    return copied;
}

std::vector<GdiTextCall> gdiTextCalls()
{
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.calls;
}

void gdiClearTextCalls()
{
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.calls.clear();
}
