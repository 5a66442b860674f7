/*
 * Paints a chromaticity triangle with colour marks and a brightness ramp, and computes how far one
 * component of a colour can be scaled before it meets an edge of a gamut triangle. The painter
 * reduces colours to their shares of the component sum and stores pixels through one clamping
 * helper, in the order triangle, marks, ramp, so that later parts cover earlier ones. The gamut
 * calculation is independent of it and keeps no state.
 */
#include "colour/farbdreieck.h"

#include "core/cie_xyz.h"
#include "core/farbtripelvektor.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

inline std::uint16_t Abschneiden(double wert)
{
    // Written as a negation so that NaN also ends as 0.
    if (!(wert > 0.0))
        return 0;
    return wert >= 65535.0 ? 65535 : static_cast<std::uint16_t>(wert);
}

struct Farbort
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Farbort FarbortVon(const FarbTripel& f)
{
    const double s = f.x + f.y + f.z;
    if (s == 0.0)
        return {};
    return {f.x / s, f.y / s, f.z / s};
}

void Setze(I2Matrix* p[3], std::int64_t index, double l, const Farbort& f)
{
    p[0]->pixels[index] = Abschneiden(l * f.x);
    p[1]->pixels[index] = Abschneiden(l * f.y);
    p[2]->pixels[index] = Abschneiden(l * f.z);
}

// Chromaticity x and y of an XYZ value; false when its sum is 0 or not finite.
bool Chromatizitaet(const CIE_XYZ& c, double* x, double* y)
{
    const double s = c.X + c.Y + c.Z;
    if (s == 0.0 || !std::isfinite(s))
        return false;
    *x = c.X / s;
    *y = c.Y / s;
    return true;
}

struct Bereich
{
    // Starting at 1 keeps the unscaled colour within the range whatever factors are taken.
    double tief = 1.0;
    double hoch = 1.0;

    void Nimm(double f)
    {
        if (f < tief)
            tief = f;
        else if (f > hoch)
            hoch = f;
    }
};

}  // namespace

int ZeichneFarbdreieck(const FarbTripelVektor& liste, int referenz, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                       int maximum, int c, int d, int e)
{
    I2Matrix* p[3] = {p1, p2, p3};
    const int n = p1->columns;
    const int zeilen = p1->rows;
    for (I2Matrix* ebene : {p2, p3})
        if (ebene->rows != zeilen || ebene->columns != n)
            return -1;
    if (n != zeilen - d || n < 0 || d < 0)
        return -1;
    const double q = 1.0 / (n + 1.0);
    const double l = maximum;

    for (int i = 0; i < n; ++i) {
        const double y = 1.0 - (i + 1) * q;
        for (int j = 0; j < n; ++j) {
            const std::int64_t index = static_cast<std::int64_t>(i) * n + j;
            const double x = (j + 1) * q;
            // z equals (i - j) * q, so it is not negative up to the diagonal. With n = 3, q is
            // 0.25 and pixel (2, 0) holds x = 0.25, y = 0.25, z = 0.5.
            if (j <= i)
                Setze(p, index, l, {x, y, 1.0 - x - y});
            else
                Setze(p, index, 0.0, {});
        }
    }

    if (c > 0) {
        // Positions come from measured colours: anything not finite or far away is skipped.
        const double grenze = 2.0 * (static_cast<double>(zeilen) + c) + 2.0;
        for (std::int32_t k = 0; k < liste.count; ++k) {
            const Farbort f = FarbortVon(liste[k]);
            // Inverts the pixel formula above: u is the column, v the row. Inside the triangle u
            // <= v, so taking the smaller as row moves the mark into the black half: with n = 3, x
            // = y = 0.25 gives u = 0, v = 2 and a mark at row 0, column 2.
            const double ud = std::trunc((f.x - q) / q);
            const double vd = std::trunc((1.0 - q - f.y) / q);
            // The test must precede the integer conversion, which is undefined for values that do
            // not fit. A mark skipped for its distance would be clipped away entirely.
            if (!std::isfinite(ud) || !std::isfinite(vd) || std::fabs(ud) > grenze || std::fabs(vd) > grenze)
                continue;
            const std::int64_t u = static_cast<std::int64_t>(ud);
            const std::int64_t v = static_cast<std::int64_t>(vd);
            const std::int64_t z0 = std::max<std::int64_t>(std::min(u, v) - c, 0);
            const std::int64_t z1 = std::min<std::int64_t>(std::min(u, v) + c - 1, zeilen - 1);
            const std::int64_t s0 = std::max<std::int64_t>(std::max(u, v) - c, 0);
            const std::int64_t s1 = std::min<std::int64_t>(std::max(u, v) + c - 1, n - 1);
            for (std::int64_t zeile = z0; zeile <= z1; ++zeile)
                for (std::int64_t spalte = s0; spalte <= s1; ++spalte)
                    Setze(p, zeile * n + spalte, l, f);
        }
    }

    const Farbort ref = liste.count > 0 ? FarbortVon(liste[referenz]) : Farbort{};
    const double groesste = std::max({ref.x, ref.y, ref.z});
    // A black reference has no chromaticity: its ramp stays black.
    const double faktor = groesste > 0.0 && n > 0 ? e / (groesste * n) : 0.0;
    for (int i = n; i < zeilen; ++i)
        for (int k = 0; k < n; ++k) {
            // The largest component in column k is k * e / n. With shares (0.5, 0.25, 0.25), e =
            // 1000 and n = 100, column 50 gets s = 1000 and the values 500, 250 and 250.
            const double s = k * faktor;
            Setze(p, static_cast<std::int64_t>(i) * n + k, s, ref);
        }
    return 1;
}

int BerechneGamutFaktoren(const CIE_XYZ& r1, const CIE_XYZ& r2, const CIE_XYZ& r3, const CIE_XYZ& p, double* xMin,
                          double* xMax, double* yMin, double* yMax, double* zMin, double* zMax)
{
    const CIE_XYZ* kanten[3][2] = {{&r1, &r2}, {&r1, &r3}, {&r2, &r3}};
    Bereich bx;
    Bereich by;
    Bereich bz;
    const double X = p.X;
    const double Y = p.Y;
    const double Z = p.Z;
    for (const auto& kante : kanten) {
        double xa, ya, xb, yb;
        if (!Chromatizitaet(*kante[0], &xa, &ya) || !Chromatizitaet(*kante[1], &xb, &yb))
            continue;
        // Only a meeting point on the edge itself counts; undefined ones give NaN and fail.
        auto zaehlt = [](double f, double t) { return std::isfinite(f) && t >= 0.0 && t <= 1.0; };

        // Scaling X by f gives x = fX / (fX + Y + Z) and y = Y / (fX + Y + Z); put into the line
        // of the edge, this yields fx, and tx is the place along the edge. For (1, 1, 2) and an
        // edge from (0.5, 0.1) to (0.7, 0.3), fx = 2.2 / 0.6 leads to (0.55, 0.15), so tx = 0.25.
        const double k = (yb - ya) / (xb - xa);
        if (std::isfinite(k)) {
            const double fx = (Y - ya * (Y + Z) + xa * (Y + Z) * k) / (X * (k + ya - xa * k));
            const double tx = (fx * X / (fx * X + Y + Z) - xa) / (xb - xa);
            if (zaehlt(fx, tx))
                bx.Nimm(fx);
            const double fz = (Y - k * X - (ya - k * xa) * (X + Y)) / (Z * (ya - k * xa));
            const double tz = (X / (X + Y + fz * Z) - xa) / (xb - xa);
            if (zaehlt(fz, tz))
                bz.Nimm(fz);
        }
        // Y is solved with the inverse slope, since its place is measured along y. A vertical edge
        // therefore skips fx and fz, a horizontal one skips fy.
        const double ki = (xb - xa) / (yb - ya);
        if (std::isfinite(ki)) {
            const double a = xa - ki * ya;
            const double fy = (X - a * (X + Z)) / (Y * (a + ki));
            const double ty = (fy * Y / (X + fy * Y + Z) - ya) / (yb - ya);
            if (zaehlt(fy, ty))
                by.Nimm(fy);
        }
    }
    *xMin = bx.tief;
    *xMax = bx.hoch;
    *yMin = by.tief;
    *yMax = by.hoch;
    *zMin = bz.tief;
    *zMax = bz.hoch;
    return 0;
}
