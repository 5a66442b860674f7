#pragma once

#include "pixengine_export.h"

#include <QPoint>
#include <QPointF>
#include <QVector>

// A contour: points relative to an offset, with a reference point and a failure flag.
class PIXENGINE_EXPORT RkCVSequence
{
public:
    RkCVSequence() = default;
    // `connectivity` is accepted for compatibility and ignored.
    RkCVSequence(int count, int connectivity);

    // Bad indices are ignored.
    void putPoint(int index, int x, int y);
    QPointF getPoint(int index) const;
    int getPointCount() const { return m_points.size(); }
    void resize(int count);

    // Scales points, offset and reference point.
    void scale(double factor);
    // |shoelace| of the closed polygon; never negative.
    double calculateArea() const;
    // Length of the polyline, with the closing segment when `closed`.
    double calculatePerimeter(bool closed) const;

    bool isFailed() const { return m_failed; }
    void setFailed(bool failed) { m_failed = failed; }
    QPointF getOffset() const { return m_offset; }
    void setOffset(const QPointF& offset) { m_offset = offset; }
    QPointF getReferencePoint() const { return m_reference; }
    void setReferencePoint(const QPointF& point) { m_reference = point; }

private:
    QVector<QPointF> m_points;
    QPointF m_offset;
    QPointF m_reference;
    bool m_failed = false;
};
