/*
 * Paints a synthetic test chart, reduces it to one sample per pixel and scores a reconstruction
 * against the original. Chart, mosaic and result planes share one layout: row-major, kBildSpalten
 * samples per row, no padding. Control runs from Pruefbild or KonstantesBild through Mosaik to the
 * demosaicing under test, whose three planes then go to Vergleich or, for a constant colour, to
 * IstKonstant. Both checks skip the same kPsnrRand margin, so pixels there influence neither.
 */
#include "pruefbild.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::uint16_t Klemme(double v)
{
    return static_cast<std::uint16_t>(std::clamp(std::lround(v), 0L, static_cast<long>(kBildMaximum)));
}

void Setze(Farbbild& b, int r, int c, double rot, double gruen, double blau)
{
    const std::size_t i = static_cast<std::size_t>(r) * kBildSpalten + c;
    b.kanal[0][i] = Klemme(rot);
    b.kanal[1][i] = Klemme(gruen);
    b.kanal[2][i] = Klemme(blau);
}

Farbbild Erzeuge()
{
    Farbbild b;
    for (auto& k : b.kanal)
        k.assign(static_cast<std::size_t>(kBildZeilen) * kBildSpalten, 0);
    std::uint32_t zufall = 20240607u;
    // The state is captured by reference, so each call advances it. The low nine bits are dropped,
    // and the remainder 0..40 minus 20 gives whole steps from -20 to 20.
    auto rauschen = [&zufall] {
        zufall = zufall * 1664525u + 1013904223u;
        return static_cast<double>((zufall >> 9) % 41) - 20.0;
    };
    const double farben[6][3] = {{3900, 300, 200},   {250, 3800, 400},   {300, 500, 3900},
                                 {3000, 2600, 2300}, {2300, 3000, 2800}, {2600, 2400, 3200}};
    for (int r = 0; r < kBildZeilen; ++r)
        for (int c = 0; c < kBildSpalten; ++c) {
            if (r < 400) {
                // Gradients with saturated and pastel patches (horizontal and vertical edges).
                double rot = 200 + 3600.0 * c / kBildSpalten, gruen = 300 + 3400.0 * r / 400,
                       blau = 3800 - 3400.0 * c / kBildSpalten;
                // Patches are 220 columns wide and start every 300: the first covers columns
                // 80..299, the sixth 1580..1799. From column 1880 on the index is 6, so the test
                // on feld must come before farben is read. Left of column 80 the division still
                // truncates to 0, which is why c is tested separately.
                const int feld = (c - 80) / 300;
                if (c >= 80 && (c - 80) % 300 < 220 && r >= 90 && r < 310 && feld < 6) {
                    rot = farben[feld][0];
                    gruen = farben[feld][1];
                    blau = farben[feld][2];
                }
                Setze(b, r, c, rot, gruen, blau);
            } else if (r < 800) {
                // Slanted edges of 5, 30 and 45 degrees between a saturated and a pastel colour.
                const int feld = c / 640;
                const double winkel = (feld == 0 ? 5.0 : (feld == 1 ? 30.0 : 45.0)) * kPi / 180.0;
                const double x = c - (feld * 640 + 320), y = r - 600;
                // The sign of the projection onto the edge's normal picks the side. At 5 degrees
                // the edge is nearly vertical and passes through the field's centre.
                const bool seite = x * std::cos(winkel) + y * std::sin(winkel) > 0;
                const double* f = farben[seite ? feld : 3 + feld];
                Setze(b, r, c, f[0], f[1], f[2]);
            } else if (c < 960) {
                // Achromatic zone plate: false colour shows up here.
                const double x = c - 480, y = r - 1000;
                // The local frequency is distance / 1400 cycles per pixel. From 350 pixels
                // outwards it exceeds 0.25, the limit for red and blue, which are sampled at every
                // second pixel.
                const double v = 2048 + 1800 * std::cos(kPi * (x * x + y * y) / 1400.0);
                Setze(b, r, c, v, v, v);
            } else {
                // Fine colour texture with a little noise.
                Setze(b, r, c, 2048 + 900 * std::sin(2 * kPi * c / 9.7) + rauschen(),
                      2048 + 900 * std::sin(2 * kPi * r / 11.3) + rauschen(),
                      2048 + 900 * std::sin(2 * kPi * (c + r) / 13.1) + rauschen());
            }
        }
    return b;
}

} // namespace

const Farbbild& Pruefbild()
{
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // later calls cost nothing.
    static const Farbbild bild = Erzeuge();
    return bild;
}

Farbbild KonstantesBild(int rot, int gruen, int blau)
{
    Farbbild b;
    const std::size_t n = static_cast<std::size_t>(kBildZeilen) * kBildSpalten;
    // The cast narrows without clamping, unlike Klemme: callers must pass values within
    // 0..kBildMaximum.
    b.kanal[0].assign(n, static_cast<std::uint16_t>(rot));
    b.kanal[1].assign(n, static_cast<std::uint16_t>(gruen));
    b.kanal[2].assign(n, static_cast<std::uint16_t>(blau));
    return b;
}

std::vector<std::uint16_t> Mosaik(const Farbbild& bild, int phase)
{
    std::vector<std::uint16_t> m(bild.kanal[0].size());
    for (int r = 0; r < kBildZeilen; ++r)
        for (int c = 0; c < kBildSpalten; ++c) {
            // Bit 1 of the phase shifts the rows, bit 0 the columns. With phase 1, pixel (0,0) has
            // dr 0 and dc 1 and is green, (0,1) is red and (1,0) is blue.
            const int dr = (r - (phase >> 1)) & 1, dc = (c - (phase & 1)) & 1;
            const int kanal = dr == dc ? (dr == 0 ? 0 : 2) : 1;
            const std::size_t i = static_cast<std::size_t>(r) * kBildSpalten + c;
            m[i] = bild.kanal[kanal][i];
        }
    return m;
}

Psnr Vergleich(const std::uint16_t* const ergebnis[3], const Farbbild& referenz)
{
    double summe[3] = {};
    std::size_t anzahl = 0;
    for (int r = kPsnrRand; r < kBildZeilen - kPsnrRand; ++r)
        for (int c = kPsnrRand; c < kBildSpalten - kPsnrRand; ++c, ++anzahl) {
            const std::size_t i = static_cast<std::size_t>(r) * kBildSpalten + c;
            for (int k = 0; k < 3; ++k) {
                const double d = static_cast<double>(ergebnis[k][i]) - referenz.kanal[k][i];
                summe[k] += d * d;
            }
        }
    auto psnr = [](double mse) {
        // An error of zero would divide by zero, hence the explicit infinity. A mean squared error
        // of 1 gives about 72.2 dB.
        return mse == 0.0 ? std::numeric_limits<double>::infinity()
                          : 10.0 * std::log10(static_cast<double>(kBildMaximum) * kBildMaximum / mse);
    };
    Psnr p{};
    for (int k = 0; k < 3; ++k)
        p.kanal[k] = psnr(summe[k] / anzahl);
    // Pools the squared errors before the logarithm instead of averaging decibels, so one perfect
    // channel can't turn the colour value into infinity.
    p.farbe = psnr((summe[0] + summe[1] + summe[2]) / (3.0 * anzahl));
    return p;
}

bool IstKonstant(const std::uint16_t* const ergebnis[3], int rot, int gruen, int blau)
{
    const int soll[3] = {rot, gruen, blau};
    for (int r = kPsnrRand; r < kBildZeilen - kPsnrRand; ++r)
        for (int c = kPsnrRand; c < kBildSpalten - kPsnrRand; ++c)
            for (int k = 0; k < 3; ++k)
                if (ergebnis[k][static_cast<std::size_t>(r) * kBildSpalten + c] != soll[k])
                    return false;
    return true;
}
