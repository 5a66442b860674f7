#pragma once

// The bridge's About box: its icon, the product name and version and an OK button.
#include "afxwin.h"

class CAboutDlg : public CDialog
{
public:
    enum { IDD = 6047, kIcon = 6046 };
    explicit CAboutDlg(CWnd* parent) : CDialog(IDD, parent) {}

    CStatic& NameText() { return m_name; }
    CStatic& VersionText() { return m_version; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CStatic m_name;
    CStatic m_version;
    CButton m_ok;
};
