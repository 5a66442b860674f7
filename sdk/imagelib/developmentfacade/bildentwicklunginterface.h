/*
 * Declares the facade purely as virtual calls, so callers need neither its implementation nor the
 * image and list types behind the pointers. Calls are dispatched by position in the virtual table,
 * so inserting, removing or reordering a method breaks callers that are not rebuilt with this
 * header. Results travel through pointer arguments, while the return value is an int code, except
 * for the last method, which returns a pointer.
 */
#pragma once

#include <cstdint>

// Forward declarations are enough because these types appear only as pointers; whoever creates or
// opens such an object includes its own header.
class C3I1Matrix;
class C3I2Matrizen;
class CBlemishPixel2;
class CIE_XYZ;
class CTimeTable;
class DMatrix;
class DVektor;
class ProzessPrmListe2;
// Declared with struct, unlike the types above. The keyword should match the definition, because
// Microsoft's compiler encodes it in the decorated names of functions taking these types.
struct I1Matrix;
struct I2Matrix;

// Abstract interface of the development facade: its operations in their fixed order.
class BildEntwicklungInterface
{
public:
    // Virtual, so deleting an implementation through a pointer to this interface runs its own
    // destructor.
    virtual ~BildEntwicklungInterface() = default;
    virtual int HoleVersion(int* major, int* minor, int* build) = 0;
    virtual int Init() = 0;
    // No element counts are passed for the two arrays, so their lengths have to be agreed through
    // the id; the compiler cannot check them.
    virtual int SetzeParameter(int id, const int* ints, const double* doubles) = 0;
    virtual int HoleParameter(int id, int* ints, double* doubles) = 0;
    virtual int HoleParameterGroesse(int id, int* ints, int* doubles) = 0;
    // The buffer's size is not passed either, so the callee cannot notice one that is too short.
    virtual int HoleParameterName(int id, char* name) = 0;
    virtual int HoleStandardParameterName(int id, char* name) = 0;
    virtual int SetzeParameterName(int id, const char* name) = 0;
    // The result comes first here and the name second, the reverse of HoleParameterName.
    virtual int HoleParameterId(int* id, const char* name) = 0;
    virtual int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    // The list comes before satz here but after it in the call for a single id. Pointer and int do
    // not convert into each other, so a mix-up fails to compile, whereas swapping id and satz does
    // not.
    virtual int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) = 0;
    // 1 when the list lacks the key.
    virtual int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) = 0;
    // The forms with Standard in their name take no list pointer, so the implementation has to
    // supply the list itself.
    virtual int SpeichereParameterInStandardListe(int id, int satz) = 0;
    virtual int SpeichereAlleParameterInStandardListe(int satz) = 0;
    virtual int LadeParameterAusStandardListe(int id, int satz) = 0;
    virtual int LadeAlleParameterAusStandardListe(int satz) = 0;
    virtual int HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterSaetzeAusStandardListe(int id, int kapazitaet, int* anzahl, int* saetze) = 0;
    virtual int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LoescheParameterAusStandardListe(int id, int satz) = 0;
    virtual int SetzeProzessPrmListe(ProzessPrmListe2* liste) = 0;
    // Takes the address of a pointer: the caller receives a list pointer, not a list filled in for
    // it.
    virtual int HoleProzessPrmListe(ProzessPrmListe2** liste) = 0;
    virtual int SetzeFarbmanagementPrmListe(ProzessPrmListe2* liste) = 0;
    virtual int HoleFarbmanagementPrmListe(ProzessPrmListe2** liste) = 0;
    virtual int SpeichereFunktionsParameterInListe(int n, int satz) = 0;
    // Both arguments are plain ints, so a swapped n and v compiles without a message.
    virtual int WaehleFunktionsVersion(int n, int v) = 0;
    virtual int LoescheFunktionsParameterAusListe(int n, int satz) = 0;
    virtual int HoleFunktionsParameterSaetze(int n, int kapazitaet, int* anzahl, int* saetze) = 0;
    // versionen holds kapazitaet + 1 ints: the overflow goes to index kapazitaet.
    virtual int HoleFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen) = 0;
    virtual int HoleStandardFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen) = 0;
    virtual int HoleFunktionsName(int nummer, char* name) = 0;
    // As with HoleParameterId, the number is the output and stands before the name.
    virtual int HoleFunktionsNummer(int* nummer, const char* name) = 0;
    virtual int HoleFunktionsKlasse(int nummer, int* klasse) = 0;
    virtual int HatIsoTabelle(int nummer, int* antwort) = 0;
    virtual int FrageFunktionsArgumentAb(int funktion, int* wert) = 0;
    virtual int FrageFunktionAb(int funktion, int* wert) = 0;
    // An int converts silently to bool, so exchanging wert and speichern still compiles.
    virtual int SetzeFunktionsArgument(int funktion, int wert, bool speichern) = 0;
    virtual int SetzeFunktionAbschaltung(int funktion, int wert, bool speichern) = 0;
    virtual int VerwerfeFunktionsVersion(int funktion) = 0;
    // Unlike the name queries, this one receives the buffer size and has a separate output for the
    // length.
    virtual int HoleFunktionsBeschreibung(int n, int v, int groesse, int* laenge, char* text) = 0;
    // The pipeline index of a function class.
    virtual int HolePipelineIndex(int klasse) = 0;
    // Addresses a parameter set by n and v; the variants ending in Aktuell take spalte and iso in
    // place of v.
    virtual int SetzeFunktionsParameter(int n, int v, const int* ints, const double* doubles) = 0;
    virtual int HoleFunktionsParameter(int n, int v, int* ints, double* doubles) = 0;
    virtual int HoleFunktionsParameterName(int n, int v, char* name) = 0;
    virtual int SetzeFunktionsParameterName(int n, int v, const char* name) = 0;
    virtual int HoleFunktionsParameterGroesse(int n, int* ints, int* doubles) = 0;
    virtual int SpeichereStaerkeTabelleInListe(int n, int satz) = 0;
    virtual int LadeStaerkeTabelleAusListe(int n, int satz) = 0;
    virtual int LoescheStaerkeTabelleAusListe(int n, int satz) = 0;
    virtual int HoleStaerkeTabellenSaetze(int n, int kapazitaet, int* anzahl, int* saetze) = 0;
    virtual int HoleStaerkeSpaltenAnzahl(int n, int* spalten) = 0;
    // 4 when block 8000 has no entry for n.
    virtual int HoleFunktionsStaerkeSatz(int n, int* satz) = 0;
    virtual int HoleStaerkeTabellenMaximum(int n, int* ergebnis) = 0;
    virtual int FuegeStaerkeSpalteHinzu(int n) = 0;
    // funktionen holds kapazitaet + 1 ints: the overflow goes to index kapazitaet.
    virtual int HoleFunktionsGruppe(int n, int kapazitaet, int* anzahl, int* funktionen) = 0;
    // 1 when block 8000 has no entry for n.
    virtual int SetzeFunktionsStaerke(int n, int spalte, int gesperrt) = 0;
    virtual int HoleFunktionsStaerke(int n, int* spalte) = 0;
    virtual int HoleFunktionsStaerkeUndSperre(int n, int* spalte, int* gesperrt) = 0;
    // The const arrays are input only; HoleStaerkeTabelle has the same shape with writable ones.
    virtual int SetzeStaerkeTabelle(int n, const int* werte, const double* doubles) = 0;
    virtual int HoleStaerkeTabelle(int n, int* werte, double* doubles) = 0;
    virtual int HoleStaerkeTabellenGroesse(int n, int* ints, int* doubles) = 0;
    // 2 when the function's table has no cell at (spalte, iso).
    virtual int SetzeFunktionsParameterAktuell(int n, int spalte, int iso, const int* ints, const double* doubles) = 0;
    virtual int HoleFunktionsParameterAktuell(int n, int spalte, int iso, int* ints, double* doubles) = 0;
    // Four ints in a row: the order n, spalte, iso, version is the only thing that tells them
    // apart.
    virtual int SetzeStaerkeTabellenWert(int n, int spalte, int iso, int version) = 0;
    virtual int HoleStaerkeTabellenWert(int n, int spalte, int iso, int* version) = 0;
    virtual int SetzeFunktionsParameterNameAktuell(int n, int spalte, int iso, const char* name) = 0;
    virtual int HoleFunktionsParameterNameAktuell(int n, int spalte, int iso, char* name) = 0;
    virtual int HoleUmwandlungsFunktion(int* funktion) = 0;
    virtual int HoleParallelModusName(int flag, char* name) = 0;
    virtual int HoleParallelModusNummer(int* modus, const char* name) = 0;
    virtual int HoleParallelModusId(int flag, int* modus) = 0;
    virtual int ZaehleAlleZoomStufen(int* anzahl) = 0;
    virtual int SetzeBlemishListe(CBlemishPixel2* liste) = 0;
    virtual int HoleBlemishListe(CBlemishPixel2** liste) = 0;
    virtual int HoleArbeitsBlemishListe(CBlemishPixel2** liste) = 0;
    virtual int AktualisiereBlemishListe(const int* groesse) = 0;
    // This and the next three share one signature, so calling the wrong number goes unnoticed by
    // the compiler. The image is const and cannot be changed through this pointer without a cast.
    virtual int UebernehmeBildEinstellungen(const I2Matrix* bild, bool kopie) = 0;
    virtual int UebernehmeBildEinstellungen2(const I2Matrix* bild, bool kopie) = 0;
    virtual int UebernehmeBildEinstellungen3(const I2Matrix* bild, bool kopie) = 0;
    virtual int UebernehmeBildEinstellungen4(const I2Matrix* bild, bool kopie) = 0;
    // The caller supplies the matrix object. The fourth image query comes after
    // HoleSchwarzreferenz, so sorting this group by number would move table slots.
    virtual int HoleReferenzbild1(I2Matrix* bild) = 0;
    virtual int HoleReferenzbild2(I2Matrix* bild) = 0;
    virtual int HoleReferenzbild3(I2Matrix* bild) = 0;
    virtual int HoleSchwarzreferenz(I2Matrix* bild) = 0;
    virtual int HoleReferenzbild4(I2Matrix* bild) = 0;
    virtual int HoleWeissreferenz(I2Matrix* bild) = 0;
    virtual int BereiteWeissreferenzVor(const int* groesse) = 0;
    virtual int HoleReduktionsGroesseAktuell(const int* ein, int* aus) = 0;
    virtual int ReduziereRohbildAktuell(const I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int HoleAusgabeLut(int kapazitaet, int* anzahl, int* lut) = 0;
    // One kapazitaet accompanies four output pointers, so a caller cannot state a separate size
    // for each.
    virtual int HoleLutKette(int kapazitaet, int* anzahl, int* lutA, int* ausgabe, int* lutC, int* gamma) = 0;
    // Hands out table addresses instead of filling arrays, and they are not const: writing through
    // them changes the table they point to.
    virtual int HoleAusgabeLuts(unsigned short** ausgabe, unsigned short** invers, int* laenge) = 0;
    virtual int HoleLutCG(int kapazitaet, int* anzahl, int* lut) = 0;
    // The length of kurve is not passed; maximum is a separate value.
    virtual int SetzeKurve256(int maximum, const short* kurve) = 0;
    virtual int HoleKurve256(int* maximum, short* kurve) = 0;
    virtual int SetzeFarbmatrix(int spalte, const DMatrix* m) = 0;
    virtual int SetzeFarbmatrixFuerAlle(const DMatrix* m) = 0;
    // Takes a writable matrix, unlike the two setters above, so callers must not count on it
    // staying unchanged.
    virtual int UebernehmeFarbmatrix(DMatrix* m) = 0;
    virtual int HoleAktuelleFarbmatrix(DMatrix* m, int* spalte, double* farbtemperatur, double* tint) = 0;
    virtual int HoleFarbmatrix(int spalte, DMatrix* m, double* farbtemperatur, double* tint, double* r, double* g, double* b) = 0;
    virtual int HoleKorrekturWerte(double* rgb, double* xyz, double* farbtemperatur, double* tint) = 0;
    virtual int AktualisiereFarbtransformationen(int spalte) = 0;
    virtual int Spektrenkalibrierung(const DVektor* spektrum, int anfang, int ende, int schritt, int modell) = 0;
    virtual int FuegeLichtquelleHinzu(const char* name, int unbenutzt, const CIE_XYZ* weiss) = 0;
    virtual int BenenneLichtquelle(int spalte, const char* name) = 0;
    virtual int HoleUmwandlungsGroesse(const int* ein, int* aus, int extra) = 0;
    virtual int HoleAusgabeGroesse(const int* ein, int* aus) = 0;
    virtual int ReduziereRohbild(const I2Matrix* ein, I2Matrix* aus) = 0;
    // The only size query with a 64-bit output; passing the address of an int does not compile.
    virtual int HoleLlidaBildGroesse(std::int64_t* groesse) = 0;
    // The two ints are unnamed and of equal type, so their order has to be taken from the
    // implementation.
    virtual int GetRekursivenTiefpassReferenz(I2Matrix* bild, int, int) = 0;
    virtual int GetRekursivenTiefpassTPBild(I2Matrix* bild, int, int) = 0;
    // The static pointer types choose the overload. A literal nullptr as output fits several of
    // them and is ambiguous, so it needs a cast. The input is not const and may be modified.
    virtual int Processing(C3I2Matrizen* ein, C3I1Matrix* aus) = 0;
    // With a single pointer, the one image is both input and output.
    virtual int Processing(C3I2Matrizen* bild) = 0;
    virtual int Processing(I2Matrix* ein, C3I2Matrizen* aus) = 0;
    virtual int Processing(I2Matrix* ein, C3I1Matrix* aus) = 0;
    virtual int Processing(I1Matrix* ein, C3I2Matrizen* aus) = 0;
    virtual int Processing(I1Matrix* ein, C3I1Matrix* aus) = 0;
    virtual int Processing(I2Matrix* ein, I1Matrix* aus) = 0;
    virtual int Processing(I2Matrix* bild) = 0;
    virtual int Processing(I1Matrix* ein, I2Matrix* aus) = 0;
    virtual int Processing(I1Matrix* bild) = 0;
    // The fast forms of two Processing entries with the same image types get the fast entry's name.
    virtual int ProcessingFast(I1Matrix* ein, C3I1Matrix* aus) = 0;
    // Differs from the next overload only in the output type, so the type of aus decides which one
    // runs.
    virtual int ProcessingFast(I2Matrix* ein, C3I1Matrix* aus) = 0;
    virtual int ProcessingFast(I2Matrix* ein, C3I2Matrizen* aus) = 0;
    // Takes an array of image pointers with its count instead of a single input.
    virtual int ProcessingScan(int anzahl, I2Matrix** bilder, C3I2Matrizen* aus) = 0;
    virtual int SetzeLaufzaehlerZurueck() = 0;
    // In this and the next three overloads both images have the same type, so swapped arguments
    // compile and would exchange source and target.
    virtual int Processing(C3I1Matrix* ein, C3I1Matrix* aus) = 0;
    virtual int Processing(C3I2Matrizen* ein, C3I2Matrizen* aus) = 0;
    virtual int Processing(I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int Processing(I1Matrix* ein, I1Matrix* aus) = 0;
    // Here the input is const and the result goes to a second image; ProcessingShrink works on the
    // one image it is given.
    virtual int ProcessingCut(const C3I2Matrizen* ein, C3I2Matrizen* aus, const int* versatz) = 0;
    virtual int ProcessingShrink(C3I2Matrizen* bild, const int* groesse, const int* versatz) = 0;
    // Covers only pairs of equal image type; a call with mixed types finds no overload.
    virtual int ProcessingA(C3I1Matrix* ein, C3I1Matrix* aus) = 0;
    virtual int ProcessingA(C3I2Matrizen* ein, C3I2Matrizen* aus) = 0;
    virtual int ProcessingA(I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int ProcessingA(I1Matrix* ein, I1Matrix* aus) = 0;
    virtual int ProcessingPrm() = 0;
    virtual int ProcessingPrmA() = 0;
    // Returns the pointer itself, so there is no code to test, and the signature does not say who
    // owns the object.
    virtual CTimeTable*HoleTimeTable() = 0;
};
