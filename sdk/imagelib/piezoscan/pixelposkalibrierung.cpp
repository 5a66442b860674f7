/*
 * Turns the gap between target and measured positions of an nx by ny scan grid into corrected
 * scanner commands. M holds the commands that were sent and the positions they reached; R brings
 * the target positions and receives the new commands, both stored row by row in arrays the caller
 * owns. Each Kalibriere first stores its arguments through Speichere, then estimates locally how
 * command and position change together, and finishes with RundeUndBegrenze. The four variants
 * differ in that local model and in whether a point starts from its own measured command or from a
 * neighbour already corrected.
 */
#include "piezoscan/pixelposkalibrierung.h"

#include <algorithm>
#include <cmath>

PixelPosKalibrierung000::PixelPosKalibrierung000(double xMin, double xMax, double yMin, double yMax)
    : bereichX{xMin, xMax}, bereichY{yMin, yMax}
{
}

// The members are set even when the check fails, and the pointers are kept, not the data. The
// check comes last in importance only for the callers: they must not touch M or R after a false
// result.
bool PixelPosKalibrierung000::Speichere(int n, int m, const ScanPosition* mess, ScanPosition* soll)
{
    nx = n;
    ny = m;
    M = mess;
    R = soll;
    return n >= 1 && m >= 1 && mess != nullptr && soll != nullptr;
}

bool PixelPosKalibrierung000::ZeilenWaagerecht() const
{
    const ScanPosition& a = R[0];
    const ScanPosition& b = R[nx - 1];
    // Only the targets of the first row decide. Written as a negated comparison, a tie, a single
    // column or a NaN counts as horizontal.
    return !(std::fabs(b.PositionY - a.PositionY) > std::fabs(b.PositionX - a.PositionX));
}

// Divisions by a zero distance, as when two measured positions coincide, end up here as infinity
// or NaN. Each axis falls back to its measured command separately.
void PixelPosKalibrierung000::Endlich(int k)
{
    if (!std::isfinite(R[k].StellwertX))
        R[k].StellwertX = M[k].StellwertX;
    if (!std::isfinite(R[k].StellwertY))
        R[k].StellwertY = M[k].StellwertY;
}

int PixelPosKalibrierung000::KorrigierePunkt(int p, int a, int b)
{
    const double px = M[p].PositionX, py = M[p].PositionY;
    const double ux = M[a].PositionX - px, uy = M[a].PositionY - py;
    const double vx = M[b].PositionX - px, vy = M[b].PositionY - py;
    const double dx = R[p].PositionX - px, dy = R[p].PositionY - py;
    const double det = ux * vy - uy * vx;
    double alpha = 0.0, beta = 0.0;
    // Cramer's rule splits the error d into alpha * u + beta * v. With u = (-10, 0), v = (0, 10)
    // and d = (2, 5), det is -100, alpha -0.2 and beta 0.5. If the neighbours lie on one line with
    // the point, both stay 0 and the measured command is kept.
    if (det != 0.0 && !std::isnan(det)) {
        alpha = (dx * vy - dy * vx) / det;
        beta = (ux * dy - uy * dx) / det;
    }
    alpha *= daempfung * 0.01;
    beta *= daempfung * 0.01;
    // The mix found for the positions is applied to the command differences, which assumes the
    // scanner is linear between these three points. Only M supplies commands, so the order of the
    // points does not matter.
    R[p].StellwertX = M[p].StellwertX + alpha * (M[a].StellwertX - M[p].StellwertX) +
                      beta * (M[b].StellwertX - M[p].StellwertX);
    R[p].StellwertY = M[p].StellwertY + alpha * (M[a].StellwertY - M[p].StellwertY) +
                      beta * (M[b].StellwertY - M[p].StellwertY);
    Endlich(p);
    return 0;
}

int PixelPosKalibrierung000::RundeUndBegrenze()
{
    for (int k = 0; k < nx * ny; ++k) {
        // Adding 0.5 before truncating rounds nonnegative values to the nearest integer: 12.6
        // becomes 13.1, then 13. Clamping after the addition keeps the half from lifting a command
        // over the upper limit.
        R[k].StellwertX = std::trunc(std::min(std::max(R[k].StellwertX + 0.5, bereichX[0]), bereichX[1]));
        R[k].StellwertY = std::trunc(std::min(std::max(R[k].StellwertY + 0.5, bereichY[0]), bereichY[1]));
    }
    return 0;
}

int PixelPosKalibrierung000::Kalibriere(int n, int m, const ScanPosition* mess, ScanPosition* soll)
{
    // Row 0 reads the row below and each row start its right neighbour.
    if (!Speichere(n, m, mess, soll) || n < 2 || m < 2)
        return 1;
    // Point 0 is not corrected here: R[0] keeps the command the caller put in, apart from rounding
    // and clamping.
    for (int c = 1; c < nx; ++c)
        KorrigierePunkt(c, c - 1, nx + c);
    for (int r = 1; r < ny; ++r) {
        const int f = r * nx;
        const int gespeichert = daempfung;
        // A row start has no left neighbour, so it leans on its right one and gets half the
        // damping factor. The old value must be back before the rest of the row is corrected.
        daempfung = daempfung / 2;
        KorrigierePunkt(f, f + 1, f - nx);
        daempfung = gespeichert;
        for (int c = 1; c < nx; ++c)
            KorrigierePunkt(f + c, f + c - 1, f + c - nx);
    }
    return RundeUndBegrenze();
}

int PixelPosKalibrierung001::Kalibriere(int n, int m, const ScanPosition* mess, ScanPosition* soll)
{
    if (!Speichere(n, m, mess, soll))
        return 1;
    const bool waagerecht = ZeilenWaagerecht();
    R[0].StellwertX = M[0].StellwertX;
    R[0].StellwertY = M[0].StellwertY;
    // The last row has no following row to measure a step from and reuses these; with a single row
    // they stay at 1.
    double schrittX = 1.0, schrittY = 1.0;  // scx / spx and scy / spy of the last step
    auto korrigiereZeile = [&](int f, double gx, double gy) {
        for (int c = 1; c < nx; ++c) {
            const int k = f + c;
            // The gain is command units per position unit: if 1000 command units moved the beam by
            // 500, the gain is 2 and an error of 3 adds 6.
            R[k].StellwertX = M[k].StellwertX + (R[k].PositionX - M[k].PositionX) * gx;
            R[k].StellwertY = M[k].StellwertY + (R[k].PositionY - M[k].PositionY) * gy;
            Endlich(k);
        }
    };
    auto spanne = [&](int f, double* zx, double* zy) {
        const int l = f + nx - 1;
        *zx = (M[l].StellwertX - M[f].StellwertX) / (M[l].PositionX - M[f].PositionX);
        *zy = (M[l].StellwertY - M[f].StellwertY) / (M[l].PositionY - M[f].PositionY);
    };
    for (int r = 0; r + 1 < ny; ++r) {
        const int f = r * nx, l = f + nx - 1, nn = l + 1;
        double zx = 0.0, zy = 0.0;
        spanne(f, &zx, &zy);
        schrittX = (M[nn].StellwertX - M[l].StellwertX) / (M[nn].PositionX - M[l].PositionX);
        schrittY = (M[nn].StellwertY - M[l].StellwertY) / (M[nn].PositionY - M[l].PositionY);
        // The axis along the row takes its gain from the row's two ends, the other axis from the
        // step to the next row. Within a row the cross axis hardly moves, so its quotient would be
        // unreliable.
        korrigiereZeile(f, waagerecht ? zx : schrittX, waagerecht ? schrittY : zy);
        R[nn].StellwertX = M[nn].StellwertX + (R[nn].PositionX - M[nn].PositionX) * schrittX;
        R[nn].StellwertY = M[nn].StellwertY + (R[nn].PositionY - M[nn].PositionY) * schrittY;
        Endlich(nn);
    }
    const int f = (ny - 1) * nx;
    double zx = 0.0, zy = 0.0;
    spanne(f, &zx, &zy);
    korrigiereZeile(f, waagerecht ? zx : schrittX, waagerecht ? schrittY : zy);
    return RundeUndBegrenze();
}

int PixelPosKalibrierung002::Kalibriere(int n, int m, const ScanPosition* mess, ScanPosition* soll)
{
    if (!Speichere(n, m, mess, soll) || !ZeilenWaagerecht())
        return 1;
    R[0].StellwertX = M[0].StellwertX;
    R[0].StellwertY = M[0].StellwertY;
    double gy = 1.0;
    auto korrigiereZeile = [&](int f) {
        const int l = f + nx - 1;
        const double tx = R[l].PositionX - R[f].PositionX;
        const double px = M[l].PositionX - M[f].PositionX;
        const double cx = M[l].StellwertX - M[f].StellwertX;
        const double tyd = R[l].PositionY - R[f].PositionY;
        const double pyd = M[l].PositionY - M[f].PositionY;
        for (int c = 1; c < nx; ++c) {
            const int k = f + c;
            const double s = (R[k].PositionX - R[f].PositionX) / tx;
            // The measured command offset is stretched by the point's share s of the width error.
            // With target width 110, measured width 100 and command span 200, the last point gets
            // 200 + 10 * 1 * 2 = 220 and a point at s = 0.5 gets 10 extra.
            R[k].StellwertX = R[f].StellwertX + (M[k].StellwertX - M[f].StellwertX) + (tx - px) * s * cx / px;
            R[k].StellwertY = R[f].StellwertY + (M[k].StellwertY - M[f].StellwertY) + (tyd - pyd) * s * gy;
            Endlich(k);
        }
    };
    for (int r = 0; r + 1 < ny; ++r) {
        const int f = r * nx, l = f + nx - 1, nn = l + 1;
        gy = (M[nn].StellwertY - M[l].StellwertY) / (M[nn].PositionY - M[l].PositionY);
        // This must come before the row change, which builds on the corrected command of the row's
        // last point; the next row then builds on nn.
        korrigiereZeile(f);
        R[nn].StellwertX = R[l].StellwertX + (R[nn].PositionX - R[l].PositionX) * (M[nn].StellwertX - M[l].StellwertX) /
                                                 (M[nn].PositionX - M[l].PositionX);
        R[nn].StellwertY = R[l].StellwertY + (R[nn].PositionY - R[l].PositionY) * gy;
        Endlich(nn);
    }
    korrigiereZeile((ny - 1) * nx);
    RundeUndBegrenze();
    return 0;
}

namespace {

// Symmetric 2 x 2 model (dpx, dpy) = (F dcx + G dcy, G dcx + F dcy) from records i to j of M.
struct Modell2x2 {
    double F = 0.0, G = 0.0;
    Modell2x2(const ScanPosition& i, const ScanPosition& j)
    {
        const double dcx = j.StellwertX - i.StellwertX, dcy = j.StellwertY - i.StellwertY;
        const double dpx = j.PositionX - i.PositionX, dpy = j.PositionY - i.PositionY;
        // Equal magnitudes of dcx and dcy make q zero. F and G then turn infinite or NaN, and so
        // do the commands from Setze, which Endlich replaces.
        const double q = dcx * dcx - dcy * dcy;
        F = (dcx * dpx - dcy * dpy) / q;
        G = (dcx * dpy - dcy * dpx) / q;
    }
    // R[k].command = R[basis].command + inverse(R[k].target - R[basis].target).
    void Setze(const ScanPosition& basis, ScanPosition& ziel) const
    {
        const double tx = ziel.PositionX - basis.PositionX, ty = ziel.PositionY - basis.PositionY;
        const double n = F * F - G * G;
        // A command step (100, 0) that moved the position by (50, 5) gives F = 0.5 and G = 0.05. A
        // target offset of (50, 5) then yields n = 0.2475 and leads back to (100, 0).
        ziel.StellwertX = basis.StellwertX + (F * tx - G * ty) / n;
        ziel.StellwertY = basis.StellwertY + (F * ty - G * tx) / n;
    }
};

} // namespace

int PixelPosKalibrierung003::Kalibriere(int n, int m, const ScanPosition* mess, ScanPosition* soll)
{
    if (!Speichere(n, m, mess, soll) || !ZeilenWaagerecht())
        return 1;
    R[0].StellwertX = M[0].StellwertX;
    R[0].StellwertY = M[0].StellwertY;
    auto korrigiereZeile = [&](int f) {
        const Modell2x2 modell(M[f], M[f + nx - 1]);
        for (int c = 1; c < nx; ++c) {
            modell.Setze(R[f], R[f + c]);
            Endlich(f + c);
        }
    };
    for (int r = 0; r + 1 < ny; ++r) {
        const int f = r * nx, l = f + nx - 1;
        korrigiereZeile(f);
        // The row change gets a model of its own from the two records it joins. Endlich follows at
        // once because the whole next row starts from this command.
        Modell2x2(M[l], M[l + 1]).Setze(R[l], R[l + 1]);
        Endlich(l + 1);
    }
    korrigiereZeile((ny - 1) * nx);
    RundeUndBegrenze();
    return 0;
}
