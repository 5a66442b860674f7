#pragma once
// Accumulators shared by the rectangle, phase and circle measures.

#include "bildinfo.h"

#include <cmath>
#include <cstdint>

// Statistics of values with their first extreme positions; `echteExtreme` starts the
// extremes from the first value (signed differences) instead of 65535 / 0.
struct StatistikSammler
{
    explicit StatistikSammler(bool echteExtreme = false)
        : minimum(echteExtreme ? INT64_MAX : 65535), maximum(echteExtreme ? INT64_MIN : 0), echt(echteExtreme)
    {
    }
    void Wert(std::int64_t extrem, double s, double q, int spalte, int zeile)
    {
        ++n;
        summe += s;
        quadrate += q;
        if (extrem < minimum)
        {
            minimum = extrem;
            minSpalte = spalte;
            minZeile = zeile;
        }
        if (extrem > maximum)
        {
            maximum = extrem;
            maxSpalte = spalte;
            maxZeile = zeile;
        }
    }
    void Schreibe(CBildInfo& info) const
    {
        info.anzahl = n;
        info.mittelwert = n >= 1 ? summe / n : 0.0;
        info.standardabweichung = n >= 2 ? std::sqrt((quadrate - summe * summe / n) / (n - 1)) : 0.0;
        const bool leer = n == 0 && echt;
        info.minimum = leer ? 65535 : static_cast<int>(minimum);
        info.maximum = leer ? 0 : static_cast<int>(maximum);
        info.minimumSpalte = minSpalte;
        info.minimumZeile = minZeile;
        info.maximumSpalte = maxSpalte;
        info.maximumZeile = maxZeile;
    }
    int n = 0;
    double summe = 0;
    double quadrate = 0;
    std::int64_t minimum;
    std::int64_t maximum;
    int minSpalte = 0, minZeile = 0, maxSpalte = 0, maxZeile = 0;
    bool echt;
};

struct MomentSammler
{
    void Wert(double w, double x, double y)
    {
        gewicht += w;
        sx += x * w;
        sy += y * w;
        sxx += x * x * w;
        sxy += x * y * w;
        syy += y * y * w;
    }
    void Schreibe(CBildInfoMomente& info) const
    {
        const bool leer = !(gewicht > 0);
        info.mittelX = leer ? 0 : sx / gewicht;
        info.mittelY = leer ? 0 : sy / gewicht;
        info.mittelXX = leer ? 0 : sxx / gewicht;
        info.mittelXY = leer ? 0 : sxy / gewicht;
        info.mittelYY = leer ? 0 : syy / gewicht;
        info.gewicht = leer ? 0 : gewicht;
    }
    double gewicht = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
};

inline void StatistikWert(StatistikSammler& s, std::uint16_t v, int spalte, int zeile)
{
    const std::uint32_t q = static_cast<std::uint32_t>(v) * v;
    s.Wert(v, v, static_cast<double>(q), spalte, zeile);
}
