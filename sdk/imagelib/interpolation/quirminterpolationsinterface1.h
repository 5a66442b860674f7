/*
 * Puts the stages of a camera image pipeline behind one object: defect search and correction,
 * demosaicing, multi-shot, binning, filters and tone mapping. A caller sets parameter blocks, then
 * starts a run with a version number and image pointers and reads the int result. Runs share the
 * work images, the logs, the inside mark and the monitor, so an outer run clears log entries left
 * by the one before. Set operations carry block values into the algorithm objects, and the private
 * templates take the varying part of a run as a callable.
 */
#pragma once
// The interpolation facade: parameter blocks, pointer parameters, parameter lists, work images,
// run logging and the algorithm objects that the version numbers select. One caller at a
// time; parallel strips use separate facades.
#include "core/cblemishpixel2.h"
#include "defects/blemishblinkersuche00x.h"
#include "defects/blemishblinkersuche001.h"
#include "defects/blemishblinkersuchea002.h"
#include "defects/blemishblinkersucheb001.h"
#include "defects/blemishclusterglaettung2.h"
#include "defects/blemishclusterkorrektur3.h"
#include "defects/blemishclustersuche1.h"
#include "defects/blemishdskorrektur004.h"
#include "defects/blemishkorrektur007.h"
#include "defects/blemishkorrektur2.h"
#include "defects/blemishnlpsuche1.h"
#include "defects/blemishsuche1.h"
#include "defects/rgbblemishdskorrektur000.h"
#include "defects/rgbblemishkorrektur000.h"
#include "demosaicing/bmfarbinterpolation.h"
#include "denoise/cnoisefiltersusan.h"
#include "denoise/farbglaettung000.h"
#include "denoise/rauschfilteradaptiv.h"
#include "development/bmbinning.h"
#include "development/ckameraverzeichnungskorrektur000.h"
#include "core/daempfungslut000.h"
#include "development/wurzelluts000.h"
#include "interpolation/arbeitsbilder.h"
#include "interpolation/interpolationsparameter.h"
#include "interpolation/kastenpuffer.h"
#include "interpolation/laufprotokoll.h"
#include "interpolation/parameterliste.h"
#include "interpolation/quirminterpolationsinterface.h"
#include "linenoise/linenoisecompensator.h"
#include "multishot/hffarbinterpolation001.h"
#include "multishot/hffarbinterpolationa001.h"
#include "multishot/hffarbinterpolationb001.h"
#include "multishot/hffarbinterpolationd001.h"
#include "multishot/hffarbinterpolatione000.h"
#include "multishot/rgbmoirefilter002.h"
#include "multishot/sigmamoirefilter000.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

// Incomplete types are enough for the unique_ptr members, because constructor and destructor are
// defined in the source file, where these classes must be complete. An inline destructor here
// would not compile.
class BlemishClusterSuche3;
class BlemishClusterSuche4;
class BlemishClusterSuche5;
class BlemishSpaltenSuche1;
class BlemishSpaltenSuche2;
class BMFarbinterpolation000;
class BMFarbinterpolationD000;
class BMFarbinterpolationG000;
class BMFarbinterpolationH000;
class CToneMappingIF;
class RGBDynamikanpassungIfc;

// An on-demand object and the kind (or version) it was made for; -1 while empty.
template <class T>
struct BedarfsObjekt {
    // Replace objekt and art together: a new object under the old number would be taken for the
    // wrong kind, and a cleared object has to go back to -1.
    std::unique_ptr<T> objekt;
    int art = -1;
};

// The second base lets the parameter list functions call back into the facade. The two
// parameter-set operations for values and names and the three matching gets have the same
// signatures in both bases, so one override serves each pair. A delete through ParameterZugriff
// does not compile, because its destructor is protected.
class QuirmInterpolationsInterface1 : public QuirmInterpolationsInterface, public ParameterZugriff {
public:
    // A facade built directly lacks the factory's changes to the binning and to block 1999. Use
    // the factory when the maximum pixel value matters.
    QuirmInterpolationsInterface1();
    ~QuirmInterpolationsInterface1() override;
    // Deleting the copy operations also keeps the class from being moved. The searches hold the
    // address of this facade's own monitor, which would be the wrong one inside another object.
    QuirmInterpolationsInterface1(const QuirmInterpolationsInterface1&) = delete;
    QuirmInterpolationsInterface1& operator=(const QuirmInterpolationsInterface1&) = delete;

    int HoleVersion(int* version, int* unterversion, int* revision, int* build) override;
    int HoleVersionKurz(int* version, int* unterversion, int* revision) override;
    int Init() override;
    int SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger) override;
    // No lengths are passed, so the arrays have to cover the counts that HoleParameterGroesse
    // gives for the block. Loading from a list ends in this call as well, after the stored values
    // have been merged with the current ones.
    int SetzeParameter(int nummer, int* ints, double* doubles) override;
    int HoleZeigerParameter(int nummer, ZeigerParameter* zeiger) override;
    // The list functions zero both arrays before this call and give them the full block capacity,
    // a pattern worth keeping wherever the number may have no block.
    int HoleParameter(int nummer, int* ints, double* doubles) override;
    int HoleParameterGroesse(int nummer, int* ints, int* doubles) override;
    // Give aus room for ParameterBlock::kMaxName characters and the terminating zero, as the store
    // function does.
    int HoleParameterName(int nummer, char* aus) override;
    int HoleStandardParameterName(int nummer, char* aus) override;
    int SetzeParameterName(int nummer, const char* name) override;
    int HoleParameterId(int* familie, const char* name) override;
    // Keeps the values under the key {0, nummer, satz}, so several sets of one block can lie side
    // by side in the same list.
    int SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    // The list comes first and the set second, while the single-block call has the set before the
    // list.
    int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) override;
    int LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    // Blocks without an entry in the set keep their values, so a partly filled set changes just
    // the blocks it contains.
    int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) override;
    int LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    int HoleParameterIdListe(int kapazitaet, int* anzahl, int* familien) override;
    int HoleVersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen) override;
    // The input is const and the results go to three images, in contrast to BlemishSuchen, which
    // gets a writable image and a pixel list.
    int FuehreClusterSuche2bAus(int version, const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreClusterSuche2aAus(int version, const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int BlemishSuchen(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    int FuehreBlemishSucheAus(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    int FuehreBlemishPunktSucheAus(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    // The region pointer limits the search to part of the image; FuehreBlinkerSucheB001AusBild has
    // no region argument and stands for the full image. The next two methods form the same pair.
    int FuehreBlinkerSucheB001Aus(int version, const CBereich* bereich, I2Matrix* bild, CBlemishPixel2* liste) override;
    int FuehreBlinkerSucheB001AusBild(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    int FuehreBlinkerSucheAus(int version, const CBereich* bereich, I2Matrix* bild, CBlemishPixel2* liste) override;
    int FuehreBlinkerSucheAusBild(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    // Reads ein and writes aus, whereas BlinkerSucheUndKorrektur receives a single writable image
    // and therefore has to leave its result in place.
    int BlinkerNachbarKorrigieren(int version, const I2Matrix* ein, I2Matrix* aus) override;
    int BlinkerSucheUndKorrektur(int version, I2Matrix* bild) override;
    // The two offsets are plain ints in the order column, row, so swapped arguments compile
    // without a message.
    int SammleHellePixel(int schwelle, const I2Matrix* bild, CBlemishPixel2* liste, int spaltenOffset, int zeilenOffset) override;
    // The outcome goes into a count image here, while VierfachBlinkerSuche2 takes a pixel list for
    // it; the three colour planes are const in both.
    int VierfachBlinkerSuche(int version, const CBereich* bereich, const I2Matrix* rot, const I2Matrix* gruen, const I2Matrix* blau, I2Matrix* zaehlbild) override;
    int VierfachBlinkerSucheBild(int version, const I2Matrix* rot, const I2Matrix* gruen, const I2Matrix* blau, I2Matrix* zaehlbild) override;
    int VierfachBlinkerSuche2(int version, const CBereich* bereich, const I2Matrix* rot, const I2Matrix* gruen, const I2Matrix* blau, CBlemishPixel2* liste) override;
    int VierfachBlinkerSuche2Bild(int version, const I2Matrix* rot, const I2Matrix* gruen, const I2Matrix* blau, CBlemishPixel2* liste) override;
    int RauschBlinkerMarkieren(int version, I2Matrix* bild, const I2Matrix* zweitesBild, I1Matrix* maske) override;
    int RauschBlinkerMarkierenEinfach(int version, I2Matrix* bild, I1Matrix* maske) override;
    // Takes the same kind of image and mask as the marking calls above, so one mask can be carried
    // from the marking to the correction.
    int RauschBlinkerKorrigieren(int version, I2Matrix* bild, I1Matrix* maske) override;
    // bilder is an array of anzahl image pointers. Neither the pointers nor the images can be
    // changed through it.
    int FuehreNLPSucheAus(int version, std::int32_t anzahl, const I2Matrix* const* bilder, const std::int32_t* level, CBlemishPixel2* liste) override;
    int BlemishSpaltenSuche(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    // The image has no separate output and is corrected in place, so a caller who still needs the
    // raw samples must copy them first.
    int FuehreBlemishKorrekturAus(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    int KorrigiereDefekteEinfach(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    int KorrigiereDefekte2(int version, I2Matrix* bild, CBlemishPixel2* liste) override;
    int Spaltenkorrektur(int version, int spaltenSchritt, int zeilenSchritt, I2Matrix* bild, CBlemishPixel2* liste) override;
    int SpaltenkorrekturMitVersatz(int version, int spaltenSchritt, int zeilenSchritt, I2Matrix* bild, CBlemishPixel2* liste) override;
    int FuehreRGBBlemishKorrekturMitPhaseAus(int version, int phase, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3, CBlemishPixel2* liste) override;
    int FuehreRGBBlemishKorrekturAus(int version, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3, CBlemishPixel2* liste) override;
    // The version whose object FuehreFarbinterpolationAus runs for a version (it has no G, H or
    // stack line): its border and time tables are the ones that apply to the run.
    static int FarbinterpolationsVersion(int version);
    // To ask for the border or the time table of such a run, map the version through
    // FarbinterpolationsVersion first; the raw number may name a different object.
    int FuehreFarbinterpolationAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3, I2Matrix* arbeit1, I2Matrix* arbeit2, int* geometrie) override;
    int FuehreBayerInterpolationMitSiebmoireAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    // The development runs differ in the output type: this one fills a C3I1Matrix, the next a
    // C3I2Matrizen. Both kinds are served by the EntwicklungsLauf template.
    int FuehreBildEntwicklungAus(int version, I2Matrix* ein, C3I1Matrix* aus) override;
    int FuehreBildEntwicklungAus2(int version, I2Matrix* ein, C3I2Matrizen* aus) override;
    int FuehreBayerInterpolationEinkanalAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int HoleRandbreite(int version) override;
    int HoleEntwicklungsRandbreite(int version) override;
    int HoleBeschreibung(int version, int kapazitaet, int* laenge, char* text) override;
    int HoleEntwicklungsBeschreibung(int version, int kapazitaet, int* laenge, char* text) override;
    int FuehreHFCreate000Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate001Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate002Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate005Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate007Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate006Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate007Aus2(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate007Aus3(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate003Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHFCreate008Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreHighFrameA12Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameA16Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    // Delivers one C3I1Matrix, while the numbered A runs around it write three separate I2 planes.
    int FuehreHighFrameAus(int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus) override;
    int FuehreHighFrameA4Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameA8Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameA10Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameC000Aus1(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameC000Aus3(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameB12Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameB16Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameAus2(int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus) override;
    int FuehreHighFrameB4Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameB8Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameD10Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameC000Aus2(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameC000Aus4(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreHighFrameB001Aus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    // With the pre-filter off, kastenPuffer borrows the samples of mosaik instead of copying them,
    // so the mosaic has to stay valid and unchanged until the call returns.
    int FuehreBinningInterpolationAus(int version, int phase, I2Matrix* mosaik, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreBinningMitKorrekturAus(int version, int phase, I2Matrix* mosaik, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreBinningBMAus(int version, int phase, I2Matrix* mosaik, I2Matrix* aus) override;
    int FuehreBinningAus(int version, I2Matrix* ein, I2Matrix* aus) override;
    int FuehreAbtastungAus(int version, I2Matrix* ein, I2Matrix* aus) override;
    // Call this before the binning runs it is meant for: a list sets binningDefekte, and that mark
    // stays in the facade between calls.
    int SetzeBinningDefekte(CBlemishPixel2* liste, int wert1, int wert2) override;
    int FuehreSiebmoireFilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreBPMoireFilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreSigmaMoireFilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreFarbGlaettungAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreVerzeichnungBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    int FuehreVerzeichnungAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreRauschfilterBMAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    // The three planes are input and output at once, the case GanzesBildMuster exists for. It
    // works from copies, since a filter reading neighbours would otherwise meet samples it has
    // already replaced.
    int FuehreRauschfilterBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    // Inputs and outputs are separate, and the size of the first output matters: if it equals the
    // input size, the region is addressed within the inputs, otherwise work planes cut to the
    // region are used. The outputs should therefore agree in size.
    int FuehreRauschfilterAus(int version, CBereich_Offset* bereich, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreRauschfilterKanalBildAus(int version, I2Matrix* ebene) override;
    int FuehreRauschfilterKanalAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int HoleRauschfilterBeschreibung(int version, int kapazitaet, int* laenge, char* text) override;
    int FuehreSchaerfefilterBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    int FuehreSchaerfefilterBereichAus(int version, CBereich_Offset* bereich, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int HoleSchaerfefilterBeschreibung(int version, int kapazitaet, int* laenge, char* text) override;
    int FuehreSchaerfefilterKanalBildAus(int version, I2Matrix* ebene) override;
    int FuehreSchaerfefilterKanalBereichAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus) override;
    // An 8-bit colour image cannot go through GanzesBildMuster, whose image arguments are I2Matrix
    // pointers.
    int FuehreToneMappingRGB8BildAus(int version, C3I1Matrix* bild) override;
    int FuehreToneMappingRGB8Aus(int version, CBereich_Offset* bereich, C3I1Matrix* ein, C3I1Matrix* aus) override;
    int FuehreToneMappingBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    int FuehreToneMappingAus(int version, CBereich_Offset* bereich, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreToneMappingKanalBildAus(int version, I2Matrix* ebene, int phase) override;
    int FuehreToneMappingKanalAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus, int phase) override;
    int FuehreToneMappingI1BildAus(int version, I1Matrix* ebene, int phase) override;
    int FuehreToneMappingI1Aus(int version, CBereich_Offset* bereich, I1Matrix* ein, I1Matrix* aus, int phase) override;
    // The I2 and I1 forms take the same further arguments and differ in the sample type of the
    // image, which is why the facade keeps two compensator objects.
    int LNCFilterI2(int version, I2Matrix* bild, int* offset, int bits, double faktor) override;
    int LNCFilterI1(int version, I1Matrix* bild, int* offset, int bits, double faktor) override;
    int FuehreFarbentsaettigungAus(int version, CBereich_Offset* bereich, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    // wert is passed by value here, so nothing comes back through it; FuehreRGBDynamikAus takes a
    // pointer to a writable int instead.
    int FuehreRGBDynamikAus1(int version, int wert, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    int FuehreRGBDynamikAus(int version, int* wert, I2Matrix* ebene1, I2Matrix* ebene2, I2Matrix* ebene3) override;
    int FuehreEntschmierungAus(int version, I2Matrix* bild) override;
    int FuehreEntschmierungBAus(int version, I2Matrix* bild) override;
    int FuehreEntschmierung005Aus(int version, I2Matrix* bild) override;
    int FuehreEntschmierungCAus(int version, I2Matrix* bild) override;
    int FuehreDualOutputKorrekturAus(int version, I2Matrix* bild) override;
    int FuehreRGBAbtastungAus(int version, int phase, I2Matrix* mosaik, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreRGBAbtastung2Aus(int version, int phase, I2Matrix* mosaik, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreRGBTiefpassAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int FuehreRGBUnterabtastungAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    // The three checkerboard runs share their const inputs and the phase and differ in the output:
    // a C3I1Matrix, a C3I2Matrizen or a single plane.
    int FuehreSchachbrettInterpolationRGB8Aus(int version, const I2Matrix* differenz, const I2Matrix* gruen, C3I1Matrix* aus, int phase) override;
    int FuehreSchachbrettInterpolationAus(int version, const I2Matrix* differenz, const I2Matrix* gruen, C3I2Matrizen* aus, int phase) override;
    int FuehreSchachbrettInterpolationEbeneAus(int version, const I2Matrix* differenz, const I2Matrix* gruen, I2Matrix* aus, int phase) override;
    // The tables are returned const and remain the facade's property. An outer region run clears
    // the step and algorithm logs at its start, so take over the entries before starting the next
    // one.
    const CTimeTable* HoleAlgorithmenZeitTabelle(int version) override;
    const CTimeTable* HoleZeitTabelle(int version) override;
    const CTimeTable* HoleZeitTabelle2(int version) override;

    // The virtuals from here on are introduced by this class, so their order fixes their places in
    // the vtable. Moving or inserting one requires rebuilding whatever calls them.
    virtual int BlemishClusterSuchen(int version, I2Matrix* bild, CBlemishPixel2* liste);
    virtual int KorrigiereKernbereich(int version, I2Matrix* bild, CBlemishPixel2* liste);
    virtual int KorrigiereMitRaendern(int version, I2Matrix* bild, CBlemishPixel2* liste);
    // seite comes before the version, unlike the two methods above; both are int, so the compiler
    // does not notice an exchange.
    virtual int KorrigiereRand(int seite, int version, I2Matrix* bild, CBlemishPixel2* liste);
    virtual int FuehreBayerInterpolationAus(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int BayerInterpolationMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    // The piece number leads the argument list, ahead of the version. letztesStueck keeps the rows
    // and columns of the last piece for the log entries of the surrounding frame.
    virtual int BayerInterpolationRandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int BayerInterpolationEinkanal(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus);
    virtual int BayerInterpolationEinkanalMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus);
    virtual int BayerInterpolationEinkanalRandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus);
    // The multi-shot families repeat one triple: core area, run with border, single border piece.
    // E and F write a C3I1Matrix, A, B and D three planes, and B001 one plane, so a change to the
    // border handling usually has to be made in several triples.
    virtual int HighFrameEKernbereich(int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus);
    virtual int HighFrameAKernbereich(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameEMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus);
    virtual int HighFrameAMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameERandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus);
    virtual int HighFrameARandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameFKernbereich(int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus);
    virtual int HighFrameBKernbereich(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameFMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus);
    virtual int HighFrameBMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameFRandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, C3I1Matrix* aus);
    virtual int HighFrameBRandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameDKernbereich(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameDMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameDRandstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int HighFrameB001Kernbereich(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus);
    virtual int HighFrameB001MitRand(int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus);
    virtual int HighFrameB001Randstueck(int stueck, int version, CBereich_Offset* bereich, I2Matrix* ein, I2Matrix* aus);
    // Takes no region, in contrast to FuehreSchaerfefilterBereichAus, which adds one to the same
    // six planes.
    virtual int FuehreSchaerfefilterAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    virtual int FuehreSchaerfefilterKanalAus(int version, I2Matrix* ein, I2Matrix* aus);
    // The four selections belong to the four on-demand slots linie0xx, linieD, linieG and linieH.
    // After a change of kind, pointers to the former object of that slot must not be used again.
    virtual int WaehleFarbinterpolation(int art);
    virtual int WaehleFarbinterpolationD(int art);
    virtual int WaehleFarbinterpolationG(int art);
    virtual int WaehleFarbinterpolationH(int art);
    // Rows come before columns here, but the PasseArbeitsebene calls with two ints expect columns
    // first.
    virtual int ErzeugeArbeitsebenen(const CBereich_Offset* bereich, int rows, int columns);
    virtual int LoescheArbeitsebenen();
    virtual int HaengeZeitTabelleAn(CTimeTable* ziel);
    virtual int PasseArbeitsebene2An(int columns, int rows);
    virtual int PasseArbeitsebene2AnBereich(const CBereich* bereich);
    virtual int PasseArbeitsebeneI1An(int columns, int rows);
    virtual int PasseArbeitsebeneI1AnBereich(const CBereich* bereich);
    virtual int PasseArbeitsebenenAn(int columns, int rows);
    virtual int PasseArbeitsebenenAnBereich(const CBereich* bereich);
    virtual int PasseArbeitsbildC3I1An(int columns, int rows);
    virtual int PasseArbeitsbildC3I1AnBereich(const CBereich* bereich);
    // After this call, pointers into the work planes should be treated as invalid, and a run has
    // to size the planes again.
    virtual int GibArbeitsebenenFrei();
    virtual int SetzeFortschrittsStand(int version, int offen, int zweiterZaehler, int fertig, int gesamt);
    // Returns three counters, while SetzeFortschrittsStand takes four: whoever saves and restores
    // a state has to keep gesamt separately.
    virtual int HoleFortschrittsStand(int version, int* offen, int* zweiterZaehler, int* fertig);
    // A monitored run needs its total before it starts, because Ueberwacht stores it ahead of the
    // call. Version, region and image are therefore enough to ask for the steps.
    virtual int HoleFortschrittsSchritte(int version, const CBereich_Offset* bereich, const I2Matrix* bild);
    virtual int HoleFortschrittsSchritteMitRand(int version, const CBereich_Offset* bereich, const I2Matrix* bild);
    virtual int HoleBlemishSuchSchritte(int version, I2Matrix* bild, CBlemishPixel2* liste);

    // Members in their fixed order; open to the run operations and their tests.
    bool clusterSuche = true;
    // Objects held by value live as long as the facade, so settings written into them by one
    // parameter set still apply to later runs.
    BlemishSuche2 punktSuche2;
    BlemishSuche4 punktSuche4;
    BlemishClusterSuche1 clusterSuche1;
    // Filled in the constructor and thus usable without a test afterwards, unlike the
    // BedarfsObjekt members, which start empty.
    std::unique_ptr<BlemishClusterSuche3> clusterSuche3;
    std::unique_ptr<BlemishClusterSuche4> clusterSuche4;
    std::unique_ptr<BlemishClusterSuche5> clusterSuche5;
    BlemishNLPSuche1 nlpSuche;
    BlemishBlinkerSuche001 blinkerSuche001;
    BlemishBlinkerSuche002 blinkerSuche002;
    BlemishBlinkerSuche003 blinkerSuche003;
    BlemishBlinkerSuche005 blinkerSuche005;
    BlemishBlinkerSucheA001 blinkerSucheA001;
    BlemishBlinkerSucheA002 blinkerSucheA002;
    BlemishBlinkerSucheB001 blinkerSucheB001;
    // Holds four entries derived from 16383: half is 8191.5, 5 % is 819.15 and 95 % is 15563.85,
    // each cut to the integer below. The factory's maximum does not alter them, since the table is
    // made before that value is stored.
    std::unique_ptr<std::uint16_t[]> skalenTabelle;
    // Starts switched off, while clusterSuche starts switched on.
    bool spaltenSuche = false;
    std::unique_ptr<BlemishSpaltenSuche1> spaltenSuche1;
    std::unique_ptr<BlemishSpaltenSuche2> spaltenSuche2;
    BlemishKorrektur2 korrektur2;
    BlemishKorrektur003 korrektur003;
    BlemishKorrektur007 korrektur007;
    BlemishClusterKorrektur3 clusterKorrektur3;
    BlemishClusterGlaettung2 clusterGlaettung2;
    BlemishDSKorrektur000 dsKorrektur000;
    BlemishDSKorrektur004 dsKorrektur004;
    RGBBlemishKorrektur000 rgbKorrektur000;
    RGBBlemishKorrektur001 rgbKorrektur001;
    RGBBlemishDSKorrektur000 rgbDSKorrektur000;
    RGBBlemishDSKorrektur003 rgbDSKorrektur003;
    BMFarbinterpolation14 farbinterpolation14;
    BMFarbinterpolation17 farbinterpolation17;
    // The four line slots start without an object, so code must go through a selection before it
    // dereferences objekt.
    BedarfsObjekt<BMFarbinterpolation000> linie0xx;
    BedarfsObjekt<BMFarbinterpolationD000> linieD;
    BedarfsObjekt<BMFarbinterpolationG000> linieG;
    BedarfsObjekt<BMFarbinterpolationH000> linieH;
    // Kept apart from randmodus, which sits with the multi-shot members, so the two border modes
    // can be set independently.
    int bayerRandmodus = 1;
    // Rows and columns of the last demosaicing border piece, printed in the frame's entries.
    int letztesStueck[2] = {};
    // The multi-shot objects exist side by side, and HochbildObjekt finds the one a version names
    // through their common type HFRahmen. A newly added object stays unknown to the queries until
    // that lookup covers it.
    HFFarbinterpolation001 hf001;
    HFFarbinterpolationA001 hfA001;
    HFFarbinterpolationA002 hfA002;
    HFFarbinterpolationA003 hfA003;
    HFFarbinterpolation007 hf007;
    HFFarbinterpolationB001 hfB001;
    HFFarbinterpolationB002 hfB002;
    HFFarbinterpolationB004 hfB004;
    HFFarbinterpolationB006 hfB006;
    HFFarbinterpolationB007 hfB007;
    HFFarbinterpolationB008 hfB008;
    HFFarbinterpolationB009 hfB009;
    HFFarbinterpolationB010 hfB010;
    HFFarbinterpolationB011 hfB011;
    HFFarbinterpolationB012 hfB012;
    HFFarbinterpolationE001 hfE001;
    HFFarbinterpolationF001 hfF001;
    HFFarbinterpolationF002 hfF002;
    HFFarbinterpolationF003 hfF003;
    HFFarbinterpolationF004 hfF004;
    HFFarbinterpolationF005 hfF005;
    HFFarbinterpolationD002 hfD002;
    // Has room for five ints, so the list handed to HochbildEintritt must not be longer. The mode
    // survives the run, which is why an entry sets it anew before its frame starts.
    int schussmodus[5] = {};
    int randmodus = 1;
    // The factory changes the unmixing mode and the factor right after construction, so the
    // object's own defaults are not what a factory-made facade runs with.
    BMBinning binning;
    // Kept beside the binning object: its pre-filter switch and the box-filter length, the
    // two weights of the mean and the column-offset mode.
    int binningSchalter = 1;
    // Index 0 is the box-filter length, 1 and 2 are the weights of the mean and 3 is the
    // column-offset mode. The weights start equal at 1 and 1, so both parts count the same.
    int binningEinstellungen[4] = {1, 1, 1, 1};
    // A borrowed mosaic has to be given back with GibGeliehenesZurueck when the run ends, or bild
    // would go on pointing at samples the caller may free. Own samples outlast the run and are
    // reused while the size stays the same.
    KastenPuffer kastenPuffer;
    // Set by SetzeBinningDefekte with a list: the binning runs step around its columns.
    bool binningDefekte = false;
    RauschfilterAdaptiv rauschfilterAdaptiv;
    CNoisefilterSUSAN rauschfilterSUSAN;
    bool bmSchalter[2] = {false, false};
    RGBMoireFilter002 moireFilter002;
    RGBMoireFilter003 moireFilter003;
    RGBMoireFilter005 moireFilter005;
    RGBMoireFilter006 moireFilter006;
    RGBMoireFilter007 moireFilter007;
    SigmaMoireFilter003 sigmaFilter003;
    SigmaMoireFilter004 sigmaFilter004;
    FarbGlaettung001 farbGlaettung001;
    FarbGlaettung002 farbGlaettung002;
    // art records which kind is loaded, so a run asking for another kind can tell that the object
    // must be replaced.
    BedarfsObjekt<RGBDynamikanpassungIfc> rgbDynamik;
    DaempfungsLut000 daempfungsLut;
    WurzelLuts000 wurzelLuts;
    // Has no kind number beside it, unlike rgbDynamik, and is left empty by the constructor. Test
    // it before use.
    std::unique_ptr<CToneMappingIF> toneMapping;
    // Blocks and algorithm objects hold separate copies of the settings. A set must therefore
    // reach both; writing to an object alone leaves its block behind, as happens to the binning
    // factor that the factory changes.
    InterpolationsParameterBloecke bloecke;
    // One set of work images serves the whole facade, so a resize or a later run may replace what
    // an earlier one left in them. Do not keep results there.
    Arbeitsbilder arbeitsbilder;
    CBlemishPixel2 defektListe{10000};
    CKameraVerzeichnungskorrektur000 verzeichnung;
    // Two instances are needed because the sample type is a template argument: unsigned short for
    // the I2 images and unsigned char for the I1 images.
    LineNoiseCompensator<unsigned short> linienrauschen16;
    LineNoiseCompensator<unsigned char> linienrauschen8;
    void* kettenPuffer[4] = {};
    // As the last member this is destroyed first. The monitor inside it must outlive the heap-held
    // searches, so a new member that keeps its address also needs a reset in the destructor body.
    Laufprotokoll protokoll;

    // The maximum pixel value (int 0 of the general block).
    int Maximalwert() const;

    // Run patterns of the 16-bit plane operations (defined in
    // quirminterpolationsinterface1_laufmuster.h). The region pattern runs
    // lauf(inputs, region of the inputs) on the inputs themselves when the first output has
    // their size, else on work planes cut to the region and freed afterwards.
    template <class Lauf>
    int BereichsMuster(const CBereich_Offset& bereich, I2Matrix* const* ein, I2Matrix* const* aus, int anzahl,
                       Lauf&& lauf);
    // The whole-image pattern: the planes are copied into work planes and the region variant
    // runs as variante(work region, work planes, the caller's planes).
    template <class Variante>
    int GanzesBildMuster(const char* label, int version, I2Matrix* const* bilder, int anzahl, Variante&& variante);

private:
    // Construction steps: blocks read from the objects they mirror.
    void LeseSuchBlock();
    // Carries settings from objects into a block, the opposite direction of WendeBlockAn. A new
    // setting needs both directions, or the block will show a value the object does not have.
    void LeseBlinkerBlock();
    void LeseKorrekturBlock();
    // Covers several blocks in one step, so a block that mirrors another member object can be
    // added without changing the constructor.
    void LeseObjektBloecke();
    void LeseRauschfilterBlock();
    // Set effects of whole blocks on the objects.
    void WendeBlockAn(int familie, const int* ints, const double* doubles);
    // Receives no value arrays, unlike WendeBlockAn, so the new values must already be stored in
    // the facade when it is called.
    void WendeMoireBlockAn(int nummer);
    void SetzeFortschrittsFunktionen(int nummer);
    // Objects a version number names for the queries (null: none).
    const HFRahmen* HochbildObjekt(int version) const;
    // The table belongs to the object found, so the pointer ends with that object; null has to be
    // tested before reading.
    const CTimeTable* ObjektZeitTabelle(int version) const;
    // The result is not const, so a progress state can be written to the filter as well as read
    // from it. The common base type hides which of the filters was chosen.
    RGBMoireFilter000* SiebObjektMitStand(int version);
    // The slot behind this line may be empty, so null is an ordinary result here and not a sign of
    // failure.
    BMFarbinterpolation000* NullxxObjektMitStand(int version);
    // Selects the Bayer-line object of a version and calls f with it; false for a version of
    // no line. Lets the selection's int pass.
    template <class F>
    bool MitLinienObjekt(int version, F&& f);
    // Steps 2 and 3 of a line's selection: set-up of a new object, refresh from raised flags.
    template <class T>
    void RichteLinienObjektEin(T& o, bool neu, bool mitParameter);
    // Follows RichteLinienObjektEin, so a new object has its basic set-up before changed settings
    // are applied. It has no neu argument because the refresh concerns old and new objects alike.
    template <class T>
    void FrischeLinienObjektAuf(T& o, bool mitParameter);
    // Development chains: set-up of a stack chain, and the run of both output kinds.
    template <class Kette>
    void RichteKetteEin(Kette& k);
    // One template covers both output types, and sechzehn tells it which bit depth is meant. Its
    // definition must be visible wherever it is instantiated, otherwise the link fails.
    template <class Aus>
    int EntwicklungsLauf(int version, I2Matrix* ein, Aus* aus, bool sechzehn);
    // Multi-shot entries: shot mode, a fresh step log with "Start", the frame, ints caught.
    template <class Rahmen>
    int HochbildEintritt(std::initializer_list<int> modus, Rahmen&& rahmen);
    // Sets the shot mode for the A family and is given the same n as HochbildA, so the two calls
    // have to agree.
    void SetzeSchussA(int n);
    void SetzeSchussB(int n);
    // The entries of the A family can share this routine because their differences are reduced to
    // n and spaltenSchritt; the remaining arguments are passed through.
    int HochbildA(int n, int spaltenSchritt, int version, CBereich_Offset* b, I2Matrix* ein, I2Matrix* a1,
                  I2Matrix* a2, I2Matrix* a3);
    // Has the same parameter list as HochbildA, so calling the wrong one compiles. Check the
    // family when adding an entry.
    int HochbildB(int n, int spaltenSchritt, int version, CBereich_Offset* b, I2Matrix* ein, I2Matrix* a1,
                  I2Matrix* a2, I2Matrix* a3);
    // Takes no version: lauf is the one number that tells the C000 runs apart here.
    int HochbildC000(int lauf, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3);
    // The callable carries its own images and settings, so this frame needs no knowledge of them
    // and hands back an int like the other run patterns.
    template <class Lauf>
    int ReduktionsLauf(Lauf&& lauf);
};
