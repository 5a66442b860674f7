#include "mfctooltip.h"

#include "gdi.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kMargin = 4;
constexpr int kIconSpace = 20;

int textWidth(const std::string& text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    DeleteDC(dc);
    return size.cx;
}

int lineHeight()
{
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE size{};
    GetTextExtentPoint32A(dc, "X", 1, &size);
    DeleteDC(dc);
    return size.cy;
}

// Greedy word wrap; a word wider than the limit stands alone on its line.
std::vector<std::string> wrap(const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (maxWidth < 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && textWidth(longer) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

CWnd* makeToolTip()
{
    auto* tip = new CToolTipCtrl;
    tip->m_ownsSelf = true;
    return tip;
}

void InitCommonControls() { mfcRegisterControlClass(TOOLTIPS_CLASSA, makeToolTip); }

CToolTipCtrl::Tool* CToolTipCtrl::find(const TOOLINFOA* info)
{
    if (!info)
        return nullptr;
    auto it = std::find_if(m_tools.begin(), m_tools.end(),
                           [info](const Tool& t) { return t.window == info->hwnd && t.id == info->uId; });
    return it == m_tools.end() ? nullptr : &*it;
}

void CToolTipCtrl::layout()
{
    m_lines = m_active >= 0 ? wrap(m_tools[size_t(m_active)].text, m_maxWidth) : std::vector<std::string>{};
    int width = 0;
    for (const std::string& line : m_lines)
        width = std::max(width, textWidth(line));
    const int line = lineHeight();
    int height = int(m_lines.size()) * line;
    if (!m_title.empty()) {
        width = std::max(width, textWidth(m_title) + (m_icon != TTI_NONE ? kIconSpace : 0));
        height += line + kMargin;
    }
    RECT r;
    GetWindowRect(&r);
    MoveWindow(r.left, r.top, width + 2 * kMargin, height + 2 * kMargin);
}

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
    switch (message) {
    case TTM_ADDTOOLA:
        if (!info || find(info))
            return FALSE;
        m_tools.push_back(Tool{info->uFlags, info->hwnd, info->uId, info->lpszText ? info->lpszText : ""});
        return TRUE;
    case TTM_UPDATETIPTEXTA:
        if (Tool* tool = find(info)) {
            tool->text = info->lpszText ? info->lpszText : "";
            layout();
        }
        return 0;
    case TTM_SETTITLEA:
        m_icon = int(wParam);
        m_title = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        layout();
        return TRUE;
    case TTM_SETMAXTIPWIDTH: {
        const int old = m_maxWidth;
        m_maxWidth = int(lParam);
        layout();
        return old;
    }
    case TTM_TRACKACTIVATE: {
        Tool* tool = find(info);
        if (!tool)
            return 0;
        m_active = int(tool - m_tools.data());
        layout();
        ShowWindow(wParam ? SW_SHOW : SW_HIDE);
        return 0;
    }
    case TTM_TRACKPOSITION: {
        RECT r;
        GetWindowRect(&r);
        MoveWindow(short(LOWORD(lParam)), short(HIWORD(lParam)), r.right - r.left, r.bottom - r.top);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CToolTipCtrl::PostNcDestroy()
{
    if (m_ownsSelf)
        delete this;
}
