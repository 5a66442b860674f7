/*
 * Draws a row of segments from one position value, which is either set by the owner or moved along
 * by a worker thread. The worker calls Step and sleeps but paints nothing; the owner calls Paint
 * to show the new position. StartAnimation creates the worker and StopAnimation waits for its end,
 * which the destructor relies on because the worker holds a plain pointer to the bar.
 */
#include "segmentbar.h"

#include "win32clock.h"
#include "win32sync.h"

#include <algorithm>

// The 5 matches the initial m_subSteps: 10 segments give 50 steps for a growing fill.
CSegmentBar::CSegmentBar(int segments, int position)
    : m_segments(segments), m_position(position), m_totalSteps(5 * segments), m_background(GetSysColor(COLOR_BTNFACE))
{
}

CSegmentBar::~CSegmentBar() { StopAnimation(); }

void CSegmentBar::SetRect(int left, int top, int right, int bottom) { m_bar = RECT{left, top, right, bottom}; }

void CSegmentBar::SetPos(int value)
{
    if ((m_mode & ValueDisplay) && GetPos() != value)
        m_position.store(value, std::memory_order_relaxed);
}

void CSegmentBar::SetMode(int flags)
{
    // Step reads the mode on the worker, so the worker ends before the mode changes; a running
    // animation has to be started again.
    StopAnimation();
    if (m_mode != Animated && m_mode != ValueDisplay)
        return;
    m_mode = flags;
    if (flags == ValueDisplay)
        m_step.store(1, std::memory_order_relaxed);
}

void CSegmentBar::SetDirection(int direction)
{
    m_direction = direction;
    if (m_mode != Animated)
        return;
    // BackAndForth needs no step here, as Step picks the sign at either end.
    if (direction == ForwardCycle)
        m_step.store(1, std::memory_order_relaxed);
    else if (direction == BackwardCycle)
        m_step.store(-1, std::memory_order_relaxed);
}

void CSegmentBar::SetFillStyle(int style)
{
    if (m_mode != Animated)
        return;
    m_fillStyle = style;
    // resetStart picks the start position by fill style, so the style is stored first.
    resetStart();
    if (style == GrowingFill)
        m_totalSteps = m_segments * m_subSteps;
}

void CSegmentBar::SetUseSysColor(int use)
{
    m_useSysColor = use;
    if (use)
        m_background = GetSysColor(COLOR_BTNFACE);
}

void CSegmentBar::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

// Backward starts one past the last index, so the first step lands on it: 10 single segments start
// at 10 and go to 9.
void CSegmentBar::resetStart()
{
    int position = 0, step = 1;
    if (m_mode == Animated && m_direction == BackwardCycle) {
        position = m_fillStyle == GrowingFill ? m_segments * m_subSteps : m_segments;
        step = -1;
    }
    m_position.store(position, std::memory_order_relaxed);
    m_step.store(step, std::memory_order_relaxed);
}

void CSegmentBar::StartAnimation(int intervalMs)
{
    if (!(m_mode & Animated))
        return;
    m_interval = intervalMs;
    StopAnimation();
    // Raised here, not by the worker: a stop that comes before the worker runs is never lost.
    m_running.store(true, std::memory_order_relaxed);
    // Suspended until m_bAutoDelete is cleared: a thread that ended earlier would delete its own
    // object and leave m_thread dangling.
    m_thread = AfxBeginThread(animate, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!m_thread) {
        m_running.store(false, std::memory_order_relaxed);
        return;
    }
    m_thread->m_bAutoDelete = FALSE;
    m_thread->ResumeThread();
}

// Does no harm without a worker. It must not be called on the worker itself, which would wait for
// its own end.
void CSegmentBar::StopAnimation()
{
    m_running.store(false, std::memory_order_relaxed);
    if (!m_thread)
        return;
    // The worker sees the flag within one interval; under load it may take longer, and its thread
    // object must outlive it, so the wait goes on past two intervals rather than give up.
    if (WaitForSingleObject(m_thread->m_hThread, DWORD(2 * m_interval)) == WAIT_TIMEOUT)
        WaitForSingleObject(m_thread->m_hThread, INFINITE);
    delete m_thread;
    m_thread = nullptr;
}

UINT CSegmentBar::animate(LPVOID self)
{
    auto* bar = static_cast<CSegmentBar*>(self);
    while (bar->m_running.load(std::memory_order_relaxed)) {
        bar->Step();
        Sleep(DWORD(bar->m_interval));
    }
    return 0;
}

// With 10 single segments the limit is 10: BackAndForth turns at 9 and 0, ForwardCycle goes from 9
// to step - 1 = 0, and BackwardCycle from 0 to 10 + step = 9. The wrap formulas rely on a step of
// 1 or -1.
void CSegmentBar::Step()
{
    const int limit = (m_mode & Animated) ? (m_fillStyle == GrowingFill ? m_totalSteps : m_segments) : 0;
    int position = GetPos();
    int step = GetStep();
    switch (m_direction) {
    case BackAndForth:
        if (position >= limit - 1)
            step = -1;
        if (position <= 0)
            step = 1;
        position += step;
        break;
    case ForwardCycle:
        position = position == limit - 1 ? step - 1 : position + step;
        break;
    case BackwardCycle:
        position = position == 0 ? limit + step : position + step;
        break;
    default:
        position += step;
    }
    m_step.store(step, std::memory_order_relaxed);
    m_position.store(position, std::memory_order_relaxed);
}

RECT CSegmentBar::segmentRect(int index) const
{
    // Computed from the index, not added up, so rounding does not build up: at width 9.5 and gap
    // 1, segment 1 spans 10 to 20 and segment 2 spans 21 to 30.
    const double x = index * (m_gap + m_segmentWidth);
    return RECT{m_origin.x + int(x), m_origin.y, m_origin.x + int(x + m_segmentWidth),
                m_origin.y + int(m_segmentHeight)};
}

// For t = 2.5 and a width of 9, segments 0 and 1 are filled; segment 2 is drawn empty and then
// int(0.5 * 9) = 4 pixels of it are filled on top.
void CSegmentBar::paintShare(HDC dc, double t)
{
    const int filled = int(t);
    for (int i = 0; i < m_segments; ++i) {
        const RECT segment = segmentRect(i);
        if (i < filled) {
            DrawFilledSegment(dc, segment);
            continue;
        }
        DrawEmptySegment(dc, segment);
        const int partial = i == filled ? int((t - filled) * m_segmentWidth) : 0;
        if (partial)
            DrawPartialSegment(dc, segment, partial);
    }
}

void CSegmentBar::Paint(HDC dc)
{
    if (m_segments <= 0)
        return;
    const int width = m_bar.right - m_bar.left;
    // Each segment, the last one too, has a gap after it: 100 pixels and 10 segments give a width
    // of 9.
    m_segmentWidth = double(width - m_gap * m_segments) / m_segments;
    m_segmentHeight = m_bar.bottom - m_bar.top;
    RECT grown = m_bar;
    // One pixel larger on each side, because the frame of a partial segment lies outside it and
    // would otherwise stay behind.
    InflateRect(&grown, 1, 1);
    gdiFillSolid(dc, grown, m_background);
    HPEN pen = CreatePen(PS_SOLID, 0, m_emptyBorder);
    HBRUSH brush = CreateSolidBrush(m_emptyFill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Our GDI has no viewport origin: segments are offset by hand.
    m_origin = POINT{m_bar.left, m_bar.top};
    const int position = GetPos();
    if (m_mode & Animated) {
        if (m_fillStyle == GrowingFill)
            paintShare(dc, m_totalSteps ? double(position) / m_totalSteps * m_segments : 0.0);
        else
            for (int i = 0; i < m_segments; ++i)
                i == position ? DrawFilledSegment(dc, segmentRect(i)) : DrawEmptySegment(dc, segmentRect(i));
    }
    if (m_mode & ValueDisplay) {
        const int range = m_maximum - m_minimum;
        paintShare(dc, range ? double(position) / range * m_segments : 0.0);
    }
    // A pen or brush must be out of the DC before it is deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void CSegmentBar::DrawEmptySegment(HDC dc, const RECT& segment)
{
    // Uses the pen and brush Paint has selected, so an override of the other drawing methods must
    // put them back.
    Rectangle(dc, segment.left, segment.top, segment.right, segment.bottom);
}

void CSegmentBar::DrawFilledSegment(HDC dc, const RECT& segment)
{
    HPEN pen = CreatePen(PS_SOLID, 0, m_filledBorder);
    HBRUSH brush = CreateSolidBrush(m_filledFill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, segment.left, segment.top, segment.right, segment.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void CSegmentBar::DrawPartialSegment(HDC dc, const RECT& segment, int filledWidth)
{
    RECT inner = segment;
    InflateRect(&inner, -1, -1);
    RECT part = inner;
    // Stops short of the right border, whatever width is asked for.
    part.right = std::min<LONG>(inner.left + filledWidth, segment.right - 1);
    gdiFillSolid(dc, part, m_filledFill);
    RECT frame = segment;
    InflateRect(&frame, 1, 1);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FrameRect(dc, &frame, white);
    DeleteObject(white);
}
