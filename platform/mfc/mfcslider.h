#pragma once

// The MFC stand-in's track bar: a range, a position kept inside it, and the notifications a
// parent hears while the user drags the thumb (WM_HSCROLL per step, NM_RELEASEDCAPTURE on release)
// and whenever the control paints (NM_CUSTOMDRAW).
#include "mfcwnd.h"

#define TBM_GETPOS 0x0400u
#define TBM_GETRANGEMIN 0x0401u
#define TBM_GETRANGEMAX 0x0402u
#define TBM_SETPOS 0x0405u
#define TBM_SETRANGEMIN 0x0407u
#define TBM_SETRANGEMAX 0x0408u
#define TBS_HORZ 0x0000u
#define TBS_NOTICKS 0x0010u
#define TB_THUMBTRACK 5
#define TB_ENDTRACK 8
#define NM_CUSTOMDRAW (-12)
#define NM_RELEASEDCAPTURE (-16)

class CSliderCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }
    // Clamped into the range.
    void SetPos(int position);
    int GetPos() const { return m_pos; }
    // The user drags the thumb to a position: WM_HSCROLL (TB_THUMBTRACK), then TB_ENDTRACK and
    // NM_RELEASEDCAPTURE.
    void UserSlide(int position);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void notify(int code);

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
};
