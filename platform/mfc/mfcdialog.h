#pragma once

// CDialog of the MFC stand-in: modeless from a registered template description, or a plain popup
// made by CreateEx without one. Enter and Escape become IDOK and IDCANCEL.
#include "mfcwnd.h"

using INT_PTR = intptr_t;

// What a dialog resource holds here: the controls are made by code.
struct MfcDialogTemplate
{
    UINT id;
    CString title;
    int widthUnits;
    int heightUnits;
    DWORD style;
    CString font;
};
void mfcRegisterDialogTemplate(const MfcDialogTemplate& description);
// Dialog units to pixels: 6 x 13 pixels per 4 x 8 units.
int mfcDialogUnitsX(int units);
int mfcDialogUnitsY(int units);

class CDialog : public CWnd
{
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_parentWnd(parent) {}

    // Modeless: false without a registered description or when the window cannot be made.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Modal: the window shows as a top-level window (the parent only owns it), centred over the
    // screen, and a nested message loop runs until
    // EndDialog; the window is then destroyed. -1 when it cannot be made; a WM_QUIT ends the loop
    // and is posted again for the outer loop.
    virtual INT_PTR DoModal();
    bool IsModal() const { return m_modal; }
    void EndDialog(int result);
    int DialogResult() const { return m_result; }

    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    UINT m_templateId = 0;
    CWnd* m_parentWnd = nullptr;
    int m_result = 0;
    bool m_modal = false;
};
