// The facade's calibration charts: target and measured colours, comparison charts against the
// calibration, the chart geometry for painted charts, the display check and the colour triangle.
#include "colour/quirmfarbmanagementinterface1.h"

#include "colour/farbdreieck.h"
#include "colour/farbmanagement_intern.h"
#include "colour/kalibrierekoeffmodell.h"
#include "colour/rgberweiterung.h"
#include "colour/xyzrgbvergleich000.h"

#include <algorithm>

using farbmanagement::AlsXYZ;
using farbmanagement::Verhaeltnis;
using farbmanagement::Weisskorrektur;

namespace {

// The largest model number the chart methods accept. They test with >, so 78 itself passes and 79
// returns -1.
constexpr int kGroessteModellnummer = 78;

// The painting code dereferences all three planes when it calls SetzeBilder, so each caller tests
// them here first and returns -1 if one is null.
bool Ebenen(const I2Matrix* p1, const I2Matrix* p2, const I2Matrix* p3)
{
    return p1 && p2 && p3;
}

// R rows of C = n / R columns; false when a count would be 0.
bool Gitter(int r, std::int32_t n, int* c)
{
    // An empty list fails here too, because with n = 0 every r of at least 1 is larger than n.
    // Refusing r > n keeps c at 1 or more, and SetzeTafelgeometrie divides by it. *c is left
    // untouched on failure.
    if (r < 1 || r > n)
        return false;
    *c = n / r;
    // The division drops a remainder: 24 colours in 4 rows give 6 columns, and 25 colours in 4
    // rows also give 6, so the grid has one field fewer than the list has entries.
    return true;
}

// An int thrown while painting (a progress watch's abort) becomes the result.
template <class Malen>
int Geschuetzt(const Malen& malen)
{
    // Local lists and chart objects inside the callable are destroyed before the abort value is
    // returned. Members set earlier, such as modell_, keep their new value after an abort.
    try {
        return malen();
    } catch (int abbruch) {
        // Only int is caught. Any other exception, such as std::bad_alloc, still passes on to the
        // caller.
        return abbruch;
    }
}

} // namespace

// Brings the measured colours to the reference field chosen by referenzIndex_. The result goes to
// the separate list aus, and since the method is const, rgbVektor_ keeps the raw values for the
// next chart.
void QuirmFarbmanagementInterface1::NormierteRGBListe(Sensor_RGBVektor& aus) const
{
    rgbVektor_.NormiereAufReferenz(referenzIndex_, aus);
}

// Scales the target colours from the working white to the adapted reference white.
// ZeigeTransformationsVergleich does not use this method, because it scales to the reference field
// itself.
void QuirmFarbmanagementInterface1::AngepassteZiele(CIE_XYZVektor& aus) const
{
    farbmanagement::SkaliereAufWeiss(xyzVektor_, arbeitsWeiss_, referenzXYZAngepasst_, aus);
}

// Applies the white gains k to each colour only as far as the colour is away from grey, in place.
// A factor of the form s * k + 1 - s runs from 1 at s = 0 to k at s = 1, so neutral colours keep
// their values and strongly coloured ones get nearly the full gain.
void farbmanagement::KorrigiereWeiss(FarbTripelVektor& liste, const CIE_XYZ& k, Weisskorrektur art)
{
    for (std::int32_t i = 0; i < liste.count; ++i) {
        FarbTripel& v = liste[i];
        const double hoch = std::max({v.x, v.y, v.z});
        const double tief = std::min({v.x, v.y, v.z});
        // Both branches divide by hoch, so black entries stay as they are. The negated comparison
        // also skips a hoch that is NaN.
        if (!(hoch > 0.0))
            continue;
        if (art == Weisskorrektur::Saettigung) {
            // Example: (200, 100, 50) gives s = (200 - 50) / 200 = 0.75. With k.X = 0.8 the first
            // factor is 0.75 * 0.8 + 0.25 = 0.85, and x becomes 170.
            const double s = (hoch - tief) / hoch;
            v.x *= s * k.X + 1.0 - s;
            v.y *= s * k.Y + 1.0 - s;
            v.z *= s * k.Z + 1.0 - s;
            continue;
        }
        // u and w are the excess of the first and third component over the smallest one, relative
        // to the largest.
        double u = (v.x - tief) / hoch;
        double w = (v.z - tief) / hoch;
        // The smaller excess is taken off both, so at most one weight stays above 0 and at most
        // one component is changed below. (200, 100, 50) gives u = 0.75 and w = 0.
        if (u >= w) {
            u -= w;
            w = 0.0;
        } else {
            w -= u;
            u = 0.0;
        }
        // The weights act crosswise: w scales x, and u scales z. With u = 0.75, w = 0 and k.Z =
        // 0.8, x stays at 200 and z goes from 50 to 50 * 0.85 = 42.5. y is not touched in this
        // branch.
        v.x *= w * k.X + 1.0 - w;
        v.z *= u * k.Z + 1.0 - u;
    }
}

// Compares the two stored transformations on the same targets and samples. Besides them the chart
// gets two helper transformations that are built here and live only for this call.
int QuirmFarbmanagementInterface1::ZeigeTransformationsVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2,
                                                                 I2Matrix* p3, FarbTripelVektor* differenzen)
{
    int c = 0;
    if (modell > kGroessteModellnummer || !Ebenen(p1, p2, p3) || !differenzen || !Gitter(r, rgbVektor_.count, &c))
        return -1;
    // Stored only after all checks have passed, so a refused call leaves the previous model number
    // in place.
    modell_ = modell;
    return Geschuetzt([&] {
        CIE_XYZVektor ziele(0);
        // The targets refer to the reference field's own XYZ here and not to
        // referenzXYZAngepasst_, which AngepassteZiele would use.
        farbmanagement::SkaliereAufWeiss(xyzVektor_, arbeitsWeiss_, AlsXYZ(xyzVektor_[referenzIndex_]), ziele);
        Sensor_RGBVektor proben(0);
        NormierteRGBListe(proben);
        DMatrix einheit;
        einheit.Einheitsmatrix(3);
        // Both helpers get the 3 x 3 unit matrix as effective colour matrix, so that matrix
        // changes no colour. They differ in that ausgabe also receives the XYZNachAusgabe matrix
        // for its evaluation.
        QuirmFarbtransformationsInterface1 identitaet, ausgabe;
        identitaet.SetzeWirksameFarbmatrix(-1, einheit);
        ausgabe.SetzeWirksameFarbmatrix(-1, einheit);
        ausgabe.SetzeFarbmatrixAuswertung(matrizen_[XYZNachAusgabe]);
        XYZRGBVergleich000 tafel(r, c);
        tafel.SetzeBilder(*p1, *p2, *p3);
        tafel.VergleicheTransformationen(ziele, proben, transformationen_[0], transformationen_[1], identitaet,
                                         ausgabe, referenzIndex_, *differenzen);
        return 0;
    });
}

// Tells whether the current model object and matrices fit together for ZeichneModellTafel. A
// missing model object or missing term expansion counts as not fitting. GesamtanpassungAusgabe
// fills both last places, as it is the one output matrix that chart is painted with.
bool QuirmFarbmanagementInterface1::ModellTafelPasst() const
{
    const RGBErweiterung001* erw = modellObjekt_ ? modellObjekt_->erweiterung : nullptr;
    return erw && XYZRGBVergleich000::ModellPasst(matrizen_[Weissbalanciert], erw->termAnzahl,
                                                  matrizen_[GesamtanpassungAusgabe],
                                                  matrizen_[GesamtanpassungAusgabe]);
}

// Expands the samples into the model's terms and paints them beside the targets. It dereferences
// modellObjekt_ without a test, so ModellTafelPasst must have returned true before; both callers
// see to that.
void QuirmFarbmanagementInterface1::ZeichneModellTafel(int r, int c, const CIE_XYZVektor& ziele,
                                                       const Sensor_RGBVektor& proben, I2Matrix* p1, I2Matrix* p2,
                                                       I2Matrix* p3)
{
    RGBErweiterungVektor terme(0);
    modellObjekt_->BerechneErweiterungen(proben, terme);
    XYZRGBVergleich000 tafel(r, c);
    tafel.SetzeBilder(*p1, *p2, *p3);
    tafel.ZeichneModell(ziele, terme, matrizen_[Weissbalanciert], matrizen_[GesamtanpassungAusgabe]);
}

// Shared painting step of ZeigeModellVergleich and ZeigeModellVergleichTafel, which differ only in
// where the grid comes from. The callers have already tested the planes.
int QuirmFarbmanagementInterface1::ModellVergleichTafel(int r, int c, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    if (!ModellTafelPasst())
        return -1;
    return Geschuetzt([&] {
        CIE_XYZVektor ziele(0);
        AngepassteZiele(ziele);
        Sensor_RGBVektor proben(0);
        NormierteRGBListe(proben);
        ZeichneModellTafel(r, c, ziele, proben, p1, p2, p3);
        return 0;
    });
}

int QuirmFarbmanagementInterface1::ZeigeModellVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    int c = 0;
    if (modell > kGroessteModellnummer || !Ebenen(p1, p2, p3) || !Gitter(r, rgbVektor_.count, &c))
        return -1;
    // Set before ModellVergleichTafel tests the matrices, so the new number stays even when that
    // test returns -1.
    modell_ = modell;
    return ModellVergleichTafel(r, c, p1, p2, p3);
}

int QuirmFarbmanagementInterface1::ZeigeModellVergleichTafel(int modell, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    if (modell > kGroessteModellnummer || !Ebenen(p1, p2, p3))
        return -1;
    modell_ = modell;
    // Rows and columns for each chart type, indexed directly by tafelTyp_. Entry 0 only fills the
    // place of the unused type 0. Type 1, for example, gives 12 rows of 20 columns, or 240 fields.
    static const int kTafeln[7][2] = {{0, 0}, {12, 20}, {10, 14}, {4, 6}, {5, 10}, {5, 10}, {10, 10}};
    // Guards the table index. A type without a fixed layout is no error: the result is 0, nothing
    // is painted, and modell_ has already been set.
    if (tafelTyp_ < 1 || tafelTyp_ > 6)
        return 0;
    return ModellVergleichTafel(kTafeln[tafelTyp_][0], kTafeln[tafelTyp_][1], p1, p2, p3);
}

// Common body of the three comparisons below, which pass art 0, 1 or 2. It uses the Kamera and
// Referenzanpassung matrices, so it tests their fit itself and does not rely on ModellTafelPasst,
// which checks other matrices.
int QuirmFarbmanagementInterface1::Modellvergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                   FarbTripelVektor* differenzen, int art)
{
    int c = 0;
    if (modell > kGroessteModellnummer || !Ebenen(p1, p2, p3) || !differenzen || !Gitter(r, rgbVektor_.count, &c))
        return -1;
    RGBErweiterung001* erw = modellObjekt_ ? modellObjekt_->erweiterung : nullptr;
    if (!erw || !XYZRGBVergleich000::ModellPasst(matrizen_[Kamera], erw->termAnzahl, matrizen_[XYZNachAusgabe],
                                                 matrizen_[Referenzanpassung]))
        return -1;
    modell_ = modell;
    return Geschuetzt([&] {
        CIE_XYZVektor ziele(0);
        AngepassteZiele(ziele);
        Sensor_RGBVektor proben(0);
        NormierteRGBListe(proben);
        // One gain per component, from the adapted reference white to the unadapted one. Only art
        // 1 and 2 use it.
        const CIE_XYZ k(Verhaeltnis(referenzXYZAngepasst_.X, referenzXYZ_.X),
                        Verhaeltnis(referenzXYZAngepasst_.Y, referenzXYZ_.Y),
                        Verhaeltnis(referenzXYZAngepasst_.Z, referenzXYZ_.Z));
        // The correction changes proben, a local list, so rgbVektor_ is not affected. It must come
        // after the normalisation and before the chart reads the samples.
        if (art == 1)
            farbmanagement::KorrigiereWeiss(proben, k, Weisskorrektur::Saettigung);
        else if (art == 2)
            farbmanagement::KorrigiereWeiss(proben, k, Weisskorrektur::Farbanteil);
        XYZRGBVergleich000 tafel(r, c);
        tafel.SetzeBilder(*p1, *p2, *p3);
        const DMatrix* m = matrizen_;
        // For art 0 the samples arrive uncorrected and the target-white comparison is used; the
        // other kinds take the plain model comparison with the corrected samples.
        if (art == 0)
            tafel.VergleicheModellZielweiss(ziele, proben, *erw, m[Kamera], m[XYZNachAusgabe], m[Referenzanpassung],
                                            referenzIndex_, *differenzen);
        else
            tafel.VergleicheModell(ziele, proben, *erw, m[Kamera], m[XYZNachAusgabe], m[Referenzanpassung],
                                   referenzIndex_, *differenzen);
        return 0;
    });
}

int QuirmFarbmanagementInterface1::ZeigeZielweissVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2,
                                                           I2Matrix* p3, FarbTripelVektor* differenzen)
{
    return Modellvergleich(modell, r, p1, p2, p3, differenzen, 0);
}

int QuirmFarbmanagementInterface1::ZeigeSaettigungsVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2,
                                                             I2Matrix* p3, FarbTripelVektor* differenzen)
{
    return Modellvergleich(modell, r, p1, p2, p3, differenzen, 1);
}

int QuirmFarbmanagementInterface1::ZeigeFarbanteilVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2,
                                                            I2Matrix* p3, FarbTripelVektor* differenzen)
{
    return Modellvergleich(modell, r, p1, p2, p3, differenzen, 2);
}

// Compares colours handed in by the caller, with no model or term expansion involved. That is why
// only the 3 x 3 shape of XYZNachAusgabe is tested and modell_ stays unchanged.
int QuirmFarbmanagementInterface1::ZeigeMatrixVergleich(const Sensor_RGBVektor* s, int r, I2Matrix* p1,
                                                        I2Matrix* p2, I2Matrix* p3, FarbTripelVektor* differenzen)
{
    int c = 0;
    // The columns are counted from the RGB vector.
    if (!s || !Ebenen(p1, p2, p3) || !differenzen || !Gitter(r, rgbVektor_.count, &c) ||
        matrizen_[XYZNachAusgabe].rows != 3 || matrizen_[XYZNachAusgabe].columns != 3)
        return -1;
    return Geschuetzt([&] {
        CIE_XYZVektor ziele(0);
        AngepassteZiele(ziele);
        Sensor_RGBVektor proben(0);
        s->NormiereAufReferenz(referenzIndex_, proben);
        XYZRGBVergleich000 tafel(r, c);
        tafel.SetzeBilder(*p1, *p2, *p3);
        tafel.VergleicheMatrix(ziele, proben, matrizen_[XYZNachAusgabe], referenzIndex_, *differenzen);
        return 0;
    });
}

// Paints a chart over the wavelengths of the light spectrum instead of the stored colour lists.
// The sampling comes from lichtAbtastung_, which ErzeugeTageslichtSpektrum and
// ErzeugePlanckSpektrum write.
int QuirmFarbmanagementInterface1::ZeigeSpektralVergleich(int modell, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                          int normierung)
{
    const Abtastung& a = lichtAbtastung_;
    if (modell > kGroessteModellnummer || !Ebenen(p1, p2, p3) || a.schritt < 1 || a.schritt > 100 ||
        a.schritt > a.end - a.start)
        return -1;
    // Each column covers about 100 units of the range. With 400 to 700 in steps of 10 there are r
    // = 100 / 10 = 10 rows and c = 300 / (10 * 10) = 3 columns. The limit of 100 on schritt keeps
    // r at 1 or more.
    const int r = 100 / a.schritt;
    const int c = (a.end - a.start) / (a.schritt * r);
    // A range shorter than one full column gives c = 0: 400 to 450 in steps of 10 yields 50 / 100.
    // Such a range is refused.
    if (c < 1 || !ModellTafelPasst())
        return -1;
    modell_ = modell;
    Sensor_RGBVektor proben(0);
    CIE_XYZVektor ziele(0);
    BerechneKameraLichtKurven(&proben);
    if (normierung == 1)
        NormiereListeGesamt(&proben);
    else
        NormiereListeAufGleicheSummen(&proben);
    BerechneBeobachterLichtKurven(&ziele);
    ZeichneModellTafel(r, c, ziele, proben, p1, p2, p3);
    return 0;
}

int QuirmFarbmanagementInterface1::ZeichneFarbtafel(const FarbTripelVektor& liste, int r, I2Matrix* p1,
                                                    I2Matrix* p2, I2Matrix* p3)
{
    int c = 0;
    if (!Ebenen(p1, p2, p3) || !Gitter(r, liste.count, &c))
        return -1;
    return Geschuetzt([&] {
        XYZRGBVergleich000 tafel(r, c);
        tafel.SetzeBilder(*p1, *p2, *p3);
        tafel.ZeichneFarben(liste);
        return 0;
    });
}

int QuirmFarbmanagementInterface1::ZeigeXYZVektor(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    return ZeichneFarbtafel(xyzVektor_, r, p1, p2, p3);
}

int QuirmFarbmanagementInterface1::ZeigeRGBVektor(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    return ZeichneFarbtafel(rgbVektor_, r, p1, p2, p3);
}

// Also stores the reference field's XYZ in referenzFeldXYZ_, so this display method changes the
// object's state.
int QuirmFarbmanagementInterface1::ZeigeXYZVektorAngepasst(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    referenzFeldXYZ_ = AlsXYZ(xyzVektor_[referenzIndex_]);
    CIE_XYZVektor liste(0);
    farbmanagement::SkaliereAufWeiss(xyzVektor_, arbeitsWeiss_, referenzFeldXYZ_, liste);
    // Multiplies by 1000 in place, with the list as both source and target. ZeigeRGBVektorNormiert
    // uses the same factor, so both charts are painted on the same scale.
    liste.MultipliziereKomponenten(FarbTripel(1000.0, 1000.0, 1000.0), liste);
    return ZeichneFarbtafel(liste, r, p1, p2, p3);
}

int QuirmFarbmanagementInterface1::ZeigeRGBVektorNormiert(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3)
{
    Sensor_RGBVektor liste(0);
    NormierteRGBListe(liste);
    liste.MultipliziereKomponenten(FarbTripel(1000.0, 1000.0, 1000.0), liste);
    return ZeichneFarbtafel(liste, r, p1, p2, p3);
}

// Derives the search parameters for a painted chart from the image size, so that
// PruefeAnzeigeAufnahme can find the fields again. It therefore has to run with the same r as the
// painted chart.
int QuirmFarbmanagementInterface1::SetzeTafelgeometrie(int r, int zeilen, int spalten, int phase)
{
    int c = 0;
    if (!Gitter(r, rgbVektor_.count, &c))
        return -1;
    // Field height and width in whole pixels; a remainder of the image size is left out.
    const std::int64_t h = zeilen / r;
    const std::int64_t w = spalten / c;
    ColorTableSearch_Prm& t = tabellensuche_;
    t.anzahl1 = c;
    t.anzahl2 = r;
    // The corners are the centres of the four outer fields. For 400 rows and r = 4, h is 100, the
    // top centre is 99 / 2 = 49 and the bottom centre is (100 * 7 - 1) / 2 = 349. The integer
    // divisions round down before the conversion to double.
    const double oben = static_cast<double>((h - 1) / 2);
    const double unten = static_cast<double>((h * (2 * r - 1) - 1) / 2);
    const double links = static_cast<double>((w - 1) / 2);
    const double rechts = static_cast<double>((w * (2 * c - 1) - 1) / 2);
    t.ecke1Zeile = oben, t.ecke1Spalte = links;
    t.ecke2Zeile = oben, t.ecke2Spalte = rechts;
    t.ecke3Zeile = unten, t.ecke3Spalte = links;
    t.ecke4Zeile = unten, t.ecke4Spalte = rechts;
    t.halbeHoehe = t.halbeBreite = static_cast<double>(w / 4);
    t.bayerPhase = phase;
    return 0;
}

// Measures a captured chart with the geometry in tabellensuche_ and compares the field means with
// the unscaled targets in xyzVektor_. Both 3 x 3 tests are needed because the matrices go into the
// inversion and the comparison below.
int QuirmFarbmanagementInterface1::PruefeAnzeigeAufnahme(const I2Matrix* a1, const I2Matrix* a2,
                                                         const I2Matrix* a3, I2Matrix* p1, I2Matrix* p2,
                                                         I2Matrix* p3, FarbTripelVektor* differenzen)
{
    const DMatrix* m = matrizen_;
    if (!a1 || !a2 || !a3 || !Ebenen(p1, p2, p3) || !differenzen || m[XYZNachAusgabe].rows != 3 ||
        m[XYZNachAusgabe].columns != 3 || m[Referenzanpassung].rows != 3 || m[Referenzanpassung].columns != 3)
        return -1;
    Sensor_RGBVektor mittel(0), rauschen(0);
    ColorTableSearch_Prm::MissEbenen(tabellensuche_, *a1, *a2, *a3, mittel, rauschen);
    // The row count comes from the stored geometry, not from an argument. The next test refuses a
    // geometry without rows and a measurement with fewer fields than rows.
    const int r = tabellensuche_.anzahl2;
    if (r < 1 || mittel.count / r < 1)
        return -1;
    const int c = mittel.count / r;
    return Geschuetzt([&] {
        DMatrix inverse(3, 3);
        // The comparison expects a matrix from sample to XYZ, so the output matrix is inverted
        // here.
        m[XYZNachAusgabe].InverseIterativ(&inverse, 0.0001, 3, 3);
        KalibriereKoeffModell002 dreiTerme;
        const FarbTripel& x = xyzVektor_[referenzIndex_];
        const double gRef = mittel[referenzIndex_].y;
        const DMatrix& d = m[GesamtanpassungAusgabe];
        // The target for the middle component is the second row of d times the reference XYZ;
        // elements 3 to 5 are that row. If d does not have this shape, the reference Y is used
        // directly.
        double dG = x.y;
        if (d.columns == 3 && d.rows >= 2)
            dG = d.elements[3] * x.x + d.elements[4] * x.y + d.elements[5] * x.z;
        // One factor for all three components matches the measurement to the target level at the
        // reference field. The ratios between the channels, and with them any colour cast of the
        // capture, stay visible.
        const double f = Verhaeltnis(dG, gRef);
        mittel.MultipliziereKomponenten(FarbTripel(f, f, f), mittel);
        XYZRGBVergleich000 tafel(r, c);
        tafel.SetzeBilder(*p1, *p2, *p3);
        tafel.VergleicheModell(xyzVektor_, mittel, *dreiTerme.erweiterung, inverse, m[XYZNachAusgabe],
                               m[Referenzanpassung], referenzIndex_, *differenzen);
        return 0;
    });
}

int QuirmFarbmanagementInterface1::ZeigeFarbdreieck(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum,
                                                    int markierung, int rampenZeilen, int rampenMaximum)
{
    if (!Ebenen(p1, p2, p3))
        return -1;
    const int e =
        ::ZeichneFarbdreieck(rgbVektor_, referenzIndex_, p1, p2, p3, maximum, markierung, rampenZeilen, rampenMaximum);
    // Only -1 is passed on; every other value of the drawing function becomes 0.
    return e == -1 ? -1 : 0;
}
