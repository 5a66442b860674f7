#include "keyframeinterpolation.h"

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>

#include <cmath>

namespace {

// Halves round upward, also below zero.
int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

template <typename Polygon, typename Blend>
QVariant interpolatePolygon(const QVariant& before, const QVariant& after, Blend blend)
{
    const Polygon from = before.value<Polygon>();
    const Polygon to = after.value<Polygon>();
    if (from.size() != to.size())
        return QVariant::fromValue(from);
    Polygon result(from.size());
    for (int i = 0; i < from.size(); ++i)
        result[i] = blend(from[i], to[i]);
    return QVariant::fromValue(result);
}

} // namespace

QVariant interpolateKeyframeValue(const QVariant& before, qint64 beforeFrame, const QVariant& after,
                                  qint64 afterFrame, qint64 frame)
{
    const double span = double(afterFrame - beforeFrame);
    const double offset = double(frame - beforeFrame);
    const double t = offset / span;

    switch (after.userType()) {
    case QMetaType::Int: {
        const double from = before.toInt();
        return QVariant(int(from + (after.toInt() - from) / span * offset));
    }
    case QMetaType::UInt: {
        const double from = before.toUInt();
        return QVariant(unsigned(from + (after.toUInt() - from) / span * offset));
    }
    case QMetaType::Double: {
        const double from = before.toDouble();
        return QVariant(from + (after.toDouble() - from) / span * offset);
    }
    case QMetaType::QPoint: {
        const QPoint from = before.toPoint();
        const QPoint delta = after.toPoint() - from;
        const qint64 steps = frame - beforeFrame;
        return QVariant(from + QPoint(roundHalfUp(double(delta.x() * steps) / span),
                                      roundHalfUp(double(delta.y() * steps) / span)));
    }
    case QMetaType::QPointF: {
        const QPointF from = before.toPointF();
        return QVariant(from + (after.toPointF() - from) * t);
    }
    case QMetaType::QPolygon:
        return interpolatePolygon<QPolygon>(before, after, [t](const QPoint& a, const QPoint& b) {
            return a + QPoint(roundHalfUp((b.x() - a.x()) * t), roundHalfUp((b.y() - a.y()) * t));
        });
    case QMetaType::QPolygonF:
        return interpolatePolygon<QPolygonF>(before, after, [t](const QPointF& a, const QPointF& b) {
            return a + (b - a) * t;
        });
    default:
        return before;
    }
}
