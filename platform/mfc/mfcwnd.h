#pragma once

// CWnd of the MFC stand-in: a C++ object bound to a window of win32's window core through a
// process-wide registry; it keeps what the core does not (text, rectangle, style, control id,
// parent, font, scroll ranges, visibility) and dispatches messages to virtual handlers.
#include "afxstr.h"
#include "mfcuser32.h"

#include <functional>
#include <vector>

class CFont;

class CWnd
{
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The window is made by win32's core and bound here; WM_CREATE reaches OnCreate. A parent of
    // null or the desktop makes a top-level window; for children the rectangle is in the
    // parent's client coordinates. `className` is kept for the controls' behaviour.
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, UINT id, LPVOID param = nullptr);
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Children first, then this window (WM_DESTROY); then PostNcDestroy.
    virtual BOOL DestroyWindow();

    static CWnd* FromHandle(HWND window);
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return int(m_id); }
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    const CString& GetClassName() const { return m_className; }
    // The thread whose queue receives this window's messages.
    DWORD GetOwnerThread() const { return m_owner; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetWindowText(LPCSTR text);
    // At most size - 1 characters and the terminator; returns the characters copied.
    int GetWindowText(LPSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    HFONT GetFontHandle() const { return m_font; }

    // Top-level windows in screen coordinates, children in their parent's client coordinates.
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    // Client coordinates to the screen's, through the parents.
    void ClientToScreen(POINT* point) const;
    // The window's rectangle on the screen.
    void GetScreenRect(RECT* rect) const;
    // Over the parent's rectangle, or the screen for a top-level window.
    void CenterWindow();
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const { return m_visible; }
    // The last show command given.
    int LastShowCommand() const { return m_showCommand; }

    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minimum, int* maximum) const;

    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(const RECT* rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // How often the window was asked to redraw, with the flags of the last request.
    int RedrawCount() const { return m_redraws; }
    UINT LastRedrawFlags() const { return m_redrawFlags; }

    // Style bits removed, then added; true when the style changed.
    BOOL ModifyStyle(DWORD remove, DWORD add);
    BOOL ModifyStyleEx(DWORD remove, DWORD add);
    // WS_DISABLED cleared or set; true when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE)
    {
        const BOOL wasDisabled = (m_style & WS_DISABLED) != 0;
        ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED);
        return wasDisabled;
    }
    BOOL IsWindowEnabled() const { return (m_style & WS_DISABLED) == 0; }
    CWnd* SetFocus();
    UINT_PTR SetTimer(UINT_PTR id, UINT period, void* callback = nullptr) { return ::SetTimer(m_hWnd, id, period, callback); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    virtual BOOL PreTranslateMessage(MSG* message);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Command routing (mfccmdui.h): code CN_COMMAND asks whether a handler takes the command,
    // CN_UPDATE_COMMAND_UI hands the item's CCmdUI (extra) to its update handler. True when
    // handled; the stand-in's windows have no handlers of their own.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

protected:
    // Default handling: text, font and close here, the rest by the core.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();
    virtual int OnCreate(CREATESTRUCTA* create);
    virtual void OnDestroy() {}
    virtual void OnClose() { DestroyWindow(); }
    // True when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A child's WM_COMMAND, WM_NOTIFY or control-colour message offered back to the child first
    // (reflection); true when the child took it, with the parent's answer in result.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // After the window is gone; windows that own themselves delete themselves here.
    virtual void PostNcDestroy() {}

private:
    friend LRESULT afxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT);
    // Takes over a window the core made for a registered control class.
    void adopt(HWND window, const CREATESTRUCTA& create);
    void bind(HWND window);
    void unbind();
    void sendSize();
    std::vector<CWnd*> children() const;

    CString m_className;
    CString m_text;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_id = 0;
    HWND m_parent = nullptr;
    DWORD m_owner = 0;
    RECT m_rect{};
    HFONT m_font = nullptr;
    bool m_visible = false;
    int m_showCommand = -1;
    int m_scrollMin[2] = {0, 0};
    int m_scrollMax[2] = {0, 0};
    int m_scrollPos[2] = {0, 0};
    int m_redraws = 0;
    UINT m_redrawFlags = 0;
    // The message being handled, for Default().
    UINT m_message = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};

// A window class whose windows, made with CreateWindowEx, are objects of the factory's class;
// the objects bind on WM_CREATE.
void mfcRegisterControlClass(const char* className, CWnd* (*factory)());

// Test hook: the next window created through CWnd of this class ("" any class) fails.
void mfcFailNextCreate(const char* className = "");
// The visible windows as the screen stacks them, bottom first: top-level windows oldest first,
// each followed by its visible children, depth first.
std::vector<CWnd*> mfcScreenOrder();
// Who hears that a window asked to be redrawn (a viewer); one listener, none to stop.
void mfcSetDamageListener(std::function<void()> listener);
void mfcNotifyDamage();
// Live windows of a thread, oldest first.
std::vector<CWnd*> mfcWindowsOf(DWORD thread);
// Live windows of every thread, oldest first.
std::vector<CWnd*> mfcAllWindows();
