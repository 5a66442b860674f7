/*
 * Declares a facade that carries out grey-value, colour, Bayer, spectral and region operations on
 * matrices owned by the caller and reports through int results. A caller sets numbered parameter
 * blocks, then calls an operation; operations that need a transform object obtain it through a
 * "Bereitstellen" method on first use and keep it for later calls. The scaling operations first
 * divide input and output into strips, store these as descriptors in member arrays, and then run
 * one piece of work per strip. Because the step log, descriptors, transform objects and low-pass
 * images are shared members, a new call overwrites what the previous one left there.
 */
#pragma once
// The general-algorithms facade: the one object through which the development facade and
// the other library facades reach the general image algorithms. It owns its step log, the
// numbered parameter blocks and the strip descriptors; the FFT, wavelet, Hough and
// recursive low-pass objects are created by the families that use them. One caller at a
// time; nothing is locked.
//
// The strip runs are OpenMP loops, and the library cannot choose the runtime's settings for its
// host: a host program should start with OMP_WAIT_POLICY=passive in its environment (the runtime
// reads it once, when it loads). With the runtime's default, idle workers spin for the cores
// that the host's other threads need, and a parallel run on a busy machine loses many times
// over to the serial one.

#include "algorithmenprm.h"
#include "bildalgorithmeninterface.h"
#include "core/streifenlauf.h"

#include "core/c3i1matrix.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdint>

// Forward declarations are enough here because the class holds these types only as pointers. Code
// that creates, uses or deletes one of the objects must include its full header. Deleting through
// a pointer to an incomplete class is undefined behaviour when that class has a destructor with
// work to do.
class BildFFT01;
class BildDWT01;
class HoughTransformation000;
class RekursiverTiefpass;

// Implements the abstract slots with override and then adds a few virtual methods of its own.
// Override makes the compiler reject a signature that drifts from the base, so a changed parameter
// type has to be changed in both headers. The slot numbers in the comments follow the order of
// declaration, so virtual methods must not be reordered or inserted in between.
class BildAlgorithmenInterface1 : public BildAlgorithmenInterface
{
public:
    // Strip descriptors per pixel kind; a division makes at most this many strips.
    static constexpr int kMaxStreifen = 32;

    // The default member initialisers below run before the body of this constructor. Pointers are
    // therefore null, counters have their start values and the transform objects do not exist yet
    // when the body begins.
    BildAlgorithmenInterface1();
    // Copying is deleted because the facade holds raw owning pointers and descriptors that point
    // into foreign pixels. A memberwise copy would leave two facades deleting the same FFT,
    // wavelet or Hough object. Declaring these also suppresses the implicit moves, so a facade is
    // passed on by pointer or reference.
    BildAlgorithmenInterface1(const BildAlgorithmenInterface1&) = delete;
    BildAlgorithmenInterface1& operator=(const BildAlgorithmenInterface1&) = delete;
    // The override proves that the base destructor is virtual, so a facade may be deleted through
    // a BildAlgorithmenInterface pointer. The transform objects are created lazily, so any of
    // their pointers can still be null here; delete accepts a null pointer.
    ~BildAlgorithmenInterface1() override;

    // Parameter blocks (slots 1 to 22).
    int HoleVersion(int* version, int* unterversion, int* revision) override;
    int Init() override;
    // Neither array carries a length. The caller must supply as many integers and doubles as the
    // block of this id has, and that differs from block to block; PrmGroesse takes an id and two
    // counters for this purpose.
    int SetzePrm(int id, const int* ints, const double* doubles) override;
    int HolePrm(int id, int* ints, double* doubles) override;
    int SetzeMaxWert(int wert) override;
    int HoleMaxWert(int* wert) override;
    int SetzeStreifenAnzahl(int anzahl) override;
    int HoleStreifenAnzahl(int* anzahl) override;
    // The change mark belongs to one block id and is a separate byte from the values, reached
    // through PrmSicht::geaendert. Whoever adds a new way of writing block values has to decide
    // whether it sets this mark, because the values alone do not show that they changed.
    int PrmGeaendert(int id) override;
    int LoeschePrmGeaendert(int id) override;
    int PrmGroesse(int id, int* ints, int* doubles) override;
    int HolePrmName(int id, char* name) override;
    int StandardPrmName(int id, char* name) override;
    int SetzePrmName(int id, const char* name) override;
    int PrmIdAusName(int* id, const char* name) override;
    int SpeicherePrm(int id, int satz, ProzessPrmListe2* liste) override;
    // The argument order differs from SpeicherePrm: here the list comes first and the record
    // number second. The same holds for LadeAllePrm against LadePrm.
    int SpeichereAllePrm(ProzessPrmListe2* liste, int satz) override;
    int LadePrm(int id, int satz, ProzessPrmListe2* liste) override;
    int LadeAllePrm(ProzessPrmListe2* liste, int satz) override;
    int LoeschePrm(int id, int satz, ProzessPrmListe2* liste) override;
    // The caller provides saetze and states its room in kapazitaet, while anzahl brings back a
    // count. Keep the capacity equal to the real array length, since the pointer itself tells the
    // method nothing about it. PrmIdListe follows the same pattern with ids.
    int PrmSatzListe(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    int PrmIdListe(int kapazitaet, int* anzahl, int* ids) override;
    // Slot 23: size {angles, distances} of the Hough image for an image size.
    int HoughRaumGroesse(const int* groesse, int* raumGroesse) override;

    // Colour-format conversions and alpha channel (slots 24 to 42).
    int BildKonvertierungMitLut(const C3I2Matrizen* quelle, C3I1Matrix* ziel, const std::uint16_t* lut,
                                int laenge) override;
    // No table length is passed, unlike in BildKonvertierungMitLut. An 8-bit pixel can select at
    // most entry 255, so a table indexed by the pixel needs 256 entries; a shorter one would be
    // read past its end.
    int BildKonvertierungI1MitLut(const I1Matrix* quelle, I2Matrix* ziel, const std::uint16_t* lut) override;
    int BildKonvertierungNachRGBA(const C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int BildKonvertierungC3I2MatrixNachEbenen(const C3I2Matrix* quelle, C3I2Matrizen* ziel) override;
    int BildKonvertierungNachI1Ebenen(const C3I1Matrix* quelle, C3I1Matrizen* ziel) override;
    int BildKonvertierungRGBANachEbenen(const C3I1Matrix* quelle, C3I2Matrizen* ziel, int shift) override;
    int BildKonvertierungEbenenNachRGBA(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int shift) override;
    int BildKonvertierungNachEbenen(const C3I1Matrix* quelle, C3I2Matrizen* ziel, int shift) override;
    int BildKonvertierungEbenenNachC3I1(const C3I2Matrizen* quelle, C3I1Matrix* ziel, int shift) override;
    int BildKonvertierungNachC3I2Matrix(const C3I1Matrix* quelle, C3I2Matrix* ziel, int shift) override;
    int BildKonvertierungI1EbenenNachEbenen(const C3I1Matrizen* quelle, C3I2Matrizen* ziel, int shift) override;
    int BildKonvertierungI4NachI2(const CI4Matrix* quelle, I2Matrix* ziel, int shift) override;
    int BildKonvertierungI2NachI4(const I2Matrix* quelle, CI4Matrix* ziel, int shift) override;
    int BildKonvertierungI2NachI1(const I2Matrix* quelle, I1Matrix* ziel, int shift) override;
    int BildKonvertierungI1NachI2(const I1Matrix* quelle, I2Matrix* ziel, int shift) override;
    // The source is not const here, in contrast to the conversions above. A caller that needs the
    // source pixels afterwards cannot rely on the signature to protect them.
    int BildVerschiebung(C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int BildInitAlfaKanal(C3I1Matrix* bild, int modus) override;
    int BildResetAlfaKanal(C3I1Matrix* bild, int modus) override;
    int BildKonvertierungBereich(const CBereich* bereich, const I1Matrix* quelle, I2Matrix* ziel,
                                 int shift) override;

    // Copies, geometry, cut-outs and pastes (slots 43 to 73).
    int BildDrehung(int typ, const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int BildTransformationC3I1(int typ, const C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int BildFlip(int typ, const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int Drehung90Links(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) override;
    int Transponiere(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) override;
    int SpiegelungHorizontalC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int SpiegelungHorizontal(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) override;
    int SpiegelungVertikalC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int SpiegelungVertikal(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) override;
    int Drehung180C3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int Drehung180(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) override;
    int QuadrantenTausch(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildCopyBereichEbenen(const int* start, const C3I2Matrizen* quelle, C3I2Matrizen* ziel) override;
    int BildCopyBereich(const int* start, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildCopyC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel) override;
    int BildCopyEbenen(const C3I2Matrizen* quelle, C3I2Matrizen* ziel) override;
    // Besides being an operation of its own, this copy is the fallback of EntfaltungNachPaessen.
    // Its result then becomes the result of a deconvolution request with an unsupported pass count
    // or kind, so a change here also reaches those calls.
    int BildCopy(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildCopyI1(const I1Matrix* quelle, I1Matrix* ziel) override;
    // The image is passed once and is writable, so the cut-out replaces the original in the same
    // object. Use BildCopyBereichEbenen with a separate target when the full image is still
    // needed.
    int BildShrink(const int* start, C3I2Matrizen* bild, const int* groesse) override;
    int BildShrinkI2(const int* start, I2Matrix* bild, const int* groesse) override;
    int BildEinfuegen(const int* position, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildEinfuegenZentriert(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildEinfuegenUmPunkt(const int* punkt, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildEinfuegenInBereich(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BereichEinfuegen(const CBereich* bereich, const I2Matrix* quelle, const int* position,
                         I2Matrix* ziel) override;
    int BildEinfuegenSchwelleEbenen(const int* position, const C3I2Matrizen* quelle, C3I2Matrizen* ziel, int t0,
                                    int t1, int t2) override;
    int BildEinfuegenSchwelle(const int* position, const I2Matrix* quelle, I2Matrix* ziel, int t) override;
    int BildEinfuegenSchwelleEbenenUmPunkt(const int* punkt, const C3I2Matrizen* quelle, C3I2Matrizen* ziel,
                                           int t0, int t1, int t2) override;
    int BildEinfuegenSchwelleUmPunkt(const int* punkt, const I2Matrix* quelle, I2Matrix* ziel, int t) override;
    int BildEinfuegenXor(int unbenutzt, const int* position, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildEinfuegenXorUmPunkt(int unbenutzt, const int* punkt, const I2Matrix* quelle, I2Matrix* ziel) override;

    // Grey-value arithmetic and image differences (slots 74 to 120).
    int GrauwertShiftLinksMitMaximum(int shift, int maximum, I2Matrix* bild) override;
    int GrauwertShiftLinks(int shift, I2Matrix* bild) override;
    int GrauwertShiftRechts(int shift, I2Matrix* bild, int flag) override;
    int GrauwertAdditionMitMaximumEbenen(int a, int maximum, C3I2Matrizen* bild) override;
    int GrauwertAddition(int a, C3I2Matrizen* bild, int modus) override;
    int GrauwertAdditionMitMaximum(int a, int maximum, I2Matrix* bild, int flag) override;
    int GrauwertAdditionI2(int a, I2Matrix* bild) override;
    int GrauwertMultiplikation(float faktor, I2Matrix* bild) override;
    int BildKomplementAnwenden(int m, I2Matrix* bild) override;
    int PixelListeSetzen(int a, const PixelListe* liste, I2Matrix* bild) override;
    int BildFuellen(int a, I2Matrix* bild, int flag) override;
    int DynamikbereichAnpassung(int unten, int oben, C3I2Matrizen* bild) override;
    int DynamikbereichAnpassungI2(int unten, int oben, I2Matrix* bild) override;
    int ZeilenRotation(int n, I2Matrix* bild) override;
    int SpaltenRotation(int n, I2Matrix* bild) override;
    int BildFaktorenAusPegeln(const int* pegel, int shift, I2Matrix* bild) override;
    int BildKehrwert(int a, int shift, I2Matrix* bild, int flag) override;
    int BildMaximum(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildMinimum(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildUnd(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildOder(const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildXor(const I2Matrix* quelle, I2Matrix* ziel) override;
    // In this form the writable image stands last and is both operand and result, while the const
    // image only supplies values. In the variants ending in _L the roles are reversed: the first
    // image is writable and the second is const. Mixing up the two forms overwrites the wrong
    // picture without any compiler message if both variables are non-const.
    int BildMischungSelbst(int a, const I2Matrix* gewicht, I2Matrix* ziel) override;
    int BildMischung(int a, const I2Matrix* zweites, I2Matrix* ziel, const I2Matrix* gewicht) override;
    int BildMittelung(int a, int b, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildMischungSelbst_L(int a, I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildMischung_L(int a, I2Matrix* erstes, const I2Matrix* zweites, const I2Matrix* drittes) override;
    int BildMittelung_L(int a, int b, I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildSummeMitOffset(int a, const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int BildDifferenzMitOffset(int a, const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int BildDifferenzPlus(const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int BildDifferenzGroesserNull2(int maximum, const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int BildDifferenzBetrag(const I2Matrix* quelle, I2Matrix* ziel, int flag) override;
    int BayerGruenDifferenzen(int phase, int offset, const I2Matrix* mosaik, const I2Matrix* gruen,
                              I2Matrix* ziel, int typ) override;
    // Start of the _L counterparts of the sums and differences. For operations that are not
    // symmetric, such as a difference, the choice between the two forms decides not only where the
    // result goes but also which image plays which operand, so one form cannot simply be replaced
    // by the other.
    int BildSummeMitOffset_L(int a, I2Matrix* erstes, const I2Matrix* zweites, int flag) override;
    int BildDifferenzMitOffset_L(int a, I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildDifferenzPlus_L(I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildDifferenzGroesserNull2_L(int maximum, I2Matrix* erstes, const I2Matrix* zweites) override;
    // Six integers precede the images and the compiler cannot tell them apart. Check calls against
    // the order maximum, bits, staerke, grenze, bits2, verstaerkung; RauschAdaptiveDifferenz2 uses
    // the same order.
    int RauschAdaptiveDifferenz(int maximum, int bits, int staerke, int grenze, int bits2, int verstaerkung,
                                I2Matrix* erstes, const I2Matrix* zweites) override;
    int RauschAdaptiveDifferenz2(int maximum, int bits, int staerke, int grenze, int bits2, int verstaerkung,
                                 I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildVerhaeltnis(int a, int b, const I2Matrix* erstes, I2Matrix* zweites) override;
    int BildVerhaeltnis_L(int a, int b, I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildProdukt(int a, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildProduktShift(int k, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildGewichtungMitMaximum_L(int maximum, int b, I2Matrix* erstes, const I2Matrix* zweites) override;
    int BildSkalierungWurzel(int n, int unbenutzt, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BildSkalierungWurzel_L(int n, int unbenutzt, I2Matrix* erstes, const I2Matrix* zweites) override;

    // Spectra, wavelets, Hough, curvature smoothing and colour transforms (slots 121 to 172).
    int AmplitudenSpektrumVektor(const IVektor* ein, IVektor* aus, int flag) override;
    int AmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int AmplitudenSpektrumVektorZentriert(const IVektor* ein, IVektor* aus, int flag) override;
    int AmplitudenSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int PhasenSpektrumVektor(const IVektor* ein, IVektor* aus, int flag) override;
    int PhasenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int PhasenSpektrumVektorZentriert(const IVektor* ein, IVektor* aus, int flag) override;
    int SpektrumNachFlag(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int HinUndRueckVektor(const IVektor* ein, IVektor* aus, int flag) override;
    int HinUndRueck(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    // Needs two input images, amplitude and phase, because neither alone determines the picture.
    // Both are const and the result goes into a third image.
    int RueckTransformation(const I2Matrix* betrag, const I2Matrix* phase, I2Matrix* aus, int flag) override;
    int SpektralFaltung(const I2Matrix* bild, const I2Matrix* kern, I2Matrix* aus, int flag) override;
    int SpektralEntfaltung(const I2Matrix* bild, const I2Matrix* kern, I2Matrix* aus, int flag) override;
    int LeistungsSpektrumZentriert(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int Autokorrelation(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenAmplitudenSpektrumEinzeln(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenAmplitudenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenPhasenSpektrumEinzeln(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenPhasenSpektrum(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    // Slots 141 and 142: the same transforms on plain arrays of n values.
    int AmplitudenSpektrumVektor(int n, const std::int32_t* ein, std::int32_t* aus, int flag) override;
    // Shares its name with the IVektor method but takes four arguments instead of three, which is
    // how the compiler picks the overload. Both arrays must hold n values; the raw pointers give
    // no way to check this.
    int PhasenSpektrumVektor(int n, const std::int32_t* ein, std::int32_t* aus, int flag) override;
    int WaveletKoeffizienten(const I2Matrix* ein, I2Matrix* aus, int wert) override;
    int WaveletHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int wert) override;
    int ZeilenWaveletKoeffizientenEinzeln(const I2Matrix* ein, I2Matrix* aus, int wert) override;
    int ZeilenWaveletKoeffizienten(const I2Matrix* ein, I2Matrix* aus, int wert) override;
    int ZeilenWaveletHinUndRueck(const I2Matrix* ein, I2Matrix* aus, int wert) override;
    // The size of the Hough image depends on the input diagonal; HoughRaumGroesse supplies it. An
    // image of 480 by 640 pixels has the diagonal 800, which gives 800 + 0 + 2 = 802 distances.
    // For 3 by 4 pixels the diagonal is 5 and the count 5 + 1 + 2 = 8. The term d mod 2 rounds odd
    // diagonals up, so the count is even for every image size.
    int HoughTransformation(int schwelle, const I2Matrix* ein, I2Matrix* hough, int art) override;
    int HoughGeradenZeichnen(int wert, int xorFlag, double toleranz, I2Matrix* bild,
                             const MaximaListe* liste, int durchreichen) override;
    int KruemmungsGlaettung(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KruemmungsGlaettung1(const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KruemmungsGlaettungRegularisiert(int r, const I2Matrix* ein, I2Matrix* aus, int art) override;
    int KruemmungsGlaettungNachTyp(const I2Matrix* ein, I2Matrix* aus, int typ) override;
    // These colour transforms have no output parameter: the three writable planes are input and
    // output at once. The original colours are gone after the call unless the caller copied them.
    // The planes are also positional, so passing them in another order changes which one serves as
    // the reference.
    int FarbDifferenzenZumZweiten(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                  I2Matrix* drittes, int maximum) override;
    int FarbDifferenzenZurueck(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites, I2Matrix* drittes,
                               int maximum) override;
    int FarbDifferenzenPaarweise(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                 I2Matrix* drittes, int maximum) override;
    int FarbDifferenzenZumMittel(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                 I2Matrix* drittes, int maximum) override;
    int FarbAbweichungenVomMittel(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                  I2Matrix* drittes) override;
    int FarbDifferenzenGemischt(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                I2Matrix* drittes, int maximum) override;
    int FarbDifferenzenGemischtZurueck(const CBereich* bereich, I2Matrix* erstes, I2Matrix* zweites,
                                       I2Matrix* drittes, int maximum) override;
    // Works on the three planes in place and takes no region, unlike the FarbDifferenzen methods
    // above. The two trailing integers are easily confused: maximum comes before laenge here and
    // in the reverse method.
    int LogFarbDifferenzen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int laenge) override;
    int LogFarbDifferenzenZurueck(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum, int laenge) override;
    int BerechneFarbwertanteile(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) override;
    int BerechneRGBAusFarbwertanteilen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) override;
    int BerechneFarbwertanteileMitSumme(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) override;
    int BerechneRGBAusFarbwertanteilenMitSumme(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) override;
    int BerechneFarbwertanteileMitZweitem(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) override;
    int BerechneRGBAusFarbwertanteilenMitZweitem(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum) override;
    int FarbtonMarkieren(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, const double* referenz, int xorWert,
                         int toleranz) override;
    int BayerFarbtonMarkieren(int typ, I2Matrix* mosaik, const double* referenz, int xorWert,
                              int toleranz) override;
    // The undoing call takes the same reference, xorWert and tolerance as FarbtonMarkieren. An
    // exclusive-or is undone by applying the same value again, for example 5 xor 12 = 9 and 9 xor
    // 12 = 5, so a different value would not restore the pixels.
    int FarbtonMarkierungZuruecknehmen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, const double* referenz,
                                       int xorWert, int toleranz) override;
    int BayerFarbtonMarkierungZuruecknehmen(int typ, I2Matrix* mosaik, const double* referenz, int xorWert,
                                            int toleranz) override;

    // Gradients, binning, Bayer planes and tone curves (slots 173 to 231, with the
    // difference images of slots 186 to 189 and the scaling of slots 202 to 204, 217 to 224).
    int GradientNachTyp(const I2Matrix* quelle, I2Matrix* ziel, int typ) override;
    int GradientBetragBM(const I2Matrix* quelle, I2Matrix* ziel) override;
    int GradientKreuz(const I2Matrix* quelle, I2Matrix* ziel) override;
    int GradientBetragNah(const I2Matrix* quelle, I2Matrix* ziel) override;
    int GradientBetragWaagerecht(const I2Matrix* quelle, I2Matrix* ziel) override;
    int GradientBetragSenkrecht(const I2Matrix* quelle, I2Matrix* ziel) override;
    int GradientBetragSenkrechtBM(const I2Matrix* quelle, I2Matrix* ziel) override;
    int KruemmungDiagonalNachModus(const I2Matrix* quelle, I2Matrix* ziel, int modus) override;
    int KruemmungAchsenNachModus(const I2Matrix* quelle, I2Matrix* ziel, int modus) override;
    int BayerGradientEbenen(int typ, const I2Matrix* mosaik, C3I2Matrizen* ziel) override;
    int BayerGradientNachTyp(int typ, const I2Matrix* mosaik, I2Matrix* ziel, int art) override;
    int GruenInterpolationMitFuehrung(int typ, const I2Matrix* mosaik, const I2Matrix* fuehrung,
                                      I2Matrix* ziel) override;
    int RichtungsAnteileNachModus(int n, const I2Matrix* quelle, C3I2Matrizen* ziel, int modus) override;
    int WaagerechteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) override;
    int SenkrechteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) override;
    int WaagerechteZweiteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) override;
    int SenkrechteZweiteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel) override;
    int Unterabtastung(int schritt, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                       I2Matrix* ziel) override;
    int BayerEbenenUnterabtastung(int schritt, int phasenFlags, const I2Matrix* mosaik, I2Matrix* zielA,
                                  I2Matrix* zielB, I2Matrix* zielC) override;
    int BayerUnterabtastung(int faktor, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                            I2Matrix* ziel) override;
    int BayerBinningMittel(int faktor, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                           I2Matrix* ziel) override;
    int BayerVerkleinerung2zu1Mittel(int phase, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                     I2Matrix* ziel) override;
    int BayerEbenenVerschiebung(int staerke, I2Matrix* bild) override;
    int BayerBinningModus(int n, int unbenutzt, int horizontalModus, int vertikalModus, int zeilenOffset,
                          int spaltenOffset, const I2Matrix* quelle, I2Matrix* ziel) override;
    int BayerBinningModusOffset(int n, int unbenutzt, int horizontalModus, int vertikalModus, int offset,
                                int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                                I2Matrix* ziel) override;
    int BayerVerkleinerung2zu1NachTyp(int phase, const I2Matrix* quelle, I2Matrix* ziel, int typ) override;
    int BayerBinning3zu1(int phase, const I2Matrix* quelle, I2Matrix* ziel) override;
    // The offset is a writable pointer here, whereas BayerBinningModusOffset takes a plain int. It
    // must therefore point to a variable of the caller, and its value should not be assumed
    // unchanged after the call.
    int BayerVerkleinerung2zu1OffsetNachModus(int maximum, int* offset, const I2Matrix* quelle, I2Matrix* ziel,
                                              int modus) override;
    int BayerVerkleinerung4zu1OffsetNachModus(int maximum, int* offset, const I2Matrix* quelle, I2Matrix* ziel,
                                              int modus) override;
    int BildSkalierungZweiDrittel(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int modus) override;
    int BildSkalierungZweiDrittelI1(int a, int b, const I1Matrix* ein, I1Matrix* aus, int modus) override;
    int BildSkalierungZweiDrittelI2(int a, int b, const I2Matrix* ein, I2Matrix* aus, int modus) override;
    int BinningMittelC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix* quelle,
                          C3I1Matrix* ziel) override;
    int BinningMittelI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                        I2Matrix* ziel) override;
    int BinningSummeC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix* quelle,
                         C3I1Matrix* ziel) override;
    int BinningSummeNachModus(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix* quelle,
                              I2Matrix* ziel, int modus) override;
    int BinningSummeOffsetNachModus(int vertikal, int horizontal, int zeilenOffset, int spaltenOffset,
                                    int offset, const I2Matrix* quelle, I2Matrix* ziel, int modus) override;
    int HoleBayerEbene(int phase, const I2Matrix* mosaik, I2Matrix* ebene) override;
    int SetzeBayerEbene(int phase, const I2Matrix* ebene, I2Matrix* mosaik) override;
    int HoleRotEbene(int typ, const I2Matrix* mosaik, I2Matrix* ebene) override;
    int HoleGruenEbeneRotZeile(int typ, const I2Matrix* mosaik, I2Matrix* ebene) override;
    int HoleGruenEbeneBlauZeile(int typ, const I2Matrix* mosaik, I2Matrix* ebene) override;
    int HoleBlauEbene(int typ, const I2Matrix* mosaik, I2Matrix* ebene) override;
    int PixelVervielfachung(int faktor, const I2Matrix* quelle, I2Matrix* ziel) override;
    int PixelVerdopplungVariante(int maximum, const I2Matrix* ein, I2Matrix* aus, int typ) override;
    int BildSkalierung(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int methode) override;
    int BildSkalierungI1(int a, int b, const I1Matrix* ein, I1Matrix* aus, int methode) override;
    int PixelVerdopplung(int a, int b, const I2Matrix* ein, I2Matrix* aus, int methode) override;
    int PixelVerdopplungBayer(int a, int b, const I2Matrix* ein, I2Matrix* aus, int methode) override;
    int BildSkalierungAllgemein(int a, int b, const C3I1Matrix* ein, C3I1Matrix* aus, int typ) override;
    int BildSkalierungI1Allgemein(int a, int b, const I1Matrix* ein, I1Matrix* aus, int typ) override;
    int BildSkalierungI2Allgemein(int a, int b, const I2Matrix* ein, I2Matrix* aus, int typ) override;
    // The three planes are written in place, so encoding twice bends the curve twice.
    // SrgbDekodierung is the opposite direction and takes the same arguments; give it the same
    // maximum, since that sets the scale of the curve. Integer pixels make the round trip subject
    // to rounding.
    int SrgbKodierung(int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3, int modus) override;
    int SrgbDekodierung(int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3, int modus) override;
    int GammaKodierung(double gamma, int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3) override;
    int GammaDekodierung(double gamma, int maximum, I2Matrix* bild1, I2Matrix* bild2, I2Matrix* bild3) override;
    int WurzelQuantisierung2(int n, int bits, I2Matrix* bild) override;
    int BildQuadrieren(int n, int bits, I2Matrix* bild) override;
    int WurzelQuantisierung(int n, int bits, I2Matrix* bild) override;

    // Deconvolution by repeated smoothing (slots 232 to 253, 257 to 261, 279 to 289) and
    // filter-class runs (slots 254 to 274, 290 to 301); recursive low-pass (275 to 278).
    int GaussGlaettungBayer(int m, const I2Matrix* ein, I2Matrix* aus, int schnell) override;
    int GaussGlaettungBayerInPlace(int m, I2Matrix* bild, int flag) override;
    int GaussGlaettungBayerEbene(int phase, int m, I2Matrix* bild, int flag) override;
    // The input is not const, in contrast to the smoothing methods. Callers must treat ein as
    // possibly changed and keep a copy when they need the original afterwards.
    int GaussEntfaltungBayer(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussEntfaltungBayer1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussEntfaltungBayer2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussEntfaltungBayer3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenGlaettungBayer(int m, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltungBayer(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltungBayer1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltungBayer2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltungBayer3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int schnell) override;
    int GaussEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int GaussEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenFilterung1(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int KastenFilterungGewichtet(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* gewicht,
                                 int variante) override;
    int KastenFilterungGewichtet2(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* gewicht,
                                  const I2Matrix* gewicht2, int flag) override;
    int AKastenGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int AKastenEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int AKastenEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int AKastenEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int AKastenEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int MedianFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    // Filters within the one image it gets and has no separate output, unlike MedianFilterung.
    // There is no kernel parameter either.
    int IMXMedian(I2Matrix* bild) override;
    int IMXMedianBayer(I2Matrix* bild) override;
    int MaximumFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int MaximumFilterung2(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int SchachbrettFilterung(int phasenFlag, const I2Matrix* ein, I2Matrix* aus, int typ) override;
    int SchachbrettDifferenzFilterung(int a, int b, const I2Matrix* ein, I2Matrix* aus) override;
    int GaussSchaerfung(int maximum, const I2Matrix* ein, I2Matrix* aus) override;
    int GaussZeilenFilterung(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenFilterungWaagerecht(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenFilterungWaagerecht2(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenFilterungSenkrecht(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int ZeilenFilterungSenkrecht2(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    // Start of a small state machine whose state lives in tiefpassZustand, tiefpassReferenz and
    // tiefpassBild and survives between calls. Initialise with a reference image before stepping,
    // then feed images one by one. Since a facade holds one such state, two image sequences cannot
    // be filtered alternately through the same facade without disturbing each other.
    int InitRekursivenTiefpassReferenz(const I2Matrix* bild, int flag) override;
    // Stored low-pass images are copied out rather than lent. The copy succeeds only into an image
    // that already has the size of the stored one; otherwise the result is 1, so allocate the
    // output first and check the result.
    int GetRekursivenTiefpassReferenz(I2Matrix* bild) override;
    int GetRekursivenTiefpassTPBild(I2Matrix* bild) override;
    int RekursiverTiefpassStep(I2Matrix* bild, int modus) override;
    int MittelwertfreieFaltung(int a, const I2Matrix* kern, const I2Matrix* ein, I2Matrix* aus) override;
    int FaltungGlaettung(int a, const I2Matrix* kern, const I2Matrix* ein, I2Matrix* aus) override;
    int FaltungEntfaltung(int p, int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int FaltungEntfaltung1(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus) override;
    int FaltungEntfaltung2(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus) override;
    int FaltungEntfaltung3(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus) override;
    int Glaettung(int art, int m, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    // Has the same argument list as EntfaltungNachPaessen, where only 1, 2 and 3 passes of a known
    // kind deconvolve. With p = 4, for instance, the output is a plain copy of ein rather than an
    // error, so a wrong p shows up only as an image that did not get sharper.
    int Entfaltung(int art, int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int Entfaltung1(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int Entfaltung2(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int Entfaltung3(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag) override;
    int SchwellwertErsetzen(int schwelle, int unten, int oben, I2Matrix* bild, int flag) override;
    int SchwellwertSetzenBild3(int schwelle, int unten, int oben, C3I2Matrizen* bild) override;
    int ZweiSchwellenSetzenBild(int schwelle1, int schwelle2, int unten, int zwischen, int oben,
                                I2Matrix* bild) override;
    int Clusterung(int schwelle, const I2Matrix* ein, I2Matrix* aus, int modus) override;
    int GleichflaechenLoeschenBild(const I2Matrix* ein, I2Matrix* aus) override;
    int LabelMinimumSucheBild(const I2Matrix* werte, const I2Matrix* labels, PixelListe* liste) override;
    int ExtremaMarkieren(int richtungen, int kombination, int obereGrenze, int untereGrenze,
                         const I2Matrix* ein, I2Matrix* aus) override;
    int MaximumSuche(int n, const I2Matrix* ein, MaximaListe* liste, int flag) override;
    int MaximumSucheBild(int n, const I2Matrix* ein, I2Matrix* aus, int flag) override;
    int SchwellwertPixelListeBild(int schwelle, int unten, int oben, const I2Matrix* bild,
                                  PixelListe* liste) override;
    int SchwellwertPixelListeBild3(int schwelle, int unten, int oben, const C3I2Matrizen* bild,
                                   PixelListe* liste) override;
    int SaatBereichSuche(int a, int b, int spaltenGrenze, int zeilenGrenze, const int* saat,
                         const I2Matrix* bild, CBereich* bereich, int typ) override;

    // Look-up tables and tone curves (slots 302 to 326).
    int LookUpTransformation2(int maximum, const std::uint16_t* lut, C3I2Matrizen* bild) override;
    // The table is const and the image is transformed in place. The pointer carries no length, so
    // the table has to cover every grey value that occurs in the image, not merely the values the
    // caller expects.
    int LookUpTransformation2Streifen(int maximum, const std::uint16_t* lut, I2Matrix* bild, int flag) override;
    int LookUpTransformation2Invers(int maximum, const std::uint16_t* lut, C3I2Matrizen* bild) override;
    int LookUpTransformation2StreifenInvers(int maximum, const std::uint16_t* lut, I2Matrix* bild,
                                            int flag) override;
    int ErzeugeLutAusPrm(int maximum, std::uint16_t* lut, int block) override;
    int LutBereichAnpassen(int start, int ende, int maximum, std::uint16_t* lut) override;
    int LutGroessen(int maximum, int art, int* eingabeMaximum, int* ausgabeMaximum) override;
    // The table builders write through a bare pointer into memory of the caller. A table for the
    // grey values 0 to maximum has maximum + 1 entries, so 16383 calls for 16384 of them.
    // Allocating just maximum entries leaves the last grey value without a place.
    int LutIdentitaet(int maximum, std::uint16_t* lut, int flag) override;
    int LutGauss(int maximum, std::uint16_t* lut, double amplitude, double breite) override;
    int LutPotenz(int maximum, double exponent, std::uint16_t* lut) override;
    int LutIndexPotenz(int maximum, double exponent, std::uint16_t* lut) override;
    int LutExp(int maximum, std::uint16_t* lut) override;
    int LutLog(int maximum, std::uint16_t* lut) override;
    // Reads one table and writes another. Keep the two arrays separate, because an inverse built
    // over its own source would destroy entries that are still to be read.
    int LutInvertieren(int maximum, const std::uint16_t* lut, std::uint16_t* invers) override;
    int LutSKurveBegrenzt(int maximum, const double* kurve, std::uint16_t* lut) override;
    int LutSKurveUnten(int maximum, const double* kurve, std::uint16_t* lut) override;
    int LutSKurveZweiKnicke(int maximum, const double* kurve, std::uint16_t* lut) override;
    int LutBezierZug(int maximum, int knicke, const double* parameter, std::uint16_t* lut) override;
    int LutKnickZug(int maximum, int knicke, const double* parameter, std::uint16_t* lut) override;
    int LutSrgb(int maximum, std::uint16_t* lut, double unbenutzt) override;
    int LutSKurveMonoton(int maximum, const double* kurve, std::uint16_t* lut) override;
    int LutWurzel8(int maximum, std::uint16_t* lut) override;
    int LutQuadrat8(int maximum, std::uint16_t* lut, int flag) override;
    int LutStuetzpunkte(int maximum, std::uint16_t* lut) override;
    int LutWurzelBit(int maximum, std::uint16_t* lut) override;

    // Shading correction and white balance (slots 327 to 335).
    int WeissAbgleichEbenen(int maximum, const double* pegel, int schwarz, I2Matrix* rot, I2Matrix* gruen,
                            I2Matrix* blau) override;
    int WeissAbgleichMosaik(int maximum, const double* pegel, int typ, int schwarz, I2Matrix* mosaik,
                            int variante) override;
    int BlackShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* schwarz) override;
    // Offset and maximum are passed in the order maximum, offset throughout the shading methods.
    // The correction image is const and the picture is changed in place, so applying the same
    // correction twice counts twice.
    int BlackShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* schwarz) override;
    int WhiteShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* faktoren) override;
    int WhiteShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* faktoren) override;
    int BlackWhiteShading(int maximum, int offset, I1Matrix* bild, const I2Matrix* schwarz,
                          const I2Matrix* faktoren) override;
    int BlackWhiteShading2(int maximum, int offset, I2Matrix* bild, const I2Matrix* schwarz,
                           const I2Matrix* faktoren) override;
    // Produces the factor image that the WhiteShading and BlackWhiteShading methods take as const
    // input, so it has to run before them. The factors belong to the white image, maximum and
    // black level used here; when one of these changes, compute them again.
    int BerechneWhiteShading(int maximum, int schwarz, const I2Matrix* weiss, I2Matrix* faktoren) override;

    // Test images and noise (slots 336 to 341).
    int TestbildFarbe(int muster, C3I2Matrizen* bild) override;
    int Testbild(int muster, I2Matrix* bild) override;
    int MosaikTestbildFarbe(const C3I2Matrizen* quelle, C3I2Matrizen* ziel) override;
    int MosaikTestbild(const I2Matrix* quelle, I2Matrix* ziel) override;
    int MosaikTestbildPrm(int saat, int pegel, int kleinsteHoehe, int kleinsteBreite, int stoppWert,
                          const I2Matrix* quelle, I2Matrix* ziel) override;
    int Schrotrauschen(int saat, int maximum, I2Matrix* bild) override;

    // Region measures and colour statistics (slots 342 to 371).
    int KreisMomente(const CKreisBereich* kreis, const I2Matrix* bild, CBildInfoMomente* ergebnis) override;
    int KreisStatistik(const CKreisBereich* kreis, const I2Matrix* bild, CBildInfo* ergebnis) override;
    // The methods ending in BM take a CBereich_Offset, a rectangle together with its Bayer offset,
    // while their partners take a plain CBereich. The offset states where the region lies in the
    // colour pattern; a wrong one mixes pixels of different colours into the measure.
    int BereichGradientenrichtungBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                    CBildInfoGradient* ergebnis) override;
    int BereichGradientenrichtung(const CBereich* bereich, const I2Matrix* bild,
                                  CBildInfoGradient* ergebnis) override;
    int BereichPotenzmittelBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                              CBildInfoPotenzmittel* ergebnis) override;
    int BereichPotenzmittel(const CBereich* bereich, const I2Matrix* bild, CBildInfoPotenzmittel* ergebnis) override;
    int BereichGradientenenergieBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                   CBildInfoSumme* ergebnis) override;
    int BereichGradientenenergie(const CBereich* bereich, const I2Matrix* bild, CBildInfoSumme* ergebnis) override;
    int BereichMomenteBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                         CBildInfoMomente* ergebnis) override;
    int BereichMomente(const CBereich* bereich, const I2Matrix* bild, CBildInfoMomente* ergebnis) override;
    int BereichStatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild, CBildInfo* ergebnis) override;
    int BereichStatistik(const CBereich* bereich, const I2Matrix* bild, CBildInfo* ergebnis) override;
    int BereichLogStatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild, CBildInfo* ergebnis) override;
    int BereichLogStatistik(const CBereich* bereich, const I2Matrix* bild, CBildInfo* ergebnis) override;
    int BereichDifferenzstatistikBM(const CBereich_Offset* bereich, const I2Matrix* bild,
                                    const I2Matrix* zweites, CBildInfo* ergebnis) override;
    int BereichDifferenzstatistik(const CBereich* bereich, const I2Matrix* bild, const I2Matrix* zweites,
                                  CBildInfo* ergebnis) override;
    int LabelRahmenSuche(int wert, const I2Matrix* labels, CBereich* bereich) override;
    int LabelMomenteBild(int wert, const I2Matrix* labels, CBildInfoMomente* ergebnis) override;
    // The Prm variants have no region argument. They measure the region held in the parameter
    // blocks, so the result depends on an earlier SetzePrm or LadePrm and changes when someone
    // else alters those blocks in between.
    int PrmBereichMomente(const I2Matrix* bild, CBildInfoMomente* ergebnis) override;
    int PrmBereichStatistik(const I2Matrix* bild, CBildInfo* ergebnis) override;
    int PrmBereichMomenteBM(const I2Matrix* bild, CBildInfoMomente* ergebnis) override;
    int PrmBereichStatistikBM(const I2Matrix* bild, CBildInfo* ergebnis) override;
    int PrmKreisMomente(const I2Matrix* bild, CBildInfoMomente* ergebnis) override;
    int PrmKreisStatistik(const I2Matrix* bild, CBildInfo* ergebnis) override;
    int FarbPegel(int maximum, const C3I2Matrizen* bild, double* pegel, int art) override;
    // The caller provides anzahlen with room for klassen integers. Nothing in the signature ties
    // the two together, so a larger klassen with an old array writes past its end.
    int HistogrammBild(int maximum, const I2Matrix* bild, int klassen, int* anzahlen) override;
    int PerzentilBild(int maximum, double perzentil, const I2Matrix* bild, int* pegel) override;
    int PerzentilBM(int maximum, double perzentil, const I2Matrix* bild, int* pegel) override;
    int FarbHistogramme(int maximum, const C3I2Matrizen* ein, C3I2Matrizen* aus) override;
    int FarbortHistogrammBild(int schwarz, int maximum, const C3I2Matrizen* bild, I2Matrix* aus) override;

    // Lends the step log, which stays the property of the facade; the caller must not delete it
    // and must not keep the pointer beyond the life of the facade. Read it before the next logged
    // operation, because each of them sets the log back to "Start".
    CTimeTable* HoleTimeTable() override;

    // Slots 373 and 374: create the wavelet / Hough object on first use and pass the value
    // through.
    virtual int WaveletBereitstellen(int wert);
    // Virtual without override: this is a slot added by this class and cannot be called through a
    // pointer to the base class. Operations reach it through MitHough, which then checks whether
    // the object exists and returns 1 if it does not.
    virtual int HoughBereitstellen(int wert);
    // Slots 375 to 377: divide input and output into horizontal strips for a scale factor
    // (input rows per output row); the descriptors point into the caller's pixels. Writes
    // the number of strips; 0.
    virtual int StreifenAufteilung(int faktor, const C3I1Matrix* ein, C3I1Matrix* aus, int* anzahl);
    // Uses the 8-bit descriptor arrays and leaves those of the other pixel kinds alone. With
    // factor 2, output rows 60 to 119 belong to input rows 120 to 239. Strips must start on such
    // block borders, otherwise one output row would need input rows from two strips.
    virtual int StreifenAufteilungI1(int faktor, const I1Matrix* ein, I1Matrix* aus, int* anzahl);
    // Every call overwrites the 16-bit descriptors of the previous one. They refer to the pixels
    // of ein and aus, so both images must stay alive and keep their memory until the last strip is
    // done.
    virtual int StreifenAufteilungI2(int faktor, const I2Matrix* ein, I2Matrix* aus, int* anzahl);
    // Slots 378 and 379: 1 when both images have the same rows and columns, else 0.
    virtual int GleicheGroesse(const I2Matrix* a, const I2Matrix* b);
    // Here 1 means yes and 0 means no. That is the reverse of the operations in this class where 1
    // reports a failure, so the result must not be handed on as an error code.
    virtual int GleicheGroesse2(const I2Matrix* a, const I2Matrix* b);

protected:
    // Parallel strip runs of the scaling operations. Strip body 1: mean of each f x f block
    // (16-bit); 3: sum of each block clipped to 65535 (modus 0) or to the maximum value
    // (modus 1). Strip body 2: mean of each block (colour); 4: sum clipped to 255. The
    // bodies' results are dropped; an exception of a strip comes out of the run.
    void StreifenLaufBinningI2(int koerper, int faktor, const I2Matrix* ein, I2Matrix* aus, int modus);
    // The clipping matters only for the sums, since a mean cannot exceed its largest pixel. For a
    // 2 x 2 block of four values of 100, body 2 gives 100, while body 4 gets 400 and stores 255.
    // In 16 bits, four pixels of 20000 add up to 80000 and are stored as 65535 with modus 0.
    void StreifenLaufBinningC3I1(int koerper, int faktor, const C3I1Matrix* ein, C3I1Matrix* aus);

    // Divides by the factor and runs arbeit(input strip, output strip) for every strip, in
    // parallel unless the serial flag is set.
    template <class Arbeit>
    void StreifenLaufI2(int faktor, const I2Matrix* ein, I2Matrix* aus, Arbeit arbeit)
    {
        // The division returns 0 in any case, so this count is what carries its outcome. Starting
        // it at 0 gives it a defined value before its address is handed over.
        int anzahl = 0;
        // Has to come before the run: it fills streifenEinI2 and streifenAusI2, which the body
        // below reads by index, and it decides how many indices are valid.
        StreifenAufteilungI2(faktor, ein, aus, &anzahl);
        // Captures by reference, so the body is valid only while this call is active. The same
        // arbeit object serves every strip and may be called by several threads at once; it must
        // therefore not change shared state without protection. It must not start another 16-bit
        // strip run on this facade either, since that would replace the descriptors in use.
        auto koerper = [&](int i) { arbeit(streifenEinI2[i], streifenAusI2[i]); };
        // The serial flag is compared with 0, so any other value forces the serial run. Both
        // images are dereferenced without a test, here and in the division, so callers have to
        // reject null pointers first. The 2 is the number of bytes of a 16-bit pixel.
        StreifenLauf(anzahl, seriellFlag != 0, koerper, false, BinningArbeiter(*ein, 2), BinningAufwand(*ein));
    }

    // The colour counterpart of StreifenLaufI2. It uses its own descriptor arrays, so the two
    // kinds do not overwrite each other's strips. Keep both templates in step when the way a run
    // is started changes.
    template <class Arbeit>
    void StreifenLaufC3I1(int faktor, const C3I1Matrix* ein, C3I1Matrix* aus, Arbeit arbeit)
    {
        int anzahl = 0;
        StreifenAufteilung(faktor, ein, aus, &anzahl);
        auto koerper = [&](int i) { arbeit(streifenEinC3I1[i], streifenAusC3I1[i]); };
        // Three bytes per pixel enter the worker estimate, so a colour image reaches the next
        // worker at two thirds of the pixels a 16-bit image needs. The effort estimate counts
        // pixels and is not affected by this.
        StreifenLauf(anzahl, seriellFlag != 0, koerper, false, BinningArbeiter(*ein, 3), BinningAufwand(*ein));
    }

    // Binning reads each input byte once and does little with it, so a worker pays only for a
    // share of a few megabytes: waking a sleeping worker costs about as much as binning a
    // whole 2-megapixel frame alone.
    template <class Bild>
    static int BinningArbeiter(const Bild& ein, int bytesProPixel)
    {
        // The share is 3 * 1048576 = 3145728 bytes. The cast before the shift makes it a 64-bit
        // constant, matching the type of the byte count it divides.
        constexpr std::int64_t kBytesProArbeiter = std::int64_t(3) << 20;
        // The first factor is 64 bits wide, so the whole product is computed in 64 bits; 40000 x
        // 30000 pixels of 2 bytes make 2400000000 and would overflow an int. Negative sizes are
        // raised to 0 one by one, because two negative sizes would otherwise multiply to a
        // positive amount.
        const std::int64_t bytes = std::int64_t(std::max(ein.rows, 0)) * std::max(ein.columns, 0) * bytesProPixel;
        // Integer division drops the started share: 1920 x 1080 pixels of 2 bytes are 4147200
        // bytes and give 1 worker, 4096 x 3072 give exactly 8. The lower bound keeps 1 worker for
        // an empty image, and the upper bound of 32 avoids more workers than strips. Clamping
        // happens before the cast, so the narrowing to int cannot lose digits. The explicit
        // template argument is needed because the arguments have different types.
        return static_cast<int>(std::clamp<std::int64_t>(bytes / kBytesProArbeiter, 1, kMaxStreifen));
    }

    template <class Bild>
    static StreifenAufwand BinningAufwand(const Bild& ein)
    {
        // The first value is the pixel count, again in 64 bits and with negative sizes counted as
        // 0; 1920 x 1080 gives 2073600. The second is the cost constant for simple work per pixel.
        // An operation with a heavier body needs its own estimate, or the run would be judged as
        // cheaper than it is.
        return {std::int64_t(std::max(ein.rows, 0)) * std::max(ein.columns, 0), kNsEinfach};
    }

    // Distance count of the Hough image of an image: d + (d mod 2) + 2, d = trunc(diagonal).
    static int HoughAbstaende(int zeilen, int spalten);
    // Runs lauf(object) after WaveletBereitstellen / HoughBereitstellen; 1 without the object.
    template <class Lauf>
    int MitWavelet(int wert, Lauf lauf);
    // Gives the work an object that is known to exist, so lauf needs no null test of its own. The
    // value is passed through to HoughBereitstellen on each call, not only when the object is
    // created.
    template <class Lauf>
    int MitHough(int wert, Lauf lauf);

    // Copies a stored low-pass image into an output of its size, logged; 1 otherwise.
    int LiesTiefpassBild(const I2Matrix& gespeichert, I2Matrix& bild, const char* schritt);

    // The regions of block 1800: rectangle, rectangle with its Bayer offset, circle.
    CBereich PrmRechteck() const;
    // Adds the Bayer offset to the rectangle, as the BM measures require. The regions are returned
    // by value, so a later change of the parameter block does not affect a measurement already
    // under way.
    CBereich_Offset PrmRechteckMitOffset() const;
    CKreisBereich PrmKreis() const;

    // Threshold median of block 2100 through a dark-pixel kernel (grey or Bayer geometry).
    template <class Kern>
    int DunkelpixelMedian(I2Matrix& bild, Kern kern);

    // The FFT object, created on first use (null when memory is short).
    BildFFT01* FFTBereitstellen();
    // Runs lauf(FFT object); 1 when the object cannot be created. With behalteneWerte the
    // object's settings are copied into block 1300 afterwards, its mark untouched.
    template <class Lauf>
    int MitFFT(bool behalteneWerte, Lauf lauf);

    // The 1-, 2- or 3-pass deconvolution of a smoothing kind; another pass count or kind
    // copies ein to aus with BildCopy.
    int EntfaltungNachPaessen(int art, int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag);

    // Restarts the step log ("Start"), runs the operation and logs its step; its result.
    template <class Lauf>
    int Protokolliert(const char* schritt, Lauf lauf)
    {
        // Comes before the work so that the log starts with this operation and holds no steps of
        // an earlier one. If lauf itself calls a logged operation, that call restarts the log
        // again, and what was logged before it is lost.
        StarteSchrittLog();
        // The result is kept so that the step can be logged after the work is finished. An
        // exception from lauf skips the lines below, and the log then lacks the step.
        const int ergebnis = lauf();
        // Runs for every returned result, including an error code. A step in the log thus shows
        // that the operation returned, not that it succeeded.
        LogSchritt(schritt);
        return ergebnis;
    }
    // A 16-bit plane operation run on the planes of a colour or 8-bit image between the
    // logged conversions (1 when a temporary cannot be allocated).
    template <class Ebenenlauf>
    int UeberEbenen(const C3I1Matrix& ein, C3I1Matrix& aus, Ebenenlauf lauf);
    // Lets one 16-bit implementation serve 8-bit images as well. The input is const and lauf works
    // on temporaries, so the caller's source stays as it is. An early 1 can mean a failed
    // allocation, in which case the output should not be used.
    template <class Ebenenlauf>
    int UeberBreiteEbene(const I1Matrix& ein, I1Matrix& aus, Ebenenlauf lauf);

    // Step log of a logged operation: count 0 and (0, "Start"); then (1, step name).
    void StarteSchrittLog();
    // Appends to a log that StarteSchrittLog has reset. Calling it without that start would add
    // the step to the record of the previous operation.
    void LogSchritt(const char* name);

    // Current values, mark and name of a block id (null pointers for an unknown id).
    struct PrmSicht
    {
        // The null initialisers make a default-constructed PrmSicht the answer for an unknown id,
        // so a caller needs to test before it dereferences. The vorgabe pointer is const because
        // defaults are shared reference data, whereas the other pointers lead to writable current
        // values.
        const AlgorithmenPrmVorgabe* vorgabe = nullptr;
        std::int32_t* ints = nullptr;
        double* doubles = nullptr;
        // Points to the live mark of the block, not to a copy. Writing through ints or doubles
        // does not touch it, so the code that changes a value also has to set the mark when the
        // change should be noticed.
        std::uint8_t* geaendert = nullptr;
        char* name = nullptr;
    };
    // The single place that turns an id into a block, which lets the parameter methods treat
    // blocks of different types alike. A new block has to be added here too, or its id counts as
    // unknown. The returned pointers lead into members of this facade and must not outlive it.
    PrmSicht Sicht(int id);
    // Stores the strip count, at most kMaxStreifen, in the member and in block 2200.
    void UebernehmeStreifenAnzahl(int anzahl);

    CTimeTable* zeitTabelle = nullptr;
    // Null until FFTBereitstellen succeeds, and still null when memory is short. Use it through
    // MitFFT, which returns 1 in that case, rather than directly.
    BildFFT01* fft = nullptr;
    BildDWT01* wavelet = nullptr;
    RekursiverTiefpass* tiefpassZustand = nullptr;
    // Held by value, so it is freed together with the facade without a delete. It must stay
    // separate from tiefpassBild, because the two can be read out independently by their own
    // getters.
    I2Matrix tiefpassReferenz;
    I2Matrix tiefpassBild;
    HoughTransformation000* hough = nullptr;

    AlgorithmenPrmBlock prmWavelet;            // 1000
    AlgorithmenPrmBlock prmRekursiverTiefpass; // 1100
    AlgorithmenPrmBlock prmClusterung;         // 1200
    // MitFFT can copy the settings of the FFT object back into this block. It leaves the change
    // mark alone, so an update made by the library itself is not reported as a change by the
    // caller.
    AlgorithmenPrmBlock prmFourier;            // 1300
    // Four blocks of the same shape with consecutive ids, so the index is the id minus 1400: id
    // 1402 is prmLut[2]. An id must be checked to lie within 1400 to 1403 before it is used as an
    // index.
    AlgorithmenPrmBlockLut prmLut[4];          // 1400 to 1403
    AlgorithmenPrmBlock prmShading;            // 1500
    AlgorithmenPrmBlockTestbild prmTestbild;   // 1600
    AlgorithmenPrmBlock prmPixelVerdopplung;   // 1700
    AlgorithmenPrmBlock prmBereich;            // 1800
    AlgorithmenPrmBlock prmKreisBereich;       // 1900
    AlgorithmenPrmBlock prmHough;              // 2000
    AlgorithmenPrmBlock prmMedian;             // 2100
    // Holds a second copy of the strip count besides streifenAnzahl. UebernehmeStreifenAnzahl
    // writes both; setting only one of them would let HolePrm and the strip runs disagree.
    AlgorithmenPrmBlock prmAllgemein;          // 2200

    // The initial limit until SetzeMaxWert or the start-up code stores another one. It is separate
    // from the maximum arguments that many operations take, so changing it does not alter what
    // those callers pass in.
    std::int32_t maxWert = 16383;
    // Must never exceed kMaxStreifen, since strips are indexed into arrays of that size; a request
    // for 40 may end as 32 at most. The value 1 means a single strip, which leaves nothing to
    // share among threads.
    std::int32_t streifenAnzahl = 1;
    // Zero permits parallel runs, any other value forces the strips to run one after the other. It
    // does not change the division, so the same descriptors are filled in either case.
    std::int32_t seriellFlag = 0;

    // Input strip i and output strip i form a pair, so both arrays must be filled by the same
    // division. Entries beyond the last strip count are left from earlier runs and may refer to
    // images that no longer exist; read only indices below the count just returned.
    I2Matrix streifenEinI2[kMaxStreifen];
    I2Matrix streifenAusI2[kMaxStreifen];
    I1Matrix streifenEinI1[kMaxStreifen];
    I1Matrix streifenAusI1[kMaxStreifen];
    // Colour strips have arrays of their own because the descriptor types differ. As members they
    // spare each run from building 64 descriptors, at the price that two runs of this kind cannot
    // overlap on one facade.
    C3I1Matrix streifenEinC3I1[kMaxStreifen];
    C3I1Matrix streifenAusC3I1[kMaxStreifen];
};

// Allocates and constructs one facade (null when memory is short); the caller deletes it
// through the virtual destructor.
BildAlgorithmenInterface1* ErzeugeBildAlgorithmenInterface1();
