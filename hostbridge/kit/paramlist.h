#pragma once

// The parameter tree's children: the list view, which paints the rows into a back buffer,
// scrolls and turns mouse and keys into tree actions, and the description pane below it.
#include "afxwin.h"

class CParamTree;
class CParamItem;

class CParamListWnd : public CWnd
{
public:
    ~CParamListWnd() override;
    void SetTree(CParamTree* tree) { m_tree = tree; }
    void UpdateScrollBar();
    void FixFocusAfterCollapse();
    // Paints at once (the listed sequence is rebuilt by every paint).
    void PaintNow();
    bool Dragging() const { return m_dragging != 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onPaint();
    void onSize(int width, int height);
    void onVScroll(int code, int thumb);
    void onWheel(int delta);
    void onButtonDown(POINT point);
    void onDoubleClick(POINT point);
    void onMouseMove(POINT point);
    void onButtonUp(POINT point);
    void onKey(UINT key);
    // Expands or collapses after the reply to PTREEN_EXPANDING; false when vetoed.
    bool toggle(CParamItem* item, bool toggleFirst);
    void afterToggle();
    void toggleCheck(CParamItem* item, bool check);
    void invertBar(int x);
    int pageHeight() const;

    CParamTree* m_tree = nullptr;
    HBITMAP m_buffer = nullptr;
    SIZE m_bufferSize{};
    int m_dragX = 0;
    int m_dragging = 0;
};

class CParamInfoPane : public CWnd
{
public:
    void SetTree(CParamTree* tree) { m_tree = tree; }
    void PaintNow();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CParamTree* m_tree = nullptr;
};
