#include "inputbox.h"

#include <cstring>

namespace {

constexpr const char* kSection = "AfxInputBox";
constexpr const char* kEntry = "Entry";
constexpr int kRemembered = 10;

} // namespace

CString KitListPiece(const CString& list, int index)
{
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = list.Find(',', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = list.Find(',', start);
    return list.Mid(start, end < 0 ? -1 : end - start);
}

CInputBox::CInputBox(LPCSTR title, LPCSTR prompt, LPSTR answer, int answerSize, int typingAllowed)
    : m_answerSize(answerSize), m_typingAllowed(typingAllowed), m_answer(answer), m_prompt(prompt)
{
    if (m_answer && m_answerSize > 0)
        m_answer[0] = 0;
    if (!AfxGetApp())
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, nullptr, 0);
    const int width = std::min(answerSize * 8, 320);
    if (!CreateEx(WS_EX_TOPMOST, "AfxInputBox", title, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0,
                  width, 120, GetDesktopWindow(), 0))
        return;
    MSG message;
    while (IsWindow(m_hWnd)) {
        if (!GetMessageA(&message, nullptr, 0, 0)) {
            // The thread is asked to end: leave the quit for the outer loop.
            PostQuitMessage(int(message.wParam));
            DestroyWindow();
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
            DestroyWindow();
    }
}

CInputBox::~CInputBox()
{
    DestroyWindow();
    m_font.DeleteObject();
}

int CInputBox::OnCreate(CREATESTRUCTA* create)
{
    if (CDialog::OnCreate(create) == -1)
        return -1;
    RECT c;
    GetClientRect(&c);
    m_font.CreateFont(16, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 32, "Arial");
    const DWORD fieldStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL
        | (m_typingAllowed ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
    if (!m_field.Create(fieldStyle, RECT{0, c.bottom - 48, c.right, c.bottom + 128}, this, kFieldId))
        return -1;
    m_field.SetFont(&m_font);
    m_field.SetWindowText(m_prompt);
    if (!m_ok.Create("Ok", WS_CHILD | WS_VISIBLE, RECT{c.right - 64, c.bottom - 22, c.right, c.bottom}, this, kOkId)
        || !m_cancel.Create("Chancel", WS_CHILD | WS_VISIBLE, RECT{0, c.bottom - 22, 64, c.bottom}, this, kCancelId))
        return -1;
    m_ok.SetFont(&m_font);
    m_cancel.SetFont(&m_font);
    if (!m_promptLabel.Create(m_prompt, WS_CHILD | WS_VISIBLE | SS_CENTER, RECT{0, c.top, c.right, c.bottom - 48},
                              this, kPromptId))
        return -1;
    m_field.SetWindowText(m_prompt);

    m_remembered = AfxGetApp()->GetProfileString(kSection, kEntry);
    for (int i = 0; i < kRemembered; ++i) {
        m_field.SetItemHeight(i, 16);
        const CString piece = KitListPiece(m_remembered, i);
        if (!piece.IsEmpty()) {
            m_field.AddString(piece);
            m_field.SetCurSel(i);
            m_field.SetTopIndex(i);
        }
    }
    CenterWindow();
    return 0;
}

void CInputBox::remember(const CString& text)
{
    if (m_field.GetCount() > kRemembered - 1) {
        m_field.DeleteString(UINT(m_field.GetCount() - 1));
        m_remembered.Replace(KitListPiece(m_remembered, 0) + ",", "");
    }
    m_field.AddString(text);
    m_field.SetCurSel(0);
    if (!m_remembered.IsEmpty())
        m_remembered += ",";
    m_remembered += text;
    if (!m_remembered.IsEmpty())
        AfxGetApp()->WriteProfileString(kSection, kEntry, m_remembered);
}

BOOL CInputBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kCancelId:
        if (m_answer && m_answerSize > 0)
            memset(m_answer, 0, size_t(m_answerSize));
        DestroyWindow();
        return TRUE;
    case kOkId:
        if (m_answer && m_answerSize > 0) {
            m_field.GetWindowText(m_answer, m_answerSize);
            if (m_remembered.Find(m_answer) < 0)
                remember(m_answer);
        }
        DestroyWindow();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
