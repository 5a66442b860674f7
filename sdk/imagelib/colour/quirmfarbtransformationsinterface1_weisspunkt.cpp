/*
 * Moves the white point of the monitor matrix depending on the colour temperature of a reference
 * RGB value and stores the result in angepassteMonitormatrix_. The reference goes through the XYZ
 * conversion, so its expansion must be installed when the shift is on. The mode sets how strongly
 * temperature and tint react; the primaries stay and a new matrix is built around the shifted
 * white. Wherever that is not possible, the plain monitor matrix is used.
 */
#include "colour/quirmfarbtransformationsinterface1.h"

#include "colour/farbtemperatur.h"
#include "core/farbtripel.h"

#include <algorithm>
#include <cmath>

namespace {

// Out of range or not a number: held at the bounds, NaN at the lower one.
double Halte(double v, double tief, double hoch)
{
    // std::clamp would hand NaN through, since its comparisons are false for NaN.
    if (std::isnan(v))
        return tief;
    return std::clamp(v, tief, hoch);
}

}  // namespace

int QuirmFarbtransformationsInterface1::BerechneWeisspunktAnpassung()
{
    const DMatrix& m = monitormatrix_;
    DMatrix& a = angepassteMonitormatrix_;
    if (!verschiebungAn_ || m.rows != 3 || m.columns != 3) {
        a.Kopiere(&m);
        return 0;
    }
    const double* w = verschiebungWerte_;
    const int modus = verschiebungSchalter_[2];
    const double g = w[3];
    const double h = w[4];

    CIE_XYZ xyz1;
    TransformiereWertXYZ(w[0], w[1], w[2], &xyz1.X, &xyz1.Y, &xyz1.Z);
    double t1, tint1;
    FarbortZuTemperaturTonung(&t1, &tint1, xyz1);

    CIE_XYZ p1, p2, p3, weiss;
    p1.PrimaerfarbenAusMatrix(&p2, &p3, &weiss, &m);
    double tw, tintw;
    FarbortZuTemperaturTonung(&tw, &tintw, weiss);

    double t2 = 0.0;
    double tint2 = 0.0;
    if (modus >= 1 && modus <= 5) {
        // The plain 3 x 3 product, not the expansion.
        CIE_XYZ xyz2(1.0, 1.0, 1.0);
        if (xyzMatrix_.columns == 3 && xyzMatrix_.rows == 3) {
            const double* x = xyzMatrix_.elements;
            xyz2 = CIE_XYZ(x[0] * w[5] + x[1] * w[6] + x[2] * w[7], x[3] * w[5] + x[4] * w[6] + x[5] * w[7],
                           x[6] * w[5] + x[7] * w[6] + x[8] * w[7]);
        }
        FarbortZuTemperaturTonung(&t2, &tint2, xyz2);
    }

    double tr = t1;
    double gs = g;
    double hs = h;
    if (modus == 1) {
        gs = g + (t2 - t1) * w[8];
        hs = h + (tint2 - tint1) * w[9];
    } else if (modus >= 2 && modus <= 5) {
        if (t2 != tw) {
            // The factor is 0 at t1 = tw and 1 at t1 = t2; modes 2 to 5 raise the ratio to the
            // powers 1 to 4.
            const double f = std::pow((t1 - tw) / (t2 - tw), modus - 1);
            gs = g * f;
            hs = h * f;
        }
    } else if (modus == 6 || modus == 7) {
        if (tw != 0.0) {
            // u is 0 at tw and 1 at half of tw. With tw = 6000 and t1 = 4500 it is 0.5, giving
            // 0.25 in mode 6 and 0.0625 in mode 7.
            const double u = (t1 - tw) / (0.5 * tw - tw);
            const double f = modus == 6 ? u * u : u * u * u * u;
            gs = g * f;
            hs = h * f;
        }
    } else if (modus == 8) {
        // Here g, not the reference, sets the temperature. With tw = 6500 and g = 0.2, tr is 8400
        // and t becomes 4600.
        tr = g > 0.0 ? tw + (16000.0 - tw) * g : g < 0.0 ? tw - (3000.0 - tw) * g : tw;
        gs = 1.0;
    }

    // Shifts away from the reference: tw = 6500, tr = 5000 and gs = 0.4 give 7100.
    const double t = Halte(tw + (tw - tr) * gs, 3000.0, 16000.0);
    const double tint = Halte(tintw + (tintw - tint1) * hs, -100.0, 100.0);

    FarbTripel f;
    TemperaturTonungZuFarbort(t, tint, &f);
    if (!(f.y > 0.0)) {
        a.Kopiere(&m);
        return 0;
    }
    const CIE_XYZ neuesWeiss(f.x / f.y, 1.0, f.z / f.y);
    a.Create(3, 3);
    p1.MatrixAusPrimaerfarben(&p2, &p3, &neuesWeiss, &a);
    if (p1.WeichtVonMatrixAb(&p2, &p3, &neuesWeiss, &a))
        a.Kopiere(&m);
    return 0;
}
