/*
 * Builds dialog windows from descriptions registered by id and runs them modeless or modal. A
 * description must be registered before Create looks it up. DoModal goes through Create as well,
 * then pumps messages itself until EndDialog clears the modal flag. Enter and Escape are turned
 * into IDOK and IDCANCEL commands, whose default handlers end the dialog with that result.
 */
#include "mfcdialog.h"
#include "moduletables.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_mutex;
std::map<UINT, MfcDialogTemplate>& templates()
{
    static auto* m = keepForModule(new std::map<UINT, MfcDialogTemplate>);
    return *m;
}

} // namespace

void mfcRegisterDialogTemplate(const MfcDialogTemplate& description)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    templates()[description.id] = description;
}

// Multiplies before dividing, and the division drops the fraction: 5 units give 30 / 4 = 7 pixels.
int mfcDialogUnitsX(int units) { return units * 6 / 4; }
int mfcDialogUnitsY(int units) { return units * 13 / 8; }

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    // Works on a copy so that the lock is free again before the window is made: handlers that run
    // from here on may open another dialog, and the mutex is not recursive.
    MfcDialogTemplate description;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = templates().find(templateId);
        if (it == templates().end())
            return FALSE;
        description = it->second;
    }
    m_templateId = templateId;
    if (parent)
        m_parentWnd = parent;
    const int width = mfcDialogUnitsX(description.widthUnits);
    // The template's height covers the client part only, so the caption comes on top: 80 units
    // give 130 pixels plus the caption.
    const int height = mfcDialogUnitsY(description.heightUnits) + GetSystemMetrics(SM_CYCAPTION);
    if (!CreateEx(0, "#32770", description.title, description.style | WS_POPUP | WS_CAPTION, 0, 0, width, height,
                  m_parentWnd ? m_parentWnd->m_hWnd : nullptr, 0))
        return FALSE;
    if (description.style & DS_CENTER)
        CenterWindow();
    // Sent last, so OnInitDialog finds the window made and already centred. Its return value is
    // not used.
    SendMessage(WM_INITDIALOG);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    m_result = -1;
    // The parent only owns a modal dialog: the box is a top-level window of its own.
    CWnd* owner = m_parentWnd;
    // Create falls back on the stored parent when given none, so the member is emptied for the
    // call and restored even if it fails.
    m_parentWnd = nullptr;
    const BOOL made = Create(m_templateId, nullptr);
    m_parentWnd = owner;
    if (!made)
        return -1;
    m_modal = true;
    CenterWindow();
    ShowWindow(SW_SHOW);
    MSG message{};
    bool quit = false;
    // Both conditions are needed: EndDialog clears the flag, while a handler may also destroy the
    // window directly.
    while (m_modal && m_hWnd) {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        CWnd* target = FromHandle(message.hwnd);
        bool taken = false;
        // Offers the message to the target first and then to each of its parents, so a key pressed
        // in a child control reaches the dialog's PreTranslateMessage.
        for (CWnd* w = target; w && !taken; w = w->GetParent())
            taken = w->PreTranslateMessage(&message) != FALSE;
        if (!taken) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    m_modal = false;
    DestroyWindow();
    if (quit)
        PostQuitMessage(int(message.wParam));
    return m_result;
}

void CDialog::EndDialog(int result)
{
    // A modeless dialog only hides; its owner destroys it. A modal one ends its loop.
    m_result = result;
    if (m_modal && m_hWnd)
        PostMessage(0); // wakes the modal loop, which looks at its flag after each message
    m_modal = false;
    ShowWindow(SW_HIDE);
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    // Only key presses of Enter and Escape are taken, and only for this dialog or a window below
    // it.
    if (message->message != WM_KEYDOWN || (message->wParam != VK_RETURN && message->wParam != VK_ESCAPE))
        return FALSE;
    if (message->hwnd != m_hWnd) {
        CWnd* target = FromHandle(message->hwnd);
        while (target && target != this)
            target = target->GetParent();
        if (target != this)
            return FALSE;
    }
    SendMessage(WM_COMMAND, message->wParam == VK_RETURN ? IDOK : IDCANCEL);
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}
