/*
 * Offers the general image operations through one abstract class, so that callers need only
 * pointers to image, region and list types and not the code behind them. Parameter blocks are
 * addressed by id and can be set, read, named, stored and loaded; the image operations take their
 * operands as arguments and write into objects the caller supplies. Apart from the step log, each
 * operation returns an int, so results come back through writable pointers. Some outputs serve as
 * inputs of later calls, such as tables, shading factors, pixel lists and regions. The declaration
 * order is part of the contract because operations are known by slot number.
 */
#pragma once
// The general-algorithms facade as the rest of the image library sees it: one pure virtual
// operation per slot, in slot order (slot 0 is the destructor). Images are passed by
// pointer; inputs are const. Positions, points and sizes are pairs of ints {row, column}
// (sizes {rows, columns}).

#include <cstdint>

// Forward declarations are enough because these types appear only behind pointers; a caller that
// creates or reads one includes its header. Keep struct and class as in the definition, since the
// Microsoft C++ ABI encodes the keyword in mangled names.
struct I1Matrix;
struct I2Matrix;
class C3I1Matrix;
class C3I1Matrizen;
class C3I2Matrix;
class C3I2Matrizen;
class CI4Matrix;
class CBereich;
// A type of its own as far as this header shows: the region measures ending in BM take it where
// their counterparts take CBereich, so the two kinds of region are not interchangeable at the
// call.
class CBereich_Offset;
class CKreisBereich;
class CTimeTable;
class IVektor;
class ProzessPrmListe2;
struct PixelListe;
// Result records of the region measures and lists of the Hough transform and the maximum
// search; they belong to the families that fill them.
class CBildInfo;
class CBildInfoMomente;
class CBildInfoSumme;
class CBildInfoPotenzmittel;
class CBildInfoGradient;
// Written by MaximumSuche and read by HoughGeradenZeichnen, which makes it the link between
// searching a Hough image and drawing the lines found.
class MaximaListe;

// A derived class can be created only when it implements all 372 pure virtual operations. A
// function inserted in the middle shifts the slots of those behind it, and code that calls through
// this class must then be rebuilt. The slot numbers count declarations; under the Itanium C++ ABI
// a virtual destructor takes two table entries, so they are not raw table indexes there.
class BildAlgorithmenInterface
{
public:
    // Virtual so that deleting an implementation through a pointer to this class runs the derived
    // destructor.
    virtual ~BildAlgorithmenInterface() = default;

    // Parameter blocks (slots 1 to 22).
    virtual int HoleVersion(int* version, int* unterversion, int* revision) = 0;
    virtual int Init() = 0;
    // No array lengths are passed. The id alone fixes how many values belong to the block, so both
    // arrays must match the n and m that PrmGroesse gives for it.
    virtual int SetzePrm(int id, const int* ints, const double* doubles) = 0;
    // The caller provides both arrays. Room for 22 ints and 40 doubles (kGroessteIntAnzahl,
    // kGroessteDoubleAnzahl) covers the largest block; a smaller buffer should be sized with
    // PrmGroesse first.
    virtual int HolePrm(int id, int* ints, double* doubles) = 0;
    virtual int SetzeMaxWert(int wert) = 0;
    virtual int HoleMaxWert(int* wert) = 0;
    virtual int SetzeStreifenAnzahl(int anzahl) = 0;
    virtual int HoleStreifenAnzahl(int* anzahl) = 0;
    // The mark belongs to one block, not to the whole set. Asking and clearing are separate calls,
    // so a caller can act on a change first and clear the mark afterwards.
    virtual int PrmGeaendert(int id) = 0;
    virtual int LoeschePrmGeaendert(int id) = 0;
    // Gives counts, not bytes. They can be smaller than the arrays in the block record: the record
    // of block 1600 has 40 ints, while no block uses more than 22.
    virtual int PrmGroesse(int id, int* ints, int* doubles) = 0;
    // The buffer's size is not passed. A block record keeps its name in 256 chars, so a buffer of
    // 256 holds any name stored there with its terminator.
    virtual int HolePrmName(int id, char* name) = 0;
    // The default name comes with the table row of the id, whereas a block record has a name field
    // of its own that SetzePrmName can fill. The two can therefore differ for the same id.
    virtual int StandardPrmName(int id, char* name) = 0;
    virtual int SetzePrmName(int id, const char* name) = 0;
    // The result comes first and the search key second, the reverse of the other name functions,
    // where the id is an input.
    virtual int PrmIdAusName(int* id, const char* name) = 0;
    // satz numbers one stored set of the block in the list, so several versions of the same id can
    // stand side by side. A later LadePrm needs the same pair of id and satz.
    virtual int SpeicherePrm(int id, int satz, ProzessPrmListe2* liste) = 0;
    // The list stands first and satz second here, while the calls for a single block end with the
    // list. LadeAllePrm follows this order too.
    virtual int SpeichereAllePrm(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LadePrm(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeAllePrm(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LoeschePrm(int id, int satz, ProzessPrmListe2* liste) = 0;
    // kapazitaet states how many numbers fit into saetze, and anzahl receives a count. Read anzahl
    // before using the array, since entries beyond it carry no result.
    virtual int PrmSatzListe(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    // The parameter table has 16 rows (kAnzahlAlgorithmenPrm), so an array with room for 16 ids
    // can take the id of each block.
    virtual int PrmIdListe(int kapazitaet, int* anzahl, int* ids) = 0;
    // Slot 23: size {angles, distances} of the Hough image for an image size.
    virtual int HoughRaumGroesse(const int* groesse, int* raumGroesse) = 0;

    // Colour-format conversions and alpha channel (slots 24 to 42).
    virtual int BildKonvertierungMitLut(const C3I2Matrizen* quelle, C3I1Matrix* ziel, const std::uint16_t* lut,
                                        int laenge) = 0;
    // Unlike the colour version above, no table length is passed. An 8-bit pixel has 256 possible
    // values, so a table indexed by it needs 256 entries.
    virtual int BildKonvertierungI1MitLut(const I1Matrix* quelle, I2Matrix* ziel, const std::uint16_t* lut) = 0;
    // Source and target have the same C++ type, so the type system does not tell a 3-byte image
    // from one with an alpha channel; the caller must keep track of the pixel layout.
    virtual int BildKonvertierungNachRGBA(const C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    virtual int BildKonvertierungC3I2MatrixNachEbenen(const C3I2Matrix* quelle, C3I2Matrizen* ziel) = 0;
    virtual int BildKonvertierungNachI1Ebenen(const C3I1Matrix* quelle, C3I1Matrizen* ziel) = 0;
    // The counterpart for the way back is BildKonvertierungEbenenNachRGBA. Each call gets its own
    // shift, and the images carry no note of it, so a round trip needs the caller to keep the
    // value.
    virtual int BildKonvertierungRGBANachEbenen(const C3I1Matrix* quelle, C3I2Matrizen* ziel, int shift) = 0;
    virtual int BildKonvertierungEbenenNachRGBA(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int shift) = 0;
    virtual int BildKonvertierungNachEbenen(const C3I1Matrix* quelle, C3I2Matrizen* ziel, int shift) = 0;
    virtual int BildKonvertierungEbenenNachC3I1(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int shift) = 0;
    virtual int BildKonvertierungNachC3I2Matrix(const C3I1Matrix* quelle, C3I2Matrix* ziel, int shift) = 0;
    virtual int BildKonvertierungI1EbenenNachEbenen(const C3I1Matrizen* quelle, C3I2Matrizen* ziel, int shift) = 0;
    // Conversions between depths exist for both directions as separate functions, since the source
    // and target types differ. The shift is not stored with the result.
    virtual int BildKonvertierungI4NachI2(const CI4Matrix* quelle, I2Matrix* ziel, int shift) = 0;
    virtual int BildKonvertierungI2NachI4(const I2Matrix* quelle, CI4Matrix* ziel, int shift) = 0;
    virtual int BildKonvertierungI2NachI1(const I2Matrix* quelle, I1Matrix* ziel, int shift) = 0;
    virtual int BildKonvertierungI1NachI2(const I1Matrix* quelle, I2Matrix* ziel, int shift) = 0;
    // The source is not const, unlike in the conversions around it, so a caller must not rely on
    // its pixels staying unchanged.
    virtual int BildVerschiebung(C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    // Works on the image it is given, as BildResetAlfaKanal does; keep a copy if the old channel
    // values are still needed.
    virtual int BildInitAlfaKanal(C3I1Matrix* bild, int modus) = 0;
    virtual int BildResetAlfaKanal(C3I1Matrix* bild, int modus) = 0;
    // The region is a separate const argument, so the same image pair can be converted piece by
    // piece with different regions.
    virtual int BildKonvertierungBereich(const CBereich* bereich, const I1Matrix* quelle, I2Matrix* ziel,
                                         int shift) = 0;

    // Copies, geometry, cut-outs and pastes (slots 43 to 73).
    virtual int BildDrehung(int typ, const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    // typ selects the operation at run time, while the mirror and 180 degree functions below have
    // it fixed in their names. The colour form takes no flag, although BildDrehung does.
    virtual int BildTransformationC3I1(int typ, const C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    virtual int BildFlip(int typ, const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    // The turn, transpose and mirror calls for I2 images take a region first; the C3I1 versions
    // have no such argument.
    virtual int Drehung90Links(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int Transponiere(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int SpiegelungHorizontalC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    virtual int SpiegelungHorizontal(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int SpiegelungVertikalC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    virtual int SpiegelungVertikal(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int Drehung180C3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    virtual int Drehung180(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int QuadrantenTausch(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // start is a pair {row, column}. Exchanged values compile just as well and address another
    // part of the image.
    virtual int BildCopyBereichEbenen(const int* start, const C3I2Matrizen* quelle, C3I2Matrizen* ziel) = 0;
    virtual int BildCopyBereich(const int* start, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildCopyC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) = 0;
    virtual int BildCopyEbenen(const C3I2Matrizen* quelle, C3I2Matrizen* ziel) = 0;
    virtual int BildCopy(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildCopyI1(const I1Matrix* quelle, I1Matrix* ziel) = 0;
    // Shrinks within the one image passed, so there is no separate target and the earlier content
    // is not kept for the caller. start and groesse are both int pairs, with the image between
    // them.
    virtual int BildShrink(const int* start, C3I2Matrizen* bild, const int* groesse) = 0;
    virtual int BildShrinkI2(const int* start, I2Matrix* bild, const int* groesse) = 0;
    // The position is that of a corner in the sense of the region copies: where the first source
    // pixel lands. For a point in the middle there is a separate function.
    virtual int BildEinfuegen(const int* position, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildEinfuegenZentriert(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // Has the same parameter types as BildEinfuegen, so a wrong choice between the two compiles
    // and only shifts the pasted image.
    virtual int BildEinfuegenUmPunkt(const int* punkt, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildEinfuegenInBereich(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // Here the region selects from the source and position says where it lands, the same split as
    // in CBereich::BereichCopyNachI2.
    virtual int BereichEinfuegen(const CBereich* bereich, const I2Matrix* quelle, const int* position,
                                 I2Matrix* ziel) = 0;
    // Takes one threshold per plane. In CBereich::BereichCopyMitSchwelleI2x3, which has the same
    // group of arguments, a plane passes at or above its threshold and a negative t1 or t2 stands
    // for t0.
    virtual int BildEinfuegenSchwelleEbenen(const int* position, const C3I2Matrizen* quelle, C3I2Matrizen* ziel, int t0,
                                            int t1, int t2) = 0;
    // A single plane needs one threshold. The matching region copy,
    // CBereich::BereichCopyMitSchwelleI2, writes only values strictly above it, so equal values
    // are treated differently from the three-plane case.
    virtual int BildEinfuegenSchwelle(const int* position, const I2Matrix* quelle, I2Matrix* ziel, int t) = 0;
    virtual int BildEinfuegenSchwelleEbenenUmPunkt(const int* punkt, const C3I2Matrizen* quelle, C3I2Matrizen* ziel,
                                                   int t0, int t1, int t2) = 0;
    virtual int BildEinfuegenSchwelleUmPunkt(const int* punkt, const I2Matrix* quelle, I2Matrix* ziel, int t) = 0;
    virtual int BildEinfuegenXor(int unbenutzt, const int* position, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildEinfuegenXorUmPunkt(int unbenutzt, const int* punkt, const I2Matrix* quelle, I2Matrix* ziel) = 0;

    // Grey-value arithmetic and image differences (slots 74 to 120).
    virtual int GrauwertShiftLinksMitMaximum(int shift, int maximum, I2Matrix* bild) = 0;
    // Shift, addition and multiplication change the image in place. A shift to the left can push
    // high bits out of a 16-bit pixel: 40000 << 1 is 80000, which needs 17 bits.
    virtual int GrauwertShiftLinks(int shift, I2Matrix* bild) = 0;
    virtual int GrauwertShiftRechts(int shift, I2Matrix* bild, int flag) = 0;
    // The suffixes do not follow one scheme: here the plain name means one plane and Ebenen means
    // three, while GrauwertAddition means three planes and GrauwertAdditionI2 one. The image type
    // in the signature decides.
    virtual int GrauwertAdditionMitMaximumEbenen(int a, int maximum, C3I2Matrizen* bild) = 0;
    virtual int GrauwertAddition(int a, C3I2Matrizen* bild, int modus) = 0;
    virtual int GrauwertAdditionMitMaximum(int a, int maximum, I2Matrix* bild, int flag) = 0;
    virtual int GrauwertAdditionI2(int a, I2Matrix* bild) = 0;
    // The factor is a float, not a double as in the tone-curve calls, so a double argument is
    // rounded to about 7 decimal digits on the way in.
    virtual int GrauwertMultiplikation(float faktor, I2Matrix* bild) = 0;
    virtual int BildKomplementAnwenden(int m, I2Matrix* bild) = 0;
    // The list is read only, while SchwellwertPixelListeBild and LabelMinimumSucheBild write one.
    // Pixels found by a search can so be set in an image with a second call.
    virtual int PixelListeSetzen(int a, const PixelListe* liste, I2Matrix* bild) = 0;
    virtual int BildFuellen(int a, I2Matrix* bild, int flag) = 0;
    virtual int DynamikbereichAnpassung(int unten, int oben, C3I2Matrizen* bild) = 0;
    virtual int DynamikbereichAnpassungI2(int unten, int oben, I2Matrix* bild) = 0;
    virtual int ZeilenRotation(int n, I2Matrix* bild) = 0;
    virtual int SpaltenRotation(int n, I2Matrix* bild) = 0;
    // pegel comes without a length, so the caller must know how many levels are read; only the
    // image is written.
    virtual int BildFaktorenAusPegeln(const int* pegel, int shift, I2Matrix* bild) = 0;
    virtual int BildKehrwert(int a, int shift, I2Matrix* bild, int flag) = 0;
    virtual int BildMaximum(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildMinimum(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildUnd(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildOder(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildXor(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // The weight image is read and ziel is changed, so ziel acts as both operand and result. Copy
    // it first if the unmixed image is still needed.
    virtual int BildMischungSelbst(int a, const I2Matrix* gewicht, I2Matrix* ziel) = 0;
    // The written image stands between two read-only ones. Since a writable image converts to
    // const without a cast, arguments in the wrong order compile and overwrite the wrong image.
    virtual int BildMischung(int a, const I2Matrix* zweites, I2Matrix* ziel, const I2Matrix* gewicht) = 0;
    virtual int BildMittelung(int a, int b, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // In the functions ending in _L the first image is the writable one and the others are const,
    // the reverse of the versions without the suffix. A call changed from one form to the other
    // must have its images swapped.
    virtual int BildMischungSelbst_L(int a, I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int BildMischung_L(int a, I2Matrix* erstes, const I2Matrix* zweites, const I2Matrix* drittes) = 0;
    virtual int BildMittelung_L(int a, int b, I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int BildSummeMitOffset(int a, const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    // Subtraction depends on the order of its operands, so exchanging quelle and ziel changes the
    // sign as well as the image that gets overwritten.
    virtual int BildDifferenzMitOffset(int a, const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    virtual int BildDifferenzPlus(const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    virtual int BildDifferenzGroesserNull2(int maximum, const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    virtual int BildDifferenzBetrag(const I2Matrix* quelle, I2Matrix* ziel, int flag) = 0;
    // mosaik and gruen are both const images of the same type; the compiler cannot notice if they
    // are exchanged. phase and typ are separate ints at opposite ends of the list.
    virtual int BayerGruenDifferenzen(int phase, int offset, const I2Matrix* mosaik, const I2Matrix* gruen,
                                      I2Matrix* ziel, int typ) = 0;
    virtual int BildSummeMitOffset_L(int a, I2Matrix* erstes, const I2Matrix* zweites, int flag) = 0;
    virtual int BildDifferenzMitOffset_L(int a, I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int BildDifferenzPlus_L(I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int BildDifferenzGroesserNull2_L(int maximum, I2Matrix* erstes, const I2Matrix* zweites) = 0;
    // Six ints follow each other before the images, and bits and bits2 are not neighbours. An
    // exchange of any two compiles, so compare a call with the declaration name by name.
    virtual int RauschAdaptiveDifferenz(int maximum, int bits, int staerke, int grenze, int bits2, int verstaerkung,
                                        I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int RauschAdaptiveDifferenz2(int maximum, int bits, int staerke, int grenze, int bits2, int verstaerkung,
                                         I2Matrix* erstes, const I2Matrix* zweites) = 0;
    // The result goes into zweites here but into erstes in the _L version, so which image survives
    // the call depends on the form used.
    virtual int BildVerhaeltnis(int a, int b, const I2Matrix* erstes, I2Matrix* zweites) = 0;
    virtual int BildVerhaeltnis_L(int a, int b, I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int BildProdukt(int a, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildProduktShift(int k, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildGewichtungMitMaximum_L(int maximum, int b, I2Matrix* erstes, const I2Matrix* zweites) = 0;
    virtual int BildSkalierungWurzel(int n, int unbenutzt, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BildSkalierungWurzel_L(int n, int unbenutzt, I2Matrix* erstes, const I2Matrix* zweites) = 0;

    // Spectra, wavelets, Hough, curvature smoothing and colour transforms (slots 121 to 172).
    virtual int AmplitudenSpektrumVektor(const IVektor* ein, IVektor* aus, int flag) = 0;
    virtual int AmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // The vector forms use IVektor for input and output, the image forms I2Matrix. Centred and
    // uncentred versions have identical parameters, so later steps cannot tell from the type where
    // the origin of a spectrum lies.
    virtual int AmplitudenSpektrumVektorZentriert(const IVektor* ein, IVektor* aus, int flag) = 0;
    virtual int AmplitudenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int PhasenSpektrumVektor(const IVektor* ein, IVektor* aus, int flag) = 0;
    virtual int PhasenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int PhasenSpektrumVektorZentriert(const IVektor* ein, IVektor* aus, int flag) = 0;
    virtual int SpektrumNachFlag(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int HinUndRueckVektor(const IVektor* ein, IVektor* aus, int flag) = 0;
    virtual int HinUndRueck(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // Needs amplitude and phase as two images, which the forward functions deliver one per call.
    // Both are const and of the same type, so an exchange goes unnoticed by the compiler.
    virtual int RueckTransformation(const I2Matrix* betrag, const I2Matrix* phase, I2Matrix* aus, int flag) = 0;
    // Image and kernel have the same type and are both read only; the result goes into a third
    // image. SpektralEntfaltung takes the same arguments in the same order.
    virtual int SpektralFaltung(const I2Matrix* bild, const I2Matrix* kern, I2Matrix* aus, int flag) = 0;
    virtual int SpektralEntfaltung(const I2Matrix* bild, const I2Matrix* kern, I2Matrix* aus, int flag) = 0;
    virtual int LeistungsSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int Autokorrelation(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenAmplitudenSpektrumEinzeln(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenAmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenPhasenSpektrumEinzeln(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenPhasenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // Slots 141 and 142: the same transforms on plain arrays of n values.
    virtual int AmplitudenSpektrumVektor(int n, const std::int32_t* ein, std::int32_t* aus, int flag) = 0;
    // The name is overloaded with the IVektor version and told apart by the number of arguments. A
    // class that overrides only one of the two hides the other for calls made through the derived
    // type.
    virtual int PhasenSpektrumVektor(int n, const std::int32_t* ein, std::int32_t* aus, int flag) = 0;
    virtual int WaveletKoeffizienten(const I2Matrix* ein, I2Matrix* aus, int wert) = 0;
    virtual int WaveletHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int wert) = 0;
    virtual int ZeilenWaveletKoeffizientenEinzeln(const I2Matrix* ein, I2Matrix* aus, int wert) = 0;
    virtual int ZeilenWaveletKoeffizienten(const I2Matrix* ein, I2Matrix* aus, int wert) = 0;
    virtual int ZeilenWaveletHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int wert) = 0;
    // The target needs the size that HoughRaumGroesse computes from the image size; its rows stand
    // for angles and its columns for distances. The image itself is only read.
    virtual int HoughTransformation(int schwelle, const I2Matrix* ein, I2Matrix* hough, int art) = 0;
    // Draws into bild from a read-only list. The usual chain is HoughRaumGroesse for the size,
    // HoughTransformation to fill that image, MaximumSuche to fill the list, then this call.
    virtual int HoughGeradenZeichnen(int wert, int xorFlag, double toleranz, I2Matrix* bild,
                                     const MaximaListe* liste, int durchreichen) = 0;
    virtual int KruemmungsGlaettung(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KruemmungsGlaettung1(const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KruemmungsGlaettungRegularisiert(int r, const I2Matrix* ein, I2Matrix* aus, int art) = 0;
    virtual int KruemmungsGlaettungNachTyp(const I2Matrix* ein, I2Matrix* aus, int typ) = 0;
    // The three planes are changed in place and are distinct only by position, so a different
    // order gives a different transform. Copy the planes first if the original colours are still
    // needed.
    virtual int FarbDifferenzenZumZweiten(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                          I2Matrix* drittes, int maximum) = 0;
    // Nothing in the arguments says which forward transform the planes went through. The caller
    // has to remember it, together with the region, the plane order and the maximum used then.
    virtual int FarbDifferenzenZurueck(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites, I2Matrix* drittes,
                                       int maximum) = 0;
    virtual int FarbDifferenzenPaarweise(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                         I2Matrix* drittes, int maximum) = 0;
    virtual int FarbDifferenzenZumMittel(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                         I2Matrix* drittes, int maximum) = 0;
    // The only one of the region colour transforms without a maximum, so a call converted from a
    // neighbour has to drop its last argument.
    virtual int FarbAbweichungenVomMittel(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                          I2Matrix* drittes) = 0;
    virtual int FarbDifferenzenGemischt(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                        I2Matrix* drittes, int maximum) = 0;
    virtual int FarbDifferenzenGemischtZurueck(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                               I2Matrix* drittes, int maximum) = 0;
    // Takes no region, unlike the difference transforms above, but a length besides the maximum.
    // Both are ints side by side and easily exchanged.
    virtual int LogFarbDifferenzen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int laenge) = 0;
    virtual int LogFarbDifferenzenZurueck(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int laenge) = 0;
    // Each of the three forward functions here is followed by its own way back, in the variants
    // without suffix, MitSumme and MitZweitem. The signatures are equal, so mixing the variants
    // compiles but does not restore the planes.
    virtual int BerechneFarbwertanteile(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) = 0;
    virtual int BerechneRGBAusFarbwertanteilen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) = 0;
    virtual int BerechneFarbwertanteileMitSumme(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) = 0;
    virtual int BerechneRGBAusFarbwertanteilenMitSumme(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) = 0;
    virtual int BerechneFarbwertanteileMitZweitem(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) = 0;
    virtual int BerechneRGBAusFarbwertanteilenMitZweitem(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) = 0;
    // The planes are changed in place, with a read-only reference whose length is not passed.
    // Marking and its withdrawal take the same list of arguments.
    virtual int FarbtonMarkieren(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, const double* referenz, int xorWert,
                                 int toleranz) = 0;
    virtual int BayerFarbtonMarkieren(int typ, I2Matrix* mosaik, const double* referenz, int xorWert,
                                      int toleranz) = 0;
    // An XOR cancels only with the same value: 100 ^ 8192 = 8292 and 8292 ^ 8192 = 100. Pass the
    // xorWert, reference and tolerance of the marking call unchanged.
    virtual int FarbtonMarkierungZuruecknehmen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, const double* referenz,
                                               int xorWert, int toleranz) = 0;
    virtual int BayerFarbtonMarkierungZuruecknehmen(int typ, I2Matrix* mosaik, const double* referenz, int xorWert,
                                                    int toleranz) = 0;

    // Gradients, binning, Bayer planes and tone curves (slots 173 to 231, with the
    // difference images of slots 186 to 189 and the scaling of slots 202 to 204, 217 to 224).
    virtual int GradientNachTyp(const I2Matrix* quelle, I2Matrix* ziel, int typ) = 0;
    virtual int GradientBetragBM(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int GradientKreuz(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int GradientBetragNah(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int GradientBetragWaagerecht(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int GradientBetragSenkrecht(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int GradientBetragSenkrechtBM(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int KruemmungDiagonalNachModus(const I2Matrix* quelle, I2Matrix* ziel, int modus) = 0;
    virtual int KruemmungAchsenNachModus(const I2Matrix* quelle, I2Matrix* ziel, int modus) = 0;
    // Reads one mosaic image and writes three planes, while BayerGradientNachTyp writes a single
    // image and has an additional art.
    virtual int BayerGradientEbenen(int typ, const I2Matrix* mosaik, C3I2Matrizen* ziel) = 0;
    virtual int BayerGradientNachTyp(int typ, const I2Matrix* mosaik, I2Matrix* ziel, int art) = 0;
    // The guide image is an input of its own beside the mosaic. Both are const I2 images, so only
    // their position tells them apart.
    virtual int GruenInterpolationMitFuehrung(int typ, const I2Matrix* mosaik, const I2Matrix* fuehrung,
                                              I2Matrix* ziel) = 0;
    virtual int RichtungsAnteileNachModus(int n, const I2Matrix* quelle, C3I2Matrizen* ziel, int modus) = 0;
    virtual int WaagerechteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int SenkrechteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int WaagerechteZweiteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int SenkrechteZweiteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // Offsets come as row before column throughout the subsampling and binning calls, in line with
    // the {row, column} pairs. The start offsets select which pixels are kept: with step 2 and
    // offset 1, rows 1, 3 and 5 instead of 0, 2 and 4.
    virtual int Unterabtastung(int schritt, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                               I2Matrix* ziel) = 0;
    // Three separate target images are written from one mosaic; they must be distinct objects, or
    // a later plane overwrites an earlier one.
    virtual int BayerEbenenUnterabtastung(int schritt, int phasenFlags, const I2Matrix* mosaik, I2Matrix* zielA,
                                          I2Matrix* zielB, I2Matrix* zielC) = 0;
    virtual int BayerUnterabtastung(int faktor, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                    I2Matrix* ziel) = 0;
    virtual int BayerBinningMittel(int faktor, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                   I2Matrix* ziel) = 0;
    virtual int BayerVerkleinerung2zu1Mittel(int phase, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                             I2Matrix* ziel) = 0;
    virtual int BayerEbenenVerschiebung(int staerke, I2Matrix* bild) = 0;
    // The horizontal mode stands before the vertical one, against the row-first order of the
    // offsets that follow.
    virtual int BayerBinningModus(int n, int unbenutzt, int horizontalModus, int vertikalModus, int zeilenOffset,
                                  int spaltenOffset, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int BayerBinningModusOffset(int n, int unbenutzt, int horizontalModus, int vertikalModus, int offset,
                                        int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                        I2Matrix* ziel) = 0;
    virtual int BayerVerkleinerung2zu1NachTyp(int phase, const I2Matrix* quelle, I2Matrix* ziel, int typ) = 0;
    virtual int BayerBinning3zu1(int phase, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // offset is a writable pointer, while the other binning calls take their offset by value. Do
    // not pass the address of a shared constant or expect the value to stay as it was.
    virtual int BayerVerkleinerung2zu1OffsetNachModus(int maximum, int* offset, const I2Matrix* quelle, I2Matrix* ziel,
                                                      int modus) = 0;
    virtual int BayerVerkleinerung4zu1OffsetNachModus(int maximum, int* offset, const I2Matrix* quelle, I2Matrix* ziel,
                                                      int modus) = 0;
    virtual int BildSkalierungZweiDrittel(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int modus) = 0;
    virtual int BildSkalierungZweiDrittelI1(int a, int b, const I1Matrix* ein, I1Matrix* aus, int modus) = 0;
    virtual int BildSkalierungZweiDrittelI2(int a, int b, const I2Matrix* ein, I2Matrix* aus, int modus) = 0;
    virtual int BinningMittelC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix* quelle,
                                  C3I1Matrix* ziel) = 0;
    virtual int BinningMittelI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                I2Matrix* ziel) = 0;
    virtual int BinningSummeC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix* quelle,
                                 C3I1Matrix* ziel) = 0;
    virtual int BinningSummeNachModus(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                      I2Matrix* ziel, int modus) = 0;
    // vertikal precedes horizontal, the opposite of the mode pair in BayerBinningModus. Swapped
    // factors of 2 and 3 compile and give an image of different proportions.
    virtual int BinningSummeOffsetNachModus(int vertikal, int horizontal, int zeilenOffset, int spaltenOffset,
                                            int offset, const I2Matrix* quelle, I2Matrix* ziel, int modus) = 0;
    virtual int HoleBayerEbene(int phase, const I2Matrix* mosaik, I2Matrix* ebene) = 0;
    // The inputs stay in front of the output, so the image order is the reverse of HoleBayerEbene:
    // the plane is read and the mosaic changed. Use the same phase for both when a plane is taken
    // out, edited and put back.
    virtual int SetzeBayerEbene(int phase, const I2Matrix* ebene, I2Matrix* mosaik) = 0;
    // The four colour-plane calls take typ, the layout of the mosaic, where HoleBayerEbene takes a
    // phase. Both are plain ints, so one cannot stand in for the other although it compiles.
    virtual int HoleRotEbene(int typ, const I2Matrix* mosaik, I2Matrix* ebene) = 0;
    virtual int HoleGruenEbeneRotZeile(int typ, const I2Matrix* mosaik, I2Matrix* ebene) = 0;
    virtual int HoleGruenEbeneBlauZeile(int typ, const I2Matrix* mosaik, I2Matrix* ebene) = 0;
    virtual int HoleBlauEbene(int typ, const I2Matrix* mosaik, I2Matrix* ebene) = 0;
    virtual int PixelVervielfachung(int faktor, const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int PixelVerdopplungVariante(int maximum, const I2Matrix* ein, I2Matrix* aus, int typ) = 0;
    virtual int BildSkalierung(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int methode) = 0;
    virtual int BildSkalierungI1(int a, int b, const I1Matrix* ein, I1Matrix* aus, int methode) = 0;
    virtual int PixelVerdopplung(int a, int b, const I2Matrix* ein, I2Matrix* aus, int methode) = 0;
    virtual int PixelVerdopplungBayer(int a, int b, const I2Matrix* ein, I2Matrix* aus, int methode) = 0;
    virtual int BildSkalierungAllgemein(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int typ) = 0;
    virtual int BildSkalierungI1Allgemein(int a, int b, const I1Matrix* ein, I1Matrix* aus, int typ) = 0;
    virtual int BildSkalierungI2Allgemein(int a, int b, const I2Matrix* ein, I2Matrix* aus, int typ) = 0;
    // Takes three separate images and changes them in place; encoding the same images twice
    // applies the curve twice.
    virtual int SrgbKodierung(int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3, int modus) = 0;
    virtual int SrgbDekodierung(int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3, int modus) = 0;
    // gamma stands before maximum, and int and double convert silently. A call with (1023, 2.2)
    // instead of (2.2, 1023) runs with gamma 1023.0 and maximum 2.
    virtual int GammaKodierung(double gamma, int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3) = 0;
    virtual int GammaDekodierung(double gamma, int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3) = 0;
    virtual int WurzelQuantisierung2(int n, int bits, I2Matrix* bild) = 0;
    virtual int BildQuadrieren(int n, int bits, I2Matrix* bild) = 0;
    virtual int WurzelQuantisierung(int n, int bits, I2Matrix* bild) = 0;

    // Deconvolution by repeated smoothing (slots 232 to 253, 257 to 261, 279 to 289) and
    // filter-class runs (slots 254 to 274, 290 to 301); recursive low-pass (275 to 278).
    virtual int GaussGlaettungBayer(int m, const I2Matrix* ein, I2Matrix* aus, int schnell) = 0;
    // Takes one writable image as input and result, where GaussGlaettungBayer keeps its input
    // const and writes a second image.
    virtual int GaussGlaettungBayerInPlace(int m, I2Matrix* bild, int flag) = 0;
    virtual int GaussGlaettungBayerEbene(int phase, int m, I2Matrix* bild, int flag) = 0;
    // The input is writable in the deconvolution calls, although smoothing takes it as const. Pass
    // a copy if the input is needed afterwards. p, a and m are adjacent ints without type
    // protection.
    virtual int GaussEntfaltungBayer(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // The numbered forms leave out p and keep the remaining arguments in the same order, so
    // removing the first int is the only change in a call.
    virtual int GaussEntfaltungBayer1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int GaussEntfaltungBayer2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int GaussEntfaltungBayer3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenGlaettungBayer(int m, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltungBayer(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltungBayer1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltungBayer2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltungBayer3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int GaussGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int schnell) = 0;
    virtual int GaussEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int GaussEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int GaussEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int GaussEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int KastenFilterung1(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // The weight image comes after the target, so the written image again stands between two
    // read-only ones. The second weighted form adds a further weight image before the last int.
    virtual int KastenFilterungGewichtet(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* gewicht,
                                         int variante) = 0;
    virtual int KastenFilterungGewichtet2(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* gewicht,
                                          const I2Matrix* gewicht2, int flag) = 0;
    virtual int AKastenGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int AKastenEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int AKastenEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int AKastenEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int AKastenEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int MedianFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // Filters in place and takes no window size or flag, unlike MedianFilterung, so the unfiltered
    // image is gone unless it was copied.
    virtual int IMXMedian(I2Matrix* bild) = 0;
    virtual int IMXMedianBayer(I2Matrix* bild) = 0;
    virtual int MaximumFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int MaximumFilterung2(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int SchachbrettFilterung(int phasenFlag, const I2Matrix* ein, I2Matrix* aus, int typ) = 0;
    virtual int SchachbrettDifferenzFilterung(int a, int b, const I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int GaussSchaerfung(int maximum, const I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int GaussZeilenFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenFilterungWaagerecht(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenFilterungWaagerecht2(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenFilterungSenkrecht(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int ZeilenFilterungSenkrecht2(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // Receives only a const image and returns just an int, so the reference has to be held on the
    // facade's side between calls. Set it before the first RekursiverTiefpassStep of a sequence.
    virtual int InitRekursivenTiefpassReferenz(const I2Matrix* bild, int flag) = 0;
    virtual int GetRekursivenTiefpassReferenz(I2Matrix* bild) = 0;
    virtual int GetRekursivenTiefpassTPBild(I2Matrix* bild) = 0;
    // Changes the image passed and relies on the reference set before. Because the steps share
    // that state, their order matters, and two image sequences must not be mixed on one facade
    // object.
    virtual int RekursiverTiefpassStep(I2Matrix* bild, int modus) = 0;
    // The kernel is itself an I2 image and stands before the input; both are const, so an exchange
    // compiles.
    virtual int MittelwertfreieFaltung(int a, const I2Matrix* kern, const I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int FaltungGlaettung(int a, const I2Matrix* kern, const I2Matrix* ein, I2Matrix* aus) = 0;
    // Kernel and result surround a writable input. Only the kernel is certain to stay unchanged
    // through the call, not the image being deconvolved.
    virtual int FaltungEntfaltung(int p, int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int FaltungEntfaltung1(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int FaltungEntfaltung2(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus) = 0;
    virtual int FaltungEntfaltung3(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus) = 0;
    // art comes first and picks the smoothing method at run time; the remaining arguments are
    // those of GaussGlaettung and KastenGlaettung.
    virtual int Glaettung(int art, int m, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // Carries four ints in a row: art, p, a and m. Entfaltung1 to Entfaltung3 drop p, so their
    // second int is a and no longer p.
    virtual int Entfaltung(int art, int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int Entfaltung1(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int Entfaltung2(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int Entfaltung3(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    // Changes the image in place and replaces pixels by fixed values, so the grey values cannot be
    // recovered from the result.
    virtual int SchwellwertErsetzen(int schwelle, int unten, int oben, I2Matrix* bild, int flag) = 0;
    virtual int SchwellwertSetzenBild3(int schwelle, int unten, int oben, C3I2Matrizen* bild) = 0;
    virtual int ZweiSchwellenSetzenBild(int schwelle1, int schwelle2, int unten, int zwischen, int oben,
                                        I2Matrix* bild) = 0;
    virtual int Clusterung(int schwelle, const I2Matrix* ein, I2Matrix* aus, int modus) = 0;
    virtual int GleichflaechenLoeschenBild(const I2Matrix* ein, I2Matrix* aus) = 0;
    // Reads two images of the same type, values before labels, and writes a list. Both must
    // describe the same pixels for a label to refer to its value.
    virtual int LabelMinimumSucheBild(const I2Matrix* werte, const I2Matrix* labels, PixelListe* liste) = 0;
    virtual int ExtremaMarkieren(int richtungen, int kombination, int obereGrenze, int untereGrenze,
                                 const I2Matrix* ein, I2Matrix* aus) = 0;
    // Fills a list, while MaximumSucheBild writes an image. The list form is the one whose result
    // HoughGeradenZeichnen accepts.
    virtual int MaximumSuche(int n, const I2Matrix* ein, MaximaListe* liste, int flag) = 0;
    virtual int MaximumSucheBild(int n, const I2Matrix* ein, I2Matrix* aus, int flag) = 0;
    virtual int SchwellwertPixelListeBild(int schwelle, int unten, int oben, const I2Matrix* bild,
                                          PixelListe* liste) = 0;
    virtual int SchwellwertPixelListeBild3(int schwelle, int unten, int oben, const C3I2Matrizen* bild,
                                           PixelListe* liste) = 0;
    // The limits come as column before row, although saat is a {row, column} pair like the other
    // positions. The region found is written to bereich and can go straight into a call that reads
    // a CBereich.
    virtual int SaatBereichSuche(int a, int b, int spaltenGrenze, int zeilenGrenze, const int* saat,
                                 const I2Matrix* bild, CBereich* bereich, int typ) = 0;

    // Look-up tables and tone curves (slots 302 to 326).
    virtual int LookUpTransformation2(int maximum, const std::uint16_t* lut, C3I2Matrizen* bild) = 0;
    // The table is read only and stays the caller's; the image is changed in place. One table can
    // therefore serve several images in turn.
    virtual int LookUpTransformation2Streifen(int maximum, const std::uint16_t* lut, I2Matrix* bild, int flag) = 0;
    virtual int LookUpTransformation2Invers(int maximum, const std::uint16_t* lut, C3I2Matrizen* bild) = 0;
    virtual int LookUpTransformation2StreifenInvers(int maximum, const std::uint16_t* lut, I2Matrix* bild,
                                                    int flag) = 0;
    // Fills the table from a parameter block instead of from arguments, so the block has to hold
    // the wanted values before the call.
    virtual int ErzeugeLutAusPrm(int maximum, std::uint16_t* lut, int block) = 0;
    // Changes an existing table, so it has to follow one of the calls that fill one.
    virtual int LutBereichAnpassen(int start, int ende, int maximum, std::uint16_t* lut) = 0;
    virtual int LutGroessen(int maximum, int art, int* eingabeMaximum, int* ausgabeMaximum) = 0;
    virtual int LutIdentitaet(int maximum, std::uint16_t* lut, int flag) = 0;
    // The curve parameters follow the table here but precede it in LutPotenz and LutIndexPotenz.
    // No table size is passed to these functions; the caller must allocate enough entries for the
    // chosen maximum.
    virtual int LutGauss(int maximum, std::uint16_t* lut, double amplitude, double breite) = 0;
    virtual int LutPotenz(int maximum, double exponent, std::uint16_t* lut) = 0;
    virtual int LutIndexPotenz(int maximum, double exponent, std::uint16_t* lut) = 0;
    virtual int LutExp(int maximum, std::uint16_t* lut) = 0;
    virtual int LutLog(int maximum, std::uint16_t* lut) = 0;
    // Reads one table and writes another; use two buffers, since an inverse needs entries of the
    // source that an in-place write would already have replaced.
    virtual int LutInvertieren(int maximum, const std::uint16_t* lut, std::uint16_t* invers) = 0;
    virtual int LutSKurveBegrenzt(int maximum, const double* kurve, std::uint16_t* lut) = 0;
    virtual int LutSKurveUnten(int maximum, const double* kurve, std::uint16_t* lut) = 0;
    virtual int LutSKurveZweiKnicke(int maximum, const double* kurve, std::uint16_t* lut) = 0;
    // knicke comes with the parameter array because the curve's number of parts can vary. The
    // array has no length of its own, so it must be long enough for that count.
    virtual int LutBezierZug(int maximum, int knicke, const double* parameter, std::uint16_t* lut) = 0;
    virtual int LutKnickZug(int maximum, int knicke, const double* parameter, std::uint16_t* lut) = 0;
    virtual int LutSrgb(int maximum, std::uint16_t* lut, double unbenutzt) = 0;
    virtual int LutSKurveMonoton(int maximum, const double* kurve, std::uint16_t* lut) = 0;
    virtual int LutWurzel8(int maximum, std::uint16_t* lut) = 0;
    virtual int LutQuadrat8(int maximum, std::uint16_t* lut, int flag) = 0;
    virtual int LutStuetzpunkte(int maximum, std::uint16_t* lut) = 0;
    virtual int LutWurzelBit(int maximum, std::uint16_t* lut) = 0;

    // Shading correction and white balance (slots 327 to 335).
    virtual int WeissAbgleichEbenen(int maximum, const double* pegel, int schwarz, I2Matrix* rot, I2Matrix* gruen,
                                    I2Matrix* blau) = 0;
    // Works on one mosaic image in place, while WeissAbgleichEbenen changes three separate planes.
    // typ tells which pixel belongs to which colour, and a wrong one scales the wrong colours.
    virtual int WeissAbgleichMosaik(int maximum, const double* pegel, int typ, int schwarz, I2Matrix* mosaik,
                                    int variante) = 0;
    // The correction image is I2 even though the corrected image is I1, so the same black
    // reference type serves both depths.
    virtual int BlackShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* schwarz) = 0;
    virtual int BlackShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* schwarz) = 0;
    virtual int WhiteShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* faktoren) = 0;
    virtual int WhiteShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* faktoren) = 0;
    // schwarz stands before faktoren, both const and of the same type. Exchanged, the factors
    // would be used as black values, and the compiler would not notice.
    virtual int BlackWhiteShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* schwarz,
                                  const I2Matrix* faktoren) = 0;
    virtual int BlackWhiteShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* schwarz,
                                   const I2Matrix* faktoren) = 0;
    // Fills the factor image that the white shading calls read, so it runs once before they are
    // used. schwarz is a single int here but a whole image in BlackWhiteShading.
    virtual int BerechneWhiteShading(int maximum, int schwarz, const I2Matrix* weiss, I2Matrix* faktoren) = 0;

    // Test images and noise (slots 336 to 341).
    virtual int TestbildFarbe(int muster, C3I2Matrizen* bild) = 0;
    virtual int Testbild(int muster, I2Matrix* bild) = 0;
    virtual int MosaikTestbildFarbe(const C3I2Matrizen* quelle, C3I2Matrizen* ziel) = 0;
    virtual int MosaikTestbild(const I2Matrix* quelle, I2Matrix* ziel) = 0;
    // The seed comes in as an argument, so a caller that wants a repeatable picture passes the
    // same saat along with the same remaining values.
    virtual int MosaikTestbildPrm(int saat, int pegel, int kleinsteHoehe, int kleinsteBreite, int stoppWert,
                                  const I2Matrix* quelle, I2Matrix* ziel) = 0;
    virtual int Schrotrauschen(int saat, int maximum, I2Matrix* bild) = 0;

    // Region measures and colour statistics (slots 342 to 371).
    virtual int KreisMomente(const CKreisBereich* kreis, const I2Matrix* bild, CBildInfoMomente* ergebnis) = 0;
    // Result records are tied to the kind of measure: the statistics take CBildInfo and the
    // moments CBildInfoMomente, so choose the record together with the call.
    virtual int KreisStatistik(const CKreisBereich* kreis, const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int BereichGradientenrichtungBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                            CBildInfoGradient* ergebnis) = 0;
    virtual int BereichGradientenrichtung(const CBereich* bereich, const I2Matrix* bild,
                                          CBildInfoGradient* ergebnis) = 0;
    virtual int BereichPotenzmittelBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                      CBildInfoPotenzmittel* ergebnis) = 0;
    virtual int BereichPotenzmittel(const CBereich* bereich, const I2Matrix* bild, CBildInfoPotenzmittel* ergebnis) = 0;
    virtual int BereichGradientenenergieBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                           CBildInfoSumme* ergebnis) = 0;
    virtual int BereichGradientenenergie(const CBereich* bereich, const I2Matrix* bild, CBildInfoSumme* ergebnis) = 0;
    virtual int BereichMomenteBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                 CBildInfoMomente* ergebnis) = 0;
    virtual int BereichMomente(const CBereich* bereich, const I2Matrix* bild, CBildInfoMomente* ergebnis) = 0;
    virtual int BereichStatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int BereichStatistik(const CBereich* bereich, const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int BereichLogStatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int BereichLogStatistik(const CBereich* bereich, const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    // Compares two read-only images inside one region, which has to lie within both of them. The
    // result record is the same type as for the plain statistics.
    virtual int BereichDifferenzstatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                            const I2Matrix* zweites, CBildInfo* ergebnis) = 0;
    virtual int BereichDifferenzstatistik(const CBereich* bereich, const I2Matrix* bild, const I2Matrix* zweites,
                                          CBildInfo* ergebnis) = 0;
    // Writes the region instead of reading it. The frame found for a label value can then limit
    // one of the measures that take a const CBereich.
    virtual int LabelRahmenSuche(int wert, const I2Matrix* labels, CBereich* bereich) = 0;
    virtual int LabelMomenteBild(int wert, const I2Matrix* labels, CBildInfoMomente* ergebnis) = 0;
    // The six measures with the prefix Prm take no region or circle, so the area must be set in
    // the parameters before the call rather than passed with it.
    virtual int PrmBereichMomente(const I2Matrix* bild, CBildInfoMomente* ergebnis) = 0;
    virtual int PrmBereichStatistik(const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int PrmBereichMomenteBM(const I2Matrix* bild, CBildInfoMomente* ergebnis) = 0;
    virtual int PrmBereichStatistikBM(const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int PrmKreisMomente(const I2Matrix* bild, CBildInfoMomente* ergebnis) = 0;
    virtual int PrmKreisStatistik(const I2Matrix* bild, CBildInfo* ergebnis) = 0;
    virtual int FarbPegel(int maximum, const C3I2Matrizen* bild, double* pegel, int art) = 0;
    // klassen goes with the array of counts, which the caller must provide with that many entries.
    // maximum is a different quantity and does not give the array's size.
    virtual int HistogrammBild(int maximum, const I2Matrix* bild, int klassen, int* anzahlen) = 0;
    // perzentil is a double next to the int maximum; exchanged arguments convert silently, and a
    // fraction passed as maximum becomes 0.
    virtual int PerzentilBild(int maximum, double perzentil, const I2Matrix* bild, int* pegel) = 0;
    virtual int PerzentilBM(int maximum, double perzentil, const I2Matrix* bild, int* pegel) = 0;
    // The histograms are written into a three-plane image, so the result has the type of the
    // input. The caller must keep the two apart and supply a separate output object.
    virtual int FarbHistogramme(int maximum, const C3I2Matrizen* ein, C3I2Matrizen* aus) = 0;
    virtual int FarbortHistogrammBild(int schwarz, int maximum, const C3I2Matrizen* bild, I2Matrix* aus) = 0;

    // Slot 372: the step log; the facade keeps ownership.
    virtual CTimeTable* HoleTimeTable() = 0;
};
