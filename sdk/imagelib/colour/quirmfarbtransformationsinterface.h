/*
 * Declares a purely abstract class, so callers reach the colour transformation through virtual
 * calls alone, and a factory function that makes the concrete object. Matrices, temperature and
 * white point go in through setters; the transformations then take planes, mosaics or single
 * values. Results come back through pointers, because the int return value is taken by the status.
 * No method is const, so even the getters need a non-const object.
 */
#pragma once

#include <cstdint>

// Forward declarations are enough because these types appear only behind pointers and references;
// code that creates or reads such objects includes their headers itself. Keep class and struct as
// in the definitions, since some compilers encode the keyword in the symbol name and linking would
// fail.
class C3I1Matrix;
class C3I2Matrizen;
class CIE_XYZ;
class CTimeTable;
class DMatrix;
class ProzessPrmListe2;
struct I1Matrix;
struct I2Matrix;

// The colour-transformation facade: the colour matrices of the development path, their
// parameter blocks 1000 to 12000 (facade tag 1) and their application to planes, mosaics
// and single colours. White levels are three doubles (red, green, blue); plane operations
// take the red, green and blue planes first. Every operation returns 0 unless said otherwise.
class QuirmFarbtransformationsInterface
{
public:
    // Needed because objects are deleted through a pointer to this base class; without virtual
    // that would be undefined behaviour.
    virtual ~QuirmFarbtransformationsInterface() = default;

    // Common compilers number virtual functions in the order of declaration. Inserting, removing
    // or reordering one therefore means that every user of this header must be rebuilt.
    virtual int HoleVersion(int* major, int* minor, int* patch) = 0;
    virtual int Init() = 0;
    // The arrays carry no length. HoleParameterGroesse gives the number of ints and doubles for an
    // id, so a caller can size both arrays before calling HoleParameter.
    virtual int SetzeParameter(int id, const std::int32_t* ints, const double* doubles) = 0;
    // andere is not const, as the getters could not be called on a const object.
    virtual int UebernehmeParameter(QuirmFarbtransformationsInterface* andere) = 0;
    virtual int HoleParameter(int id, std::int32_t* ints, double* doubles) = 0;
    virtual int HoleParameterGroesse(int id, int* intAnzahl, int* doubleAnzahl) = 0;
    virtual int HoleStandardParameterName(int id, char* name) = 0;
    virtual int HoleParameterName(int id, char* name) = 0;
    virtual int SetzeParameterName(int id, const char* name) = 0;
    virtual int HoleParameterId(int* id, const char* name) = 0;
    virtual int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    // The list comes first and satz second here, while the methods for a single id take id, satz
    // and then the list.
    virtual int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    // kapazitaet is the room in the caller's array and anzahl brings back a count.
    // HoleParameterIds follows the same pattern.
    virtual int HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterIds(int kapazitaet, int* anzahl, int* ids) = 0;

    // The matrix is a const reference, so the caller's copy is not changed. The comparison charts
    // call this with model -1 and a unit matrix to get a transformation whose effective matrix
    // changes nothing.
    virtual int SetzeWirksameFarbmatrix(int modell, const DMatrix& e) = 0;
    // The RG, BG and RB setters take two matrices and a flag instead of one matrix. Their
    // signatures are identical, so the compiler cannot notice a mix-up between the three.
    virtual int SetzeWirksameRGMatrizen(int modell, const DMatrix& e1, const DMatrix& e2, int flag) = 0;
    virtual int SetzeWirksameBGMatrizen(int modell, const DMatrix& e1, const DMatrix& e2, int flag) = 0;
    virtual int SetzeWirksameRBMatrizen(int modell, const DMatrix& e1, const DMatrix& e2, int flag) = 0;
    // Returns the matrix alone. HoleFarbmatrix2 below also returns a model number, and the RG, BG
    // and RB getters come in the same two forms.
    virtual int HoleFarbmatrix(DMatrix* e) = 0;
    virtual int HoleRGMatrizen(DMatrix* b1, DMatrix* b2) = 0;
    virtual int HoleBGMatrizen(DMatrix* b1, DMatrix* b2) = 0;
    virtual int HoleRBMatrizen(DMatrix* b1, DMatrix* b2) = 0;
    virtual int SetzeMonitorMatrix(int modell, const DMatrix& m) = 0;
    virtual int SetzeFarbmatrix(int modell, const DMatrix& x) = 0;
    virtual int SetzeRGMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag) = 0;
    virtual int SetzeBGMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag) = 0;
    virtual int SetzeRBMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag) = 0;
    virtual int HoleMonitorMatrix(int* modell, DMatrix* m) = 0;
    virtual int HoleAngepassteMonitorMatrix(int* modell, DMatrix* a) = 0;
    virtual int HoleAusgabematrix(int* modell, DMatrix* o) = 0;
    virtual int HoleFarbmatrix2(int* modell, DMatrix* x) = 0;
    virtual int HoleRGMatrizen2(int* modell, DMatrix* x1, DMatrix* x2) = 0;
    virtual int HoleBGMatrizen2(int* modell, DMatrix* x1, DMatrix* x2) = 0;
    virtual int HoleRBMatrizen2(int* modell, DMatrix* x1, DMatrix* x2) = 0;
    virtual int SetzeXYZMatrix(int modell, const DMatrix& m) = 0;
    virtual int SetzeInverseXYZMatrix(int modell, const DMatrix& m) = 0;
    virtual int HoleXYZMatrix(int* modell, DMatrix* m) = 0;
    virtual int HoleInverseXYZMatrix(int* modell, DMatrix* m) = 0;
    // Both arguments are doubles, so a swapped kelvin and tonung compiles without a warning. The
    // getter and the temperature methods further down keep the same order.
    virtual int SetzeFarbtemperatur(double kelvin, double tonung) = 0;
    virtual int SetzeWeisspunkt(const CIE_XYZ& weiss) = 0;
    virtual int HoleFarbtemperatur(double* kelvin, double* tonung) = 0;
    virtual int HoleWeisspunkt(CIE_XYZ* weiss) = 0;

    // There is no separate target: the planes are not const and serve as input and output. A
    // caller who still needs the original values must copy them first.
    virtual int FarbTransformation(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const double* weiss,
                                   int modus) = 0;
    virtual int FarbTransformationOhneWeissabgleich(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    // The Wert forms handle one colour: the input comes by value and the results go to three
    // pointers, so the input stays intact. They have no maximum argument, unlike the plane forms.
    virtual int FarbTransformationWert(double r, double g, double b, double* a0, double* a1, double* a2, int modus) = 0;
    virtual int FarbTransformationRG(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    virtual int FarbTransformationRGWert(double r, double g, double b, double* a0, double* a1, double* a2,
                                         int modus) = 0;
    virtual int FarbTransformationBG(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    virtual int FarbTransformationBGWert(double r, double g, double b, double* a0, double* a1, double* a2,
                                         int modus) = 0;
    virtual int FarbTransformationRB(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    virtual int FarbTransformationRBWert(double r, double g, double b, double* a0, double* a1, double* a2,
                                         int modus) = 0;
    virtual int TransformationXYZ(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    virtual int TransformationXYZWert(double r, double g, double b, double* x, double* y, double* z, int modus) = 0;
    // Takes the planes in the order x, y, z and not red, green, blue; its Wert form returns r, g
    // and b.
    virtual int TransformationXYZI(I2Matrix* x, I2Matrix* y, I2Matrix* z, int maximum, int modus) = 0;
    virtual int TransformationXYZIWert(double x, double y, double z, double* r, double* g, double* b, int modus) = 0;
    virtual int TransformationTYTint(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    // The three results are of different kinds: a temperature, a y and a tint, in this order.
    virtual int TransformationTYTintWert(double r, double g, double b, double* kelvin, double* y, double* tonung,
                                         int modus) = 0;
    virtual int FarbTransformationMonitor(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    // This and FarbTransformationMonitorInversWert are the only Wert forms without a modus
    // argument, although their plane forms have one.
    virtual int FarbTransformationMonitorWert(double a, double b, double c, double* a0, double* a1, double* a2) = 0;
    virtual int FarbTransformationMonitorInvers(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    virtual int FarbTransformationMonitorInversWert(double a, double b, double c, double* a0, double* a1,
                                                    double* a2) = 0;
    virtual int FarbTransformationInvers(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) = 0;
    // Takes a white, an offset and a table in one call. The table is a bare pointer without a
    // length, so its size has to be agreed with the implementation.
    virtual int FarbTransformationMitOffsetUndLut(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                                  const double* weiss, int offset, const std::uint16_t* lut,
                                                  int modus) = 0;
    virtual int FarbTransformationMitOffset(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const double* weiss,
                                            int offset, int modus) = 0;
    // A mosaic is a single plane that holds all colours, so muster must say which colour lies at
    // which position. Like the planes above, the mosaic is changed in place. Only this method
    // takes a sockel.
    virtual int FarbTransformationBMGamutLut(I2Matrix* mosaik, int muster, int maximum, const double* weiss,
                                             int offset, int sockel, const std::uint16_t* tabelle, int modus) = 0;
    virtual int FarbTransformationBMLut(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                        const std::uint16_t* lut, int modus) = 0;
    virtual int FarbTransformationBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                     int modus) = 0;
    // The source is a const I1Matrix and the result goes into a separate I2Matrix, because the
    // element types differ. The maximum is named for the output here, and a second table, eingang,
    // is applied to the input side.
    virtual int FarbTransformationBM8MitEingangsLut(const I1Matrix* mosaik, I2Matrix* ziel, int muster,
                                                    int ausgabeMaximum, const std::uint16_t* eingang,
                                                    const double* weiss, int offset, int modus) = 0;
    virtual int FarbTransformationBM8(const I1Matrix* mosaik, I2Matrix* ziel, int muster, int ausgabeMaximum,
                                      const double* weiss, int offset, int modus) = 0;
    // Reads three planes and writes an interleaved target of another type, so the source stays
    // const. ersteZeile and ersteSpalte are passed by value and are not checked by the signature.
    virtual int FarbTransformationAufRGB888(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int ersteZeile,
                                            int ersteSpalte, int maximum, const double* weiss, int offset,
                                            const std::uint16_t* lut, int modus) = 0;
    // Has exactly the same parameters as FarbTransformationAufRGB888, so exchanging the two calls
    // compiles without a message.
    virtual int FarbTransformationAufRGB888Direkt(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int ersteZeile,
                                                  int ersteSpalte, int maximum, const double* weiss, int offset,
                                                  const std::uint16_t* lut, int modus) = 0;
    virtual int FarbTransformationRGBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                       int modus) = 0;
    virtual int FarbTransformationBGBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                       int modus) = 0;
    virtual int FarbTransformationRBBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                       int modus) = 0;
    virtual int HoleFarbtemperaturVonRGB(double r, double g, double b, double* kelvin, double* tonung, int modus) = 0;
    // The results come first here and the inputs last, the reverse of HoleFarbtemperaturVonRGB.
    virtual int HoleRGBVonFarbtemperatur(double* r, double* g, double* b, double kelvin, double tonung,
                                         int modus) = 0;
    virtual int KorrigiereFarbGamut(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum,
                                    const std::uint16_t* tabelle, int modus) = 0;
    // The facade's step log; it stays owned by the facade.
    virtual CTimeTable* HoleZeitTabelle() = 0;
};

// A new facade; the caller deletes it through the virtual destructor.
class QuirmFarbtransformationsInterface1;
// The class is only declared above, so the pointer cannot be converted to the base class or
// deleted properly until the header with its definition is included.
QuirmFarbtransformationsInterface1* ErzeugeQuirmFarbtransformationsInterface1();
