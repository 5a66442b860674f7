/*
 * Declares the class that holds every matrix, switch and name of a colour transformation and
 * applies them to image planes, mosaics or single values. Settings arrive through typed setters or
 * as numbered blocks, and both ways end in the same members. Each evaluation object ties an
 * expansion to matrices inside the same instance, so the instance can be neither copied nor moved.
 * The three pair groups RG, BG and RB share one structure and private helpers that take the group
 * by reference. Many public operations have a plane form and a form ending in Wert that handles
 * one triple.
 */
#pragma once

#include "colour/quirmfarbtransformationsinterface.h"
#include "core/cie_xyz.h"
#include "core/dmatrix.h"
#include "core/dvektor.h"

#include <cstdint>
#include <memory>

// A forward declaration is enough here because only pointers to the type appear; code that creates
// or deletes an expansion needs colour/rgberweiterung.h.
class RGBErweiterung001;

// The one implementation of the colour-transformation facade. One instance serves one thread
// at a time; it holds no process-wide state.
class QuirmFarbtransformationsInterface1 : public QuirmFarbtransformationsInterface
{
public:
    // Counts the terminator, so a name has at most 255 characters. Buffers passed to
    // HoleParameterName should have this size.
    static constexpr int kNameLaenge = 256;
    // Number of ints in block 12000. SetzeParameter reads and HoleParameter writes this many
    // without checking the caller's array.
    static constexpr int kModi = 31;

    // A matrix evaluated through an expansion: the owned expansion, its term count, a term
    // buffer and the matrix (two for a pair) it multiplies.
    struct Auswertung
    {
        // Installs a default expansion and a term buffer of one element; the matrix pointers stay
        // null until the owner of this object sets them.
        Auswertung();
        // Deletes the expansion but not the matrices, which belong to the surrounding object.
        ~Auswertung();
        // Owning raw pointer: whoever puts another expansion here has to delete the previous one,
        // because the destructor frees only the last.
        RGBErweiterung001* erweiterung = nullptr;
        std::int32_t termAnzahl = 0;
        DVektor terme;
        // Borrowed address of a matrix member. A new matrix must be assigned into that member;
        // replacing the member's address would leave this pointer behind.
        const DMatrix* matrix = nullptr;
        // Set only for the three pair groups; it stays null for the colour, XYZ and XYZI
        // evaluations.
        const DMatrix* matrix2 = nullptr;
    };

    // A two-matrix group: pair as set, effective pair, balanced pair (the one applied).
    struct Matrixgruppe
    {
        // Travels as the third int of the group's block, after columns and rows.
        std::int32_t modell = 1;
        // The pair that auswertung points to from construction on, and therefore the one
        // multiplied with the terms.
        DMatrix b1, b2;
        DMatrix e1, e2;
        // The pair that blocks 3000, 4000 and 5000 read back. Block sizes are taken from x1 alone,
        // so both matrices are expected to have the same shape.
        DMatrix x1, x2;
        // Fourth int of the pair blocks; the blocks with a single matrix have no counterpart.
        std::int32_t flag = 1;
        // Starts empty and receives the standard name in the constructor of the outer class.
        char name[kNameLaenge] = {};
        // Its two matrix pointers refer to b1 and b2 of this same group, so copying a group would
        // leave the copy pointing into the original.
        Auswertung auswertung;
    };

    // Leaves a usable object: identity matrices with model 1, a default white point, modes at -1
    // and standard names. No call to Init is needed.
    QuirmFarbtransformationsInterface1();
    // Copying is ruled out because the evaluations hold addresses of this object's own matrices
    // and own their expansions by raw pointer. Use UebernehmeParameter to carry settings over to
    // another instance.
    QuirmFarbtransformationsInterface1(const QuirmFarbtransformationsInterface1&) = delete;
    QuirmFarbtransformationsInterface1& operator=(const QuirmFarbtransformationsInterface1&) = delete;
    ~QuirmFarbtransformationsInterface1() override;

    // Version, blocks and lists.
    int HoleVersion(int* major, int* minor, int* patch) override;
    // Does nothing and returns 0, since the constructor has already set everything up.
    int Init() override;
    // The arrays must have the full length of the block, as no size is passed. Block 8000, for
    // example, reads 2 ints and 4 doubles, block 12000 reads 31 ints and leaves the doubles alone.
    int SetzeParameter(int id, const std::int32_t* ints, const double* doubles) override;
    // Reads the other object through the interface only, so it may be a different implementation.
    // Null or the object itself changes nothing.
    int UebernehmeParameter(QuirmFarbtransformationsInterface* andere) override;
    // Writes as many values as the block has, so both arrays must be sized beforehand with
    // HoleParameterGroesse.
    int HoleParameter(int id, std::int32_t* ints, double* doubles) override;
    // The answer depends on the matrices currently set, so it has to be asked again after a matrix
    // of another size has been set.
    int HoleParameterGroesse(int id, int* intAnzahl, int* doubleAnzahl) override;
    // Gives the fixed name from the table, whatever the block has been renamed to;
    // HoleParameterName gives the current one.
    int HoleStandardParameterName(int id, char* name) override;
    int HoleParameterName(int id, char* name) override;
    int SetzeParameterName(int id, const char* name) override;
    // Reports a miss through *id = -1 and not through the return value, which is 0 in both cases.
    int HoleParameterId(int* id, const char* name) override;
    int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste) override;
    int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) override;
    int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) override;
    int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    // Lists the blocks that can be set, so the computed block 11000 is not among them. At most
    // kapazitaet ids are written.
    int HoleParameterIds(int kapazitaet, int* anzahl, int* ids) override;

    // Matrices, white point.
    int SetzeWirksameFarbmatrix(int modell, const DMatrix& e) override;
    int SetzeWirksameRGMatrizen(int modell, const DMatrix& e1, const DMatrix& e2, int flag) override;
    int SetzeWirksameBGMatrizen(int modell, const DMatrix& e1, const DMatrix& e2, int flag) override;
    int SetzeWirksameRBMatrizen(int modell, const DMatrix& e1, const DMatrix& e2, int flag) override;
    int HoleFarbmatrix(DMatrix* e) override;
    int HoleRGMatrizen(DMatrix* b1, DMatrix* b2) override;
    int HoleBGMatrizen(DMatrix* b1, DMatrix* b2) override;
    int HoleRBMatrizen(DMatrix* b1, DMatrix* b2) override;
    // Block 1000 ends here as well, and the constructor uses it with model 1 and an identity.
    int SetzeMonitorMatrix(int modell, const DMatrix& m) override;
    int SetzeFarbmatrix(int modell, const DMatrix& x) override;
    int SetzeRGMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag) override;
    int SetzeBGMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag) override;
    int SetzeRBMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag) override;
    // UebernehmeParameter copies through this method and not through block 1000, because that
    // block returns the output matrix.
    int HoleMonitorMatrix(int* modell, DMatrix* m) override;
    int HoleAngepassteMonitorMatrix(int* modell, DMatrix* a) override;
    int HoleAusgabematrix(int* modell, DMatrix* o) override;
    int HoleFarbmatrix2(int* modell, DMatrix* x) override;
    int HoleRGMatrizen2(int* modell, DMatrix* x1, DMatrix* x2) override;
    int HoleBGMatrizen2(int* modell, DMatrix* x1, DMatrix* x2) override;
    int HoleRBMatrizen2(int* modell, DMatrix* x1, DMatrix* x2) override;
    // Does not stand alone when set through block 6000: SetzeParameter then calls
    // AktualisiereMonitorMatrix as well.
    int SetzeXYZMatrix(int modell, const DMatrix& m) override;
    int SetzeInverseXYZMatrix(int modell, const DMatrix& m) override;
    int HoleXYZMatrix(int* modell, DMatrix* m) override;
    int HoleInverseXYZMatrix(int* modell, DMatrix* m) override;
    int SetzeFarbtemperatur(double kelvin, double tonung) override;
    // Block 10000 comes through here only when its temperature is 0 or less; with a positive
    // temperature it writes the white point directly.
    int SetzeWeisspunkt(const CIE_XYZ& weiss) override;
    int HoleFarbtemperatur(double* kelvin, double* tonung) override;
    int HoleWeisspunkt(CIE_XYZ* weiss) override;

    // Application.
    int FarbTransformation(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const double* weiss,
                           int modus) override;
    int FarbTransformationOhneWeissabgleich(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationWert(double r, double g, double b, double* a0, double* a1, double* a2, int modus) override;
    int FarbTransformationRG(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationRGWert(double r, double g, double b, double* a0, double* a1, double* a2,
                                 int modus) override;
    int FarbTransformationBG(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationBGWert(double r, double g, double b, double* a0, double* a1, double* a2,
                                 int modus) override;
    int FarbTransformationRB(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationRBWert(double r, double g, double b, double* a0, double* a1, double* a2,
                                 int modus) override;
    int TransformationXYZ(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int TransformationXYZWert(double r, double g, double b, double* x, double* y, double* z, int modus) override;
    int TransformationXYZI(I2Matrix* x, I2Matrix* y, I2Matrix* z, int maximum, int modus) override;
    int TransformationXYZIWert(double x, double y, double z, double* r, double* g, double* b, int modus) override;
    int TransformationTYTint(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int TransformationTYTintWert(double r, double g, double b, double* kelvin, double* y, double* tonung,
                                 int modus) override;
    int FarbTransformationMonitor(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationMonitorWert(double a, double b, double c, double* a0, double* a1, double* a2) override;
    int FarbTransformationMonitorInvers(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationMonitorInversWert(double a, double b, double c, double* a0, double* a1,
                                            double* a2) override;
    int FarbTransformationInvers(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, int modus) override;
    int FarbTransformationMitOffsetUndLut(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const double* weiss,
                                          int offset, const std::uint16_t* lut, int modus) override;
    int FarbTransformationMitOffset(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const double* weiss,
                                    int offset, int modus) override;
    int FarbTransformationBMGamutLut(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                     int sockel, const std::uint16_t* tabelle, int modus) override;
    int FarbTransformationBMLut(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                                const std::uint16_t* lut, int modus) override;
    int FarbTransformationBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                             int modus) override;
    int FarbTransformationBM8MitEingangsLut(const I1Matrix* mosaik, I2Matrix* ziel, int muster, int ausgabeMaximum,
                                            const std::uint16_t* eingang, const double* weiss, int offset,
                                            int modus) override;
    int FarbTransformationBM8(const I1Matrix* mosaik, I2Matrix* ziel, int muster, int ausgabeMaximum,
                              const double* weiss, int offset, int modus) override;
    int FarbTransformationAufRGB888(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int ersteZeile, int ersteSpalte,
                                    int maximum, const double* weiss, int offset, const std::uint16_t* lut,
                                    int modus) override;
    int FarbTransformationAufRGB888Direkt(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int ersteZeile,
                                          int ersteSpalte, int maximum, const double* weiss, int offset,
                                          const std::uint16_t* lut, int modus) override;
    int FarbTransformationRGBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                               int modus) override;
    int FarbTransformationBGBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                               int modus) override;
    int FarbTransformationRBBM(I2Matrix* mosaik, int muster, int maximum, const double* weiss, int offset,
                               int modus) override;
    int HoleFarbtemperaturVonRGB(double r, double g, double b, double* kelvin, double* tonung, int modus) override;
    int HoleRGBVonFarbtemperatur(double* r, double* g, double* b, double kelvin, double tonung, int modus) override;
    int KorrigiereFarbGamut(I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const std::uint16_t* tabelle,
                            int modus) override;
    // The table stays owned by this object, so the pointer must not be deleted and ends with the
    // instance.
    CTimeTable* HoleZeitTabelle() override;

    // Operations of this implementation.
    virtual int BerechneLuminanzGewichte();
    // Replaces the expansion in the slot by the one of the model number.
    virtual int ErzeugeRGBErweiterung(int modell, RGBErweiterung001** platz);
    virtual int SetzeFarbmatrixModell(int modell);
    virtual int SetzeRGModell(int modell);
    virtual int SetzeBGModell(int modell);
    virtual int SetzeRBModell(int modell);
    virtual int SetzeFarbmatrixAuswertung(const DMatrix& e);
    virtual int SetzeRGAuswertung(const DMatrix& e1, const DMatrix& e2);
    virtual int SetzeBGAuswertung(const DMatrix& e1, const DMatrix& e2);
    virtual int SetzeRBAuswertung(const DMatrix& e1, const DMatrix& e2);
    virtual int GleicheMatrixpaarAn(int spalte, DMatrix* p1, DMatrix* p2);
    // 1 (nothing changed) for invalid block-8000 values.
    virtual int BerechneFarbbalance();
    // Run after blocks 6000 and 9000 have been set; its result becomes the result of
    // SetzeParameter.
    virtual int AktualisiereMonitorMatrix();
    virtual int BerechneAusgabematrix();
    virtual int AktualisiereFarbmatrix();
    virtual int AktualisiereRGMatrizen();
    virtual int AktualisiereBGMatrizen();
    virtual int AktualisiereRBMatrizen();
    virtual int BerechneWeissabgleich(int modell, const DMatrix& x, DMatrix* w);
    virtual int BerechneWirksameMatrix(int modell, const DMatrix& x, DMatrix* e);
    virtual int BerechneWeisspunktAnpassung();
    virtual int TransformiereEbenen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWert(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereEbenenRG(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWertRG(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereEbenenBG(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWertBG(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereEbenenRB(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWertRB(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereEbenenXYZ(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWertXYZ(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereEbenenXYZI(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWertXYZI(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereEbenenTYTint(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum);
    virtual int TransformiereWertTYTint(double a, double b, double c, double* kelvin, double* y, double* tonung);
    virtual int TransformiereWertMonitor(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int TransformiereWertMonitorInvers(double a, double b, double c, double* a0, double* a1, double* a2);
    virtual int BerechneFarbtemperaturVonRGB(double r, double g, double b, double* kelvin, double* tonung);
    virtual int BerechneRGBVonFarbtemperatur(double kelvin, double tonung, double* r, double* g, double* b);

private:
    using Wertoperation = int (QuirmFarbtransformationsInterface1::*)(double, double, double, double*, double*,
                                                                      double*);
    enum class Rundung { Runden, Abschneiden };

    // The column argument and the group reference let one body serve RG, BG and RB instead of
    // three copies.
    int SetzeGruppe(Matrixgruppe& gruppe, int spalte, int modell, const DMatrix& x1, const DMatrix& x2, int flag);
    int SetzeWirksameGruppe(Matrixgruppe& gruppe, int spalte, int modell, const DMatrix& e1, const DMatrix& e2,
                            int flag);
    int SetzeGruppenAuswertung(Matrixgruppe& gruppe, const DMatrix& e1, const DMatrix& e2);
    int AktualisiereGruppe(Matrixgruppe& gruppe, int spalte);
    int SetzeModell(std::int32_t* ziel, Auswertung& auswertung, int modell);
    int Werte(const Auswertung& auswertung, const DMatrix& matrix, double a, double b, double c, double* a0,
              double* a1, double* a2);
    // Takes the operation as a member pointer with three values in and three out. The
    // TransformiereWert methods have that shape; BerechneFarbtemperaturVonRGB does not, as it has
    // only two results.
    int TransformiereEbenenMit(Wertoperation operation, Rundung rundung, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                               int maximum);
    // Expects an id already sorted out by SetzeParameter, since anything unknown would be treated
    // as block 5000.
    int Matrixblock(int id, const std::int32_t* ints, const double* doubles);
    // Counterpart for reading, with the same expectation: an id other than 1000, 2000, 6000, 7000,
    // 3000 and 4000 is read from the RB group.
    int HoleMatrixblock(int id, std::int32_t* ints, double* doubles);
    // Null for blocks without a name, so the result has to be tested before use.
    char* Name(int id);
    // Tests only the number pattern; a known block need not be settable, as 11000 shows.
    bool BlockBekannt(int id) const;

    // Application frame.
    int Modus(int modus, int eintrag) const;
    void Start(int zeilen, int spalten);
    int Schritt(const char* name, int ergebnis);
    int Ebenenkernel(int art, I2Matrix* r, I2Matrix* g, I2Matrix* b, int maximum, const DMatrix& matrix,
                     const char* const* namen);
    int MosaikMatrix(const DMatrix* quelle, const double* weiss, int skala, double* matrix, std::int32_t* grenzen,
                     bool mitWeissabgleich);
    bool Bereite(int zeilen, int spalten, std::int32_t modell, const DMatrix& quelle, const double* weiss, int skala,
                 bool mitWeissabgleich, double* matrix, std::int32_t* grenzen);
    int PaarMosaik(int (*kernel)(int, int, const std::int32_t*, const double*, const double*, I2Matrix*),
                   const Matrixgruppe& gruppe, const char* name, I2Matrix* mosaik, int muster, int maximum,
                   const double* weiss, int offset, int eintrag, int modus);
    // The member pointer has the shape of TransformiereEbenenRG and its BG and RB siblings, so one
    // frame can serve all three groups.
    int Paarebenen(Matrixgruppe& gruppe,
                   int (*kernel)(int, const double*, const double*, int, int, std::uint16_t*, std::uint16_t*,
                                 std::uint16_t*),
                   int (QuirmFarbtransformationsInterface1::*proPixel)(I2Matrix*, I2Matrix*, I2Matrix*, int),
                   const char* kernelName, const char* pixelName, I2Matrix* r, I2Matrix* g, I2Matrix* b,
                   int maximum);

    std::unique_ptr<CTimeTable> zeitTabelle_;

    // Together with balanceWerte_ the content of block 8000, kept as passed in so that it reads
    // back unchanged.
    std::int32_t balanceSchalter_[2] = {0, 0};
    double balanceWerte_[4] = {1.0, 1.0, 1.0, 1.0};
    DMatrix verstaerkung_;
    DMatrix saettigung_;
    char nameBalance_[kNameLaenge] = {};

    // Together with verschiebungWerte_ the content of block 9000. The first two entries are also
    // kept as the bools below; whoever changes one form must change the other.
    std::int32_t verschiebungSchalter_[3] = {0, 0, 0};
    double verschiebungWerte_[10] = {1.0, 1.0, 1.0, 1.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0};
    // True when the first int of block 9000 is not zero, so 2 or -1 switch it on just like 1.
    bool weissabgleichAn_ = false;
    bool verschiebungAn_ = false;

    std::int32_t monitorModell_ = 1;
    // What block 1000 reads back, and what determines the size reported for that block.
    DMatrix ausgabematrix_;
    DMatrix angepassteMonitormatrix_;
    // Source of the primaries and the white for the factors of block 11000, which therefore ignore
    // the output matrix.
    DMatrix monitormatrix_;
    char nameMonitor_[kNameLaenge] = {};

    double luminanz_[3] = {0.0, 1.0, 0.0};

    std::int32_t farbModell_ = 1;
    // The matrix farbAuswertung_ points to. Block 2000 reads farbmatrix_ instead, so the two have
    // to be kept in step when either changes.
    DMatrix wirksameFarbmatrix_;
    DMatrix farbmatrix_;
    char nameFarbmatrix_[kNameLaenge] = {};

    std::int32_t xyzModell_ = 1;
    // Serves both purposes, unlike the colour matrix: block 6000 reads it back and xyzAuswertung_
    // multiplies with it, so there is no second form to update.
    DMatrix xyzMatrix_;
    char nameXYZ_[kNameLaenge] = {};
    std::int32_t xyziModell_ = 1;
    DMatrix xyziMatrix_;
    char nameXYZI_[kNameLaenge] = {};

    // Blocks 3000, 4000 and 5000 in this order.
    Matrixgruppe rg_;
    Matrixgruppe bg_;
    Matrixgruppe rb_;

    // The two ints of block 10000; its five doubles are X, Y and Z of the white point, then
    // temperature and tint.
    std::int32_t lichtInts_[2] = {0, 0};
    CIE_XYZ weisspunkt_{0.9638, 1.0, 0.8246};
    // Zero or less in block 10000 means that the white point passes through SetzeWeisspunkt.
    double farbtemperatur_ = 0.0;
    double tonung_ = 0.0;
    char nameLicht_[kNameLaenge] = {};

    // Left without an initialiser here; the constructor sets all entries to -1, and any further
    // constructor would have to do the same.
    std::int32_t modi_[kModi];
    char nameModi_[kNameLaenge] = {};

    // The three evaluations point to wirksameFarbmatrix_, xyzMatrix_ and xyziMatrix_ above. Their
    // destructors do not touch those matrices, so the order of destruction does not matter.
    Auswertung farbAuswertung_;
    Auswertung xyzAuswertung_;
    Auswertung xyziAuswertung_;
    // Given three elements once in the constructor. As a member it is shared by all calls on the
    // instance, so two threads must not use one instance at once.
    DVektor ergebnis_;
};
