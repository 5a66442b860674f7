#pragma once

// An off-screen surface compatible with a target device context: drawn into, then copied to the
// target in one step.
#include "afxwin.h"

class CBufferedDC
{
public:
    CBufferedDC() = default;
    // A surface over `rect` of the target, created at once.
    CBufferedDC(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted = nullptr)
    {
        Create(target, window, copy, rect, painted);
    }
    // Flushes unless the surface was never created, then frees it.
    ~CBufferedDC();
    CBufferedDC(const CBufferedDC&) = delete;
    CBufferedDC& operator=(const CBufferedDC&) = delete;

    // An all-zero rectangle takes the window's client rectangle shifted by its scroll positions.
    // The surface starts as a copy of the target under the rectangle, or filled with (0, 0, 128)
    // but for `painted` (surface coordinates), which the caller covers whole at once.
    bool Create(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted = nullptr);
    // As Create, but a bitmap of the same size is kept (its pixels are filled or copied anew), so
    // a surface made for every paint is allocated once.
    bool Recreate(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted = nullptr);
    // The surface from its (0, 0) onto the target: over its rectangle when that was explicit,
    // else over the target's clip box (nothing for a null clip region).
    void Flush();
    void Reset();
    // Frees the surface without copying it anywhere.
    void Discard();

    HDC Dc() const { return m_dc; }
    operator HDC() const { return m_dc; }
    bool Exists() const { return m_dc != nullptr; }
    const RECT& Rect() const { return m_rect; }
    int Width() const { return m_rect.right - m_rect.left; }
    int Height() const { return m_rect.bottom - m_rect.top; }
    HBITMAP Bitmap() const { return m_bitmap; }

private:
    bool create(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted, bool keepBitmap);
    void release();

    int m_explicit = 0;
    HDC m_target = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_displaced = nullptr;
    RECT m_rect{};
    bool m_noFlush = true;
};

// Fills `band` but for the part inside `skip`: rows above and below it whole, beside it in two.
void FillAround(HDC dc, const RECT& band, const RECT& skip, COLORREF colour);
