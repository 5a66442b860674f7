/*
 * Holds a memory device context with a bitmap selected into it, so that drawing happens off screen
 * and reaches the target in one copy. Create and Recreate both run create, which drops the
 * previous surface before building and filling the new one. Destruction flushes a live surface and
 * then releases it, while Reset and Discard release without copying. m_noFlush is true whenever no
 * surface exists.
 */
#include "buffereddc.h"

#include "gdi.h"

CBufferedDC::~CBufferedDC()
{
    if (!m_noFlush)
        Flush();
    release();
}

void FillAround(HDC dc, const RECT& band, const RECT& skip, COLORREF colour)
{
    RECT inner{};
    if (!IntersectRect(&inner, &band, &skip)) {
        gdiFillSolid(dc, band, colour);
        return;
    }
    // For a band of (0,0,100,100) and a skip of (20,30,60,70) the pieces are (0,0,100,30),
    // (0,70,100,100), (0,30,20,70) and (60,30,100,70). They never overlap, and a skip touching an
    // edge gives an empty piece.
    const RECT pieces[4] = {{band.left, band.top, band.right, inner.top},
                            {band.left, inner.bottom, band.right, band.bottom},
                            {band.left, inner.top, inner.left, inner.bottom},
                            {inner.right, inner.top, band.right, inner.bottom}};
    for (const RECT& piece : pieces)
        if (!IsRectEmpty(&piece))
            gdiFillSolid(dc, piece, colour);
}

bool CBufferedDC::Create(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted)
{
    return create(target, window, copy, rect, painted, false);
}

bool CBufferedDC::Recreate(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted)
{
    return create(target, window, copy, rect, painted, true);
}

bool CBufferedDC::create(HDC target, CWnd* window, bool copy, const RECT& rect, const RECT* painted, bool keepBitmap)
{
    const int explicitRect = rect.left || rect.top || rect.right || rect.bottom ? 1 : 0;
    RECT area = rect;
    if (!explicitRect && window) {
        window->GetClientRect(&area);
        OffsetRect(&area, window->GetScrollPos(SB_HORZ), window->GetScrollPos(SB_VERT));
    } else if (!explicitRect) {
        area = RECT{};
    }
    HBITMAP kept = nullptr;
    // Width and Height still describe the old surface here, so the comparison must come before
    // m_rect changes. Clearing m_bitmap keeps release from deleting the kept bitmap, yet release
    // still deselects it from the old context.
    if (keepBitmap && m_bitmap && area.right - area.left == Width() && area.bottom - area.top == Height()) {
        kept = m_bitmap;
        m_bitmap = nullptr;
    }
    release();
    m_target = target;
    m_explicit = explicitRect;
    m_rect = area;
    m_dc = CreateCompatibleDC(target);
    m_bitmap = kept ? kept : m_dc ? CreateCompatibleBitmap(target, Width(), Height()) : nullptr;
    if (!m_dc || !m_bitmap) {
        if (!m_dc && kept)
            DeleteObject(kept);
        release();
        return false;
    }
    m_displaced = SelectObject(m_dc, m_bitmap);
    if (copy)
        BitBlt(m_dc, 0, 0, Width(), Height(), target, m_rect.left, m_rect.top, SRCCOPY);
    else if (painted)
        FillAround(m_dc, RECT{0, 0, Width(), Height()}, *painted, RGB(0, 0, 128));
    else
        gdiFillSolid(m_dc, RECT{0, 0, Width(), Height()}, RGB(0, 0, 128));
    m_noFlush = false;
    return true;
}

void CBufferedDC::Flush()
{
    if (!m_dc || !m_target)
        return;
    RECT to = m_rect;
    if (!m_explicit) {
        RECT clip;
        const int kind = GetClipBox(m_target, &clip);
        if (kind == NULLREGION)
            return;
        // A complex clip region keeps m_rect as the destination.
        if (kind == SIMPLEREGION)
            to = clip;
    }
    BitBlt(m_target, to.left, to.top, to.right - to.left, to.bottom - to.top, m_dc, 0, 0, SRCCOPY);
}

void CBufferedDC::Reset() { release(); }

void CBufferedDC::Discard() { release(); }

void CBufferedDC::release()
{
    if (m_dc) {
        // The bitmap has to leave the context before it can be deleted or selected elsewhere.
        if (m_displaced)
            SelectObject(m_dc, m_displaced);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_displaced = nullptr;
    m_target = nullptr;
    m_rect = RECT{};
    m_explicit = 0;
    m_noFlush = true;
}
