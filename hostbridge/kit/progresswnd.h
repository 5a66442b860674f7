#pragma once

// The toolkit's progress popup: a topmost captioned window holding nothing but a segmented bar,
// shown from construction on; its owner drives the bar while a long operation runs.
#include "segmentbar.h"

class CProgressWnd : public CDialog, public CSegmentBar
{
public:
    CProgressWnd(CWnd* parent, LPCSTR caption, int segments, int position);
    ~CProgressWnd() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(CREATESTRUCTA* create) override;
};
