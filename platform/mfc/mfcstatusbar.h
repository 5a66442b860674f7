#pragma once

// The MFC stand-in's status bar: panes left to right, each with an identifier, style, width and
// text, whose controls' commands and notifications go to the bar's parent; and CCJStatusBar, which inserts panes and hosts child controls on them, moving each onto
// its pane on every size change.
#include "mfcwnd.h"

#define AFX_IDW_STATUS_BAR 0xE801u
#define CBRS_BOTTOM 0x8000u
#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS 0x0100u
#define SBPS_STRETCH 0x0800u

class CStatusBar : public CWnd
{
public:
    static constexpr int kNewPaneWidth = 50;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // Null identifiers make as many empty panes of the default width.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int index) const;
    // -1 when no pane has the identifier.
    int CommandToIndex(UINT id) const;
    // In the bar's client coordinates; empty for a bad index.
    void GetItemRect(int index, RECT* rect) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    struct Pane
    {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = kNewPaneWidth;
        CString text;
    };
    virtual void OnPanesMoved() {}
    void paint();

    std::vector<Pane> m_panes;
};

class CCJStatusBar : public CStatusBar
{
public:
    ~CCJStatusBar() override;
    // A new pane of the default width at the index (negative counts as 0, beyond the end appends);
    // false when the identifier is already present.
    BOOL InsertPane(int index, UINT id);
    BOOL SetPaneWidth(int index, int width);
    // False for an identifier without a pane or whose pane already has a control.
    BOOL AddPaneControl(CWnd* control, UINT id, BOOL autoDelete);
    CWnd* PaneControl(UINT id) const;

protected:
    void OnPanesMoved() override;

private:
    struct Control
    {
        UINT id;
        CWnd* window;
        bool autoDelete;
    };
    std::vector<Control> m_controls;
};
