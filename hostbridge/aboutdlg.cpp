/*
 * Builds the box's texts and button as child controls when the dialog initialises, then paints the
 * background and icon itself on WM_PAINT; other messages go to CDialog.
 */
#include "aboutdlg.h"

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_name.Create("USB 3.0 Camera", WS_CHILD | WS_VISIBLE | SS_LEFT, RECT{60, 12, 250, 30}, this);
    m_version.Create("Version 1.0.2 (build 164)", WS_CHILD | WS_VISIBLE | SS_LEFT, RECT{60, 34, 250, 52}, this);
    // The IDOK id lets CDialog's own command handling close the box.
    m_ok.Create("OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, RECT{180, 62, 250, 86}, this, IDOK);
    return TRUE;
}

LRESULT CAboutDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        HDC dc = GetDC(m_hWnd);
        RECT client;
        GetClientRect(&client);
        gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
        // A shared icon belongs to the system and must not be destroyed here.
        DrawIconEx(dc, 12, 12, LoadImageA(nullptr, MAKEINTRESOURCEA(kIcon), IMAGE_ICON, 32, 32, LR_SHARED), 32, 32, 0,
                   nullptr, DI_NORMAL);
        ReleaseDC(m_hWnd, dc);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
