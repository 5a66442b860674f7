#pragma once

// The edit field and the up-down (spin) control of the MFC stand-in.
#include "mfcwnd.h"

#include <string>

#define ES_AUTOHSCROLL 0x0080u
#define ES_READONLY 0x0800u
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EM_GETSEL 0x00B0u
#define EM_SETSEL 0x00B1u
#define EM_SETREADONLY 0x00CFu
#define EM_SETPASSWORDCHAR 0x00CCu
#define EM_GETPASSWORDCHAR 0x00D2u

// Text with a selection. Characters (WM_CHAR) replace the selection, backspace deletes it or
// the character before it; nothing changes while read-only. Every change of the text tells the
// parent EN_CHANGE, losing the focus EN_KILLFOCUS (WM_COMMAND, reflected to the edit first).
class CEdit : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // An end of -1 means the end of the text.
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }
    void GetSel(int& start, int& end) const;
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }
    // 0: the text shows as it is; otherwise every character shows as this one.
    void SetPasswordChar(char c) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(c))); }
    char GetPasswordChar() const { return m_password; }
    // The text as the field shows it.
    std::string ShownText() const;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void changed();
    int m_start = 0;
    int m_end = 0;
    char m_password = 0;
};

#define UDS_ARROWKEYS 0x0020u
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
#define UDN_DELTAPOS (-722)

struct NMUPDOWN
{
    NMHDR hdr;
    int iPos;
    int iDelta;
};

// A 32-bit range and position; a press of its arrows (Spin) asks the parent with UDN_DELTAPOS
// and moves the position unless the parent answers non-zero.
class CSpinButtonCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, WPARAM(lower), LPARAM(upper)); }
    void GetRange32(int& lower, int& upper) const;
    int SetPos32(int position) { return int(SendMessage(UDM_SETPOS32, 0, LPARAM(position))); }
    int GetPos32() const { return m_pos; }
    // The user pressed the arrows; delta grows with the spin's acceleration.
    void Spin(int delta);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};
