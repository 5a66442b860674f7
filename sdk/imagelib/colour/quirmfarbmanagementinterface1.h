/*
 * Holds the whole state of a colour calibration in one object and implements the facade's
 * operations on it. Spectra with their samplings, chart vectors, white points and coefficient
 * matrices are members, so one call stores them and later calls work from them. Operations hand
 * much of the shared work to private helpers for sampling curves, scaling lists and drawing
 * charts. The class owns the model object and the chart spectra's pixels, while the parameter list
 * belongs to someone else. Besides the facade it offers further virtual steps for white
 * adaptation, model choice and normalisation.
 */
#pragma once

#include "colour/farbtafelsuche.h"
#include "colour/quirmfarbmanagementinterface.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dmatrix.h"
#include "core/dvektor.h"
#include "core/i2matrix.h"
#include "core/ivektor.h"
#include "core/sensor_rgb.h"
#include "core/sensor_rgbvektor.h"

#include <cstdint>

// Only a pointer to this type is held, so a declaration is enough; the source file that creates
// and deletes the object includes the definition.
class KalibriereKoeffModell000;

// The one implementation of the colour-management facade. One instance serves one thread
// at a time; the held parameter list is referenced, never owned.
class QuirmFarbmanagementInterface1 : public QuirmFarbmanagementInterface
{
public:
    // Size of each name buffer. Names are passed without a length and so end in a zero character,
    // which leaves 255 characters for the text.
    static constexpr int kNameLaenge = 256;
    // Valid ids run from 0 to 10. The constructor's naming loop and the range check in
    // SetzeParameterIndex both use this bound.
    static constexpr int kBloecke = 11;

    // Sampling of a spectrum in nm.
    struct Abtastung
    {
        // The defaults describe (790 - 300) / 10 + 1 = 50 samples. The constructor creates the
        // light and filter spectra with a literal 50, so these three defaults and that number have
        // to change together.
        std::int32_t start = 300;
        // The end counts as a sample only if a step lands on it: 300 to 795 in steps of 10 also
        // gives 495 / 10 + 1 = 50 samples, the last one at 790.
        std::int32_t end = 790;
        // Must be at least 1. Anzahl tests this before it divides, so a step of 0 yields 0 samples
        // instead of a division by zero.
        std::int32_t schritt = 10;
        // (end - start) / step + 1; 0 for a sampling no spectrum may have.
        std::int32_t Anzahl() const;
    };

    QuirmFarbmanagementInterface1();
    // Two copies would hold the same model object and the same pixel buffer, and both destructors
    // would release them, so copying is forbidden.
    QuirmFarbmanagementInterface1(const QuirmFarbmanagementInterface1&) = delete;
    QuirmFarbmanagementInterface1& operator=(const QuirmFarbmanagementInterface1&) = delete;
    ~QuirmFarbmanagementInterface1() override;

    int HoleVersion(int* major, int* minor, int* build) override;
    int Init() override;
    int SetzeParameter(int id, const std::int32_t* ints, const double* doubles) override;
    int HoleParameter(int id, std::int32_t* ints, double* doubles) override;
    int HoleParameterGroesse(int id, int* intAnzahl, int* doubleAnzahl) override;
    int HoleParameterName(int id, char* name) override;
    int HoleStandardParameterName(int id, char* name) override;
    // The constructor calls this for each block. While a constructor runs, virtual calls stay
    // within its own class, so an override in a derived class would not take part in the setup.
    int SetzeParameterName(int id, const char* name) override;
    int HoleParameterId(int* id, const char* name) override;
    int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste) override;
    int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) override;
    int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) override;
    int SpeichereParameterInStandardListe(int id, int satz) override;
    int SpeichereAlleParameterInStandardListe(int satz) override;
    int LadeParameterAusStandardListe(int id, int satz) override;
    int LadeAlleParameterAusStandardListe(int satz) override;
    int HoleParameterIndizes(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    int HoleParameterIndizesAusStandardListe(int id, int kapazitaet, int* anzahl, int* saetze) override;
    int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LoescheParameterAusStandardListe(int id, int satz) override;
    // Stores a borrowed pointer. Replacing it or destroying this object leaves the earlier list
    // alive.
    int SetzeProzessPrmListe(ProzessPrmListe2* liste) override;
    int HoleProzessPrmListe(ProzessPrmListe2** liste) override;
    int SetzeMaximalwert(int maximum) override;
    int HoleMaximalwert() override;
    // The buffer that ends up in ccSpektren_.pixels is released with std::free in the destructor,
    // so it has to be allocated by malloc or a relative, not by new.
    int SetzeCCSpektren(const I2Matrix* spektren, int tafelZeilen, int referenzFeld) override;
    int SetzeCCSpektrenEinfach(const I2Matrix* spektren, int wert) override;
    int HoleCCSpektren(I2Matrix* spektren, int* tafelZeilen, int* referenzFeld) override;
    int HoleCCSpektrenEinfach(I2Matrix* spektren, int* tafelZeilen) override;
    // The values and lichtAbtastung_ describe one curve and have to be replaced together, or
    // lookups by wavelength would land on the wrong sample.
    int SetzeLichtspektrum(const DVektor* werte, int start, int end, int schritt) override;
    int HoleLichtspektrum(DVektor* werte, int* start, int* end, int* schritt) override;
    int SetzeFilterspektrum(const DVektor* werte, int start, int end, int schritt) override;
    int HoleFilterspektrum(DVektor* werte, int* start, int* end, int* schritt) override;
    int SetzeXYZSpektrum(const CIE_XYZVektor* werte, int start, int end, int schritt) override;
    int HoleXYZSpektrum(CIE_XYZVektor* werte, int* start, int* end, int* schritt) override;
    int SetzeRGBSpektrum(const Sensor_RGBVektor* werte, int start, int end, int schritt) override;
    int HoleRGBSpektrum(Sensor_RGBVektor* werte, int* start, int* end, int* schritt) override;
    int HoleBeobachterLichtKurven(CIE_XYZVektor* aus) override;
    int HoleKameraLichtKurven(Sensor_RGBVektor* aus, int normierung) override;
    int HoleKameraFilterLichtKurven(Sensor_RGBVektor* aus, int normierung) override;
    int SetzePrimaerfarben(const CIE_XYZ* rot, const CIE_XYZ* gruen, const CIE_XYZ* blau,
                           const CIE_XYZ* weiss) override;
    int HolePrimaerfarben(CIE_XYZ* rot, CIE_XYZ* gruen, CIE_XYZ* blau, CIE_XYZ* weiss) override;
    int SetzeWeisspunkt(const CIE_XYZ* xyz) override;
    int HoleWeisspunkt(CIE_XYZ* xyz) override;
    int SetzeWeisspunktUndTemperatur(const CIE_XYZ* xyz, int lichtart, double temperatur) override;
    int HoleWeisspunktUndTemperatur(CIE_XYZ* xyz, int* lichtart, double* temperatur) override;
    int SetzeAVektor(const IVektor* a) override;
    // Both bounds are positions in the A vector, which has 240 entries at the start; the initial
    // bounds 216 and 228 lie inside it.
    int SetzeAVektorBereich(int erster, int end) override;
    int HoleAVektor(IVektor* a) override;
    int HoleAVektorBereich(int* erster, int* end) override;
    int HoleAVektorUndZeilen(IVektor* a, int* zeilen) override;
    int SetzeKanalGewichte(const Sensor_RGB* gewichte) override;
    int HoleKanalGewichte(Sensor_RGB* gewichte) override;
    int HoleReferenzwerteAngepasst(CIE_XYZ* xyz, Sensor_RGB* rgb, CIE_XYZ* angepasst) override;
    int HoleReferenzwerte(CIE_XYZ* xyz, Sensor_RGB* rgb) override;
    int SetzeReferenzXYZAngepasst(const CIE_XYZ* angepasst) override;
    int SetzeXYZVektor(const CIE_XYZVektor* v) override;
    int HoleXYZVektor(CIE_XYZVektor* v) override;
    // typ also has an effect beyond storage: the illumination correction applies to chart types 1
    // and 2.
    int SetzeXYZVektorMitTyp(const CIE_XYZVektor* v, int typ, int referenzIndex) override;
    int HoleXYZVektorMitTyp(CIE_XYZVektor* v, int* typ, int* referenzIndex) override;
    int SetzeXYZVektorMitZeilen(const CIE_XYZVektor* v, int zeilen, int typ, int referenzIndex) override;
    int HoleXYZVektorMitZeilen(CIE_XYZVektor* v, int* zeilen, int* typ, int* referenzIndex) override;
    int SetzeRGBVektor(const Sensor_RGBVektor* v) override;
    int HoleRGBVektor(Sensor_RGBVektor* v) override;
    int HoleRGBVektorMitZeilen(Sensor_RGBVektor* v, int* zeilen) override;
    int SetzeTafelsuchePrm(const ColorCheckerTafelsuche_Prm* prm) override;
    int HoleTafelsuchePrm(ColorCheckerTafelsuche_Prm* prm) override;
    int SetzeTabellensuchePrm(const ColorTableSearch_Prm* prm) override;
    int HoleTabellensuchePrm(ColorTableSearch_Prm* prm) override;
    int SetzeSuchverfahren(int verfahren) override;
    int HoleSuchverfahren(int* verfahren) override;
    int SetzeKalibrationMitReferenzRGB(int modell, const DMatrix* m, const CIE_XYZ* unbenutzt,
                                       const Sensor_RGB* referenzRGB) override;
    int HoleKalibrationMitWeiss(int* modell, DMatrix* m, CIE_XYZ* weiss, Sensor_RGB* referenzRGB) override;
    int HoleKalibrationMitVerhaeltnis(int* modell, DMatrix* m, CIE_XYZ* weiss, Sensor_RGB* referenzRGB,
                                      CIE_XYZ* verhaeltnis) override;
    int SetzeKalibration(int modell, const DMatrix* m) override;
    int HoleKalibration(int* modell, DMatrix* m) override;
    int SetzeKalibrationMitReferenz(int modell, const DMatrix* m, const CIE_XYZ* referenzXYZ,
                                    const Sensor_RGB* referenzRGB) override;
    int HoleKalibrationMitReferenz(int* modell, DMatrix* m, CIE_XYZ* referenzXYZ, Sensor_RGB* referenzRGB,
                                   CIE_XYZ* verhaeltnis) override;
    // Differs from SetzeRueckwaertsKalibration only in which fit is stored, so both suit the
    // shared helper SetzeFit with its vorwaerts flag.
    int SetzeVorwaertsKalibration(int modell, const DMatrix* m) override;
    int HoleVorwaertsKalibration(int* modell, DMatrix* m) override;
    int SetzeVorwaertsKalibrationMitReferenz(int modell, const DMatrix* m, const CIE_XYZ* xyz,
                                             const Sensor_RGB* rgb) override;
    int HoleVorwaertsKalibrationMitReferenz(int* modell, DMatrix* m, CIE_XYZ* xyz, Sensor_RGB* rgb) override;
    int SetzeRueckwaertsKalibration(int modell, const DMatrix* m) override;
    int HoleRueckwaertsKalibration(int* modell, DMatrix* m) override;
    int SetzeNormierteKalibration(const DMatrix* p) override;
    int HoleNormierteKalibration(DMatrix* p) override;
    int HoleAdaptionsmatrizen(DMatrix* referenzAnpassung, DMatrix* xyzNachAusgabe, CIE_XYZ* referenzXYZ,
                              Sensor_RGB* referenzRGB) override;
    int HoleAusgabematrix(DMatrix* m) override;
    int HoleAusgabematrixMitModell(int* modell, DMatrix* m) override;
    int HoleXYZNachAusgabematrix(DMatrix* m) override;
    int MissTafelBayer(const I2Matrix* bayer, Sensor_RGBVektor* mittel, Sensor_RGBVektor* rauschen) override;
    int MissTabelleEbenen(const I2Matrix* r, const I2Matrix* g, const I2Matrix* b, Sensor_RGBVektor* mittel,
                          Sensor_RGBVektor* rauschen) override;
    int MissTabelleBayer(const I2Matrix* bayer, Sensor_RGBVektor* mittel, Sensor_RGBVektor* rauschen) override;
    int KalibriereAusBild(int modell, const I2Matrix* bayer, FarbTripelVektor* differenzen1,
                          FarbTripelVektor* differenzen2) override;
    int KalibriereAusRGBVektor(int modell, const Sensor_RGBVektor* rgb, FarbTripelVektor* differenzen1,
                               FarbTripelVektor* differenzen2) override;
    int Kalibriere(FarbTripelVektor* differenzen1, FarbTripelVektor* differenzen2) override;
    int ZeigeTransformationsVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                      FarbTripelVektor* differenzen) override;
    int ZeigeModellVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) override;
    int ZeigeModellVergleichTafel(int modell, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) override;
    // This comparison, ZeigeSaettigungsVergleich and ZeigeFarbanteilVergleich have the same
    // parameters; Modellvergleich takes these too, plus art to tell the corrections apart.
    int ZeigeZielweissVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                FarbTripelVektor* differenzen) override;
    int ZeigeMatrixVergleich(const Sensor_RGBVektor* s, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                             FarbTripelVektor* differenzen) override;
    int ZeigeSaettigungsVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                  FarbTripelVektor* differenzen) override;
    int ZeigeFarbanteilVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                 FarbTripelVektor* differenzen) override;
    int ZeigeSpektralVergleich(int modell, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int normierung) override;
    int ZeigeXYZVektor(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) override;
    int ZeigeRGBVektor(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) override;
    int SetzeTafelgeometrie(int r, int zeilen, int spalten, int phase) override;
    int ZeigeXYZVektorAngepasst(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) override;
    int ZeigeRGBVektorNormiert(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) override;
    int PruefeAnzeigeAufnahme(const I2Matrix* a1, const I2Matrix* a2, const I2Matrix* a3, I2Matrix* p1, I2Matrix* p2,
                              I2Matrix* p3, FarbTripelVektor* differenzen) override;
    int KalibriereAusSpektren(int methode, FarbTripelVektor* differenzen) override;
    int KalibriereAusCCSpektren(int modell, FarbTripelVektor* differenzen1, FarbTripelVektor* differenzen2) override;
    int WendeAusgabetransformationAn(I2Matrix* r, I2Matrix* g, I2Matrix* b) override;
    int RechneKamerakalibrationUm(double r, double g, double b, double* x, double* y, double* z) override;
    int RechneVorwaertsfitUm(double r, double g, double b, double* x, double* y, double* z) override;
    int RechneRueckwaertsfitUm(double r, double g, double b, double* x, double* y, double* z) override;
    int ErzeugeTageslichtSpektrum(double temperatur, int start, int end, int schritt, DVektor* aus) override;
    int SetzeTageslichtSpektrum(double temperatur, int start, int end, int schritt) override;
    int ErzeugePlanckSpektrum(double temperatur, int start, int end, int schritt, DVektor* aus) override;
    int SetzePlanckSpektrum(double temperatur, int start, int end, int schritt) override;
    int TemperaturUndTonungAusXYZ(const CIE_XYZ* xyz, double* temperatur, double* tonung) override;
    int LabAbstandZumPlanckweiss(const CIE_XYZ* xyz, double* temperatur, double* a, double* b) override;
    int TonungZumTageslicht(const CIE_XYZ* farbe, double* temperatur, double* deltaY) override;
    int LabAbstandZumTageslichtweiss(const CIE_XYZ* xyz, double* temperatur, double* a, double* b) override;
    int FarbortAusTemperaturUndTonung(FarbTripel* aus, double temperatur, double tonung) override;
    int PlanckweissMitLabVerschiebung(FarbTripel* aus, double temperatur, double a, double b) override;
    int TageslichtweissMitTonung(FarbTripel* aus, double temperatur, double deltaY) override;
    int TageslichtweissMitLabVerschiebung(FarbTripel* aus, double temperatur, double a, double b) override;
    int TonungZumPlanckweiss(const CIE_XYZ* farbe, double* temperatur, double* deltaY) override;
    int PlanckweissMitTonung(FarbTripel* aus, double temperatur, double deltaY) override;
    int ZeigeFarbdreieck(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int markierung, int rampenZeilen,
                         int rampenMaximum) override;
    int BerechneAusleuchtungskarten(const I2Matrix* bayer, I2Matrix* r, I2Matrix* g, I2Matrix* b) override;
    int HoleBeobachterWert(int wellenlaenge, double* x, double* y, double* z) override;
    int HoleEmpfindlichkeitsWert(int wellenlaenge, double* r, double* g, double* b) override;
    int HoleLichtWert(int wellenlaenge, double* wert) override;
    int HoleFilterWert(int wellenlaenge, double* wert) override;
    int HoleWellenlaengenExponent(int* exponent) override;
    int SetzeWellenlaengenExponent(int exponent) override;
    int BerechneXYZVektorAusSpektren() override;
    int BerechneRGBVektorAusSpektren(int normierung) override;
    int HoleKameraweiss(Sensor_RGB* weiss) override;
    int HoleLichtweiss(CIE_XYZ* weiss) override;
    int HoleLichtweissSummen(CIE_XYZ* summen) override;
    int SchaetzeRGBSpektrum() override;

    // From here on the methods are not part of the facade. A caller reaches them through a pointer
    // to this class, which is what the factory returns. This one reads both whites as const and
    // delivers the matrix through aus.
    virtual int BerechneWeissanpassung(const CIE_XYZ* quelle, const CIE_XYZ* ziel, double divisor, double faktor,
                                       DMatrix* aus);
    virtual int TauscheWeiss();
    virtual int AktualisiereTransformationen();
    // Success is reported as the model number and not as 0, so callers should test for -1. The
    // previous model object is deleted, which makes any pointer kept to it invalid.
    virtual int SetzeModell(int modell);
    // Reports the number last accepted by SetzeModell, or 0 before that. The numbers stored with
    // the camera calibration and the two fits are separate fields. The pointer must not be null.
    int HoleModell(int* modell) const
    {
        *modell = modell_;
        return 0;
    }
    virtual int SetzeParameterIndex(int id, int satz);
    // The constructor runs this after the A vector has been created and zeroed, so it never meets
    // an unsized vector there.
    virtual int AktualisiereAVektor();
    virtual int NormiereRGBVektorJeKanal();
    // The two list variants change the list the caller passes in, whereas the two RGBVektor
    // variants take no argument and therefore work on the object's own vector.
    virtual int NormiereListeGesamt(FarbTripelVektor* liste);
    virtual int NormiereRGBVektorGesamt();
    virtual int NormiereListeAufGleicheSummen(FarbTripelVektor* liste);
    // This and the next two compute light-weighted curves into a FarbTripelVektor. That is the
    // list type Normiere and the two list normalisations accept, so one set of scaling code can
    // serve observer and camera curves.
    virtual int BerechneKameraFilterLichtKurven(FarbTripelVektor* aus);
    virtual int BerechneKameraLichtKurven(FarbTripelVektor* aus);
    virtual int BerechneBeobachterLichtKurven(FarbTripelVektor* aus);

private:
    // Tests reach the noise list and the four transformations, which no operation hands out.
    friend struct FarbmanagementEinblick;

    // The eleven calibration matrices.
    enum Matrix
    {
        // The enumerators are indexes into matrizen_, starting at 0, so each new one needs a place
        // before kMatrizen.
        Rueckwaerts,
        Vorwaerts,
        Weissbalanciert,
        Kamera,
        Referenzanpassung,
        Ausgabeanpassung,
        Gesamtanpassung,
        GesamtanpassungAusgabe,
        XYZNachAusgabe,
        Primaerfarbmatrix,
        KameraNachAusgabe,
        // Not a matrix but the count: standing last, it has the value 11 and sizes the array. The
        // constructor loops over the whole array, so an added matrix gets its size and zeros
        // without further code.
        kMatrizen
    };

    // The name buffer of a block (null for 0, 6 and unknown ids).
    char* Name(int id);
    // Whether a stored block's ints fit the merged arrays of these lengths.
    bool BlockPasst(int id, std::int64_t intAnzahl, const std::int32_t* ints, std::int64_t doubleAnzahl) const;
    // The curves sampled at a wavelength.
    FarbTripel Beobachter(int wellenlaenge) const;
    FarbTripel Empfindlichkeit(int wellenlaenge) const;
    // Light and filter have one value per wavelength and return a plain double, where the observer
    // and the sensitivities return a triple.
    double Licht(int wellenlaenge) const;
    double Filter(int wellenlaenge) const;
    // Forward (true) or inverse fit with its model number.
    int SetzeFit(int modell, const DMatrix* m, bool vorwaerts);
    // Flag 1: global normalisation, else equal sums; returns anzahl.
    int Normiere(FarbTripelVektor* liste, int normierung, int anzahl);
    // Scales the noise list entries 0 .. anzahl - 1 by the square roots of the factors.
    void SkaliereRauschen(std::int32_t anzahl, const double* faktoren);
    // The image of (a, b, c) under a model number and coefficient matrix.
    static CIE_XYZ Bild(int modell, const DMatrix& m, double a, double b, double c);
    CIE_XYZ Lichtweiss(bool normiert);
    // The illumination correction of chart types 1 and 2 on the RGB vector.
    void KorrigiereAusleuchtung();
    // Chart lists: the RGB vector divided by the reference patch; the XYZ vector scaled by
    // working white / adapted reference XYZ.
    void NormierteRGBListe(Sensor_RGBVektor& aus) const;
    // A patch equal to the adapted reference lands on the working white. With a white Y of 1.0 and
    // a reference Y of 0.9, a patch with Y 0.45 becomes 0.45 * 1.0 / 0.9 = 0.5. Being const, both
    // list builders leave the stored vectors as they are.
    void AngepassteZiele(CIE_XYZVektor& aus) const;
    // The chart of one colour list; ZeichneModell with the white-balanced calibration (whose
    // sizes ModellTafelPasst checks) on given lists or on the chart lists; the comparisons of an
    // expansion model (art 0: target white, 1: saturation-weighted,
    // 2: red/blue-excess white correction). -1 for counts or matrices that do not fit.
    int ZeichneFarbtafel(const FarbTripelVektor& liste, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3);
    // Has to be asked before ZeichneModellTafel, which returns nothing and so cannot report sizes
    // that do not fit.
    bool ModellTafelPasst() const;
    void ZeichneModellTafel(int r, int c, const CIE_XYZVektor& ziele, const Sensor_RGBVektor& proben, I2Matrix* p1,
                            I2Matrix* p2, I2Matrix* p3);
    // In contrast to ZeichneModellTafel this returns an int, so a misfit can reach the caller as
    // -1.
    int ModellVergleichTafel(int r, int c, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3);
    int Modellvergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, FarbTripelVektor* differenzen,
                        int art);

    // Block 1 and the observer.
    Abtastung xyzAbtastung_;
    // Empty at first; the constructor loads the standard observer and lets the same call fill in
    // the sampling, so curve and sampling agree from the start.
    CIE_XYZVektor xyzSpektrum_{0};
    // Zero-filled, like the other name buffers, so each one is a valid empty string before a name
    // is written.
    char name1_[kNameLaenge] = {};
    std::int32_t wellenlaengenExponent_ = 0;
    // Block 2: camera sensitivities.
    Abtastung rgbAbtastung_;
    // Begins as a copy of the observer's curves by value, but has its own sampling, so the camera
    // data may later use another wavelength grid than the observer.
    Sensor_RGBVektor rgbSpektrum_{0};
    char name2_[kNameLaenge] = {};
    // Block 5: chart spectra.
    std::int32_t tafelReferenzFeld_ = 0;
    // Begins at 1 and not 0, so a row count is usable before any chart spectra have been set.
    std::int32_t tafelZeilen_ = 1;
    // Its pixels are owned by this object and freed by hand in the destructor; the struct's own
    // cleanup is not relied on.
    I2Matrix ccSpektren_;
    char name5_[kNameLaenge] = {};
    // Blocks 3 and 4.
    Abtastung lichtAbtastung_;
    // Starts as 50 values of 1.0, a light equally strong at each sample.
    DVektor lichtSpektrum_;
    char name3_[kNameLaenge] = {};
    Abtastung filterAbtastung_;
    // Starts as 50 values of 1.0 too, which lets light pass unchanged, so a camera without a
    // filter needs no special case.
    DVektor filterSpektrum_;
    char name4_[kNameLaenge] = {};
    // The name of the calibration block; its numbers are kept further down with the models and
    // matrices.
    char name7_[kNameLaenge] = {};
    // Blocks 8 and 9: chart patch colours.
    CIE_XYZVektor xyzVektor_{240};
    // Entry i belongs to the same chart patch as entry i of the XYZ vector, so both need the same
    // length and order when they are compared.
    Sensor_RGBVektor rgbVektor_{240};
    // Unlike the two colour vectors it starts with no entries. SkaliereRauschen touches entries 0
    // to anzahl - 1, so its caller must not pass more than the list holds.
    Sensor_RGBVektor rauschen_{0};
    char name8_[kNameLaenge] = {};
    char name9_[kNameLaenge] = {};
    // The initial type 1 is one of the two that receive the illumination correction.
    std::int32_t tafelTyp_ = 1;
    // Together with the 240 initial patches, 12 rows give 20 columns. A vector of another length
    // needs a fitting row count.
    std::int32_t vektorZeilen_ = 12;
    // Index of the reference patch in the chart vectors. 113 is valid for the initial 240 entries,
    // but a shorter vector needs a new index along with it.
    std::int32_t referenzIndex_ = 113;
    ColorCheckerTafelsuche_Prm tafelsuche_;
    ColorTableSearch_Prm tabellensuche_;
    std::int32_t suchverfahren_ = 0;
    // Calibration (block 7) and the derived matrices.
    std::int32_t modell_ = 0;
    // Belongs to the camera calibration matrix, as the next two belong to the forward and backward
    // matrices. Each number says how to read its coefficients, so the two must be updated
    // together.
    std::int32_t kameraModell_ = 0;
    std::int32_t vorwaertsModell_ = 0;
    std::int32_t rueckwaertsModell_ = 0;
    // Indexed by the Matrix enumerators. The constructor makes each one 3 x 3 and fills it with
    // zeros, not with the identity, so a matrix that has not been set yet maps a colour to zero
    // and does not pass it through.
    DMatrix matrizen_[kMatrizen];
    // The three default primaries are chromaticities whose parts add up to 1, here 0.64 + 0.33 +
    // 0.03. They give a direction in XYZ but no brightness.
    CIE_XYZ primaerRot_{0.64, 0.33, 0.03};
    CIE_XYZ primaerGruen_{0.29, 0.70, 0.01};
    CIE_XYZ primaerBlau_{0.15, 0.06, 0.79};
    // The white for the output side, scaled to Y = 1, which supplies the brightness the primaries
    // lack.
    CIE_XYZ ausgabeWeiss_{0.9505, 1.0, 1.0891};
    CIE_XYZ weisspunkt_{0.9642, 1.0, 0.8249};
    // Starts equal to weisspunkt_, so the ratio of the two is 1 in each component until one of
    // them changes.
    CIE_XYZ arbeitsWeiss_{0.9642, 1.0, 0.8249};
    // Kept beside weisspunkt_ and lichtart_, and set with them in one call by
    // SetzeWeisspunktUndTemperatur.
    double temperatur_ = 5000.0;
    std::int32_t lichtart_ = 0;
    CIE_XYZ referenzXYZ_;
    // Used as a divisor when the chart targets are scaled to the working white, so its components
    // have to be nonzero before such a chart is drawn.
    CIE_XYZ referenzXYZAngepasst_;
    Sensor_RGB referenzRGB_;
    CIE_XYZ referenzFeldXYZ_;
    Sensor_RGB referenzFeldRGB_;
    // Block 10.
    std::int32_t aBereichErster_ = 216;
    std::int32_t aBereichEnde_ = 228;
    // Created with 240 entries, the same number as the initial chart vectors.
    IVektor aVektor_;
    Sensor_RGB kanalGewichte_;
    char name10_[kNameLaenge] = {};
    // Owned. It is null only until the constructor's body has created the first model, and
    // SetzeModell replaces it.
    KalibriereKoeffModell000* modellObjekt_ = nullptr;
    // Held by value, which is why this header includes the full definition of the transformation
    // class.
    QuirmFarbtransformationsInterface1 transformationen_[4];
    // The same value the factory sets explicitly, so an object constructed directly starts with
    // the same maximum.
    std::int32_t maximalwert_ = 16383;
    // Plain ints without a name buffer: Name returns null for blocks 0 and 6.
    std::int32_t block0_[5] = {};
    std::int32_t block6_[4] = {};
    // Null until a list is set, and not touched by the destructor.
    ProzessPrmListe2* liste_ = nullptr;
    // Has no initialiser here; the constructor fills all 100 entries with -1, which cannot be
    // confused with record 0. SetzeParameterIndex writes only the first 11.
    std::int32_t satzIndizes_[100];
};
