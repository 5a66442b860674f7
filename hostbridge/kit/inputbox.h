#pragma once

// A small question window with a drop-down of the last ten answers (profile section
// "AfxInputBox", entry "Entry", comma-separated, oldest first). Constructing it asks the question:
// it runs its own message loop until the window is closed.
#include "afxwin.h"

class CInputBox : public CDialog
{
public:
    enum { kOkId = 1025, kCancelId = 1026, kPromptId = 1027, kFieldId = 0 };

    // The answer is left in the buffer: empty after "Chancel", Escape or the close box.
    CInputBox(LPCSTR title, LPCSTR prompt, LPSTR answer, int answerSize, int typingAllowed);
    ~CInputBox() override;

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void remember(const CString& text);

    int m_answerSize;
    int m_typingAllowed;
    LPSTR m_answer;
    CString m_remembered;
    CString m_prompt;
    CStatic m_promptLabel;
    CComboBox m_field;
    CFont m_font;
    CButton m_ok;
    CButton m_cancel;
};

// The i-th comma-separated piece of a list, empty when there is none.
CString KitListPiece(const CString& list, int index);
