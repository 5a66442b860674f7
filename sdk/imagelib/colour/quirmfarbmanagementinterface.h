/*
 * Gives callers one abstract class for setting up, running and reading back a camera's colour
 * calibration. A caller stores spectra, chart colours, white points or model matrices with the
 * Setze methods, starts a fit with a Kalibriere method, and fetches the results with the Hole
 * methods. Input objects arrive as const pointers and results leave through non-const ones, so the
 * returned int need not carry data; HoleMaximalwert is an exception. The same state can also be
 * addressed as numbered parameter blocks and moved to and from a parameter list.
 */
#pragma once

#include <cstdint>

// The signatures use these types only through pointers, so declaring them is enough here. Code
// that creates one of these objects or looks inside it has to include the definition itself.
class CIE_XYZ;
class CIE_XYZVektor;
class ColorCheckerTafelsuche_Prm;
class ColorTableSearch_Prm;
class DMatrix;
class DVektor;
class FarbTripel;
class FarbTripelVektor;
class IVektor;
struct I2Matrix;
class ProzessPrmListe2;
class Sensor_RGB;
class Sensor_RGBVektor;

// The colour-management facade: spectra, chart colours, calibration matrices and white
// points of a camera's colour calibration, as IDFM blocks 0-10. Every operation returns an int.
class QuirmFarbmanagementInterface
{
public:
    // Deleting through a pointer to this interface must reach the implementation's destructor,
    // which releases the chart spectra and the model object.
    virtual ~QuirmFarbmanagementInterface() = default;

    // Virtual methods are commonly called by their position in the table, so inserting or
    // reordering one shifts the others; implementation and callers then have to be rebuilt
    // together.
    virtual int HoleVersion(int* major, int* minor, int* build) = 0;
    virtual int Init() = 0;
    virtual int SetzeParameter(int id, const std::int32_t* ints, const double* doubles) = 0;
    virtual int HoleParameter(int id, std::int32_t* ints, double* doubles) = 0;
    // HoleParameter and SetzeParameter take bare pointers with no lengths. A caller asks here for
    // the two counts of a block first and sizes its int and double arrays by them.
    virtual int HoleParameterGroesse(int id, int* intAnzahl, int* doubleAnzahl) = 0;
    // No capacity is passed. The implementation keeps block names in buffers of 256 characters, so
    // a destination of that size has room for a stored name.
    virtual int HoleParameterName(int id, char* name) = 0;
    virtual int HoleStandardParameterName(int id, char* name) = 0;
    // A null name is an accepted argument: the implementation's constructor passes one for each
    // block id from 0 to 10.
    virtual int SetzeParameterName(int id, const char* name) = 0;
    // The reverse lookup of HoleParameterName: the name is the input and the id, although it comes
    // first, is the output.
    virtual int HoleParameterId(int* id, const char* name) = 0;
    virtual int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    // The list comes first here but last in the variant for a single block. There, id and satz are
    // neighbouring ints, so swapping them still compiles and addresses another block and record.
    virtual int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int SpeichereParameterInStandardListe(int id, int satz) = 0;
    virtual int SpeichereAlleParameterInStandardListe(int satz) = 0;
    virtual int LadeParameterAusStandardListe(int id, int satz) = 0;
    virtual int LadeAlleParameterAusStandardListe(int satz) = 0;
    // kapazitaet tells how many entries the caller's saetze array can take, while anzahl returns a
    // count; the array length cannot be seen from the pointer.
    virtual int HoleParameterIndizes(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterIndizesAusStandardListe(int id, int kapazitaet, int* anzahl, int* saetze) = 0;
    virtual int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LoescheParameterAusStandardListe(int id, int satz) = 0;
    // The list stays the caller's property. It must outlive its use here, and the caller has to
    // delete it, because the implementation's destructor does not.
    virtual int SetzeProzessPrmListe(ProzessPrmListe2* liste) = 0;
    // Hands out a pointer to the list, hence the double indirection. The implementation holds null
    // until a list has been set, so check the pointer before using it.
    virtual int HoleProzessPrmListe(ProzessPrmListe2** liste) = 0;
    virtual int SetzeMaximalwert(int maximum) = 0;
    // The return value is the maximum itself and not a status: an object fresh from the factory
    // answers 16383, which must not be read as an error code.
    virtual int HoleMaximalwert() = 0;
    virtual int SetzeCCSpektren(const I2Matrix* spektren, int tafelZeilen, int referenzFeld) = 0;
    virtual int SetzeCCSpektrenEinfach(const I2Matrix* spektren, int wert) = 0;
    virtual int HoleCCSpektren(I2Matrix* spektren, int* tafelZeilen, int* referenzFeld) = 0;
    virtual int HoleCCSpektrenEinfach(I2Matrix* spektren, int* tafelZeilen) = 0;
    // The sampling tells which wavelengths the values belong to. 400, 700 and 10 describe (700 -
    // 400) / 10 + 1 = 31 values, the last one at 700 nm, so the vector has to be built to match.
    virtual int SetzeLichtspektrum(const DVektor* werte, int start, int end, int schritt) = 0;
    virtual int HoleLichtspektrum(DVektor* werte, int* start, int* end, int* schritt) = 0;
    virtual int SetzeFilterspektrum(const DVektor* werte, int start, int end, int schritt) = 0;
    virtual int HoleFilterspektrum(DVektor* werte, int* start, int* end, int* schritt) = 0;
    // Unlike the light and filter spectra, the observer has three values per wavelength, so its
    // vector holds CIE_XYZ entries; the camera sensitivities below use Sensor_RGB entries for the
    // same reason.
    virtual int SetzeXYZSpektrum(const CIE_XYZVektor* werte, int start, int end, int schritt) = 0;
    virtual int HoleXYZSpektrum(CIE_XYZVektor* werte, int* start, int* end, int* schritt) = 0;
    virtual int SetzeRGBSpektrum(const Sensor_RGBVektor* werte, int start, int end, int schritt) = 0;
    virtual int HoleRGBSpektrum(Sensor_RGBVektor* werte, int* start, int* end, int* schritt) = 0;
    virtual int HoleBeobachterLichtKurven(CIE_XYZVektor* aus) = 0;
    virtual int HoleKameraLichtKurven(Sensor_RGBVektor* aus, int normierung) = 0;
    virtual int HoleKameraFilterLichtKurven(Sensor_RGBVektor* aus, int normierung) = 0;
    // The white belongs to the three primaries: chromaticities alone leave the strength of each
    // primary open, and the white fixes it.
    virtual int SetzePrimaerfarben(const CIE_XYZ* rot, const CIE_XYZ* gruen, const CIE_XYZ* blau,
                                   const CIE_XYZ* weiss) = 0;
    virtual int HolePrimaerfarben(CIE_XYZ* rot, CIE_XYZ* gruen, CIE_XYZ* blau, CIE_XYZ* weiss) = 0;
    virtual int SetzeWeisspunkt(const CIE_XYZ* xyz) = 0;
    virtual int HoleWeisspunkt(CIE_XYZ* xyz) = 0;
    // Stores the white together with its illuminant number and temperature. SetzeWeisspunkt is
    // given neither of them, so use this form when the three have to agree.
    virtual int SetzeWeisspunktUndTemperatur(const CIE_XYZ* xyz, int lichtart, double temperatur) = 0;
    virtual int HoleWeisspunktUndTemperatur(CIE_XYZ* xyz, int* lichtart, double* temperatur) = 0;
    virtual int SetzeAVektor(const IVektor* a) = 0;
    virtual int SetzeAVektorBereich(int erster, int end) = 0;
    virtual int HoleAVektor(IVektor* a) = 0;
    virtual int HoleAVektorBereich(int* erster, int* end) = 0;
    virtual int HoleAVektorUndZeilen(IVektor* a, int* zeilen) = 0;
    virtual int SetzeKanalGewichte(const Sensor_RGB* gewichte) = 0;
    virtual int HoleKanalGewichte(Sensor_RGB* gewichte) = 0;
    virtual int HoleReferenzwerteAngepasst(CIE_XYZ* xyz, Sensor_RGB* rgb, CIE_XYZ* angepasst) = 0;
    virtual int HoleReferenzwerte(CIE_XYZ* xyz, Sensor_RGB* rgb) = 0;
    virtual int SetzeReferenzXYZAngepasst(const CIE_XYZ* angepasst) = 0;
    virtual int SetzeXYZVektor(const CIE_XYZVektor* v) = 0;
    virtual int HoleXYZVektor(CIE_XYZVektor* v) = 0;
    virtual int SetzeXYZVektorMitTyp(const CIE_XYZVektor* v, int typ, int referenzIndex) = 0;
    virtual int HoleXYZVektorMitTyp(CIE_XYZVektor* v, int* typ, int* referenzIndex) = 0;
    // zeilen gives the flat vector its chart shape: 240 patches in 12 rows make 20 columns.
    // referenzIndex selects one patch of the same vector, so it has to stay below the number of
    // patches.
    virtual int SetzeXYZVektorMitZeilen(const CIE_XYZVektor* v, int zeilen, int typ, int referenzIndex) = 0;
    virtual int HoleXYZVektorMitZeilen(CIE_XYZVektor* v, int* zeilen, int* typ, int* referenzIndex) = 0;
    virtual int SetzeRGBVektor(const Sensor_RGBVektor* v) = 0;
    virtual int HoleRGBVektor(Sensor_RGBVektor* v) = 0;
    // No RGB setter takes a row count. SetzeXYZVektorMitZeilen is the setter that does, as both
    // vectors describe the patches of one chart.
    virtual int HoleRGBVektorMitZeilen(Sensor_RGBVektor* v, int* zeilen) = 0;
    virtual int SetzeTafelsuchePrm(const ColorCheckerTafelsuche_Prm* prm) = 0;
    virtual int HoleTafelsuchePrm(ColorCheckerTafelsuche_Prm* prm) = 0;
    virtual int SetzeTabellensuchePrm(const ColorTableSearch_Prm* prm) = 0;
    virtual int HoleTabellensuchePrm(ColorTableSearch_Prm* prm) = 0;
    virtual int SetzeSuchverfahren(int verfahren) = 0;
    virtual int HoleSuchverfahren(int* verfahren) = 0;
    // Compared with SetzeKalibrationMitReferenz, the third parameter is not named as a reference
    // here; a caller that has a reference XYZ as well as a reference RGB should use that method.
    virtual int SetzeKalibrationMitReferenzRGB(int modell, const DMatrix* m, const CIE_XYZ* unbenutzt,
                                               const Sensor_RGB* referenzRGB) = 0;
    virtual int HoleKalibrationMitWeiss(int* modell, DMatrix* m, CIE_XYZ* weiss, Sensor_RGB* referenzRGB) = 0;
    virtual int HoleKalibrationMitVerhaeltnis(int* modell, DMatrix* m, CIE_XYZ* weiss, Sensor_RGB* referenzRGB,
                                              CIE_XYZ* verhaeltnis) = 0;
    // Model number and coefficient matrix travel as a pair, since a colour's image is computed
    // from both. Changing one without the other would apply coefficients to the wrong model.
    virtual int SetzeKalibration(int modell, const DMatrix* m) = 0;
    virtual int HoleKalibration(int* modell, DMatrix* m) = 0;
    virtual int SetzeKalibrationMitReferenz(int modell, const DMatrix* m, const CIE_XYZ* referenzXYZ,
                                            const Sensor_RGB* referenzRGB) = 0;
    virtual int HoleKalibrationMitReferenz(int* modell, DMatrix* m, CIE_XYZ* referenzXYZ, Sensor_RGB* referenzRGB,
                                           CIE_XYZ* verhaeltnis) = 0;
    // The forward fit, the backward fit and the camera calibration each keep their own model
    // number, so setting one pair does not stand in for the others.
    virtual int SetzeVorwaertsKalibration(int modell, const DMatrix* m) = 0;
    virtual int HoleVorwaertsKalibration(int* modell, DMatrix* m) = 0;
    virtual int SetzeVorwaertsKalibrationMitReferenz(int modell, const DMatrix* m, const CIE_XYZ* xyz,
                                                     const Sensor_RGB* rgb) = 0;
    virtual int HoleVorwaertsKalibrationMitReferenz(int* modell, DMatrix* m, CIE_XYZ* xyz, Sensor_RGB* rgb) = 0;
    virtual int SetzeRueckwaertsKalibration(int modell, const DMatrix* m) = 0;
    virtual int HoleRueckwaertsKalibration(int* modell, DMatrix* m) = 0;
    // No model number is passed here, in contrast to the calibration setters above.
    virtual int SetzeNormierteKalibration(const DMatrix* p) = 0;
    virtual int HoleNormierteKalibration(DMatrix* p) = 0;
    virtual int HoleAdaptionsmatrizen(DMatrix* referenzAnpassung, DMatrix* xyzNachAusgabe, CIE_XYZ* referenzXYZ,
                                      Sensor_RGB* referenzRGB) = 0;
    virtual int HoleAusgabematrix(DMatrix* m) = 0;
    virtual int HoleAusgabematrixMitModell(int* modell, DMatrix* m) = 0;
    virtual int HoleXYZNachAusgabematrix(DMatrix* m) = 0;
    // The image is only read. Mean and noise come back as two separate vectors, which the caller
    // provides.
    virtual int MissTafelBayer(const I2Matrix* bayer, Sensor_RGBVektor* mittel, Sensor_RGBVektor* rauschen) = 0;
    // Takes colour planes that are already separated, whereas MissTabelleBayer starts from a
    // single mosaic image.
    virtual int MissTabelleEbenen(const I2Matrix* r, const I2Matrix* g, const I2Matrix* b, Sensor_RGBVektor* mittel,
                                  Sensor_RGBVektor* rauschen) = 0;
    virtual int MissTabelleBayer(const I2Matrix* bayer, Sensor_RGBVektor* mittel, Sensor_RGBVektor* rauschen) = 0;
    virtual int KalibriereAusBild(int modell, const I2Matrix* bayer, FarbTripelVektor* differenzen1,
                                  FarbTripelVektor* differenzen2) = 0;
    // Enters the calibration with patch colours that are already measured, so no image is needed;
    // KalibriereAusBild is the entry for a Bayer image. Both return two lists of differences.
    virtual int KalibriereAusRGBVektor(int modell, const Sensor_RGBVektor* rgb, FarbTripelVektor* differenzen1,
                                       FarbTripelVektor* differenzen2) = 0;
    // Receives neither a model nor colours, only the two result lists. Everything it works on must
    // therefore have been stored in the object beforehand.
    virtual int Kalibriere(FarbTripelVektor* differenzen1, FarbTripelVektor* differenzen2) = 0;
    virtual int ZeigeTransformationsVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                              FarbTripelVektor* differenzen) = 0;
    virtual int ZeigeModellVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) = 0;
    virtual int ZeigeModellVergleichTafel(int modell, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) = 0;
    virtual int ZeigeZielweissVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                        FarbTripelVektor* differenzen) = 0;
    // The comparison works on the RGB vector passed in as const, where the neighbouring
    // comparisons are given a model number instead.
    virtual int ZeigeMatrixVergleich(const Sensor_RGBVektor* s, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                     FarbTripelVektor* differenzen) = 0;
    virtual int ZeigeSaettigungsVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                          FarbTripelVektor* differenzen) = 0;
    virtual int ZeigeFarbanteilVergleich(int modell, int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                         FarbTripelVektor* differenzen) = 0;
    virtual int ZeigeSpektralVergleich(int modell, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int normierung) = 0;
    virtual int ZeigeXYZVektor(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) = 0;
    virtual int ZeigeRGBVektor(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) = 0;
    virtual int SetzeTafelgeometrie(int r, int zeilen, int spalten, int phase) = 0;
    virtual int ZeigeXYZVektorAngepasst(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) = 0;
    virtual int ZeigeRGBVektorNormiert(int r, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3) = 0;
    // The three const matrices are the recorded input and the three non-const ones receive the
    // output, so the two groups must not be mixed up in a call.
    virtual int PruefeAnzeigeAufnahme(const I2Matrix* a1, const I2Matrix* a2, const I2Matrix* a3, I2Matrix* p1,
                                      I2Matrix* p2, I2Matrix* p3, FarbTripelVektor* differenzen) = 0;
    // No spectra are passed, so they have to be set before the call; KalibriereAusCCSpektren
    // likewise relies on the chart spectra given to SetzeCCSpektren.
    virtual int KalibriereAusSpektren(int methode, FarbTripelVektor* differenzen) = 0;
    virtual int KalibriereAusCCSpektren(int modell, FarbTripelVektor* differenzen1, FarbTripelVektor* differenzen2) = 0;
    // The three matrices are input and output at once. A caller that still needs the untransformed
    // values has to copy them first.
    virtual int WendeAusgabetransformationAn(I2Matrix* r, I2Matrix* g, I2Matrix* b) = 0;
    // Converts a single colour, passed by value, and writes the three results through pointers.
    // The next two methods have the same signature but use the forward and the backward fit, so
    // the compiler cannot notice a mix-up.
    virtual int RechneKamerakalibrationUm(double r, double g, double b, double* x, double* y, double* z) = 0;
    virtual int RechneVorwaertsfitUm(double r, double g, double b, double* x, double* y, double* z) = 0;
    virtual int RechneRueckwaertsfitUm(double r, double g, double b, double* x, double* y, double* z) = 0;
    virtual int ErzeugeTageslichtSpektrum(double temperatur, int start, int end, int schritt, DVektor* aus) = 0;
    // Takes the same temperature and sampling as ErzeugeTageslichtSpektrum but has no output
    // vector; the result can only stay in the object. The Planck pair below is split in the same
    // way.
    virtual int SetzeTageslichtSpektrum(double temperatur, int start, int end, int schritt) = 0;
    virtual int ErzeugePlanckSpektrum(double temperatur, int start, int end, int schritt, DVektor* aus) = 0;
    virtual int SetzePlanckSpektrum(double temperatur, int start, int end, int schritt) = 0;
    virtual int TemperaturUndTonungAusXYZ(const CIE_XYZ* xyz, double* temperatur, double* tonung) = 0;
    virtual int LabAbstandZumPlanckweiss(const CIE_XYZ* xyz, double* temperatur, double* a, double* b) = 0;
    virtual int TonungZumTageslicht(const CIE_XYZ* farbe, double* temperatur, double* deltaY) = 0;
    // Counterpart of TageslichtweissMitLabVerschiebung: this one turns a colour into a temperature
    // and two offsets, and the other turns those three numbers back into a colour.
    virtual int LabAbstandZumTageslichtweiss(const CIE_XYZ* xyz, double* temperatur, double* a, double* b) = 0;
    // From here to TageslichtweissMitLabVerschiebung the output comes first and the numbers
    // follow, the opposite of the methods above that start from an XYZ colour.
    virtual int FarbortAusTemperaturUndTonung(FarbTripel* aus, double temperatur, double tonung) = 0;
    virtual int PlanckweissMitLabVerschiebung(FarbTripel* aus, double temperatur, double a, double b) = 0;
    virtual int TageslichtweissMitTonung(FarbTripel* aus, double temperatur, double deltaY) = 0;
    virtual int TageslichtweissMitLabVerschiebung(FarbTripel* aus, double temperatur, double a, double b) = 0;
    virtual int TonungZumPlanckweiss(const CIE_XYZ* farbe, double* temperatur, double* deltaY) = 0;
    virtual int PlanckweissMitTonung(FarbTripel* aus, double temperatur, double deltaY) = 0;
    virtual int ZeigeFarbdreieck(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int markierung,
                                 int rampenZeilen, int rampenMaximum) = 0;
    virtual int BerechneAusleuchtungskarten(const I2Matrix* bayer, I2Matrix* r, I2Matrix* g, I2Matrix* b) = 0;
    // Reads the curves at one wavelength given as a whole number of nanometres, so a caller need
    // not know the stored sampling or copy a whole spectrum.
    virtual int HoleBeobachterWert(int wellenlaenge, double* x, double* y, double* z) = 0;
    virtual int HoleEmpfindlichkeitsWert(int wellenlaenge, double* r, double* g, double* b) = 0;
    virtual int HoleLichtWert(int wellenlaenge, double* wert) = 0;
    virtual int HoleFilterWert(int wellenlaenge, double* wert) = 0;
    virtual int HoleWellenlaengenExponent(int* exponent) = 0;
    virtual int SetzeWellenlaengenExponent(int exponent) = 0;
    // Without arguments, this works purely on stored spectra. Set them first and fetch the outcome
    // with HoleXYZVektor; the RGB variant pairs with HoleRGBVektor in the same way.
    virtual int BerechneXYZVektorAusSpektren() = 0;
    virtual int BerechneRGBVektorAusSpektren(int normierung) = 0;
    virtual int HoleKameraweiss(Sensor_RGB* weiss) = 0;
    virtual int HoleLichtweiss(CIE_XYZ* weiss) = 0;
    virtual int HoleLichtweissSummen(CIE_XYZ* summen) = 0;
    virtual int SchaetzeRGBSpektrum() = 0;
};

// This declaration suffices to name the factory's result. Converting the pointer to the interface,
// calling a method or deleting it needs the complete class, so a caller includes the
// implementation header too.
class QuirmFarbmanagementInterface1;
// A facade with the maximum value 16383; the caller deletes it through the virtual destructor.
QuirmFarbmanagementInterface1* ErzeugeQuirmFarbmanagementInterface1();
