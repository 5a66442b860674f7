#pragma once

// The toolkit's segmented progress bar: separate segments painted into a DC its owner supplies,
// as a busy animation stepped by a worker thread, as a value display, or both.
#include "afxwin.h"

#include <atomic>

class CSegmentBar
{
public:
    enum Mode { Animated = 1, ValueDisplay = 2 };
    enum Direction { BackAndForth = 1, ForwardCycle = 2, BackwardCycle = 4 };
    enum FillStyle { SingleSegment = 1, GrowingFill = 2 };

    CSegmentBar(int segments, int position);
    virtual ~CSegmentBar();
    CSegmentBar(const CSegmentBar&) = delete;
    CSegmentBar& operator=(const CSegmentBar&) = delete;

    void SetRect(int left, int top, int right, int bottom);
    void SetPos(int value);
    void SetMode(int flags);
    void SetDirection(int direction);
    void SetFillStyle(int style);
    void SetUseSysColor(int use);
    void SetRange(int minimum, int maximum);
    void StartAnimation(int intervalMs);
    void StopAnimation();
    // One animation step; the owner repaints.
    void Step();
    void Paint(HDC dc);

    int GetPos() const { return m_position.load(std::memory_order_relaxed); }
    int GetStep() const { return m_step.load(std::memory_order_relaxed); }
    int GetMode() const { return m_mode; }
    bool IsAnimating() const { return m_thread != nullptr; }

protected:
    virtual void DrawEmptySegment(HDC dc, const RECT& segment);
    virtual void DrawFilledSegment(HDC dc, const RECT& segment);
    virtual void DrawPartialSegment(HDC dc, const RECT& segment, int filledWidth);

private:
    static UINT animate(LPVOID self);
    void resetStart();
    RECT segmentRect(int index) const;
    // Filled up to share t (in segments), the segment at (int)t partly.
    void paintShare(HDC dc, double t);

    int m_segments;
    // Shared with the animation thread without a lock; relaxed atomics keep that free of races.
    std::atomic<int> m_step{1};
    std::atomic<int> m_position;
    RECT m_bar{};
    int m_gap = 1;
    double m_segmentHeight = 0;
    double m_segmentWidth = 0;
    CWinThread* m_thread = nullptr;
    std::atomic<bool> m_running{false};
    int m_interval = 100;
    int m_mode = Animated;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_useSysColor = 1;
    int m_direction = BackAndForth;
    int m_fillStyle = SingleSegment;
    int m_subSteps = 5;
    int m_totalSteps;
    POINT m_origin{0, 0};
    COLORREF m_background;
    COLORREF m_emptyFill = RGB(160, 190, 220);
    COLORREF m_emptyBorder = RGB(50, 90, 135);
    COLORREF m_filledFill = RGB(190, 219, 255);
    COLORREF m_filledBorder = RGB(50, 90, 135);
};
