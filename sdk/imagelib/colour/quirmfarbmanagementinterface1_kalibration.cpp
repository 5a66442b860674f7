// The calibration matrices, their relations and the four colour-transformation facades.
#include "colour/quirmfarbmanagementinterface1.h"

#include <algorithm>

namespace {

// The setters refuse a larger number with -1 before they touch any state.
constexpr int kGroessteModellnummer = 78;

void Kopiere(const DMatrix* quelle, DMatrix* ziel)
{
    if (quelle != ziel)
        ziel->Kopiere(quelle);
}

// Divides component by component; a zero in b yields an infinity or NaN, not an error.
CIE_XYZ Verhaeltnis(const CIE_XYZ& a, const CIE_XYZ& b)
{
    return CIE_XYZ(a.X / b.X, a.Y / b.Y, a.Z / b.Z);
}

} // namespace

// Computes through a temporary facade, so the four stored transformations stay untouched while a
// setter is still collecting its values.
CIE_XYZ QuirmFarbmanagementInterface1::Bild(int modell, const DMatrix& m, double a, double b, double c)
{
    QuirmFarbtransformationsInterface1 t;
    t.SetzeWirksameFarbmatrix(modell, m);
    CIE_XYZ aus;
    t.TransformiereWert(a, b, c, &aus.X, &aus.Y, &aus.Z);
    return aus;
}

// Fills a diagonal matrix that takes quelle to ziel, scaled by faktor / divisor: X from 50 to 95
// with a factor of 0.8 gives 95 / 50 * 0.8 = 1.52. The result must already be 3 by 3; on refusal
// it is left unchanged and -1 is returned.
int QuirmFarbmanagementInterface1::BerechneWeissanpassung(const CIE_XYZ* quelle, const CIE_XYZ* ziel, double divisor,
                                                         double faktor, DMatrix* aus)
{
    // The negated comparisons also turn away NaN, which a test for <= 0 would let through.
    if (aus->rows != 3 || aus->columns != 3 || !(divisor > 0.0) || !(quelle->X > 0.0) || !(quelle->Y > 0.0) ||
        !(quelle->Z > 0.0))
        return -1;
    const double s = faktor / divisor;
    std::fill(aus->elements, aus->elements + 9, 0.0);
    aus->elements[0] = ziel->X / quelle->X * s;
    aus->elements[4] = ziel->Y / quelle->Y * s;
    aus->elements[8] = ziel->Z / quelle->Z * s;
    return 0;
}

// Rebuilds every derived matrix from the white-balanced matrix, the whites, the primaries and the
// reference RGB, then hands the results to the facades. Each step reads results of earlier ones,
// so the order is fixed. Setters call it after their last assignment.
int QuirmFarbmanagementInterface1::AktualisiereTransformationen()
{
    DMatrix* m = matrizen_;
    // The adaptation is scaled by the largest reference channel: 0.8, 1.0 and 0.9 give 1.0.
    const double a = std::max({referenzRGB_.R, referenzRGB_.G, referenzRGB_.B});
    // A refused adaptation keeps its previous value.
    BerechneWeissanpassung(&referenzXYZ_, &arbeitsWeiss_, 1.0, a, &m[Referenzanpassung]);
    const DMatrix& w = m[Weissbalanciert];
    auto produkt = [](const DMatrix& links, const DMatrix& rechts, DMatrix& ergebnis) {
        // A product whose sizes do not fit leaves its result as it was.
        if (links.columns != rechts.rows || ergebnis.rows != links.rows || ergebnis.columns != rechts.columns)
            return;
        links.Multipliziere(&rechts, &ergebnis);
    };
    // The product writes only into a result of fitting size, so the camera matrix first takes the
    // shape of the white-balanced one, for example 3 by 10 for ten terms.
    if (m[Kamera].rows != w.rows || m[Kamera].columns != w.columns)
        m[Kamera].Create(w.rows, w.columns);
    // The camera matrix is overwritten on each refresh. A setter that receives it directly must
    // also bring the white-balanced matrix into line, or its matrix would be lost here.
    produkt(m[Referenzanpassung], w, m[Kamera]);
    BerechneWeissanpassung(&arbeitsWeiss_, &ausgabeWeiss_, 1.0, 1.0, &m[Ausgabeanpassung]);
    primaerRot_.MatrixAusPrimaerfarben(&primaerGruen_, &primaerBlau_, &ausgabeWeiss_, &m[Primaerfarbmatrix]);
    produkt(m[Primaerfarbmatrix], m[Ausgabeanpassung], m[XYZNachAusgabe]);
    if (m[KameraNachAusgabe].rows != w.rows || m[KameraNachAusgabe].columns != w.columns)
        m[KameraNachAusgabe].Create(w.rows, w.columns);
    produkt(m[XYZNachAusgabe], m[Kamera], m[KameraNachAusgabe]);
    // The working white cancels out: with reference 0.5, working white 0.9 and output white 0.95,
    // 1.8 times 1.0556 gives 1.9, the same as 0.95 / 0.5.
    produkt(m[Ausgabeanpassung], m[Referenzanpassung], m[Gesamtanpassung]);
    produkt(m[Primaerfarbmatrix], m[Gesamtanpassung], m[GesamtanpassungAusgabe]);
    // Facades 0 and 1 share the camera model because the output matrix is the camera matrix with a
    // 3 by 3 matrix on its left and keeps the same terms.
    transformationen_[0].SetzeWirksameFarbmatrix(kameraModell_, m[Kamera]);
    transformationen_[1].SetzeWirksameFarbmatrix(kameraModell_, m[KameraNachAusgabe]);
    // SetzeFit hands these two on by itself, but Kalibriere writes both matrices directly and
    // relies on this step.
    transformationen_[2].SetzeWirksameFarbmatrix(vorwaertsModell_, m[Vorwaerts]);
    transformationen_[3].SetzeWirksameFarbmatrix(rueckwaertsModell_, m[Rueckwaerts]);
    return 0;
}

// Exchanges the reference white with its adapted counterpart and rescales the rows of the
// white-balanced matrix to match. With both whites positive, a second call undoes the first up to
// rounding. Derived matrices change only at the next refresh.
int QuirmFarbmanagementInterface1::TauscheWeiss()
{
    const CIE_XYZ& r = referenzXYZ_;
    const CIE_XYZ& a = referenzXYZAngepasst_;
    DMatrix& w = matrizen_[Weissbalanciert];
    if (r.X > 0.0 && r.Y > 0.0 && r.Z > 0.0 && w.rows == 3) {
        // r and a refer to the members themselves, so the factors must be taken before the swap. X
        // going from 0.5 to 0.6 multiplies row 0 by 1.2.
        const double f[3] = {a.X / r.X, a.Y / r.Y, a.Z / r.Z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < w.columns; ++j)
                w.elements[i * w.columns + j] *= f[i];
    }
    std::swap(referenzXYZ_, referenzXYZAngepasst_);
    return 0;
}

// Takes the white-balanced matrix; the camera matrix then follows from the refresh. The working
// white stays as it was.
int QuirmFarbmanagementInterface1::SetzeKalibrationMitReferenzRGB(int modell, const DMatrix* m,
                                                                 const CIE_XYZ* /*unbenutzt*/,
                                                                 const Sensor_RGB* referenzRGB)
{
    if (modell > kGroessteModellnummer)
        return -1;
    modell_ = kameraModell_ = modell;
    Kopiere(m, &matrizen_[Weissbalanciert]);
    referenzRGB_ = *referenzRGB;
    // The reference XYZ is the image of the reference RGB, so matrix and RGB must be stored first.
    referenzXYZ_ = Bild(modell, matrizen_[Weissbalanciert], referenzRGB_.R, referenzRGB_.G, referenzRGB_.B);
    AktualisiereTransformationen();
    return 0;
}

// Hands out the white-balanced matrix, whereas HoleKalibration gives the camera matrix.
int QuirmFarbmanagementInterface1::HoleKalibrationMitWeiss(int* modell, DMatrix* m, CIE_XYZ* weiss,
                                                          Sensor_RGB* referenzRGB)
{
    *modell = kameraModell_;
    Kopiere(&matrizen_[Weissbalanciert], m);
    *weiss = arbeitsWeiss_;
    *referenzRGB = referenzRGB_;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleKalibrationMitVerhaeltnis(int* modell, DMatrix* m, CIE_XYZ* weiss,
                                                                Sensor_RGB* referenzRGB, CIE_XYZ* verhaeltnis)
{
    HoleKalibrationMitWeiss(modell, m, weiss, referenzRGB);
    *verhaeltnis = Verhaeltnis(arbeitsWeiss_, referenzXYZ_);
    return 0;
}

// Takes the camera matrix itself. The image of (1, 1, 1) becomes working white, reference and
// adapted reference together.
int QuirmFarbmanagementInterface1::SetzeKalibration(int modell, const DMatrix* m)
{
    if (modell > kGroessteModellnummer)
        return -1;
    modell_ = kameraModell_ = modell;
    Kopiere(m, &matrizen_[Kamera]);
    arbeitsWeiss_ = Bild(modell, matrizen_[Kamera], 1.0, 1.0, 1.0);
    referenzXYZ_ = arbeitsWeiss_;
    referenzXYZAngepasst_ = arbeitsWeiss_;
    referenzRGB_.R = referenzRGB_.G = referenzRGB_.B = 1.0;
    // With equal whites and a largest channel of 1.0 the adaptation is the identity, so storing
    // the same matrix as white-balanced makes the refresh reproduce m. This needs a white with
    // positive components.
    Kopiere(m, &matrizen_[Weissbalanciert]);
    AktualisiereTransformationen();
    return 1;
}

int QuirmFarbmanagementInterface1::HoleKalibration(int* modell, DMatrix* m)
{
    *modell = kameraModell_;
    Kopiere(&matrizen_[Kamera], m);
    return 0;
}

// Goes the opposite way to the refresh: the camera matrix is given, and the white-balanced one is
// found by multiplying it with the inverse of the adaptation.
int QuirmFarbmanagementInterface1::SetzeKalibrationMitReferenz(int modell, const DMatrix* m,
                                                              const CIE_XYZ* referenzXYZ,
                                                              const Sensor_RGB* referenzRGB)
{
    if (modell > kGroessteModellnummer)
        return -1;
    modell_ = kameraModell_ = modell;
    Kopiere(m, &matrizen_[Kamera]);
    referenzRGB_ = *referenzRGB;
    referenzXYZ_ = *referenzXYZ;
    arbeitsWeiss_ = Bild(modell, matrizen_[Kamera], referenzRGB_.R, referenzRGB_.G, referenzRGB_.B);
    const double a = std::max({referenzRGB_.R, referenzRGB_.G, referenzRGB_.B});
    DMatrix& anpassung = matrizen_[Referenzanpassung];
    // Uses the same arguments as the refresh, so the adaptation inverted here is the one that the
    // refresh multiplies back in.
    BerechneWeissanpassung(&referenzXYZ_, &arbeitsWeiss_, 1.0, a, &anpassung);
    // A never computed (all zero) has no inverse; W then stays as it was.
    if (std::any_of(anpassung.elements, anpassung.elements + 9, [](double v) { return v != 0.0; }) &&
        matrizen_[Kamera].rows == 3) {
        DMatrix inverse(3, 3);
        anpassung.InverseIterativ(&inverse, 0.0001, 3, 3);
        DMatrix& w = matrizen_[Weissbalanciert];
        if (w.rows != 3 || w.columns != matrizen_[Kamera].columns)
            w.Create(3, matrizen_[Kamera].columns);
        inverse.Multipliziere(&matrizen_[Kamera], &w);
    }
    AktualisiereTransformationen();
    return 0;
}

int QuirmFarbmanagementInterface1::HoleKalibrationMitReferenz(int* modell, DMatrix* m, CIE_XYZ* referenzXYZ,
                                                             Sensor_RGB* referenzRGB, CIE_XYZ* verhaeltnis)
{
    *modell = kameraModell_;
    Kopiere(&matrizen_[Kamera], m);
    *referenzXYZ = referenzXYZ_;
    *referenzRGB = referenzRGB_;
    *verhaeltnis = Verhaeltnis(arbeitsWeiss_, referenzXYZ_);
    return 0;
}

// Stores model and matrix of either the forward or the inverse fit; the flag must pick the same
// side for model, matrix and facade.
int QuirmFarbmanagementInterface1::SetzeFit(int modell, const DMatrix* m, bool vorwaerts)
{
    if (modell > kGroessteModellnummer)
        return -1;
    (vorwaerts ? vorwaertsModell_ : rueckwaertsModell_) = modell;
    DMatrix& ziel = matrizen_[vorwaerts ? Vorwaerts : Rueckwaerts];
    Kopiere(m, &ziel);
    // Handed on at once, without a refresh.
    transformationen_[vorwaerts ? 2 : 3].SetzeWirksameFarbmatrix(modell, ziel);
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeVorwaertsKalibration(int modell, const DMatrix* m)
{
    return SetzeFit(modell, m, true);
}

int QuirmFarbmanagementInterface1::HoleVorwaertsKalibration(int* modell, DMatrix* m)
{
    *modell = vorwaertsModell_;
    Kopiere(&matrizen_[Vorwaerts], m);
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeVorwaertsKalibrationMitReferenz(int modell, const DMatrix* m,
                                                                       const CIE_XYZ* xyz, const Sensor_RGB* rgb)
{
    // A refused model leaves the earlier reference patch in place, so patch and matrix stay a
    // pair.
    if (SetzeVorwaertsKalibration(modell, m) != 0)
        return -1;
    referenzFeldXYZ_ = *xyz;
    referenzFeldRGB_ = *rgb;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleVorwaertsKalibrationMitReferenz(int* modell, DMatrix* m, CIE_XYZ* xyz,
                                                                      Sensor_RGB* rgb)
{
    HoleVorwaertsKalibration(modell, m);
    *xyz = referenzFeldXYZ_;
    *rgb = referenzFeldRGB_;
    return 0;
}

int QuirmFarbmanagementInterface1::SetzeRueckwaertsKalibration(int modell, const DMatrix* m)
{
    return SetzeFit(modell, m, false);
}

int QuirmFarbmanagementInterface1::HoleRueckwaertsKalibration(int* modell, DMatrix* m)
{
    *modell = rueckwaertsModell_;
    Kopiere(&matrizen_[Rueckwaerts], m);
    return 0;
}

// Both matrices are as the last refresh left them.
int QuirmFarbmanagementInterface1::HoleAdaptionsmatrizen(DMatrix* referenzAnpassung, DMatrix* xyzNachAusgabe,
                                                        CIE_XYZ* referenzXYZ, Sensor_RGB* referenzRGB)
{
    Kopiere(&matrizen_[Referenzanpassung], referenzAnpassung);
    Kopiere(&matrizen_[XYZNachAusgabe], xyzNachAusgabe);
    *referenzXYZ = referenzXYZ_;
    *referenzRGB = referenzRGB_;
    return 0;
}

int QuirmFarbmanagementInterface1::HoleAusgabematrix(DMatrix* m)
{
    Kopiere(&matrizen_[KameraNachAusgabe], m);
    return 0;
}

// The camera model belongs to this matrix as well, since both are built over the same terms.
int QuirmFarbmanagementInterface1::HoleAusgabematrixMitModell(int* modell, DMatrix* m)
{
    *modell = kameraModell_;
    return HoleAusgabematrix(m);
}

int QuirmFarbmanagementInterface1::HoleXYZNachAusgabematrix(DMatrix* m)
{
    Kopiere(&matrizen_[XYZNachAusgabe], m);
    return 0;
}
