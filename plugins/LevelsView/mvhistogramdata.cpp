/*
 * Turns an image into 256 counts per channel, spreads those over the drawing's columns and
 * tabulates the gamma curve. count fills the first 768 entries of one shared array and
 * computeGammaCurve the last 256, so neither disturbs the other. resample reads the counts, so it
 * has to run again after each count.
 */
#include "mvhistogramdata.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <algorithm>
#include <cmath>

bool MvHistogramData::count(const RkImage* image)
{
    if (!image || image->isNull())
        return false;
    RkImage channel(image->getWidth(), image->getHeight(), 1, image->getBitDepth());
    RkPixEngine* engine = RkPixEngine::getInstance();
    const int channels = image->getChannelNum();
    for (int c = 0; c < 3; ++c) {
        // A one-channel image supplies its only channel three times, which later makes the display
        // grey.
        engine->copyChannel(image, qMin(c, channels - 1), &channel, 0);
        quint32 total = 0;
        engine->histogram(m_counts + 256 * c, &total, &channel, 0, 5000, 256);
    }
    return true;
}

void MvHistogramData::resample(int columns)
{
    const int a = qMax(1, columns);
    m_columns = a;
    m_borders.clear();
    for (int i = 0; i <= a; ++i)
        m_borders.append(i * 256.0 / a);
    m_values.clear();
    m_values.reserve(3 * a);
    double largest = 0;
    for (int c = 0; c < 3; ++c) {
        const quint32* counts = m_counts + 256 * c;
        for (int k = 0; k < a; ++k) {
            const double lo = m_borders[k], hi = m_borders[k + 1];
            // f and g are the first and last whole bin borders inside the column. With 280
            // columns, column 1 spans 0.914 to 1.829: f = g = 1, giving 0.086 of bin 0 and 0.829
            // of bin 1.
            const int f = int(std::ceil(lo)), g = int(std::floor(hi));
            double v = 0;
            if (f > g) {
                // The column lies inside one bin: its share only.
                v = counts[g] * (hi - lo);
            } else {
                for (int i = f; i < g; ++i)
                    v += counts[i];
                // Column 0 starts on a border; f - 1 would be -1 there.
                if (k > 0)
                    v += counts[f - 1] * (f - lo);
                // The last column ends at 256, an index that already belongs to the next block of
                // the array.
                if (g != 256)
                    v += counts[g] * (hi - g);
            }
            m_values.append(v);
            largest = std::max(largest, v);
        }
    }
    m_largest = int(largest);
    m_grey = true;
    for (int k = 0; k < a && m_grey; ++k)
        for (int c = 1; c < 3; ++c)
            if (m_values[c * a + k] != m_values[(c - 1) * a + k]) {
                m_grey = false;
                break;
            }
}

void MvHistogramData::computeGammaCurve(double gamma)
{
    if (gamma == m_curveGamma)
        return;
    quint32* curve = m_counts + 768;
    m_largestGamma = 0;
    for (int i = 0; i < 256; ++i) {
        // Truncated, not rounded: gamma 2 at i = 128 gives 251.
        curve[i] = quint32(int(1000 * std::pow(i / 255.0, gamma)));
        m_largestGamma = std::max(m_largestGamma, int(curve[i]));
    }
    m_curveGamma = gamma;
}
