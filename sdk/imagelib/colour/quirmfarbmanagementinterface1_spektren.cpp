// Spectral data of the facade: curves, chart spectra, patch colours computed from them and
// their normalisation to the image's maximum value.
#include "colour/quirmfarbmanagementinterface1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using Abtastung = QuirmFarbmanagementInterface1::Abtastung;

// Keeps the light, filter, observer and camera curves with their sampling, reads them at integer
// wavelengths, and sums their products over the chart spectra into patch colours. Every lookup
// goes through Abtasten, so the curves may have different grids. The chart matrix holds
// wavelengths in row 0 and one patch in each further row. Camera patch colours get a noise
// estimate in rauschen_ and are then scaled towards maximalwert_; the normalising methods scale
// that noise along with the values. Curves and chart spectra must be set before the methods that
// compute from them.
bool Gueltig(int start, int end, int schritt)
{
    return schritt >= 1 && end >= start;
}

// The curve at an integer wavelength: first sample below start, last from end on, linear
// between; wert(i) reads sample i (the first one beyond the stored samples).
template <class T, class Wert>
T Abtasten(const Abtastung& a, int lambda, const Wert& wert)
{
    // An invalid step is caught here as well, which keeps the divisions below from dividing by
    // zero.
    if (lambda < a.start || a.schritt < 1)
        return wert(0);
    if (lambda >= a.end)
        return wert(a.Anzahl() - 1);
    // With start 380 and step 10, wavelength 384 gives k = 0 and d = 4, so the result is s0 plus
    // four tenths of the way to s1.
    const int k = (lambda - a.start) / a.schritt;
    const int d = (lambda - a.start) - k * a.schritt;
    const T s0 = wert(k);
    const T s1 = wert(k + 1);
    return s0 + d * (s1 - s0) / a.schritt;
}

// Supplies exactly the arithmetic the interpolation formula needs, so that Abtasten serves triples
// and plain doubles with the same code.
struct Tripel
{
    double x, y, z;
    Tripel operator+(const Tripel& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Tripel operator-(const Tripel& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Tripel operator/(double f) const { return {x / f, y / f, z / f}; }
    friend Tripel operator*(int f, const Tripel& t) { return {f * t.x, f * t.y, f * t.z}; }
};

FarbTripel AbtastenTripel(const Abtastung& a, const FarbTripelVektor& v, int lambda)
{
    const Tripel t = Abtasten<Tripel>(a, lambda, [&](int i) {
        const FarbTripel& e = v[i];
        return Tripel{e.x, e.y, e.z};
    });
    return FarbTripel(t.x, t.y, t.z);
}

double AbtastenWert(const Abtastung& a, const DVektor& v, int lambda)
{
    return Abtasten<double>(a, lambda, [&](int i) {
        // An empty curve reads as 0, so a light or filter spectrum that was not set turns every
        // product with it into 0.
        if (v.n < 1 || !v.elements)
            return 0.0;
        return v.elements[i >= 0 && i < v.n ? i : 0];
    });
}

void Summen(const FarbTripelVektor& v, double* s)
{
    s[0] = s[1] = s[2] = 0.0;
    for (std::int32_t i = 0; i < v.count; ++i) {
        s[0] += v[i].x;
        s[1] += v[i].y;
        s[2] += v[i].z;
    }
}

void Maxima(const FarbTripelVektor& v, double* m)
{
    // Starting from 0 means negative values are not reported; a maximum of 0 tells the normalising
    // methods that the channel has no positive value.
    m[0] = m[1] = m[2] = 0.0;
    for (std::int32_t i = 0; i < v.count; ++i) {
        m[0] = std::max(m[0], v[i].x);
        m[1] = std::max(m[1], v[i].y);
        m[2] = std::max(m[2], v[i].z);
    }
}

void Skaliere(FarbTripelVektor& v, const double* f)
{
    for (std::int32_t i = 0; i < v.count; ++i) {
        FarbTripel& e = v[i];
        e.x *= f[0];
        e.y *= f[1];
        e.z *= f[2];
    }
}

} // namespace

FarbTripel QuirmFarbmanagementInterface1::Beobachter(int wellenlaenge) const
{
    return AbtastenTripel(xyzAbtastung_, xyzSpektrum_, wellenlaenge);
}

// Multiplies the interpolated camera curve by (wavelength / start) to the power
// wellenlaengenExponent_. With start 400, wavelength 600 and exponent 2 the factor is 1.5 * 1.5 =
// 2.25; a negative exponent uses the inverse ratio, and 0 leaves the curve unchanged.
FarbTripel QuirmFarbmanagementInterface1::Empfindlichkeit(int wellenlaenge) const
{
    FarbTripel t = AbtastenTripel(rgbAbtastung_, rgbSpektrum_, wellenlaenge);
    const double l = wellenlaenge;
    const double l0 = rgbAbtastung_.start;
    const int n = wellenlaengenExponent_;
    // The count is widened to long long because the magnitude of the smallest int does not fit in
    // an int.
    for (long long i = 0; i < std::llabs(n); ++i) {
        const double f = n > 0 ? l / l0 : l0 / l;
        t.x *= f;
        t.y *= f;
        t.z *= f;
    }
    return t;
}

double QuirmFarbmanagementInterface1::Licht(int wellenlaenge) const
{
    return AbtastenWert(lichtAbtastung_, lichtSpektrum_, wellenlaenge);
}

double QuirmFarbmanagementInterface1::Filter(int wellenlaenge) const
{
    return AbtastenWert(filterAbtastung_, filterSpektrum_, wellenlaenge);
}

int QuirmFarbmanagementInterface1::SetzeCCSpektren(const I2Matrix* spektren, int tafelZeilen, int referenzFeld)
{
    // Passing the facade's own matrix skips the copy and updates just the two chart values.
    if (&ccSpektren_ != spektren) {
        // If the allocation fails, the matrix is reset to 0 x 0 so that its dimensions do not
        // promise pixels that are not there.
        if (ccSpektren_.Create(spektren->rows, spektren->columns) != 0)
            ccSpektren_.Create(0, 0);
        const std::int64_t n = static_cast<std::int64_t>(spektren->rows) * spektren->columns;
        if (ccSpektren_.pixels && n > 0) {
            // Pixels are 16 bits wide, hence two bytes each; a source that has dimensions but no
            // pixels is stored as zeros.
            if (spektren->pixels)
                std::memcpy(ccSpektren_.pixels, spektren->pixels, static_cast<std::size_t>(n) * 2);
            else
                std::memset(ccSpektren_.pixels, 0, static_cast<std::size_t>(n) * 2);
        }
    }
    tafelZeilen_ = tafelZeilen;
    tafelReferenzFeld_ = referenzFeld;
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeCCSpektrenEinfach(const I2Matrix* spektren, int wert)
{
    return SetzeCCSpektren(spektren, wert, wert);
}

int QuirmFarbmanagementInterface1::HoleCCSpektren(I2Matrix* spektren, int* tafelZeilen, int* referenzFeld)
{
    *referenzFeld = tafelReferenzFeld_;
    return HoleCCSpektrenEinfach(spektren, tafelZeilen);
}

int QuirmFarbmanagementInterface1::HoleCCSpektrenEinfach(I2Matrix* spektren, int* tafelZeilen)
{
    spektren->Create(ccSpektren_.rows, ccSpektren_.columns);
    const std::int64_t n = static_cast<std::int64_t>(ccSpektren_.rows) * ccSpektren_.columns;
    if (spektren->pixels && ccSpektren_.pixels && n > 0)
        std::memcpy(spektren->pixels, ccSpektren_.pixels, static_cast<std::size_t>(n) * 2);
    *tafelZeilen = tafelZeilen_;
    return 0;
}

namespace {

// The range is checked before anything is written, so a rejected call keeps the old curve and
// sampling. The number of values is not compared with the range; matching them is up to the
// caller.
int SetzeWerte(const DVektor* werte, int start, int end, int schritt, Abtastung& a, DVektor& ziel)
{
    if (!Gueltig(start, end, schritt))
        return -1;
    if (werte != &ziel) {
        ziel.Create(werte->n);
        // A negative count is treated as empty, which keeps the end pointer from lying before the
        // start.
        std::copy(werte->elements, werte->elements + std::max(werte->n, 0), ziel.elements);
    }
    a = Abtastung{start, end, schritt};
    return 0;
}

int HoleWerte(DVektor* werte, int* start, int* end, int* schritt, const Abtastung& a, const DVektor& quelle)
{
    if (werte != &quelle) {
        werte->Create(quelle.n);
        std::copy(quelle.elements, quelle.elements + std::max(quelle.n, 0), werte->elements);
    }
    *start = a.start;
    *end = a.end;
    *schritt = a.schritt;
    return 0;
}

// On success this returns the number of stored triples, where SetzeWerte returns 0; both report an
// invalid range with -1.
int SetzeTripel(const FarbTripelVektor* werte, int start, int end, int schritt, Abtastung& a, FarbTripelVektor& ziel)
{
    if (!Gueltig(start, end, schritt))
        return -1;
    if (werte != &ziel)
        werte->Kopiere(ziel);
    a = Abtastung{start, end, schritt};
    return ziel.count;
}

int HoleTripel(FarbTripelVektor* werte, int* start, int* end, int* schritt, const Abtastung& a,
               const FarbTripelVektor& quelle)
{
    if (werte != &quelle)
        quelle.Kopiere(*werte);
    *start = a.start;
    *end = a.end;
    *schritt = a.schritt;
    return werte->count;
}

} // namespace

int QuirmFarbmanagementInterface1::SetzeLichtspektrum(const DVektor* werte, int start, int end, int schritt)
{
    return SetzeWerte(werte, start, end, schritt, lichtAbtastung_, lichtSpektrum_);
}

int QuirmFarbmanagementInterface1::HoleLichtspektrum(DVektor* werte, int* start, int* end, int* schritt)
{
    return HoleWerte(werte, start, end, schritt, lichtAbtastung_, lichtSpektrum_);
}

int QuirmFarbmanagementInterface1::SetzeFilterspektrum(const DVektor* werte, int start, int end, int schritt)
{
    return SetzeWerte(werte, start, end, schritt, filterAbtastung_, filterSpektrum_);
}

int QuirmFarbmanagementInterface1::HoleFilterspektrum(DVektor* werte, int* start, int* end, int* schritt)
{
    return HoleWerte(werte, start, end, schritt, filterAbtastung_, filterSpektrum_);
}

int QuirmFarbmanagementInterface1::SetzeXYZSpektrum(const CIE_XYZVektor* werte, int start, int end, int schritt)
{
    return SetzeTripel(werte, start, end, schritt, xyzAbtastung_, xyzSpektrum_);
}

int QuirmFarbmanagementInterface1::HoleXYZSpektrum(CIE_XYZVektor* werte, int* start, int* end, int* schritt)
{
    return HoleTripel(werte, start, end, schritt, xyzAbtastung_, xyzSpektrum_);
}

int QuirmFarbmanagementInterface1::SetzeRGBSpektrum(const Sensor_RGBVektor* werte, int start, int end, int schritt)
{
    return SetzeTripel(werte, start, end, schritt, rgbAbtastung_, rgbSpektrum_);
}

int QuirmFarbmanagementInterface1::HoleRGBSpektrum(Sensor_RGBVektor* werte, int* start, int* end, int* schritt)
{
    return HoleTripel(werte, start, end, schritt, rgbAbtastung_, rgbSpektrum_);
}

int QuirmFarbmanagementInterface1::HoleBeobachterLichtKurven(CIE_XYZVektor* aus)
{
    return BerechneBeobachterLichtKurven(aus);
}

// Passes anzahl through, so callers can fill the list, normalise it and return its length in one
// expression. Here 1 selects the common factor, while KalibriereAusSpektren uses method 2 for
// that.
int QuirmFarbmanagementInterface1::Normiere(FarbTripelVektor* liste, int normierung, int anzahl)
{
    if (normierung == 1)
        NormiereListeGesamt(liste);
    else
        NormiereListeAufGleicheSummen(liste);
    return anzahl;
}

int QuirmFarbmanagementInterface1::HoleKameraLichtKurven(Sensor_RGBVektor* aus, int normierung)
{
    // The argument is evaluated before the call, so the curves are already in aus when Normiere
    // scales them.
    return Normiere(aus, normierung, BerechneKameraLichtKurven(aus));
}

int QuirmFarbmanagementInterface1::HoleKameraFilterLichtKurven(Sensor_RGBVektor* aus, int normierung)
{
    return Normiere(aus, normierung, BerechneKameraFilterLichtKurven(aus));
}

int QuirmFarbmanagementInterface1::HoleBeobachterWert(int wellenlaenge, double* x, double* y, double* z)
{
    const FarbTripel t = Beobachter(wellenlaenge);
    *x = t.x;
    *y = t.y;
    *z = t.z;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleEmpfindlichkeitsWert(int wellenlaenge, double* r, double* g, double* b)
{
    const FarbTripel t = Empfindlichkeit(wellenlaenge);
    *r = t.x;
    *g = t.y;
    *b = t.z;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleLichtWert(int wellenlaenge, double* wert)
{
    *wert = Licht(wellenlaenge);
    return 0;
}

int QuirmFarbmanagementInterface1::HoleFilterWert(int wellenlaenge, double* wert)
{
    *wert = Filter(wellenlaenge);
    return 0;
}

int QuirmFarbmanagementInterface1::HoleWellenlaengenExponent(int* exponent)
{
    *exponent = wellenlaengenExponent_;
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeWellenlaengenExponent(int exponent)
{
    wellenlaengenExponent_ = exponent;
    return 0;
}

// Each patch colour is the sum of reflectance, light and observer over the chart's wavelengths.
// The sums stay unnormalised, unlike those in BerechneRGBVektorAusSpektren.
int QuirmFarbmanagementInterface1::BerechneXYZVektorAusSpektren()
{
    const I2Matrix& s = ccSpektren_;
    xyzVektor_.SetzeKapazitaet(s.rows);
    // Without pixels or without a patch row below the wavelengths the loop does not run and the
    // list gets no entries.
    const std::int32_t felder = s.pixels && s.rows >= 2 ? s.rows - 1 : 0;
    for (std::int32_t p = 1; p <= felder; ++p) {
        double x = 0.0, y = 0.0, z = 0.0;
        for (std::int32_t i = 0; i < s.columns; ++i) {
            // Integer division drops tenths, so 5505 is looked up at 550.
            const int lambda = s.pixels[i] / 10;
            // Reflectance is stored in ten-thousandths: 10000 means 1.0 and 1800 means 0.18.
            const double rho = s.pixels[static_cast<std::int64_t>(p) * s.columns + i] * 0.0001;
            const double l = Licht(lambda);
            const FarbTripel b = Beobachter(lambda);
            x += rho * l * b.x;
            y += rho * l * b.y;
            z += rho * l * b.z;
        }
        xyzVektor_.Add(x, y, z);
    }
    referenzIndex_ = tafelReferenzFeld_;
    // The chart type follows from row and patch counts together, for example 4 rows with 24
    // patches give type 3. Any other combination leaves the previous type in place.
    if (tafelZeilen_ == 12 && felder == 240)
        tafelTyp_ = 1;
    else if (tafelZeilen_ == 10 && felder == 140)
        tafelTyp_ = 2;
    else if (tafelZeilen_ == 4 && felder == 24)
        tafelTyp_ = 3;
    return 0;
}

// Works like the XYZ sum but adds the filter and uses the camera curve. Any nonzero normierung
// scales all channels by one factor, 0 scales each channel by itself.
int QuirmFarbmanagementInterface1::BerechneRGBVektorAusSpektren(int normierung)
{
    const I2Matrix& s = ccSpektren_;
    rgbVektor_.SetzeKapazitaet(s.rows);
    rauschen_.SetzeKapazitaet(s.rows);
    const std::int32_t felder = s.pixels && s.rows >= 2 ? s.rows - 1 : 0;
    for (std::int32_t p = 1; p <= felder; ++p) {
        double r = 0.0, g = 0.0, b = 0.0;
        for (std::int32_t i = 0; i < s.columns; ++i) {
            const int lambda = s.pixels[i] / 10;
            const double rho = s.pixels[static_cast<std::int64_t>(p) * s.columns + i] * 0.0001;
            const double lf = rho * Licht(lambda) * Filter(lambda);
            const FarbTripel e = Empfindlichkeit(lambda);
            r += lf * e.x;
            g += lf * e.y;
            b += lf * e.z;
        }
        rgbVektor_.Add(r, g, b);
        // Noise is the square root of the unscaled sum, so it has to be taken before the
        // normalisation below, which keeps this relation by scaling noise with the root of the
        // factor.
        rauschen_.Add(std::sqrt(r), std::sqrt(g), std::sqrt(b));
    }
    if (normierung != 0)
        NormiereRGBVektorGesamt();
    else
        NormiereRGBVektorJeKanal();
    return 0;
}

namespace {
template <class Kurve>
int Lichtkurven(const QuirmFarbmanagementInterface1::Abtastung& a, const DVektor& licht, FarbTripelVektor* aus,
                const Kurve& kurve)
{
    const std::int32_t n = std::max(licht.n, 0);
    aus->SetzeKapazitaet(n);
    for (std::int32_t k = 0; k < n; ++k) {
        // The light spectrum sets the grid: its samples are used directly, and the other curve is
        // interpolated at those wavelengths.
        const int lambda = a.start + k * a.schritt;
        const FarbTripel t = kurve(lambda);
        const double l = licht.elements[k];
        aus->Add(t.x * l, t.y * l, t.z * l);
    }
    return n;
}
} // namespace

int QuirmFarbmanagementInterface1::BerechneBeobachterLichtKurven(FarbTripelVektor* aus)
{
    return Lichtkurven(lichtAbtastung_, lichtSpektrum_, aus, [&](int l) { return Beobachter(l); });
}

int QuirmFarbmanagementInterface1::BerechneKameraLichtKurven(FarbTripelVektor* aus)
{
    return Lichtkurven(lichtAbtastung_, lichtSpektrum_, aus, [&](int l) { return Empfindlichkeit(l); });
}

int QuirmFarbmanagementInterface1::BerechneKameraFilterLichtKurven(FarbTripelVektor* aus)
{
    return Lichtkurven(lichtAbtastung_, lichtSpektrum_, aus, [&](int l) {
        FarbTripel t = Empfindlichkeit(l);
        const double f = Filter(l);
        return FarbTripel(t.x * f, t.y * f, t.z * f);
    });
}

// Sums the light-weighted observer curves and, if asked, divides by the second sum. Sums of 95,
// 100 and 109 become 0.95, 1.0 and 1.09.
CIE_XYZ QuirmFarbmanagementInterface1::Lichtweiss(bool normiert)
{
    CIE_XYZVektor kurven(0);
    BerechneBeobachterLichtKurven(&kurven);
    double s[3];
    Summen(kurven, s);
    if (!normiert)
        return CIE_XYZ(s[0], s[1], s[2]);
    // Written as a negated comparison so that NaN also takes the fallback of three equal thirds
    // instead of reaching the division.
    if (!(s[1] > 0.0))
        return CIE_XYZ(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0);
    return CIE_XYZ(s[0] / s[1], 1.0, s[2] / s[1]);
}

// Same scheme as Lichtweiss, but for the camera curve with light and filter, and with G as the
// channel set to 1.
int QuirmFarbmanagementInterface1::HoleKameraweiss(Sensor_RGB* weiss)
{
    Sensor_RGBVektor kurven(0);
    BerechneKameraFilterLichtKurven(&kurven);
    double s[3];
    Summen(kurven, s);
    if (!(s[1] > 0.0)) {
        weiss->R = weiss->G = weiss->B = 1.0 / 3.0;
    } else {
        weiss->R = s[0] / s[1];
        weiss->G = 1.0;
        weiss->B = s[2] / s[1];
    }
    return 0;
}

int QuirmFarbmanagementInterface1::HoleLichtweiss(CIE_XYZ* weiss)
{
    *weiss = Lichtweiss(true);
    return 0;
}

int QuirmFarbmanagementInterface1::HoleLichtweissSummen(CIE_XYZ* summen)
{
    *summen = Lichtweiss(false);
    return 0;
}

// Keeps noise equal to the root of the signal: a value of 100 with noise 10 that is scaled by 4
// becomes 400, and its noise becomes 20.
void QuirmFarbmanagementInterface1::SkaliereRauschen(std::int32_t anzahl, const double* faktoren)
{
    const double w[3] = {std::sqrt(faktoren[0]), std::sqrt(faktoren[1]), std::sqrt(faktoren[2])};
    // An empty noise list has no entry 0 to fall back on, so the loop must not start.
    if (rauschen_.count == 0)
        return;
    for (std::int32_t j = 0; j < anzahl; ++j) {
        // Entry 0 stands in beyond the noise list's count.
        FarbTripel& e = rauschen_[j];
        e.x *= w[0];
        e.y *= w[1];
        e.z *= w[2];
    }
}

// One factor for all channels keeps their ratios. With maximalwert_ 4000 and a largest value of
// 8000 everything is halved. A list without a positive value stays unchanged and returns -1.
int QuirmFarbmanagementInterface1::NormiereListeGesamt(FarbTripelVektor* liste)
{
    double m[3];
    Maxima(*liste, m);
    const double groesstes = std::max({m[0], m[1], m[2]});
    if (!(groesstes > 0.0))
        return -1;
    const double f = maximalwert_ / groesstes;
    const double faktoren[3] = {f, f, f};
    Skaliere(*liste, faktoren);
    SkaliereRauschen(liste->count, faktoren);
    return 0;
}

int QuirmFarbmanagementInterface1::NormiereRGBVektorGesamt()
{
    return NormiereListeGesamt(&rgbVektor_);
}

// Brings the peak of each positive channel to maximalwert_, which changes the ratios between
// channels.
int QuirmFarbmanagementInterface1::NormiereRGBVektorJeKanal()
{
    double m[3];
    Maxima(rgbVektor_, m);
    if (!(std::max({m[0], m[1], m[2]}) > 0.0))
        return -1;
    double f[3];
    // A channel without a positive value keeps factor 1.
    for (int c = 0; c < 3; ++c)
        f[c] = m[c] > 0.0 ? maximalwert_ / m[c] : 1.0;
    Skaliere(rgbVektor_, f);
    SkaliereRauschen(rgbVektor_.count, f);
    return 0;
}

int QuirmFarbmanagementInterface1::NormiereListeAufGleicheSummen(FarbTripelVektor* liste)
{
    double m[3], s[3];
    Maxima(*liste, m);
    Summen(*liste, s);
    // Channels without a positive sum keep factor 1 and are left out of e.
    double e = 0.0;
    for (int c = 0; c < 3; ++c)
        if (s[c] > 0.0)
            e = std::max(e, m[c] / s[c]);
    // With nothing positive to scale the list stays as it is and the result is 0, where the other
    // two normalisations return -1.
    if (!(e > 0.0))
        return 0;
    double f[3];
    for (int c = 0; c < 3; ++c)
        f[c] = s[c] > 0.0 ? maximalwert_ / (e * s[c]) : 1.0;
    Skaliere(*liste, f);
    SkaliereRauschen(liste->count, f);
    return 0;
}
