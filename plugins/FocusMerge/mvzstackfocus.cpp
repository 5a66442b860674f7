/*
 * Picks a square window around the corner where the grey frame has the highest contrast, then
 * compares the contrast there with the value stored at the choice. Window, reference and state
 * live on between calls, so frames have to come in order. An empty window is the sign that a new
 * one must be chosen.
 */
#include "mvzstackfocus.h"

#include "mvcorners.h"
#include "mvzstackverdict.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <cmath>

int MvZStackFocus::cornerLimit(int width)
{
    // Integer division: width 1280 gives 2 and so 12 corners, while widths below 1000 keep all 25.
    const int per500 = width / 500;
    return per500 > 1 ? kMaxCorners / per500 : kMaxCorners;
}

int MvZStackFocus::windowSide(int width)
{
    return int(width * 0.1);
}

double windowContrast(RkImage* image, const QRect& rect)
{
    double mean = 0, contrast = 0;
    image->setQRoi(rect);
    if (RkPixEngine::getInstance()->channelStatistics(image, 0, &mean, &contrast) != 0)
        contrast = 0;
    image->resetRoi();
    return contrast;
}

int MvZStackFocus::analyse(RkImage* grey)
{
    if (m_window.isEmpty())
        chooseWindow(grey);
    if (!m_window.isEmpty())
        checkChange(grey);
    return m_state;
}

void MvZStackFocus::chooseWindow(RkImage* grey)
{
    const int w = grey->getWidth(), h = grey->getHeight();
    const int count = detectCorners(grey, cornerLimit(w), w * 0.1 * 0.25, m_corners);
    if (count == 0) {
        m_state = MvZStackVerdict::kNoWindow;
        return;
    }
    const int side = windowSide(w);
    const float half = float(side / 2);
    double best = 0;
    QRectF chosen;
    for (int i = 0; i < count; ++i) {
        const double x = m_corners[i].x(), y = m_corners[i].y();
        // A square that would cross the border is skipped: at 1280 wide the half side is 64, so x
        // must lie in 64 up to, but not including, 1216.
        if (x - half < 0 || x + half >= w || y - half < 0 || y + half >= h)
            continue;
        const QRect rect(int(x - half), int(y - half), side, side);
        const double c = windowContrast(grey, rect);
        // Strictly larger: among equals the first corner stays.
        if (c > best) {
            best = c;
            chosen = rect;
        }
    }
    if (chosen.isEmpty()) {
        m_state = MvZStackVerdict::kNoWindow;
        m_window = QRectF();
        return;
    }
    m_window = chosen;
    m_state = MvZStackVerdict::kWindow;
    m_reference = best;
}

void MvZStackFocus::checkChange(RkImage* grey)
{
    const double c = windowContrast(grey, m_window.toRect());
    // The tolerance shrinks as the reference grows: a reference of 16 allows a move of 1, one of 4
    // allows 2. The root is never 0, as a window is chosen only with a contrast above 0.
    if (std::abs(c - m_reference) > 4.0 / std::sqrt(m_reference))
        m_state |= MvZStackVerdict::kChanged;
}
