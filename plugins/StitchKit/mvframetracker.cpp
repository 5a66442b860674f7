#include "mvframetracker.h"

#include "mvcorners.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <cmath>

namespace {

// The template side and the detector's minimum distance: a fifth of the shorter working side.
double templateScale(int w, int h)
{
    return double(w) / double(h) > 1.5 ? 0.2 * h : 0.2 * w;
}

} // namespace

MvFrameTracker::MvFrameTracker() : m_engine(RkPixEngine::getInstance()) {}

MvFrameTracker::~MvFrameTracker()
{
    delete m_template;
}

void MvFrameTracker::processFrame(RkImage* grey, bool dropTemplate)
{
    if (!grey || grey->isNull())
        return;
    grey->resetRoi();
    if (dropTemplate) {
        delete m_template;
        m_template = nullptr;
    }
    if (!m_template)
        chooseTemplate(grey, 0);
    track(grey);
    grey->resetRoi();
}

void MvFrameTracker::chooseTemplate(RkImage* grey, int excluded)
{
    if (m_template)
        return;
    const int w = grey->getWidth(), h = grey->getHeight();
    int n = kMaxCorners;
    if (w / 500 > 1)
        n = kMaxCorners / (w / 500);
    const double a = templateScale(w, h);
    m_request = {n, a};
    const int found = detectCorners(grey, n, a, m_corners);
    if (found == 0) {
        m_state = Lost;
        return;
    }
    QRect allowed{int(a), int(a), int(w - 2 * a), int(h - 2 * a)};
    if (excluded & Left)
        allowed.setLeft(int(2 * a));
    if (excluded & Right)
        allowed.setRight(allowed.right() - int(a));
    if (excluded & Top)
        allowed.setTop(int(2 * a));
    if (excluded & Bottom)
        allowed.setBottom(allowed.bottom() - int(a));

    const int side = int(templateScale(w, h));
    const int half = side / 2;
    int chosen = -1;
    for (int i = 0; i < found && chosen < 0; ++i)
        if (allowed.contains(QPoint(int(m_corners[i].x()), int(m_corners[i].y()))))
            chosen = i;
    if (chosen < 0) {
        // Nearest to the centre, used only when a whole template fits around it.
        const QPointF centre(w / 2, h / 2);
        double best = -1;
        for (int i = 0; i < found; ++i) {
            const QPointF d = m_corners[i] - centre;
            const double dist = d.x() * d.x() + d.y() * d.y();
            if (best < 0 || dist < best) {
                best = dist;
                chosen = i;
            }
        }
        const QPointF c = m_corners[chosen];
        if (!(c.x() - half >= 0 && c.x() + half < w && c.y() - half >= 0 && c.y() + half < h)) {
            m_state = Lost;
            return;
        }
    }
    const QPointF c = m_corners[chosen];
    m_reference = QRectF(int(c.x() - half), int(c.y() - half), side, side);
    cutTemplate(grey);
}

void MvFrameTracker::cutTemplate(RkImage* grey)
{
    const int side = int(m_reference.width());
    if (!m_template || m_template->getWidth() != side || m_template->getBitDepth() != grey->getBitDepth()) {
        delete m_template;
        m_template = new RkImage(side, side, 1, grey->getBitDepth());
    }
    grey->setQRoi(m_reference.toRect());
    m_engine->convertImage(grey, m_template);
    grey->resetRoi();
    m_newTemplate = true;
}

bool MvFrameTracker::match(RkImage* grey, QPointF& found)
{
    grey->resetRoi();
    const QRect full(0, 0, grey->getWidth(), grey->getHeight());
    const int tw = m_template->getWidth(), th = m_template->getHeight();
    const QPointF p = m_reference.topLeft();

    // Both strips are centred on the reference: a strip starting a whole template before it could
    // only find the template left of (or above) where it was cut, so any move right (down) with a
    // sideways part, such as the turn from a pan to the left into one upwards, lost the view.
    const QRect vertical = QRect(int(p.x() - tw / 2), 0, 2 * tw, full.height()) & full;
    grey->setQRoi(vertical);
    int pos1[2] = {0, 0};
    float score1 = 0;
    // Only the horizontal search decides whether the match could run at all.
    m_engine->findPattern(grey, m_template, 2, pos1, &score1);

    const QRect horizontal = QRect(0, int(p.y() - th / 2), full.width(), 2 * th) & full;
    grey->setQRoi(horizontal);
    int pos2[2] = {0, 0};
    float score2 = 0;
    const int rc = m_engine->findPattern(grey, m_template, 2, pos2, &score2);
    grey->resetRoi();
    if (rc != 0)
        return false;
    found = score1 > score2 ? QPointF(pos1[0] + vertical.x(), pos1[1] + vertical.y())
                            : QPointF(pos2[0] + horizontal.x(), pos2[1] + horizontal.y());
    return !(score1 < 0.7f && score2 < 0.7f);
}

void MvFrameTracker::loseTemplate()
{
    m_state = Lost;
    m_stillCount = 0;
    delete m_template;
    m_template = nullptr;
    m_reference.moveTopLeft(QPointF(0, 0));
    m_previous.moveTopLeft(QPointF(0, 0));
    m_current.moveTopLeft(QPointF(0, 0));
}

void MvFrameTracker::track(RkImage* grey)
{
    if (!m_template)
        return;
    QPointF found;
    const bool ok = match(grey, found);
    if (m_newTemplate) {
        m_previous = m_reference;
        m_current = m_reference;
    }
    // Frame to frame: the last found position, so a view at rest counts as still from the next frame on.
    const QPointF d = found - m_current.topLeft();
    const double ax = std::abs(d.x()), ay = std::abs(d.y());
    if (!ok || ax >= 128 || ay >= 96 || (ax >= 64 && ay >= 48)) {
        loseTemplate();
        return;
    }
    if (!m_newTemplate)
        m_previous = m_current;
    m_current = QRectF(found, m_reference.size());
    if (std::sqrt(d.x() * d.x() + d.y() * d.y()) >= 1) {
        m_stillCount = 0;
        m_state = Moving;
    } else if (++m_stillCount > 2) {
        m_state = Still;
    }
    m_newTemplate = false;

    const int w = grey->getWidth(), h = grey->getHeight();
    const double rw = m_reference.width(), rh = m_reference.height();
    int flags = 0;
    if (found.x() < 0.5 * rw)
        flags |= Left;
    else if (found.x() > w - 1.5 * rw)
        flags |= Right;
    if (found.y() < 0.5 * rh)
        flags |= Top;
    else if (found.y() > h - 1.5 * rh)
        flags |= Bottom;
    if (flags) {
        delete m_template;
        m_template = nullptr;
        chooseTemplate(grey, flags);
        return;
    }
    const QPointF drift = m_current.topLeft() - m_reference.topLeft();
    if (std::sqrt(drift.x() * drift.x() + drift.y() * drift.y()) >= 32) {
        m_reference.moveTopLeft(found);
        cutTemplate(grey);
    }
}
