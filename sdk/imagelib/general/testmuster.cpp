/*
 * Computes synthetic 16-bit images into buffers whose size the caller has already set. Most
 * patterns hand Fuelle a function of row and column, which it evaluates in raster order and stores
 * through Wert16. The shape grids paint a background first and let Raster place the shapes from
 * zeichnen.h over it, while mosaics, frames, colour chart, sawtooth and shot noise write the
 * pixels themselves. The random patterns share one generator state per thread: they seed it and
 * then draw in a fixed order, so an added, dropped or reordered draw changes the rest of the
 * image.
 */
#include "testmuster.h"

#include "zeichnen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

// Per thread, so generators running on different threads do not disturb each other's sequences.
// The loop of one random pattern must stay on one thread, since another thread would continue from
// its own state. Unseeded, the first result is 2531011 >> 16 = 38.
thread_local std::uint32_t zufallsZustand = 0;

constexpr double kPi = 3.14159265358979323846;

std::uint16_t Wert16(double v)
{
    // Written as a negated comparison so that NaN also ends here; converting NaN or an
    // out-of-range double to an integer is undefined. Thus -3 gives 0, 12.9 gives 12 and 70000
    // gives 65535.
    if (!(v > 0.0))
        return 0;
    return static_cast<std::uint16_t>(std::min(v, 65535.0));
}

// wert(row, column) for every pixel, clamped and truncated.
template <class Wert>
void Fuelle(I2Matrix& bild, Wert wert)
{
    const std::int64_t w = bild.columns;
    for (std::int64_t r = 0; r < bild.rows; ++r)
    {
        // Rows lie back to back, the stride being the column count; the 64-bit w keeps r * w from
        // overflowing int.
        std::uint16_t* z = bild.pixels + r * w;
        for (std::int64_t c = 0; c < w; ++c)
            z[c] = Wert16(wert(r, c));
    }
}

double Winkel(std::int64_t r, std::int64_t c, double cx, double cy)
{
    // The row difference is reversed because rows count downwards: angles grow counterclockwise as
    // displayed, and the pixel straight above the centre gets pi/2. The range is -pi to pi, and
    // the centre itself gets 0.
    return std::atan2(cy - static_cast<double>(r), static_cast<double>(c) - cx);
}

double Abstand(std::int64_t r, std::int64_t c, double cx, double cy)
{
    return std::hypot(static_cast<double>(c) - cx, static_cast<double>(r) - cy);
}

// Shape centres of the staggered grids: rows b, 3b, 5b, ...; columns a, 5a, 9a, ... in rows
// whose distance from row b is a multiple of 4b, else 3a, 7a, 11a, ...
template <class Form>
void Raster(int a, int b, const I2Matrix& bild, Form form)
{
    // a and b must be at least 1, otherwise the steps are 0 and the loops do not end; the grid
    // functions check this before they call.
    for (std::int64_t z = b; z < bild.rows; z += 2 * std::int64_t{b})
    {
        // With a = 2 and b = 3, row 3 has centres at columns 2, 10, 18, row 9 at 6, 14, 22, and
        // row 15 starts at 2 again.
        const std::int64_t erste = (z - b) % (4 * std::int64_t{b}) == 0 ? a : 3 * std::int64_t{a};
        for (std::int64_t s = erste; s < bild.columns; s += 4 * std::int64_t{a})
            form(static_cast<int>(z), static_cast<int>(s));
    }
}

} // namespace

void ZufallSaat(std::uint32_t saat)
{
    zufallsZustand = saat;
}

int ZufallZahl()
{
    // Relies on unsigned wraparound for the modulus. The result comes from the upper bits because
    // the low bits of such a generator repeat after short periods. After ZufallSaat(1) the first
    // result is 41.
    zufallsZustand = zufallsZustand * 214013u + 2531011u;
    return static_cast<int>((zufallsZustand >> 16) & 32767u);
}

int FuelleI2(int wert, I2Matrix& bild)
{
    Fuelle(bild, [wert](std::int64_t, std::int64_t) { return static_cast<double>(wert); });
    return 0;
}

int Schachbrett(int breite, int hoehe, int erster, int zweiter, I2Matrix& bild)
{
    // At least 1, since both are divisors below.
    const std::int64_t b = std::max(breite, 1), h = std::max(hoehe, 1);
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        return static_cast<double>(((r / h) % 2) == ((c / b) % 2) ? erster : zweiter);
    });
    return 0;
}

int Sektorstern(double innen, double aussen, double tief, double hoch, int perioden, double phase, int cx, int cy,
                double winkelVon, double winkelBis, I2Matrix& bild)
{
    // For 0 the radius is where the circumference equals the number of periods, one pixel per
    // period: 36 periods give 5.73. Below -1 the magnitude is periods per pixel, so -2 gives 2.86.
    // Values from -1 up to but not including 0 stay negative, which leaves no inner disc because
    // every distance exceeds them.
    double r0 = innen;
    if (innen == 0.0)
        r0 = perioden / (2 * kPi);
    else if (innen < -1.0)
        r0 = perioden / (2 * kPi * std::fabs(innen));
    double r1 = aussen;
    const double xMax = bild.columns - 1, yMax = bild.rows - 1;
    // 0 reaches to the farthest corner, so the star covers the image; a negative value stops at
    // the nearest edge. For 101 x 101 pixels and centre (50, 50) that is 70.7 and 50.
    if (aussen == 0.0)
        r1 = std::max({std::hypot(cx, cy), std::hypot(xMax - cx, cy), std::hypot(cx, yMax - cy),
                       std::hypot(xMax - cx, yMax - cy)});
    else if (aussen < 0.0)
        r1 = std::min({static_cast<double>(cx), static_cast<double>(cy), xMax - cx, yMax - cy});
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        const double theta = Winkel(r, c, cx, cy);
        // Tested before the radii, so pixels outside the window are 0 at every distance. The
        // window does not wrap around at pi: with winkelVon above winkelBis the whole image is 0.
        if (theta < winkelVon || theta > winkelBis)
            return 0.0;
        const double rho = Abstand(r, c, cx, cy);
        if (rho > r1)
            return hoch;
        // Swings between tief and hoch. The whole number of periods makes the values at -pi and pi
        // agree, so no seam shows to the left of the centre.
        if (rho > r0)
            return (std::cos(perioden * theta + phase) + 1.0) * (static_cast<double>(hoch) - tief) / 2.0 + tief;
        // The inner disc, too fine for the sectors, is split into quadrants: hoch at the upper
        // left and lower right, tief in the other two and at the centre.
        return theta > kPi / 2 || (theta > -kPi / 2 && theta < 0.0) ? hoch : tief;
    });
    return 0;
}

int Gausspunkt(double cx, double cy, double sigma, double spitze, I2Matrix& bild)
{
    const double s = sigma > 0.0 ? sigma : 1.0;
    // The centre may lie between pixels, in which case no pixel reaches spitze. With spitze 100
    // and sigma 2, a pixel 2 columns from the centre gets 100 x exp(-0.5) = 60.65, stored as 60.
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        const double x = c - cx, y = r - cy;
        return spitze * std::exp(-(x * x + y * y) / (2 * s * s));
    });
    return 0;
}

int GausspunktElliptisch(double cx, double cy, double sigma1, double sigma2, double winkelGrad, double spitze,
                         I2Matrix& bild)
{
    const double s1 = sigma1 > 0.0 ? sigma1 : 1.0, s2 = sigma2 > 0.0 ? sigma2 : 1.0;
    const double a = winkelGrad * kPi / 180.0;
    const double sn = std::sin(a), cs = std::cos(a);
    const double q1 = 1.0 / (2 * s1 * s1), q2 = 1.0 / (2 * s2 * s2);
    // Coefficients of the rotated exponent u x^2 + v y^2 + w x y, worked out once for all pixels.
    // At 0 degrees u = q1, v = q2 and w = 0, so sigma1 acts along the columns axis and sigma2 down
    // the rows; a positive angle turns the sigma1 axis counterclockwise as displayed.
    const double u = sn * sn * q2 + cs * cs * q1, v = sn * sn * q1 + cs * cs * q2, w = 2 * sn * cs * (q2 - q1);
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        const double x = c - cx, y = r - cy;
        return spitze * std::exp(-(u * x * x + v * y * y + w * x * y));
    });
    return 0;
}

int Saegezahn(int modul, int schritt, I2Matrix& bild)
{
    const std::int64_t m = std::max(modul, 1);
    // Brings the step into 0..m-1, as % keeps the sign of a negative one: modul 10 and schritt -3
    // give 7, hence 0, 7, 4, 1, ...
    const std::int64_t s = ((std::int64_t{schritt} % m) + m) % m;
    std::int64_t v = 0;
    // Each size is clamped on its own, because two negative ones would multiply to a positive
    // count. The single index lets the sequence run on across row ends instead of restarting in
    // each row.
    const std::int64_t n = std::int64_t{std::max(bild.rows, 0)} * std::max(bild.columns, 0);
    for (std::int64_t i = 0; i < n; ++i)
    {
        bild.pixels[i] = Wert16(static_cast<double>(v));
        v = (v + s) % m;
    }
    return 0;
}

int RauschenGleich(int saat, int mittel, int sigma, I2Matrix& bild)
{
    ZufallSaat(static_cast<std::uint32_t>(saat));
    const double m = std::max(mittel, 1), s = std::max(sigma, 1);
    // The standard deviation of a uniform spread of width 32767. Dividing by it scales the centred
    // draw to s: mittel 100 and sigma 10 give values from 83 to 117.
    const double teiler = 32767.0 / std::sqrt(12.0);
    Fuelle(bild, [&](std::int64_t, std::int64_t) {
        return std::trunc((ZufallZahl() - 16383.5) * s / teiler + 0.5 + m);
    });
    return 0;
}

int RauschenGauss(int saat, int mittel, int sigma, I2Matrix& bild)
{
    ZufallSaat(static_cast<std::uint32_t>(saat));
    const double m = std::max(mittel, 1), s = std::max(sigma, 1);
    Fuelle(bild, [&](std::int64_t, std::int64_t) {
        double summe = 0.0;
        // Twelve uniform draws of width 1 have variance 12 x 1/12 = 1, so summe / 32767 is nearly
        // normal with deviation 1 and cannot leave -6..6. For mittel 100 and sigma 10 the results
        // stay within 40..160.
        for (int k = 0; k < 12; ++k)
            summe += ZufallZahl() - 16383.5;
        return std::trunc(s * summe / 32767.0 + 0.5 + m);
    });
    return 0;
}

int Sinusgitter(int nx, int ny, int tief, int hoch, I2Matrix& bild)
{
    const double px = static_cast<double>(bild.columns) / std::max(nx, 1);
    const double py = static_cast<double>(bild.rows) / std::max(ny, 1);
    // Integer division on purpose of the type: tief 0 and hoch 255 give 128, not 127.5. The 64-bit
    // sum cannot overflow.
    const double mitte = (std::int64_t{hoch} + tief + 1) / 2;
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        return std::sin(2 * kPi * c / px + 2 * kPi * r / py) * (static_cast<double>(hoch) - tief) / 2.0 + mitte;
    });
    return 0;
}

int Kosinusringe(double periode, int tief, int hoch, I2Matrix& bild)
{
    // The negated test refuses NaN as well, before any pixel is written.
    if (!(periode > 0.0))
        return 1;
    // Integer halves put the centre on a pixel, column 2 for both 4 and 5 columns, and that pixel
    // gets hoch.
    const double cx = bild.columns / 2, cy = bild.rows / 2;
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        return std::cos(2 * kPi * Abstand(r, c, cx, cy) / periode) * (static_cast<double>(hoch) - tief) / 2.0 + (static_cast<double>(hoch) + tief) / 2.0;
    });
    return 0;
}

int RampeWaagerecht(int modul, int schritt, int rand, I2Matrix& bild)
{
    const double deckel = std::max(modul, 1);
    Fuelle(bild, [&](std::int64_t, std::int64_t c) {
        // Only the top is capped here; with a negative schritt the values fall below 0 and are
        // stored as 0. For modul 255, schritt 10 and rand 3, column 3 is 0, column 4 is 10, column
        // 28 is 250 and column 29 on is 255.
        return c < rand ? 0.0 : std::min(static_cast<double>(c - rand) * schritt, deckel);
    });
    return 0;
}

namespace
{

// Stairs along rows (or down columns): `rand` pixels of randWert, then from `start` rising by
// schritt every `lauf` pixels, capped at max(L, 1).
int Treppe(bool senkrecht, int modul, int schritt, int start, int rand, int randWert, int lauf, I2Matrix& bild)
{
    const double deckel = std::max(modul, 1);
    const std::int64_t l = std::max(lauf, 1);
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        const std::int64_t k = senkrecht ? r : c;
        // The quotient must be formed in integers before the conversion, or the stairs become a
        // ramp. With start 10, schritt 5, rand 2 and lauf 3, pixels 2 to 4 get 10 and 5 to 7 get
        // 15. The cap does not apply to randWert.
        return k < rand ? static_cast<double>(randWert)
                        : std::min(start + static_cast<double>((k - rand) / l) * schritt, deckel);
    });
    return 0;
}

} // namespace

int TreppeWaagerecht(int modul, int schritt, int start, int rand, int randWert, int lauf, I2Matrix& bild)
{
    return Treppe(false, modul, schritt, start, rand, randWert, lauf, bild);
}

int TreppeSenkrecht(int modul, int schritt, int start, int rand, int randWert, int lauf, I2Matrix& bild)
{
    return Treppe(true, modul, schritt, start, rand, randWert, lauf, bild);
}

int Farbtafel(int pegel, C3I2Matrizen& bild)
{
    const std::int64_t zeilen = bild.planeRows, spalten = bild.planeColumns;
    const std::int64_t r2 = zeilen / 2, c2 = spalten / 2;
    const std::uint16_t l = Wert16(pegel);
    for (int k = 0; k < 3; ++k)
        for (std::int64_t r = 0; r < zeilen; ++r)
            for (std::int64_t c = 0; c < spalten; ++c)
            {
                // 0 and 1 are the upper left and right, 2 and 3 the lower ones. Quadrant k lights
                // plane k alone and quadrant 3 lights all three; for odd sizes the lower and right
                // parts are one larger.
                const int quadrant = (r >= r2) * 2 + (c >= c2);
                // Red, green / blue, white.
                const bool an = quadrant == 3 || quadrant == k;
                bild.planes[k][r * spalten + c] = an ? l : 0;
            }
    const std::int64_t r4 = zeilen / 4, r8 = zeilen / 8, c4 = spalten / 4, c8 = spalten / 8;
    // Upper left corners as row, column; each rectangle straddles the border of two quadrants. For
    // 16 x 16 pixels they are (2, 6), (10, 6), (6, 2) and (6, 10), each 4 x 4.
    const std::int64_t ecken[4][2] = {{r8, c8 + c4}, {r2 + r8, c8 + c4}, {r8 + r4, c8}, {r8 + r4, c2 + c8}};
    for (const auto& e : ecken)
        for (int k = 0; k < 3; ++k)
            for (std::int64_t r = e[0]; r < std::min(e[0] + r4, zeilen); ++r)
                for (std::int64_t c = e[1]; c < std::min(e[1] + c4, spalten); ++c)
                    bild.planes[k][r * spalten + c] = 0;
    return 0;
}

int Spiralringe(double startPeriode, double endPeriode, double phase, int tief, int hoch, int cx, int cy,
                I2Matrix& bild)
{
    const double p0 = startPeriode, p1 = endPeriode;
    const double h = std::max(cx, cy);
    const double nenner = (h - p1) * h;
    // The ring count at radius rho is rho / (m rho + p0). Requiring exactly one ring between h -
    // p1 and h gives m^2 + k m + (p0^2 - p0 p1) / nenner = 0, of which m below is the larger root.
    // The rings thus start with period p0 at the centre and end with p1 at h; equal periods give m
    // = 0.
    const double k = (2 * h * p0 - p0 * p1) / nenner;
    const double radikand = k * k / 4 - (p0 * p0 - p0 * p1) / nenner;
    double m = radikand >= 0.0 ? std::sqrt(radikand) - k / 2 : 0.0;
    // nenner is 0 when h is 0 or equals endPeriode, and the divisions then yield infinity or NaN.
    // With m = 0 the rings keep startPeriode throughout.
    if (!std::isfinite(m))
        m = 0.0;
    Fuelle(bild, [&](std::int64_t r, std::int64_t c) {
        const double rho = Abstand(r, c, cx, cy);
        const double periode = m * rho + p0;
        const double ring = periode != 0.0 ? 2 * kPi * rho / periode : 0.0;
        // The angle adds one period per turn, which joins the rings into a spiral.
        return (std::cos(Winkel(r, c, cx, cy) + ring + phase) + 1.0) * (static_cast<double>(hoch) - tief) / 2.0 + tief;
    });
    return 0;
}

int KreisRaster(int radius, int wert, int hintergrund, I2Matrix& bild)
{
    if (radius < 1)
        return 1;
    FuelleI2(hintergrund, bild);
    // The disc is passed as its centre and a second point, radius columns to the right.
    Raster(radius, radius, bild, [&](int z, int s) { KreisFuellen(z, s, z, s + radius, wert, bild); });
    return 0;
}

int RautenRaster(int halbeBreite, int halbeHoehe, int wert, int hintergrund, I2Matrix& bild)
{
    if (halbeBreite < 1 || halbeHoehe < 1)
        return 1;
    FuelleI2(hintergrund, bild);
    Raster(halbeBreite, halbeHoehe, bild,
           [&](int z, int s) { RauteFuellen(z, s, halbeHoehe, halbeBreite, wert, bild); });
    return 0;
}

int EllipsenRaster(int halbeBreite, int halbeHoehe, int wert, int hintergrund, I2Matrix& bild)
{
    if (halbeBreite < 1 || halbeHoehe < 1)
        return 1;
    FuelleI2(hintergrund, bild);
    Raster(halbeBreite, halbeHoehe, bild,
           [&](int z, int s) { EllipseFuellen(z, s, halbeHoehe, halbeBreite, wert, bild); });
    return 0;
}

int Rahmenfolge(int halbeBreite, int halbeHoehe, int erster, int letzter, I2Matrix& bild)
{
    // Comes before the size check, so the image is filled with erster even when 1 is returned.
    FuelleI2(erster, bild);
    const std::int64_t a = std::max(halbeBreite, 1), b = std::max(halbeHoehe, 1);
    const std::int64_t g = std::min(bild.rows / (2 * b), bild.columns / (2 * a));
    if (g < 2)
        return 1;
    for (std::int64_t k = 1; k < g; ++k)
    {
        // The innermost k = g - 1 gets letzter exactly. For 100 x 100 pixels, half sizes 10 and
        // values 0 to 100, g is 5 and the levels are 0, 25, 50, 75, 100. Each level fills its
        // whole rectangle and the next one paints over the middle.
        const std::int64_t wert = erster + k * (std::int64_t{letzter} - erster) / (g - 1);
        for (std::int64_t r = k * b; r < bild.rows - k * b; ++r)
            for (std::int64_t c = k * a; c < bild.columns - k * a; ++c)
                bild.pixels[r * bild.columns + c] = Wert16(static_cast<double>(wert));
    }
    return 0;
}

namespace
{

// A mosaic over planes of one size, drawn in place into the target's rectangle (what the
// recursion would copy out of a temporary of the part's size).
template <int K>
struct MosaikLauf
{
    const std::uint16_t* quelle[K];
    std::int64_t quellZeilen, quellSpalten;
    std::uint16_t* ziel[K];
    std::int64_t zielSpalten;
    std::int64_t kleinsteHoehe, kleinsteBreite;
    int stopp;

    void Flaeche(std::int64_t z0, std::int64_t s0, std::int64_t h, std::int64_t w, int saat, int tiefe)
    {
        // Reseeds the state shared with the calling level, which goes on after the return from
        // wherever this call left it. Depth-first order is therefore part of the result.
        ZufallSaat(static_cast<std::uint32_t>(saat));
        // A draw is at most 32767, so the split stays below h: 16384 of 100 rows gives 50. It can
        // be 0, which leaves empty parts and one of full height.
        const std::int64_t zs = std::int64_t{ZufallZahl()} * h / 32768;
        const std::int64_t ss = std::int64_t{ZufallZahl()} * w / 32768;
        const std::int64_t teile[4][4] = {
            {z0, s0, zs, ss}, {z0, s0 + ss, zs, w - ss}, {z0 + zs, s0, h - zs, ss}, {z0 + zs, s0 + ss, h - zs, w - ss}};
        for (const auto& t : teile)
        {
            // Drawn even for parts that are split further and leave the colour unused; skipping it
            // would shift all later draws. The index stays below the source size.
            const std::int64_t qz = std::int64_t{ZufallZahl()} * quellZeilen / 32768;
            const std::int64_t qs = std::int64_t{ZufallZahl()} * quellSpalten / 32768;
            // 0..1000, so stopp is roughly the chance in thousandths that a part is painted
            // without further splitting. At 0 or below it stops none, above 1000 all.
            const int s = ZufallZahl() * 1000 / 32767;
            // The recursion is bounded for the rare splits that keep a part whole.
            if (t[2] < kleinsteHoehe || t[3] < kleinsteBreite || s < stopp || tiefe > 64)
                Farbe(t, qz, qs);
            else
                Flaeche(t[0], t[1], t[2], t[3], ZufallZahl(), tiefe + 1);
        }
    }

    void Farbe(const std::int64_t* t, std::int64_t qz, std::int64_t qs)
    {
        for (int k = 0; k < K; ++k)
        {
            // One source position serves all planes, which keeps the colour of a pixel together;
            // an empty source paints 0 and is not read.
            const std::uint16_t f = quellZeilen > 0 && quellSpalten > 0 ? quelle[k][qz * quellSpalten + qs] : 0;
            for (std::int64_t r = t[0]; r < t[0] + t[2]; ++r)
                std::fill(ziel[k] + r * zielSpalten + t[1], ziel[k] + r * zielSpalten + t[1] + t[3], f);
        }
    }
};

} // namespace

int MosaikI2(int saat, int kleinsteHoehe, int kleinsteBreite, int stoppWert, const I2Matrix& quelle, I2Matrix& ziel)
{
    // The minimum sizes decide when splitting ends: a part below either one is painted as it is.
    MosaikLauf<1> lauf{{quelle.pixels}, std::max(quelle.rows, 0), std::max(quelle.columns, 0), {ziel.pixels},
                       ziel.columns, std::max(kleinsteHoehe, 2), std::max(kleinsteBreite, 2), stoppWert};
    lauf.Flaeche(0, 0, std::max(ziel.rows, 0), std::max(ziel.columns, 0), saat, 0);
    return 0;
}

int MosaikC3I2(int saat, int kleinsteHoehe, int kleinsteBreite, int stoppWert, const C3I2Matrizen& quelle,
               C3I2Matrizen& ziel)
{
    // The draws do not depend on the number of planes, so equal sizes and parameters give the same
    // layout as MosaikI2.
    MosaikLauf<3> lauf{{quelle.planes[0], quelle.planes[1], quelle.planes[2]},
                       std::max(quelle.planeRows, 0),
                       std::max(quelle.planeColumns, 0),
                       {ziel.planes[0], ziel.planes[1], ziel.planes[2]},
                       ziel.planeColumns,
                       std::max(kleinsteHoehe, 2),
                       std::max(kleinsteBreite, 2),
                       stoppWert};
    lauf.Flaeche(0, 0, std::max(ziel.planeRows, 0), std::max(ziel.planeColumns, 0), saat, 0);
    return 0;
}

int Schrotrauschen(int saat, int maximum, I2Matrix& bild)
{
    ZufallSaat(static_cast<std::uint32_t>(saat));
    const double grenze = std::clamp(maximum, 0, 65535);
    const std::int64_t n = std::int64_t{std::max(bild.rows, 0)} * std::max(bild.columns, 0);
    for (std::int64_t i = 0; i < n; ++i)
    {
        double summe = 0.0;
        for (int k = 0; k < 12; ++k)
            summe += ZufallZahl();
        // G has deviation 1 and stays within -6..6, as in RauschenGauss. Scaling by sqrt(v) makes
        // the variance equal to the signal, as for photon counts: v = 100 and G = 1.5 give 115. A
        // pixel of 0 stays 0 but still uses its twelve draws.
        const double g = (summe - 12 * 16383.5) / 32767.0;
        const double v = bild.pixels[i];
        bild.pixels[i] = Wert16(std::min(std::trunc(v + std::sqrt(v) * g + 0.5), grenze));
    }
    return 0;
}
