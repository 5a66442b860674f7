#include "paramitem.h"

#include "paramtree.h"

#include "gdi.h"

#include <cstring>

namespace {

constexpr int kIndent = 16;

void fillRect(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

} // namespace

CParamItem::CParamItem()
    : m_face(GetSysColor(COLOR_BTNFACE))
    , m_highlight(GetSysColor(COLOR_BTNHIGHLIGHT))
    , m_shadow(GetSysColor(COLOR_BTNSHADOW))
{
}

void CParamItem::DrawValue(HDC, const RECT&) {}

bool CParamItem::IsTopLevel() const { return m_owner && m_parent == m_owner->RootItem(); }

int CParamItem::SubtreeHeight() const
{
    int height = RowHeight();
    if (Expanded())
        for (const CParamItem* child = m_firstChild; child; child = child->m_nextSibling)
            if (!child->Hidden())
                height += child->SubtreeHeight();
    return height;
}

void CParamItem::Commit()
{
    m_editing = 0;
    if (!m_owner || !m_owner->GetSafeHwnd())
        return;
    OnCommit();
    m_owner->Notify(PTREEN_ITEMCHANGED, this);
    m_owner->RefreshItems(this);
}

void CParamItem::BeginEdit()
{
    m_editing = 1;
    OnBeginEdit();
}

void CParamItem::drawExpandBox(HDC dc, int left, int top) const
{
    HPEN shadow = CreatePen(PS_SOLID, 1, m_shadow);
    HGDIOBJ oldPen = SelectObject(dc, shadow);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(IsTopLevel() ? NULL_BRUSH : WHITE_BRUSH));
    Rectangle(dc, left, top, left + 9, top + 9);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    line(dc, left + 2, top + 4, left + 7, top + 4);
    if (!Expanded())
        line(dc, left + 4, top + 2, left + 4, top + 7);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(shadow);
}

void CParamItem::drawCaption(HDC dc, const RECT& caption, bool enabled) const
{
    RECT text = caption;
    text.left += 5 + (HasCheckBox() ? 24 : 0);
    HGDIOBJ oldFont = SelectObject(dc, IsTopLevel() ? m_owner->BoldFont() : m_owner->NormalFont());
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT measured = text;
    DrawTextA(dc, m_caption, m_caption.GetLength(), &measured, DT_CALCRECT | DT_VCENTER | DT_SINGLELINE);
    if (Selected()) {
        fillRect(dc, RECT{kIndent, caption.top, caption.right, caption.bottom}, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNHIGHLIGHT : COLOR_GRAYTEXT));
    }
    DrawTextA(dc, m_caption, m_caption.GetLength(), &text, DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
}

int CParamItem::PaintRow(HDC dc, const RECT& client, int x, int y)
{
    if (m_hidden)
        return 0;
    if (!m_unlisted)
        m_owner->AppendListed(this);
    m_position = POINT{x, y};
    const int s = m_owner->ScrollOffset();
    const int h = RowHeight();
    const int splitter = m_owner->Splitter();
    const bool topLevel = IsTopLevel();
    const bool enabled = m_owner->Enabled();
    m_valueRect = RECT{splitter + 5, y - s, client.right, y - s + h - 1};
    const RECT caption{x + kIndent, y - s, topLevel ? client.right : splitter, y - s + h};

    if (topLevel)
        fillRect(dc, RECT{client.left, y - s, client.right, y - s + h}, m_face);
    if (m_firstChild) {
        m_expandBox = RECT{4, y + h / 2 - 6, 12, y + h / 2 + 2};
        drawExpandBox(dc, 4, y - s + h / 2 - 6);
    } else {
        SetRectEmpty(&m_expandBox);
    }
    if (HasCheckBox())
        m_checkBox = RECT{caption.left + 5, y + h / 2 - 6, caption.left + 19, y + h / 2 + 8};
    else
        SetRectEmpty(&m_checkBox);
    // Deeper rows keep their caption and check box left of the splitter.
    const int saved = SaveDC(dc);
    if (!topLevel)
        IntersectClipRect(dc, caption.left, caption.top, caption.right, caption.bottom);
    if (!m_caption.IsEmpty())
        drawCaption(dc, caption, enabled);
    if (HasCheckBox()) {
        RECT box = m_checkBox;
        OffsetRect(&box, 0, -s);
        DrawCheckBox(dc, box, Checked() ? "R" : "U");
    }
    RestoreDC(dc, saved);
    // The dotted row separator along the row's last pixel line.
    const int dots = ((client.right - 15) - 1) / 2 + 1;
    for (int i = 0; i < dots; ++i)
        SetPixelV(dc, kIndent + 2 * i, y - s + h - 1, m_shadow);
    if (!topLevel) {
        HPEN shadow = CreatePen(PS_SOLID, 1, m_shadow);
        HPEN light = CreatePen(PS_SOLID, 1, m_highlight);
        HGDIOBJ oldPen = SelectObject(dc, shadow);
        line(dc, splitter, caption.top, splitter, caption.bottom);
        SelectObject(dc, light);
        line(dc, splitter + 1, caption.top, splitter + 1, caption.bottom);
        SelectObject(dc, oldPen);
        DeleteObject(shadow);
        DeleteObject(light);
        const int inValue = SaveDC(dc);
        IntersectClipRect(dc, m_valueRect.left, m_valueRect.top, m_valueRect.right, m_valueRect.bottom);
        DrawValue(dc, m_valueRect);
        RestoreDC(dc, inValue);
    }
    return h + (Expanded() ? paintChildren(dc, client, topLevel ? x : x + kIndent, y + h) : 0);
}

int CParamItem::paintChildren(HDC dc, const RECT& client, int x, int y)
{
    int height = 0;
    for (CParamItem* child = m_firstChild; child; child = child->m_nextSibling)
        height += child->PaintRow(dc, client, x, y + height);
    return height;
}

void CParamItem::DrawCheckBox(HDC dc, const RECT& rect, LPCSTR text)
{
    fillRect(dc, rect, m_face);
    RECT grown = rect;
    InflateRect(&grown, 3, 3);
    DrawFrameControl(dc, &grown, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT);
    if (Checked()) {
        fillRect(dc, grown, m_highlight);
        DrawEdge(dc, &grown, EDGE_ETCHED, BF_RECT);
    }
    const int length = int(std::strlen(text));
    RECT glyphs = rect;
    glyphs.right = glyphs.left + 9 * length;
    SetBkMode(dc, TRANSPARENT);
    const struct
    {
        COLORREF colour;
        int dx, dy;
    } passes[] = {{m_highlight, 3, -2}, {m_shadow, 2, -1}};
    for (const auto& pass : passes) {
        RECT at = glyphs;
        OffsetRect(&at, pass.dx, pass.dy);
        SetTextColor(dc, pass.colour);
        DrawTextA(dc, text, length, &at, DT_SINGLELINE);
    }
}

void CParamItem::DrawValueText(HDC dc, const RECT& rect, const char* text, bool bold, UINT extraFormat,
                               COLORREF colour) const
{
    HGDIOBJ oldFont = SelectObject(dc, bold && !ReadOnly() ? m_owner->BoldFont() : m_owner->NormalFont());
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    RECT at = rect;
    DrawTextA(dc, text, -1, &at, DT_VCENTER | DT_SINGLELINE | extraFormat);
    SelectObject(dc, oldFont);
}

void CParamItem::PlaceEditor(CWnd& editor, UINT flags, int extraWidth, int extraHeight) const
{
    SetWindowPos(editor.GetSafeHwnd(), nullptr, m_valueRect.left, m_valueRect.top,
                 m_valueRect.right - m_valueRect.left + extraWidth, m_valueRect.bottom - m_valueRect.top + extraHeight,
                 flags);
}
