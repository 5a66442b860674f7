#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <QtGlobal>

// Sizes and limits of a live composition, shared by the GUI thread's displayed composition and the
// full-resolution canvas. Consecutive frames overlap by at least this fraction of width and height.
namespace stitchgeometry {

constexpr double kMarginX = 0.1;
constexpr double kMarginY = 0.15;
// Bytes the full-resolution canvas may reach (three 8-bit channels).
constexpr quint64 kMaxCanvasBytes = 360000000ull;

// Keeps the longer side of the working frames at about 640 pixels.
int reductionFactor(const QSize& resolution);
// Camera size / f, each side rounded.
QSize displayedFrameSize(const QSize& resolution, int factor);
// Frame size x (1 - margins).
QSizeF stepFor(const QSizeF& frame);
// The default strip of a fit: (int(0.1 w), int(0.15 h)).
QSize defaultStrip(const QSize& frame);
// (0, 0) or one axis: tests left, top, right, bottom in turn and the last that holds wins.
QSize growthDirection(const QPointF& position, const QSize& composition, const QSize& frame);
// Whether a displayed composition of nw x nh at factor f makes a full canvas beyond the limit.
bool exceedsCanvasLimit(int factor, int nw, int nh);

// A composition grown by one step along `direction`: pixels added and where the old one lands.
struct Growth
{
    QSize direction{0, 0};
    QSize added{0, 0};
    QPoint shift;
    bool isNull() const { return direction.isNull(); }
};
Growth grow(const QSize& direction, const QSizeF& step);

} // namespace stitchgeometry
