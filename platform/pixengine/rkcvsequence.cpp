/*
 * Holds contour points and measures them as stored: the offset is scaled along with them but
 * enters neither area nor perimeter.
 */
#include "rkcvsequence.h"

#include <QLineF>

#include <cmath>

RkCVSequence::RkCVSequence(int count, int /*connectivity*/)
    : m_points(qMax(count, 0))
{
}

void RkCVSequence::putPoint(int index, int x, int y)
{
    if (index >= 0 && index < m_points.size())
        m_points[index] = QPointF(x, y);
}

QPointF RkCVSequence::getPoint(int index) const
{
    return index >= 0 && index < m_points.size() ? m_points[index] : QPointF();
}

void RkCVSequence::resize(int count)
{
    m_points.resize(qMax(count, 0));
}

void RkCVSequence::scale(double factor)
{
    for (QPointF& p : m_points)
        p *= factor;
    m_offset *= factor;
    m_reference *= factor;
}

double RkCVSequence::calculateArea() const
{
    // Shoelace sum, the modulo joining the last point to the first: a 4 x 3 rectangle sums to 24,
    // so its area is 12.
    const int n = m_points.size();
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const QPointF& a = m_points[i];
        const QPointF& b = m_points[(i + 1) % n];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}

double RkCVSequence::calculatePerimeter(bool closed) const
{
    const int n = m_points.size();
    double length = 0.0;
    for (int i = 1; i < n; ++i)
        length += QLineF(m_points[i - 1], m_points[i]).length();
    // With two points the closing segment would count their one segment twice.
    if (closed && n > 2)
        length += QLineF(m_points[n - 1], m_points[0]).length();
    return length;
}
