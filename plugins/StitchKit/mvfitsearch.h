#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>

class RkImage;

// Where on the displayed composition does the live frame belong? A strip along one edge of the
// frame is registered in a band of the composition around that edge, edge by edge in an order
// given by the direction of movement. Edges: 1 bottom, 2 top, 4 right, 8 left. GUI thread only.
namespace fitsearch {

// A copy of the composition's pixels in a rectangle inside it; the caller frees it.
using Fetch = std::function<RkImage*(const QRect&)>;

struct Result
{
    QPointF position;
    QRect strip;
    int edge = -1;
};

// Edges in the order they are tried for a direction hint (1, 2, 4 or 8); null for other hints.
const int* edgeOrder(int hint);

// The edge the second pass settles on: the first strictly best score in `order`; -1 unless it
// reaches 0.9. `best` receives the index in `order` of the best score, -1 when none is above 0.
int secondPassEdge(const int order[4], const double scores[4], int* best);

// Live frame `live` (its region is used and reset) at `position` over a composition of rectangle
// `composition`. `result.edge` carries the hint in. An empty strip means the default.
bool findFit(RkImage* live, const QPointF& position, const QRect& composition, const Fetch& fetch,
             Result& result, QSize strip);

// The last search's score of an edge (0, 1, 2, 4 or 8); reset by every search.
double lastScore(int edge);

} // namespace fitsearch
