/*
 * Places a live frame on the composition by registering strips along its edges, one edge at a
 * time. findFit takes the edge order from the direction hint, fetches a band of the composition
 * for each edge, cuts it to its painted part and scores the match. The first edge with a high
 * score and enough corners ends the search; otherwise secondPassEdge settles for the best score at
 * a lower bar. Scores live in one process-wide table, so a new search overwrites what lastScore
 * reports.
 */
#include "mvfitsearch.h"

#include "mvcompositiongeometry.h"
#include "mvcorners.h"
#include "mvpaintedbounds.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <memory>

namespace fitsearch {

namespace {

constexpr double kFirstPass = 0.95;
constexpr double kSecondPass = 0.9;
constexpr int kMinCorners = 5;

// One table for the process, indexed by edge flag; reset by every search.
double g_scores[9];

// Each entry starts as the threshold its edge has to reach and is later replaced by the score. An
// edge the search never got to therefore still reads 0.95 in lastScore, which is not a measured
// match.
void resetScores()
{
    for (double& s : g_scores)
        s = kFirstPass;
    g_scores[0] = 0;
}

struct Candidate
{
    QRect strip;
    QPoint position;
};

} // namespace

// The edge opposite the hint comes first and the hint's own edge last: hint 1 tries 2, 8, 4, 1.
// After a move towards the bottom, the frame's top is the part most likely to lie on the existing
// composition.
const int* edgeOrder(int hint)
{
    static const int bottom[4] = {2, 8, 4, 1};
    static const int top[4] = {1, 4, 8, 2};
    static const int right[4] = {8, 1, 2, 4};
    static const int left[4] = {4, 1, 2, 8};
    switch (hint) {
    case 1: return bottom;
    case 2: return top;
    case 4: return right;
    case 8: return left;
    default: return nullptr;
    }
}

int secondPassEdge(const int order[4], const double scores[4], int* best)
{
    double top = 0;
    int index = -1, accepted = -1;
    for (int i = 0; i < 4; ++i) {
        // Strictly greater, so the earlier edge wins a tie: 0.91, 0.93, 0.93, 0 gives index 1. At
        // 0.9 or more, `accepted` and `index` name the same edge, which findFit relies on when it
        // takes the position from one and the edge from the other.
        if (scores[i] > top) {
            top = scores[i];
            index = i;
            if (scores[i] >= kSecondPass)
                accepted = order[i];
        }
    }
    if (best)
        *best = index;
    return top >= kSecondPass ? accepted : -1;
}

double lastScore(int edge)
{
    return edge >= 0 && edge <= 8 ? g_scores[edge] : 0.0;
}

bool findFit(RkImage* live, const QPointF& position, const QRect& composition, const Fetch& fetch,
             Result& result, QSize strip)
{
    resetScores();
    const int* order = edgeOrder(result.edge);
    result.position = QPointF(0, 0);
    if (!order || !live || live->isNull())
        return false;
    live->resetRoi();
    const int lw = live->getWidth(), lh = live->getHeight();
    if (strip.isEmpty())
        strip = stitchgeometry::defaultStrip(live->getQSize());
    const int px = int(position.x()), py = int(position.y());
    const QRect visible = QRect(px, py, lw, lh) & composition;
    if (visible.isEmpty())
        return false;
    // The visible part is read through the frame's region: no copy.
    const QRect v = visible.translated(-px, -py);
    const int vw = v.width(), vh = v.height();
    const int sw = strip.width(), sh = strip.height();
    const double md = double(lw) / double(lh) > 1.5 ? 0.07 * lh : 0.07 * lw;

    RkPixEngine* engine = RkPixEngine::getInstance();
    Candidate candidates[4];
    double scores[4] = {0, 0, 0, 0};
    bool found = false;
    for (int i = 0; i < 4 && !found; ++i) {
        const int e = order[i];
        QRect band, s;
        switch (e) {
        case 1:
            // The band is two strips deep and straddles the edge, leaving one strip of play either
            // way. For edge 2 with the visible top at 100 and a strip 54 high, it covers rows 46
            // to 153.
            band = QRect(visible.left(), visible.bottom() - sh, vw, 2 * sh);
            s = QRect(px, int(position.y() + lh - sh), lw, sh);
            break;
        case 2:
            band = QRect(visible.left(), visible.top() - sh, vw, 2 * sh);
            s = QRect(px, py, lw, sh);
            break;
        case 4:
            band = QRect(int(position.x() + lw - sw), py, 2 * sw, lh);
            s = QRect(int(position.x() + lw - sw), py, sw, lh);
            break;
        default:
            band = QRect(visible.left() - sw, visible.top(), 2 * sw, vh);
            s = QRect(px, py, sw, lh);
            break;
        }
        candidates[i].strip = s;
        // Only composition pixels are compared; a band reaching outside is cut to it.
        band &= composition;
        double& score = g_scores[e];
        // Copied before the registration, because `score` refers to the table entry that
        // registerStrip overwrites.
        const double threshold = score;
        std::unique_ptr<RkImage> fragment(band.isEmpty() ? nullptr : fetch(band));
        // Unpainted composition correlates highly with any bright strip and places nothing: it is
        // blackened, and band and live part are cut to the band's lines holding painted pixels.
        QRect cut = band, part = v;
        QPoint offset;
        if (!fragment || !cutToPaintedRun(*fragment, e, cut, part, QPoint(px, py))) {
            score = 0;
        } else {
            fragment->setQRoi(cut.translated(-band.topLeft()));
            live->setQRoi(part);
            if (engine->registerStrip(live, fragment.get(), e, &strip, &offset, &score) != 0)
                score = 0;
        }
        scores[i] = score;
        // Goes from the matched region back to the origin of the whole frame, as `part` need not
        // start at (0, 0). A cut at (200, 100), an offset of (3, -2) and a part at (0, 20) give
        // (197, 82).
        candidates[i].position = cut.topLeft() - offset - part.topLeft();
        if (fragment && score >= threshold) {
            engine->convertChannels(fragment.get(), 1);
            QPointF corners[25];
            // A high score alone is not enough here: a band with fewer than five corners leaves
            // the search running. The second pass can still accept that edge, as it looks at
            // scores only.
            if (detectCorners(fragment.get(), 25, md, corners) >= kMinCorners) {
                result.strip = s;
                result.position = candidates[i].position;
                result.edge = e;
                found = true;
            }
        }
    }
    live->resetRoi();
    if (found)
        return true;

    int best = -1;
    const int accepted = secondPassEdge(order, scores, &best);
    // The strip is filled in even when the search fails, provided some edge scored above 0; the
    // position then stays at (0, 0) and the edge keeps the hint.
    if (best >= 0)
        result.strip = candidates[best].strip;
    if (accepted < 0)
        return false;
    result.position = candidates[best].position;
    result.edge = accepted;
    return true;
}

} // namespace fitsearch
