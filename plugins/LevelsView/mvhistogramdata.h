#pragma once

#include <QList>
#include <QtGlobal>

class RkImage;

// The numbers behind the histogram widget: 256 counters per channel of an image, their
// resampling onto the drawing's pixel columns, and the gamma tone curve.
class MvHistogramData
{
public:
    // False (and the last counts kept) for a missing or null image.
    bool count(const RkImage* image);
    // Column values of the three channels over `columns` columns; updates the grey flag.
    void resample(int columns);
    // Values int(1000 x (i / 255)^gamma); computed only when the gamma changed.
    void computeGammaCurve(double gamma);
    void forgetGamma() { m_curveGamma = -1; }

    int columns() const { return m_columns; }
    double columnValue(int channel, int column) const { return m_values.value(channel * m_columns + column); }
    const quint32* gammaCurve() const { return m_counts + 768; }
    bool isGrey() const { return m_grey; }
    void clearGrey() { m_grey = false; }
    int largest() const { return m_largest; }
    int largestGamma() const { return m_largestGamma; }

private:
    quint32 m_counts[1024] = {};
    QList<double> m_borders;
    QList<double> m_values;
    int m_columns = 0;
    bool m_grey = false;
    int m_largest = 0;
    int m_largestGamma = 0;
    double m_curveGamma = -1;
};
