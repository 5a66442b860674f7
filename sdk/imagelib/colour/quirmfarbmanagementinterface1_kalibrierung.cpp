// The colour calibration fit, its entries from images, lists and spectra, the chart
// measurements and the conversions through the calibrated colour transformations.
#include "colour/quirmfarbmanagementinterface1.h"

#include "colour/farbausleuchtung.h"
#include "colour/farbmanagement_intern.h"
#include "colour/kalibrierekoeffmodell.h"
#include "colour/rgberweiterung.h"

#include <vector>

using farbmanagement::AlsXYZ;

namespace {

// The public entries compare with this before they change modell_ or any vector.
constexpr int kGroessteModellnummer = 78;

using Fit = int (KalibriereKoeffModell000::*)(const Sensor_RGBVektor&, const CIE_XYZVektor&, CIE_XYZ*,
                                              const IVektor&, DMatrix*, FarbTripelVektor*);

// The fit of the forward and white-balanced calibrations for a model number.
Fit FitDesModells(int modell)
{
    // Models 60 to 71, 77 and 78 use the reweighted fit.
    if ((modell >= 60 && modell <= 71) || modell == 77 || modell == 78)
        return &KalibriereKoeffModell000::KalibriereNachgewichtet;
    // In these ranges the remainder picks the method: 54 gives 0 and the equal-weight fit, 55
    // gives 1 and the Lab-weighted one, 56 gives 2 and the fit in Lab space. Numbers outside both
    // groups, such as 40, also end at equal weights.
    if ((modell >= 0 && modell <= 35) || (modell >= 54 && modell <= 59)) {
        switch (modell % 3) {
        case 1: return &KalibriereKoeffModell000::KalibriereLabGewichtet;
        case 2: return &KalibriereKoeffModell000::KalibriereImLabRaum;
        default: break;
        }
    }
    return &KalibriereKoeffModell000::KalibriereGleichgewichtet;
}

} // namespace

// Runs three fits on the stored patches: inverse, forward and white-balanced. The caller must have
// set modell_ and filled both vectors, and referenzIndex_ must lie inside them, since it is used
// without a check.
int QuirmFarbmanagementInterface1::Kalibriere(FarbTripelVektor* differenzen1, FarbTripelVektor* differenzen2)
{
    // Stands in for a missing first difference vector, so the fits get a valid target either way.
    FarbTripelVektor ersatz(0);
    FarbTripelVektor* l1 = differenzen1 ? differenzen1 : &ersatz;
    kameraModell_ = vorwaertsModell_ = rueckwaertsModell_ = modell_;
    const FarbTripel& feldRGB = rgbVektor_[referenzIndex_];
    referenzFeldRGB_.R = feldRGB.x;
    referenzFeldRGB_.G = feldRGB.y;
    referenzFeldRGB_.B = feldRGB.z;
    referenzFeldXYZ_ = AlsXYZ(xyzVektor_[referenzIndex_]);

    Sensor_RGBVektor normiert(0);
    rgbVektor_.NormiereAufReferenz(referenzIndex_, normiert);
    // The marks set below are temporary; this copy brings the caller's own selection back after
    // the fits.
    IVektor aKopie;
    aKopie.Kopiere(&aVektor_);
    // Marking by index makes sense only if there is one entry per patch; with another length the
    // selection stays as given.
    if (aVektor_.n == normiert.count) {
        const Sensor_RGB& w = kanalGewichte_;
        // A patch whose weighted channel sum exceeds 0.01 is marked with 1. With weights 0, 1, 0 a
        // green value of 0.5 is marked, while all-zero weights mark nothing.
        for (std::int32_t i = 0; i < normiert.count; ++i)
            if (w.R * normiert[i].x + w.G * normiert[i].y + w.B * normiert[i].z > 0.01)
                aVektor_.elements[i] = 1;
    }
    // A calibration setter may have replaced the working white, so the fit starts again from the
    // white that was set.
    arbeitsWeiss_ = weisspunkt_;
    CIE_XYZVektor angepasst(0);
    farbmanagement::SkaliereAufWeiss(xyzVektor_, arbeitsWeiss_, referenzFeldXYZ_, angepasst);
    // The inverse fit runs on the swapped pair: XYZ as sensor values, RGB as targets.
    Sensor_RGBVektor xyzAlsRGB(0);
    CIE_XYZVektor rgbAlsXYZ(0);
    xyzVektor_.Kopiere(xyzAlsRGB);
    rgbVektor_.Kopiere(rgbAlsXYZ);

    // The model object belongs to this class and is rebuilt on each run, because the number may
    // have changed since the last one.
    delete modellObjekt_;
    modellObjekt_ = ErzeugeKalibriereKoeffModell(modell_);
    modellObjekt_->referenzIndex = referenzIndex_;
    // Without an expansion the model is linear in the three channels and needs three columns.
    const std::int32_t terme = modellObjekt_->erweiterung ? modellObjekt_->erweiterung->termAnzahl : 3;
    matrizen_[Vorwaerts].Create(3, terme);

    KalibriereKoeffModell000& m = *modellObjekt_;
    const Fit fit = FitDesModells(modell_);
    // The inverse fit uses equal weights for every model. All three fits receive the same
    // referenzXYZ_, so the white-balanced one must stay last to have the final say on it.
    m.KalibriereGleichgewichtet(xyzAlsRGB, rgbAlsXYZ, &referenzXYZ_, aVektor_, &matrizen_[Rueckwaerts], l1);
    (m.*fit)(rgbVektor_, xyzVektor_, &referenzXYZ_, aVektor_, &matrizen_[Vorwaerts], l1);
    (m.*fit)(normiert, angepasst, &referenzXYZ_, aVektor_, &matrizen_[Weissbalanciert],
             differenzen2 ? differenzen2 : l1);
    // The automatic exclusion holds for this fit only.
    aVektor_.Kopiere(&aKopie);

    // The reference values come from the normalised and scaled vectors, the pair the
    // white-balanced matrix was fitted to, and must be in place before the refresh reads them.
    const FarbTripel& r = normiert[referenzIndex_];
    referenzRGB_.R = r.x;
    referenzRGB_.G = r.y;
    referenzRGB_.B = r.z;
    referenzXYZAngepasst_ = AlsXYZ(angepasst[referenzIndex_]);
    AktualisiereTransformationen();
    return 0;
}

// Chart types other than 1 and 2 get no correction.
void QuirmFarbmanagementInterface1::KorrigiereAusleuchtung()
{
    if (tafelTyp_ == 1)
        KorrigiereAusleuchtung12x20(xyzVektor_, rgbVektor_);
    else if (tafelTyp_ == 2)
        KorrigiereAusleuchtung10x14(xyzVektor_, rgbVektor_);
}

// Measures the chart patches in the image, corrects the lighting and fits. The XYZ vector must be
// set beforehand, because its count sizes the measurement vectors and its type picks the
// correction.
int QuirmFarbmanagementInterface1::KalibriereAusBild(int modell, const I2Matrix* bayer,
                                                     FarbTripelVektor* differenzen1, FarbTripelVektor* differenzen2)
{
    if (modell > kGroessteModellnummer || !bayer)
        return -1;
    modell_ = modell;
    rgbVektor_.SetzeKapazitaet(xyzVektor_.count);
    rauschen_.SetzeKapazitaet(xyzVektor_.count);
    if (suchverfahren_ == 1)
        tabellensuche_.MissBayer(*bayer, rgbVektor_, rauschen_);
    else
        tafelsuche_.MissBayer(*bayer, rgbVektor_, rauschen_);
    KorrigiereAusleuchtung();
    return Kalibriere(differenzen1, differenzen2);
}

// Replaces the measuring step by a given list, which is still corrected for lighting according to
// the chart type.
int QuirmFarbmanagementInterface1::KalibriereAusRGBVektor(int modell, const Sensor_RGBVektor* rgb,
                                                          FarbTripelVektor* differenzen1,
                                                          FarbTripelVektor* differenzen2)
{
    if (modell > kGroessteModellnummer || !rgb)
        return -1;
    modell_ = modell;
    rgb->Kopiere(rgbVektor_);
    KorrigiereAusleuchtung();
    return Kalibriere(differenzen1, differenzen2);
}

// Both vectors are computed from stored spectra, so no lighting correction is applied.
int QuirmFarbmanagementInterface1::KalibriereAusCCSpektren(int modell, FarbTripelVektor* differenzen1,
                                                           FarbTripelVektor* differenzen2)
{
    if (modell > kGroessteModellnummer)
        return -1;
    modell_ = modell;
    BerechneXYZVektorAusSpektren();
    BerechneRGBVektorAusSpektren(1);
    // An empty range makes AktualisiereAVektor clear the newly created vector, so no patch is
    // preselected; a range set earlier by the caller is lost. The vector can be sized only after
    // the XYZ values exist.
    aBereichErster_ = aBereichEnde_ = 0;
    aVektor_.Create(xyzVektor_.count);
    AktualisiereAVektor();
    return Kalibriere(differenzen1, differenzen2);
}

// Sends the three planes through the camera-to-output transformation. An int thrown on the way
// becomes the return value; other exceptions pass through.
int QuirmFarbmanagementInterface1::WendeAusgabetransformationAn(I2Matrix* r, I2Matrix* g, I2Matrix* b)
{
    try {
        const int e = transformationen_[1].FarbTransformationOhneWeissabgleich(r, g, b, maximalwert_, 0);
        return e != 0 ? e : 0;
    } catch (int abbruch) {
        return abbruch;
    }
}

int QuirmFarbmanagementInterface1::RechneKamerakalibrationUm(double r, double g, double b, double* x, double* y,
                                                             double* z)
{
    // The facade index follows the order in AktualisiereTransformationen: 0 camera, 1 camera to
    // output, 2 forward, 3 inverse.
    transformationen_[0].FarbTransformationWert(r, g, b, x, y, z, 0);
    return 0;
}

int QuirmFarbmanagementInterface1::RechneVorwaertsfitUm(double r, double g, double b, double* x, double* y,
                                                        double* z)
{
    transformationen_[2].FarbTransformationWert(r, g, b, x, y, z, 0);
    return 0;
}

// This fit was made on the swapped pair, so after Kalibriere the r, g and b arguments carry XYZ
// values and x, y and z receive RGB.
int QuirmFarbmanagementInterface1::RechneRueckwaertsfitUm(double r, double g, double b, double* x, double* y,
                                                          double* z)
{
    transformationen_[3].FarbTransformationWert(r, g, b, x, y, z, 0);
    return 0;
}

// Measures into the caller's vectors and leaves the stored patches and noise values alone.
int QuirmFarbmanagementInterface1::MissTafelBayer(const I2Matrix* bayer, Sensor_RGBVektor* mittel,
                                                  Sensor_RGBVektor* rauschen)
{
    return tafelsuche_.MissBayer(*bayer, *mittel, *rauschen);
}

int QuirmFarbmanagementInterface1::MissTabelleEbenen(const I2Matrix* r, const I2Matrix* g, const I2Matrix* b,
                                                     Sensor_RGBVektor* mittel, Sensor_RGBVektor* rauschen)
{
    return ColorTableSearch_Prm::MissEbenen(tabellensuche_, *r, *g, *b, *mittel, *rauschen);
}

int QuirmFarbmanagementInterface1::MissTabelleBayer(const I2Matrix* bayer, Sensor_RGBVektor* mittel,
                                                    Sensor_RGBVektor* rauschen)
{
    return tabellensuche_.MissBayer(*bayer, *mittel, *rauschen);
}

// Measures the chart anew and overwrites the stored RGB and noise vectors on the way to the three
// maps.
int QuirmFarbmanagementInterface1::BerechneAusleuchtungskarten(const I2Matrix* bayer, I2Matrix* r, I2Matrix* g,
                                                               I2Matrix* b)
{
    const bool klein = tafelTyp_ == 2;
    // Room for 10 by 14 = 140 patches with type 2 and for 12 by 20 = 240 with every other type.
    rauschen_.SetzeKapazitaet(klein ? 140 : 240);
    // The chart search, whatever the patch-search selector says.
    tafelsuche_.MissBayer(*bayer, rgbVektor_, rauschen_);
    const int e = klein ? BerechneAusleuchtungskarten10x14(xyzVektor_, rgbVektor_, *r, *g, *b)
                        : BerechneAusleuchtungskarten12x20(xyzVektor_, rgbVektor_, *r, *g, *b);
    // The map functions report success as 1, which becomes 0 here; other results become -1.
    return e == 1 ? 0 : -1;
}
