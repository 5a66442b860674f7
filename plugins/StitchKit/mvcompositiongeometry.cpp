/*
 * Turns camera and frame sizes into the reduced working size, the growth step and the canvas limit
 * with functions that keep no state; growthDirection picks a side and grow turns it into pixels.
 */
#include "mvcompositiongeometry.h"

#include <cmath>

namespace stitchgeometry {

int reductionFactor(const QSize& resolution)
{
    const int longer = qMax(resolution.width(), resolution.height());
    // Rounds up, so the longer side ends at 640 or less: 1920 gives 2559 / 640 = 3, and 641
    // already gives 2.
    return longer > 640 ? (longer + 639) / 640 : 1;
}

QSize displayedFrameSize(const QSize& resolution, int factor)
{
    const double f = qMax(1, factor);
    return QSize(qRound(resolution.width() / f), qRound(resolution.height() / f));
}

QSizeF stepFor(const QSizeF& frame)
{
    return QSizeF(frame.width() * (1.0 - kMarginX), frame.height() * (1.0 - kMarginY));
}

QSize defaultStrip(const QSize& frame)
{
    return QSize(int(kMarginX * frame.width()), int(kMarginY * frame.height()));
}

QSize growthDirection(const QPointF& position, const QSize& composition, const QSize& frame)
{
    QSize g(0, 0);
    if (position.x() < -0.3 * frame.width())
        g = QSize(-1, 0);
    if (position.y() < -0.3 * frame.height())
        g = QSize(0, -1);
    // Overwrites a left or top result, as the bottom test may overwrite this one. A 640-wide frame
    // on a 640-wide composition passes from x = 257 on, since 257 + 384 > 640.
    if (position.x() + 0.6 * frame.width() > composition.width())
        g = QSize(1, 0);
    if (position.y() + 0.6 * frame.height() > composition.height())
        g = QSize(0, 1);
    return g;
}

bool exceedsCanvasLimit(int factor, int nw, int nh)
{
    // 64 bits: the product wraps 32 bits long before large factors reach the limit.
    const quint64 f = quint64(qMax(1, factor));
    return f * f * quint64(qMax(0, nh)) * quint64(qMax(0, nw)) * 3ull > kMaxCanvasBytes;
}

Growth grow(const QSize& direction, const QSizeF& step)
{
    Growth g;
    g.direction = direction;
    const double gw = std::abs(direction.width()), gh = std::abs(direction.height());
    g.added = QSize(int(gw * step.width()), int(gh * step.height()));
    // Old pixels move only for growth to the left or up. The truncation matches `added`, so 576
    // new columns on the left shift the old ones by exactly 576.
    g.shift = QPoint(direction.width() < 0 ? int(gw * step.width()) : 0,
                     direction.height() < 0 ? int(gh * step.height()) : 0);
    return g;
}

} // namespace stitchgeometry
