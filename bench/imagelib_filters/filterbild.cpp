/*
 * Builds repeatable 14-bit test planes from a formula plus seeded noise, then derives the mosaic
 * and its four phase planes. Phasen copies Mosaik, which picks its pixels from Farbe, which runs
 * Ebene once for each plane. Farbe and Mosaik hold their results in function statics, built on
 * first use and shared as const references afterwards.
 */
#include "filterbild.h"

#include "core/ebenenkopien.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace filterbild
{

Pixel Ebene(int k)
{
    Pixel p(kPixel);
    std::mt19937 zufall(4711 + k);
    std::normal_distribution<double> rauschen(0.0, 60.0);
    for (int r = 0; r < kZeilen; ++r)
        for (int c = 0; c < kSpalten; ++c)
        {
            double v = 1500.0 + 2.5 * c + 1.5 * r + 400.0 * k;
            v += c > 960 ? 2500.0 : 0.0;
            // 0.577 and 1.732 are the tangents of 30 and 60 degrees, so each comparison draws a
            // straight slanted edge.
            v += (c - 300) * 0.577 > r - 200 ? 1800.0 : 0.0;
            v += (c - 1400) * 1.732 > r ? -1200.0 : 0.0;
            v += 300.0 * std::sin(c * 0.9) * std::sin(r * 0.7);
            v += rauschen(zufall);
            p[static_cast<std::size_t>(r) * kSpalten + c] =
                static_cast<std::uint16_t>(std::lround(std::min(std::max(v, 0.0), double{kMax})));
        }
    return p;
}

const Pixel& Farbe(int k)
{
    static const Pixel ebenen[3] = {Ebene(0), Ebene(1), Ebene(2)};
    return ebenen[k];
}

const Pixel& Mosaik()
{
    static const Pixel mosaik = [] {
        Pixel m(kPixel);
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c)
            {
                // Parities add up to the plane: (0,0) gives 0, (0,1) and (1,0) give 1, (1,1) gives
                // 2.
                const int k = (r % 2) + (c % 2);
                const std::size_t i = static_cast<std::size_t>(r) * kSpalten + c;
                m[i] = Farbe(k == 0 ? 0 : (k == 1 ? 1 : 2))[i];
            }
        return m;
    }();
    return mosaik;
}

std::vector<cv::Mat> Phasen()
{
    std::vector<cv::Mat> phasen;
    Pixel mosaik = Mosaik();
    const I2Matrix m = Ansicht(mosaik);
    for (int p = 0; p < 4; ++p)
    {
        // Needs a new Mat per pass: push_back shares the pixel buffer, so a reused one would leave
        // four views of the last phase.
        cv::Mat ebene(kZeilen / 2, kSpalten / 2, CV_16U);
        I2Matrix e{kZeilen / 2, kSpalten / 2, ebene.ptr<std::uint16_t>()};
        HoleBayerEbene(p, m, e);
        phasen.push_back(ebene);
    }
    return phasen;
}

}  // namespace filterbild
