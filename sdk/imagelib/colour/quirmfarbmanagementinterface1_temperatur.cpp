// Light spectra of a colour temperature, temperatures and tints of colours, and whites
// shifted in y or in L*a*b*.
#include "colour/quirmfarbmanagementinterface1.h"

#include "colour/farbtemperatur.h"
#include "colour/lichtarten.h"
#include "core/cie_lab.h"

#include <algorithm>

namespace {

// end may equal start, which leaves a single sample. A step below 1 is refused because it would
// never advance through the range.
bool Gueltig(int start, int end, int schritt)
{
    return schritt >= 1 && end >= start;
}

FarbTripel Tripel(const CIE_XYZ& c)
{
    return FarbTripel(c.X, c.Y, c.Z);
}

// (x, y', 1 - x - y') with y' = y + dy held in 0 .. 1 - x.
void MitTonung(const CIE_XYZ& w, double deltaY, FarbTripel* aus)
{
    FarbTripel t = Tripel(w);
    t.NormiereAufSumme();
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. Example: x = 0.3, y = 0.3 and deltaY = 0.5 would give 0.8; the
    // limit 1 - 0.3 holds y at 0.7, and the third part becomes 0.
    const double y = std::clamp(t.y + deltaY, 0.0, std::max(1.0 - t.x, 0.0));
    *aus = FarbTripel(t.x, y, 1.0 - t.x - y);
}

// Divides by the sum, so (3, 4, 3) becomes (0.3, 0.4, 0.3). A sum of 0 is replaced by 1, which
// returns the values unchanged instead of dividing by zero.
FarbTripel DurchSumme(const FarbTripel& t)
{
    double s = t.x + t.y + t.z;
    if (s == 0.0)
        s = 1.0;
    return FarbTripel(t.x / s, t.y / s, t.z / s);
}

// Moves a white by a and b at constant L and returns it with the sum 1 again.
void MitLabVerschiebung(const CIE_XYZ& w, double a, double b, FarbTripel* aus)
{
    const FarbTripel n = DurchSumme(Tripel(w));
    CIE_Lab lab;
    // The white is its own reference here, so a usual white gets L = 100, and fy below becomes 116
    // / 116 = 1.
    lab.AusXYZ(n.x, n.y, n.z, &n);
    const double fy = (lab.L + 16.0) / 116.0;
    // These lines invert the L*a*b* formulas, and the cubes below undo their cube root. With fy =
    // 1, a = 25 gives fx = 1.05 and a factor of about 1.158 on x; b = 20 gives fz = 0.9 and 0.729
    // on z. With a = b = 0 the white is returned unchanged.
    const double fx = fy + a / 500.0;
    const double fz = fy - b / 200.0;
    *aus = DurchSumme(FarbTripel(n.x * fx * fx * fx, n.y * fy * fy * fy, n.z * fz * fz * fz));
}

} // namespace

int QuirmFarbmanagementInterface1::ErzeugeTageslichtSpektrum(double temperatur, int start, int end, int schritt,
                                                            DVektor* aus)
{
    if (!Gueltig(start, end, schritt))
        return -3;
    // Set only for a valid range, so the -3 case keeps the old sampling. It is replaced even when
    // aus is a vector other than lichtSpektrum_.
    lichtAbtastung_ = Abtastung{start, end, schritt};
    return TageslichtSpektrum(temperatur, start, end, schritt, aus);
}

int QuirmFarbmanagementInterface1::SetzeTageslichtSpektrum(double temperatur, int start, int end, int schritt)
{
    // Writing into the member keeps lichtSpektrum_ and lichtAbtastung_ describing the same
    // samples.
    return ErzeugeTageslichtSpektrum(temperatur, start, end, schritt, &lichtSpektrum_);
}

int QuirmFarbmanagementInterface1::ErzeugePlanckSpektrum(double temperatur, int start, int end, int schritt,
                                                        DVektor* aus)
{
    if (!Gueltig(start, end, schritt))
        return -3;
    lichtAbtastung_ = Abtastung{start, end, schritt};
    return PlanckSpektrum(temperatur, start, end, schritt, aus);
}

int QuirmFarbmanagementInterface1::SetzePlanckSpektrum(double temperatur, int start, int end, int schritt)
{
    return ErzeugePlanckSpektrum(temperatur, start, end, schritt, &lichtSpektrum_);
}

int QuirmFarbmanagementInterface1::TemperaturUndTonungAusXYZ(const CIE_XYZ* xyz, double* temperatur, double* tonung)
{
    FarbortZuTemperaturTonung(temperatur, tonung, *xyz);
    return 0;
}

namespace {
// L*a*b* of q / Y_q relative to w / Y_w (dividing by 1 for a Y of 0).
void LabAbstand(const CIE_XYZ& q, const CIE_XYZ& w, double* a, double* b)
{
    // Bringing both colours to Y = 1 removes brightness, so a and b show a difference in colour
    // only. (48, 50, 41) against (96, 100, 82) gives 0 for both.
    const double yq = q.Y != 0.0 ? q.Y : 1.0;
    const double yw = w.Y != 0.0 ? w.Y : 1.0;
    const FarbTripel weiss(w.X / yw, w.Y / yw, w.Z / yw);
    CIE_Lab lab;
    lab.AusXYZ(q.X / yq, q.Y / yq, q.Z / yq, &weiss);
    *a = lab.a;
    *b = lab.b;
}
} // namespace

// Works in two steps: first the temperature that belongs to the colour, then the Planck white of
// that temperature as the reference. The second step reads *temperatur, so the order is fixed.
int QuirmFarbmanagementInterface1::LabAbstandZumPlanckweiss(const CIE_XYZ* xyz, double* temperatur, double* a,
                                                           double* b)
{
    const Abtastung& s = xyzAbtastung_;
    FarbtemperaturPlanckRichtung(temperatur, s.start, s.end, s.schritt, xyzSpektrum_, Tripel(*xyz));
    CIE_XYZ w;
    PlanckXYZ(*temperatur, s.start, s.end, s.schritt, xyzSpektrum_, &w);
    LabAbstand(*xyz, w, a, b);
    return 0;
}

// The daylight counterpart of TonungZumPlanckweiss: it finds the temperature and then reports how
// far the colour's AnteilY lies from that of the white.
int QuirmFarbmanagementInterface1::TonungZumTageslicht(const CIE_XYZ* farbe, double* temperatur, double* deltaY)
{
    const Abtastung& s = xyzAbtastung_;
    FarbtemperaturTageslicht(temperatur, s.start, s.end, s.schritt, xyzSpektrum_, Tripel(*farbe));
    // Starts at zero because TageslichtXYZ is called only from 4000 K upwards; below that, w keeps
    // these zeros.
    CIE_XYZ w(0.0, 0.0, 0.0);
    if (*temperatur >= 4000.0)
        TageslichtXYZ(*temperatur, s.start, s.end, s.schritt, xyzSpektrum_, &w);
    *deltaY = Tripel(*farbe).AnteilY() - Tripel(w).AnteilY();
    return 0;
}

int QuirmFarbmanagementInterface1::LabAbstandZumTageslichtweiss(const CIE_XYZ* xyz, double* temperatur, double* a,
                                                               double* b)
{
    const Abtastung& s = xyzAbtastung_;
    // The L*a*b* distances use the Richtung variant of the temperature search, while the methods
    // that return deltaY use the variant without it. The two can therefore report different
    // temperatures for one colour.
    FarbtemperaturTageslichtRichtung(temperatur, s.start, s.end, s.schritt, xyzSpektrum_, Tripel(*xyz));
    CIE_XYZ w(0.0, 0.0, 0.0);
    if (*temperatur >= 4000.0)
        TageslichtXYZ(*temperatur, s.start, s.end, s.schritt, xyzSpektrum_, &w);
    LabAbstand(*xyz, w, a, b);
    return 0;
}

int QuirmFarbmanagementInterface1::FarbortAusTemperaturUndTonung(FarbTripel* aus, double temperatur, double tonung)
{
    TemperaturTonungZuFarbort(temperatur, tonung, aus);
    return 0;
}

namespace {
// Returns a zero white below 4000 K. TageslichtweissMitLabVerschiebung tests the same limit before
// it calls this, so there the white is always computed.
CIE_XYZ TageslichtWeiss(double t, const QuirmFarbmanagementInterface1::Abtastung& s, const FarbTripelVektor& b)
{
    CIE_XYZ w(0.0, 0.0, 0.0);
    if (t >= 4000.0)
        TageslichtXYZ(t, s.start, s.end, s.schritt, b, &w);
    return w;
}
} // namespace

int QuirmFarbmanagementInterface1::PlanckweissMitLabVerschiebung(FarbTripel* aus, double temperatur, double a,
                                                                double b)
{
    const Abtastung& s = xyzAbtastung_;
    CIE_XYZ w;
    PlanckXYZ(temperatur, s.start, s.end, s.schritt, xyzSpektrum_, &w);
    MitLabVerschiebung(w, a, b, aus);
    return 0;
}

int QuirmFarbmanagementInterface1::TageslichtweissMitTonung(FarbTripel* aus, double temperatur, double deltaY)
{
    MitTonung(TageslichtWeiss(temperatur, xyzAbtastung_, xyzSpektrum_), deltaY, aus);
    return 0;
}

int QuirmFarbmanagementInterface1::TageslichtweissMitLabVerschiebung(FarbTripel* aus, double temperatur, double a,
                                                                    double b)
{
    // Below 4000 K there is no daylight white to shift.
    if (!(temperatur >= 4000.0)) {
        *aus = FarbTripel(0.0, 0.0, 0.0);
        // Reports success with a zero triple, so callers must look at *aus to recognise this case.
        // The negated comparison also sends a NaN temperature here.
        return 0;
    }
    MitLabVerschiebung(TageslichtWeiss(temperatur, xyzAbtastung_, xyzSpektrum_), a, b, aus);
    return 0;
}

int QuirmFarbmanagementInterface1::TonungZumPlanckweiss(const CIE_XYZ* farbe, double* temperatur, double* deltaY)
{
    const Abtastung& s = xyzAbtastung_;
    FarbtemperaturPlanck(temperatur, s.start, s.end, s.schritt, xyzSpektrum_, Tripel(*farbe));
    CIE_XYZ w;
    PlanckXYZ(*temperatur, s.start, s.end, s.schritt, xyzSpektrum_, &w);
    *deltaY = Tripel(*farbe).AnteilY() - Tripel(w).AnteilY();
    return 0;
}

// Adds deltaY to the y of the Planck white. Given the temperature and deltaY from
// TonungZumPlanckweiss, it restores the colour's y within the limits of MitTonung, but x is that
// of the white and not of the original colour.
int QuirmFarbmanagementInterface1::PlanckweissMitTonung(FarbTripel* aus, double temperatur, double deltaY)
{
    const Abtastung& s = xyzAbtastung_;
    CIE_XYZ w;
    PlanckXYZ(temperatur, s.start, s.end, s.schritt, xyzSpektrum_, &w);
    MitTonung(w, deltaY, aus);
    return 0;
}
