#pragma once

#include "core/cblemishpixel2.h"
#include "developmentfacade/entwicklungsbilder.h"
#include "developmentfacade/arbeitsreferenzen.h"
#include "developmentfacade/bildentwicklunginterface.h"
#include "developmentfacade/isoundentwstaerketofktprm.h"
#include "developmentfacade/lutzustand.h"
#include "developmentfacade/parameterbloecke.h"
#include "developmentfacade/referenzbild.h"
#include "developmentfacade/subfassadenfabrik.h"
#include "developmentfacade/streifenzustand.h"
#include "core/streifenlauf.h"

#include <memory>
#include <vector>

class BildAlgorithmenInterface1;
class CBereich_Offset;
class PiezoScanZugang;
class QuirmInterpolationsInterface1;
class QuirmFarbtransformationsInterface1;
class QuirmFarbmanagementInterface1;

namespace funktionsrouting {
struct Route;
}

// The development facade: one per camera. Owns the sub-facades and their strip copies,
// every parameter block, the selected version of each processing function, the ISO and
// strength tables, and the images, defect list and LUTs the stages work with. The
// operations stand in their fixed order; those of stages, LUTs, colour, references and
// processing answer kNotAvailable until they are built.
class BildEntwicklungInterface1 : public BildEntwicklungInterface
{
public:
    static constexpr int kMaxStreifen = 32;
    static constexpr int kFunktionsPlaetze = 200;
    static constexpr int kStaerkeTabellen = 17;
    static constexpr int kReferenzbilder = 4;
    static constexpr int kArbeitsDefekte = 10000;

    // fabrik null: the production sub-facades.
    explicit BildEntwicklungInterface1(std::unique_ptr<SubfassadenFabrik> fabrik = nullptr);
    BildEntwicklungInterface1(const BildEntwicklungInterface1&) = delete;
    BildEntwicklungInterface1& operator=(const BildEntwicklungInterface1&) = delete;
    ~BildEntwicklungInterface1() override;

    // Version and initialisation.
    int HoleVersion(int* major, int* minor, int* build) override;
    int Init() override;

    // Parameter blocks.
    int SetzeParameter(int id, const int* ints, const double* doubles) override;
    int HoleParameter(int id, int* ints, double* doubles) override;
    int HoleParameterGroesse(int id, int* ints, int* doubles) override;
    int HoleParameterName(int id, char* name) override;
    int HoleStandardParameterName(int id, char* name) override;
    int SetzeParameterName(int id, const char* name) override;
    int HoleParameterId(int* id, const char* name) override;
    int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste) override;
    int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) override;
    // 1 when the list lacks the key.
    int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) override;
    int SpeichereParameterInStandardListe(int id, int satz) override;
    int SpeichereAlleParameterInStandardListe(int satz) override;
    int LadeParameterAusStandardListe(int id, int satz) override;
    int LadeAlleParameterAusStandardListe(int satz) override;
    int HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    int HoleParameterSaetzeAusStandardListe(int id, int kapazitaet, int* anzahl, int* saetze) override;
    int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LoescheParameterAusStandardListe(int id, int satz) override;
    int SetzeProzessPrmListe(ProzessPrmListe2* liste) override;
    int HoleProzessPrmListe(ProzessPrmListe2** liste) override;
    int SetzeFarbmanagementPrmListe(ProzessPrmListe2* liste) override;
    int HoleFarbmanagementPrmListe(ProzessPrmListe2** liste) override;

    // Function versions and parameter sets.
    int SpeichereFunktionsParameterInListe(int n, int satz) override;
    int WaehleFunktionsVersion(int n, int v) override;
    int LoescheFunktionsParameterAusListe(int n, int satz) override;
    int HoleFunktionsParameterSaetze(int n, int kapazitaet, int* anzahl, int* saetze) override;
    // versionen holds kapazitaet + 1 ints: the overflow goes to index kapazitaet.
    int HoleFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen) override;
    int HoleStandardFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen) override;

    // Function-number queries.
    int HoleFunktionsName(int nummer, char* name) override;
    int HoleFunktionsNummer(int* nummer, const char* name) override;
    int HoleFunktionsKlasse(int nummer, int* klasse) override;
    int HatIsoTabelle(int nummer, int* antwort) override;
    int FrageFunktionsArgumentAb(int funktion, int* wert) override;
    int FrageFunktionAb(int funktion, int* wert) override;
    int SetzeFunktionsArgument(int funktion, int wert, bool speichern) override;
    int SetzeFunktionAbschaltung(int funktion, int wert, bool speichern) override;
    int VerwerfeFunktionsVersion(int funktion) override;
    int HoleFunktionsBeschreibung(int n, int v, int groesse, int* laenge, char* text) override;
    // The pipeline index of a function class.
    int HolePipelineIndex(int klasse) override;
    int SetzeFunktionsParameter(int n, int v, const int* ints, const double* doubles) override;
    int HoleFunktionsParameter(int n, int v, int* ints, double* doubles) override;
    int HoleFunktionsParameterName(int n, int v, char* name) override;
    int SetzeFunktionsParameterName(int n, int v, const char* name) override;
    int HoleFunktionsParameterGroesse(int n, int* ints, int* doubles) override;

    // Strength tables.
    int SpeichereStaerkeTabelleInListe(int n, int satz) override;
    int LadeStaerkeTabelleAusListe(int n, int satz) override;
    int LoescheStaerkeTabelleAusListe(int n, int satz) override;
    int HoleStaerkeTabellenSaetze(int n, int kapazitaet, int* anzahl, int* saetze) override;
    int HoleStaerkeSpaltenAnzahl(int n, int* spalten) override;
    // 4 when block 8000 has no entry for n.
    int HoleFunktionsStaerkeSatz(int n, int* satz) override;
    int HoleStaerkeTabellenMaximum(int n, int* ergebnis) override;
    int FuegeStaerkeSpalteHinzu(int n) override;
    // funktionen holds kapazitaet + 1 ints: the overflow goes to index kapazitaet.
    int HoleFunktionsGruppe(int n, int kapazitaet, int* anzahl, int* funktionen) override;
    // 1 when block 8000 has no entry for n.
    int SetzeFunktionsStaerke(int n, int spalte, int gesperrt) override;
    int HoleFunktionsStaerke(int n, int* spalte) override;
    int HoleFunktionsStaerkeUndSperre(int n, int* spalte, int* gesperrt) override;
    int SetzeStaerkeTabelle(int n, const int* werte, const double* doubles) override;
    int HoleStaerkeTabelle(int n, int* werte, double* doubles) override;
    int HoleStaerkeTabellenGroesse(int n, int* ints, int* doubles) override;
    // 2 when the function's table has no cell at (spalte, iso).
    int SetzeFunktionsParameterAktuell(int n, int spalte, int iso, const int* ints, const double* doubles) override;
    int HoleFunktionsParameterAktuell(int n, int spalte, int iso, int* ints, double* doubles) override;
    int SetzeStaerkeTabellenWert(int n, int spalte, int iso, int version) override;
    int HoleStaerkeTabellenWert(int n, int spalte, int iso, int* version) override;
    int SetzeFunktionsParameterNameAktuell(int n, int spalte, int iso, const char* name) override;
    int HoleFunktionsParameterNameAktuell(int n, int spalte, int iso, char* name) override;

    // Conversion and parallel-mode queries.
    int HoleUmwandlungsFunktion(int* funktion) override;
    int HoleParallelModusName(int flag, char* name) override;
    int HoleParallelModusNummer(int* modus, const char* name) override;
    int HoleParallelModusId(int flag, int* modus) override;
    int ZaehleAlleZoomStufen(int* anzahl) override;

    // Defect list and reference images.
    int SetzeBlemishListe(CBlemishPixel2* liste) override;
    int HoleBlemishListe(CBlemishPixel2** liste) override;
    int HoleArbeitsBlemishListe(CBlemishPixel2** liste) override;
    int AktualisiereBlemishListe(const int* groesse) override;
    int UebernehmeBildEinstellungen(const I2Matrix* bild, bool kopie) override;
    int UebernehmeBildEinstellungen2(const I2Matrix* bild, bool kopie) override;
    int UebernehmeBildEinstellungen3(const I2Matrix* bild, bool kopie) override;
    int UebernehmeBildEinstellungen4(const I2Matrix* bild, bool kopie) override;
    int HoleReferenzbild1(I2Matrix* bild) override;
    int HoleReferenzbild2(I2Matrix* bild) override;
    int HoleReferenzbild3(I2Matrix* bild) override;
    int HoleSchwarzreferenz(I2Matrix* bild) override;
    int HoleReferenzbild4(I2Matrix* bild) override;
    int HoleWeissreferenz(I2Matrix* bild) override;
    int BereiteWeissreferenzVor(const int* groesse) override;
    int HoleReduktionsGroesseAktuell(const int* ein, int* aus) override;
    int ReduziereRohbildAktuell(const I2Matrix* ein, I2Matrix* aus) override;

    // Output LUTs and curves.
    int HoleAusgabeLut(int kapazitaet, int* anzahl, int* lut) override;
    int HoleLutKette(int kapazitaet, int* anzahl, int* lutA, int* ausgabe, int* lutC, int* gamma) override;
    int HoleAusgabeLuts(unsigned short** ausgabe, unsigned short** invers, int* laenge) override;
    int HoleLutCG(int kapazitaet, int* anzahl, int* lut) override;
    int SetzeKurve256(int maximum, const short* kurve) override;
    int HoleKurve256(int* maximum, short* kurve) override;

    // Colour matrix and light sources.
    int SetzeFarbmatrix(int spalte, const DMatrix* m) override;
    int SetzeFarbmatrixFuerAlle(const DMatrix* m) override;
    int UebernehmeFarbmatrix(DMatrix* m) override;
    int HoleAktuelleFarbmatrix(DMatrix* m, int* spalte, double* farbtemperatur, double* tint) override;
    int HoleFarbmatrix(int spalte, DMatrix* m, double* farbtemperatur, double* tint, double* r, double* g, double* b) override;
    int HoleKorrekturWerte(double* rgb, double* xyz, double* farbtemperatur, double* tint) override;
    int AktualisiereFarbtransformationen(int spalte) override;
    int Spektrenkalibrierung(const DVektor* spektrum, int anfang, int ende, int schritt, int modell) override;
    int FuegeLichtquelleHinzu(const char* name, int unbenutzt, const CIE_XYZ* weiss) override;
    int BenenneLichtquelle(int spalte, const char* name) override;

    // Processing entry points.
    int HoleUmwandlungsGroesse(const int* ein, int* aus, int extra) override;
    int HoleAusgabeGroesse(const int* ein, int* aus) override;
    int ReduziereRohbild(const I2Matrix* ein, I2Matrix* aus) override;
    int HoleLlidaBildGroesse(std::int64_t* groesse) override;
    int GetRekursivenTiefpassReferenz(I2Matrix* bild, int, int) override;
    int GetRekursivenTiefpassTPBild(I2Matrix* bild, int, int) override;
    int Processing(C3I2Matrizen* ein, C3I1Matrix* aus) override;
    int Processing(C3I2Matrizen* bild) override;
    int Processing(I2Matrix* ein, C3I2Matrizen* aus) override;
    int Processing(I2Matrix* ein, C3I1Matrix* aus) override;
    int Processing(I1Matrix* ein, C3I2Matrizen* aus) override;
    int Processing(I1Matrix* ein, C3I1Matrix* aus) override;
    int Processing(I2Matrix* ein, I1Matrix* aus) override;
    int Processing(I2Matrix* bild) override;
    int Processing(I1Matrix* ein, I2Matrix* aus) override;
    int Processing(I1Matrix* bild) override;
    // The fast forms of two Processing entries with the same image types get the fast entry's name.
    int ProcessingFast(I1Matrix* ein, C3I1Matrix* aus) override;
    int ProcessingFast(I2Matrix* ein, C3I1Matrix* aus) override;
    int ProcessingFast(I2Matrix* ein, C3I2Matrizen* aus) override;
    int ProcessingScan(int anzahl, I2Matrix** bilder, C3I2Matrizen* aus) override;
    int SetzeLaufzaehlerZurueck() override;
    int Processing(C3I1Matrix* ein, C3I1Matrix* aus) override;
    int Processing(C3I2Matrizen* ein, C3I2Matrizen* aus) override;
    int Processing(I2Matrix* ein, I2Matrix* aus) override;
    int Processing(I1Matrix* ein, I1Matrix* aus) override;
    int ProcessingCut(const C3I2Matrizen* ein, C3I2Matrizen* aus, const int* versatz) override;
    int ProcessingShrink(C3I2Matrizen* bild, const int* groesse, const int* versatz) override;
    int ProcessingA(C3I1Matrix* ein, C3I1Matrix* aus) override;
    int ProcessingA(C3I2Matrizen* ein, C3I2Matrizen* aus) override;
    int ProcessingA(I2Matrix* ein, I2Matrix* aus) override;
    int ProcessingA(I1Matrix* ein, I1Matrix* aus) override;
    int ProcessingPrm() override;
    int ProcessingPrmA() override;
    CTimeTable*HoleTimeTable() override;

    // Own operations: block records, strip copies, strengths, reset.
    virtual int MerkeGeladenenSatz(int id, int satz);
    virtual int SetzeParallelisierung();
    virtual int WendeFunktionsStaerkenAn();
    virtual int SetzeStandardWerte();
    virtual int ErzeugeKurve256(int maximum);
    virtual int HoleSchnellParameter(int* ints, double* doubles, void** zeiger);
    virtual int BereiteSchnellPufferRGB();
    virtual int BereiteSchnellPufferCI1();
    virtual int SetzeStaerkeSpalte(int n, int spalte, int gesperrt);
    virtual int EntferneStaerkeSpalte(int n, int spalte);
    virtual int KopiereFunktionsParameterNachISO(int n, int iso, int spalteA, int spalteB);
    virtual int BestimmeStufenVersion(int* n, int iso, int* v);
    virtual int ErzeugeLutPrm2();
    virtual int UpdateLutsBM();

    // Own operations: defect geometry, references, reduction.
    virtual int BlemishGeometrieGeaendert(bool* geaendert, const int* groesse);
    virtual int LoescheBlemishGeometrie();
    virtual int LoescheWeissreferenzGeometrie();
    virtual int WeissreferenzGeometrieGeaendert(bool* geaendert, const int* groesse);
    virtual int Referenzbild4GeometrieGeaendert(bool* geaendert, const int* groesse);
    virtual int BerechneWeissGewichte(const I2Matrix* weiss);
    virtual int LoescheSchwarzreferenzGeometrie();
    virtual int SchwarzreferenzGeometrieGeaendert(bool* geaendert, bool* belichtungGeaendert, const int* groesse);
    virtual int Referenzbild2GeometrieGeaendert(bool* geaendert, const int* groesse);
    virtual int InterpoliereSchwarzreferenz(const I2Matrix* a, const I2Matrix* b);
    virtual int BereiteSchwarzreferenzInterpoliertVor(const int* groesse);
    virtual int BereiteSchwarzreferenzVor(const int* groesse);
    virtual int BereiteSchwarzreferenzEinzelnVor(const int* groesse);
    virtual int Referenzbild1GeometrieGeaendert(bool* geaendert, const int* groesse);
    virtual int PasseSchwarzreferenzAn(int art);
    virtual int KopiereReferenzMitEinstellungen(int art, const int* ints, const double* doubles, const I2Matrix* ein, I2Matrix* aus);
    virtual int HoleReduktionsArt(int* art);
    virtual int HoleReduktionsArtBMRGB(int* art);
    virtual int HoleReduktionsArtBMRGBCI1(int* art);
    virtual int HoleReduktionsGroesse(int art, const int* ein, int* aus);
    virtual int ReduziereRohbildNachArt(int art, const I2Matrix* ein, I2Matrix* aus, int versatz);
    virtual int HoleReduktionsShift(int art, int* shift);

    // Own operations: LUTs and light-source selection.
    virtual int ErzeugeLutPrm();
    virtual int ErzeugeLutPrm3();
    virtual int ErzeugeLutPrm4();
    virtual int UpdateLuts();
    virtual int UpdateLutCG();
    virtual int AktualisiereFarbbalance();
    virtual int AktualisiereWeissabgleich();
    virtual int WaehleBlinkerStaerke();
    virtual int WaehleLichtquelle();
    virtual int UebernehmeEigeneFarbmatrix();
    virtual int WendeLichtquelleAn();
    virtual int FindeLichtquelle(int* index);

    // Own operations: pipeline runners and dispatcher.
    virtual int FuehrePipelineBMI1Aus();
    virtual int FuehrePipelineBMI1I2Aus();
    virtual int FuehrePipelineBMI2Aus();
    virtual int FuehrePipelineBMI2I1Aus();
    virtual int FuehreBMRGBUmwandlungAus(int art);
    virtual int FuehrePipelineRGBI2Aus();
    virtual int FuehrePipelineRGBI2CI1Aus();
    virtual int FuehrePipelineRGBCI1Aus();
    virtual int FuehrePipelineScanAus();
    virtual int FuehrePipelineBMI2PrmAus();
    virtual int FuehrePipelineBMI1PrmAus();
    virtual int FuehreBMRGBUmwandlungPrmAus(int art);
    virtual int FuehrePipelineRGBI2PrmAus();
    virtual int FuehreFunktionAus(int funktion, int version, int argument);
    virtual int BereiteFunktionVor(int funktion, int version);
    virtual int HolePipelineStufen(const int* block, int* anzahl, int* funktionen, int* versionen, int* argumente, int* abschaltungen);
    virtual int SetzePipelineStufen(int* block, int anzahl, const int* funktionen, const int* versionen, const int* argumente, const int* abschaltungen);
    virtual int SchreibtInZweitbild(int* antwort, int funktion);
    virtual int ZaehleZweitbildStufen(int* anzahl, const int* block);
    virtual int IstZoomFunktion(int* antwort, int funktion);
    virtual int ZaehleZoomStufen(int* anzahl, const int* block);
    virtual int HoleStufenAnzahl(int* anzahl, const int* block);
    virtual int ZaehleAktiveStufen(int* anzahl, const int* block);
    virtual int HoleStufenFunktion(int* funktion, int index, const int* block);
    virtual int ProtokolliereErgebnis(int nummer, int ergebnis);

    // Own operations: stage queries and helpers.
    virtual int HoleStufenWert(const int* block, int funktion, int* wert, int spalte);
    virtual int SetzeStufenWert(int* block, int funktion, int wert, int spalte);
    // Storage of a pipeline block by pipeline index.
    virtual int*HolePipelineBlock(int index);
    virtual int HolePipelineBlockId(int index);
    virtual int HoleFunktionsStufenWert(int funktion, int* wert, int spalte);
    virtual int SetzeFunktionsStufenWert(int funktion, int wert, int spalte, bool speichern);
    virtual int LlidaNeuStartNoetig(bool* neu, const int* groesse);

    // Own operations: input checks and conversion geometry.
    virtual int HoleFunktionsAusgabeGroesse(int n, int v, const int* ein, int* aus, int extra);
    virtual int BerechneHighframeBereich(int n, int a, CBereich_Offset* bereich, const int* ein, const int* aus);
    virtual int BerechneHighframeBereichCI1(int n, int a, CBereich_Offset* bereich, const C3I1Matrix* aus);
    virtual int BerechneHighframeBereichRGB(int n, int a, CBereich_Offset* bereich);
    virtual int HoleHighframeFaktor(int n, int* faktor);
    virtual int PruefeGeradeGroesse(const int* groesse);
    virtual int PruefeFunktionsGroesse(int n, int v, const int* ein, const int* aus);
    virtual int PruefeUmwandlungsGroesse(const int* ein, const int* aus);
    virtual int PruefeGeradeGroesseRGB(const C3I2Matrizen* bild);
    virtual int PruefeGeradeGroesseBM(const I2Matrix* bild);
    virtual int PruefeFunktionsGroesseCI1(int n, int v, const int* ein, const C3I1Matrix* aus);
    virtual int PruefeUmwandlungsGroesseCI1(const int* ein, const C3I1Matrix* aus);
    virtual int PruefeGleicheGroesseCI1(const int* ein, const C3I1Matrix* aus);
    virtual int PruefeFunktionsGroesseRGB(int n, int v, const int* ein, const C3I2Matrizen* aus);
    virtual int PruefeUmwandlungsGroesseRGB(const int* ein, const C3I2Matrizen* aus);
    virtual int PruefeLut();
    virtual int PruefeLutBM();
    virtual int PruefeBildInOutPrm();
    virtual int PruefeBildKorrekturPrm();
    virtual int PruefeParameter();
    virtual int ReduziereNachFunktion(int n, int v, const I2Matrix* ein, I2Matrix* aus);
    virtual int HoleUmwandlungsArt(int* art);

    // Own operations: stages (serial, then the strip-parallel twin).
    virtual int ProcessingBM_RGB_I2_Interpolation(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationParallel(int a);
    virtual int ProcessingBM_BlackShading(int a);
    virtual int ProcessingBM_WhiteShading(int a);
    virtual int ProcessingBM_BlackWhiteShading(int a);
    virtual int ProcessingBM_BlemishKorrektur(int a);
    virtual int ProcessingBM_BlinkerKorrektur(int a);
    virtual int ProcessingRGB_NoiseFilter(int a);
    virtual int ProcessingRGB_NoiseFilterParallel(int a);
    virtual int ProcessingRGB_SharpFilter(int a);
    virtual int ProcessingRGB_SharpFilterParallel(int a);
    virtual int ProcessingRGB_OffsetKorrektur(int a);
    virtual int ProcessingRGB_Farbtransformation(int a);
    virtual int ProcessingRGB_FarbtransformationParallel(int a);
    virtual int ProcessingRGB_FarbtransformationRG(int a);
    virtual int ProcessingRGB_FarbtransformationRGParallel(int a);
    virtual int ProcessingRGB_FarbtransformationBG(int a);
    virtual int ProcessingRGB_FarbtransformationBGParallel(int a);
    virtual int ProcessingRGB_FarbtransformationRB(int a);
    virtual int ProcessingRGB_FarbtransformationRBParallel(int a);
    virtual int ProcessingRGB_LutTransformation(int a);
    virtual int ProcessingRGB_LutTransformationParallel(int a);
    virtual int ProcessingBM_WhiteCorrection(int a);
    virtual int ProcessingBM_WhiteCorrectionParallel(int a);
    virtual int ProcessingBM_RGB_I2_Abtastung(int a);
    virtual int ProcessingBM_RGB_I2_AbtastungParallel(int a);
    virtual int ProcessingRGB_OffsetKorrektur2(int a);
    virtual int ProcessingRGB_OffsetKorrektur2Parallel(int a);
    virtual int ProcessingRGB_FarbtransformationMitWeiss(int a);
    virtual int ProcessingRGB_FarbtransformationMitWeissParallel(int a);
    virtual int ProcessingBM_RGB_Binning(int a);
    virtual int ProcessingBM_RGB_I2_Highframe(int funktion, int a);
    virtual int ProcessingBM_RGB_I2_HighframeParallel(int funktion, int a);
    virtual int ProcessingBM_LlidaProcessing(int a);
    virtual int ProcessingBM_LlidaProcessingParallel(int a);
    virtual int ProcessingBM_RGB_I2_Abtastung2(int a);
    virtual int ProcessingBM_RGB_I2_Abtastung2Parallel(int a);
    virtual int ProcessingBM_ShadingNachTyp(int a);
    virtual int ProcessingBM_WhiteCorrectionTint(int a);
    virtual int ProcessingBM_WhiteCorrectionRGB(int a);
    virtual int ProcessingBM_WhiteCorrection2(int a);
    virtual int ProcessingBMV_RGGB_ScanAssemble(int a);
    virtual int ProcessingRGGB_ScanComplete(int a);
    virtual int ProcessingRGGB_ScanBalance(int a);
    virtual int ProcessingRGGB_RGB_ScanOut(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFast(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFastParallel(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFast2(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFast2Parallel(int a);
    virtual int ProcessingRGB_FtMitWeissUndOffset(int a);
    virtual int ProcessingRGB_FtMitWeissUndOffsetParallel(int a);
    virtual int ProcessingRGB_FtMitWeissOffsetLut(int a);
    virtual int ProcessingRGB_FtMitWeissOffsetLutParallel(int a);
    virtual int ProcessingRGB_OffsetKorrektur3(int a);
    virtual int ProcessingRGB_OffsetKorrektur3Parallel(int a);
    virtual int ProcessingBM_LutTransformation(int a);
    virtual int ProcessingBM_OffsetKorrektur(int a);
    virtual int ProcessingRGB_LutTransformationInvers(int a);
    virtual int ProcessingRGB_LutTransformationInversParallel(int a);
    virtual int ProcessingRGB_RGB3_FtMitWeissOffsetLut(int a);
    virtual int ProcessingRGB_RGB3_FtMitWeissOffsetLutParallel(int a);
    virtual int ProcessingRGB_RGB3_Ft2MitWeissOffsetLut(int a);
    virtual int ProcessingRGB_RGB3_Ft2MitWeissOffsetLutParallel(int a);
    virtual int ProcessingRGB_RGB3_Shift(int a);
    virtual int ProcessingRGB_RGB3_ShiftParallel(int a);
    virtual int ProcessingBM_FtMitWeissOffsetLut(int a);
    virtual int ProcessingBM_FtMitWeissOffsetLutParallel(int a);
    virtual int ProcessingBM_FtMitWeissOffset(int a);
    virtual int ProcessingBM_FtMitWeissOffsetParallel(int a);
    virtual int ProcessingBM_I1I2_FtMitWeissOffset(int a);
    virtual int ProcessingBM_I1I2_FtMitWeissOffsetParallel(int a);
    virtual int ProcessingBM_I1I2_Convertierung(int a);
    virtual int ProcessingBM_I1I2_ConvertierungParallel(int a);
    virtual int ProcessingRGB_RGB3_Lut(int a);
    virtual int ProcessingRGB_RGB3_LutParallel(int a);
    virtual int ProcessingBM_RGB_I2_HighframeFast2(int funktion, int a);
    virtual int ProcessingBM_RGB_I2_HighframeFast2Parallel(int funktion, int a);
    virtual int ProcessingBMI1_BlackShading(int a);
    virtual int ProcessingBMI1_WhiteShading(int a);
    virtual int ProcessingBMI1_BlackWhiteShading(int a);
    virtual int ProcessingBMI1_ShadingNachTyp(int a);
    virtual int ProcessingBM_I2I1_Convertierung(int a);
    virtual int ProcessingRGB_HdriTransformation(int a);
    virtual int ProcessingBM_HdriTransformation(int a);
    virtual int ProcessingI2_HdriTransformation(int a);
    virtual int ProcessingRGBC1_HdriTransformation(int a);
    virtual int ProcessingI1_HdriTransformation(int a);
    virtual int ProcessingBM_SharpFilter(int a);
    virtual int ProcessingBM_SharpFilterParallel(int a);
    virtual int ProcessingBM_FtRGMitWeissOffset(int a);
    virtual int ProcessingBM_FtRGMitWeissOffsetParallel(int a);
    virtual int ProcessingBM_I1I2_FtMitWlutWeissOffset(int a);
    virtual int ProcessingBM_I1I2_FtMitWlutWeissOffsetParallel(int a);
    virtual int ProcessingBM_I1I2_ConvertierungMitWlut(int a);
    virtual int ProcessingBM_I1I2_ConvertierungMitWlutParallel(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFast2OhneRand(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFast2OhneRandParallel(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFastOhneRand(int a);
    virtual int ProcessingBM_RGB_I2_InterpolationFastOhneRandParallel(int a);
    virtual int ProcessingRGB_ZoomTransformation(int a);
    virtual int ProcessingBM_ZoomTransformation(int a);
    virtual int ProcessingI2_ZoomTransformation(int a);
    virtual int ProcessingRGBC1_ZoomTransformation(int a);
    virtual int ProcessingI1_ZoomTransformation(int a);
    virtual int ProcessingBM_ImxMedianFilter(int a);
    virtual int ProcessingI2_ImxMedianFilter(int a);
    virtual int ProcessingBM_LncTransformationI1(int a);
    virtual int ProcessingBM_LncTransformationI2(int a);
    virtual int ProcessingRGB_LutTransformationColorGamut(int a);
    virtual int ProcessingRGB_AddColorGamut(int a);
    virtual int ProcessingRGB_SubColorGamut(int a);
    virtual int ProcessingBM_FtMitWeissOffsetGamutLut(int a);
    virtual int ProcessingBM_FtMitWeissOffsetGamutLutParallel(int a);
    virtual int ProcessingBM_FtBGMitWeissOffset(int a);
    virtual int ProcessingBM_FtBGMitWeissOffsetParallel(int a);
    virtual int ProcessingBM_FtRBMitWeissOffset(int a);
    virtual int ProcessingBM_FtRBMitWeissOffsetParallel(int a);

    // Own operations: strip fit checks, divisions and copy-backs.
    virtual bool PruefeStreifenBM(int rand);
    virtual bool PruefeStreifenRGB(int rand);
    virtual bool PruefeStreifenCI1(int rand);
    virtual bool PruefeStreifenBMGerade(int rand);
    virtual bool PruefeStreifenRGB2(int rand);
    virtual bool PruefeStreifenRGBAktuell(int rand);
    virtual int TeileStreifenBM_BM(int rand);
    virtual int TeileStreifenBM(int rand);
    virtual int TeileStreifenI1(int rand);
    virtual int TeileStreifenBM_RGB(int rand);
    virtual int TeileStreifenBM_RGBHalb(int rand);
    virtual int TeileStreifenBM_RGBViertel(int rand);
    virtual int TeileStreifenFast(int rand);
    virtual int TeileStreifenFastOhneRand(int rand);
    virtual int TeileStreifenFast2(int rand);
    virtual int TeileStreifenFast2OhneRand(int rand);
    virtual int TeileStreifenHighframe(int funktion, int rand);
    virtual int TeileStreifenHighframeFast2(int funktion, int rand);
    virtual int TeileStreifenRGB_RGB(int rand);
    virtual int TeileStreifenRGB(int rand);
    virtual int TeileStreifenRGB_CI1(int rand);
    virtual int CopyParallelisierungsBildBM();
    virtual int CopyParallelisierungsBildRGB();
    virtual int CopyParallelisierungsBildRGBHF(int funktion);
    virtual int CopyParallelisierungsBildRGBHFFast2(int funktion);
    virtual int CopyParallelisierungsBildRGBFast();
    virtual int HoleGesamtzeit();

    // State read by the stages and the dispatcher.
    int Streifenanzahl() const { return streifenAnzahl; }
    int ParallelModus() const { return parallelModus; }
    int FunktionsVersion(int n) const;
    int Geaendert(int n) const;
    BildAlgorithmenInterface1* AlgorithmenKopie(int i) const { return algorithmenKopien[i]; }
    QuirmInterpolationsInterface1* InterpolationsKopie(int i) const { return interpolationsKopien[i]; }
    QuirmFarbtransformationsInterface1* FarbtransformationsKopie(int i) const { return farbKopien[i]; }
    QuirmFarbmanagementInterface1* Farbmanagement() const { return farbmanagement; }
    PiezoScanZugang* PiezoScan() const { return piezoScan; }
    const ISOundEntwStaerkeToFktPrm& StaerkeTabelle(int i) const { return staerkeTabellen[i]; }
    int GeladenerPipelineSatz(int position) const { return geladenePipelineSaetze[position]; }
    int GeladenerAuswahlSatz(int position) const { return geladeneAuswahlSaetze[position]; }
    bool FarbAuffrischen() const { return farbAuffrischen; }
    bool FarbWeissGeaendert() const { return farbWeissGeaendert; }

    // ---- Strip-parallel execution ----
    int ArbeitsStreifenAnzahl() const { return arbeitsStreifenAnzahl; }
    const StreifenPuffer& StreifenPlaetze() const { return streifenPuffer; }
    // Test hook: a scratch image of more samples than this cannot be allocated (-1: no limit).
    void SetzeKratzbildGrenze(std::int64_t samples) { streifen.grenze = samples; }
    // Test hook: a LUT of more entries than this cannot be allocated (-1: no limit).
    void SetzeLutGrenze(std::int64_t eintraege) { luts.grenze = eintraege; }

protected:
    // The sub-facade copies whose time tables a twin's strips fill.
    enum class StreifenKopie { Algorithmen, Farbe, Interpolation };
    using Pruefung = bool (BildEntwicklungInterface1::*)(int);
    using Teilung = int (BildEntwicklungInterface1::*)(int);
    using Rueckkopie = int (BildEntwicklungInterface1::*)();
    struct Zwilling
    {
        Pruefung pruefe;
        Teilung teile;
        Rueckkopie zurueck;  // null: none
        StreifenKopie kopie;
        bool luts;       // UpdateLuts before dividing
        bool dynamisch;  // dynamic schedule, chunk 1
        // High-frame twins divide and copy back by their function number instead.
        int (BildEntwicklungInterface1::*teileHF)(int, int) = nullptr;
        int (BildEntwicklungInterface1::*zurueckHF)(int) = nullptr;
        int funktion = 0;
    };
    // The working strip count from the strip count down to 2 for which pruefe(rand) holds;
    // false (count 1) when none does.
    bool WaehleStreifenAnzahl(Pruefung pruefe, int rand);
    // Steps 1 to 6 of a twin: true when the strips ran, their answers in streifen.ergebnis and
    // their time tables appended in strip order; false when they did not, with *lutFehler
    // set to UpdateLuts' failure or 0 (then the caller runs its serial stage).
    // vorher, when given, runs once between the division and the strips.
    bool LaufeZwilling(const Zwilling& z, int a, int rand, StreifenKoerper strip, int* lutFehler,
                       const StreifenKoerper* vorher = nullptr);
    // Runs strip(i) for the working strip count as the parallel mode says.
    void LaufeStreifen(bool dynamisch, StreifenKoerper strip);
    // Appends the strips' time tables in strip order (interpolation: both of version a).
    void FuegeStreifenZeitenAn(StreifenKopie kopie, int a);
    void HaengeZeitenAn(StreifenKopie kopie, int i, int a);
    // The first nonzero strip answer, 0 when none.
    int ErsteStreifenAntwort() const;
    int StreifenSumme() const;
    // Sizes a scratch image as Bereitstellen does, honouring the test hook; 0 or 6.
    int BereiteKratzbildVor(I2Matrix& b, int rows, int columns);
    int BereiteKratzbildVor(C3I2Matrizen& b, int rows, int columns);
    int BereiteKratzbildVor(C3I1Matrix& b, int rows, int columns, int alphaState, int format);
    // Region of a strip view with the Bayer phase of block 4000.
    void SetzeStreifenBereich(int i, int zeilen, int spalten);
    // Copies the copy-back blocks of h rows from the 16-bit scratch planes into the output.
    void KopiereStreifenZurueck(const char* start, const char* ende, int h, int rows, int columns,
                                std::uint16_t* const* aus, std::uint16_t* const* kratz, int ebenen);
    void KopiereStreifenZurueckCI1(const char* start, const char* ende, int h);
    // The two scaled divisions (s = 2, 4) and the four fast-interpolation divisions.
    int TeileStreifenSkaliert(int rand, int s);
    int TeileStreifenSchnell(int rand, bool ci1, bool ohneRand);
    int TeileStreifenHF(int funktion, int rand, bool ci1);

    // Per-pixel stages (groups 1 to 3): the images they take and the twin's layout.
    enum class PixelArt { RGB, RGBNachCI1, BM };
    struct PixelStufe
    {
        PixelArt art;
        StreifenKopie kopie;
        bool luts;
        bool dynamisch;
    };
    struct StufenAusgang
    {
        int ergebnis;
        bool fertig;    // false: UpdateLuts failed or an image is missing, nothing changed
        bool zwilling;  // the strips ran
    };
    // A per-pixel stage serially on the whole image through the main sub-facade, or as twin
    // (falling back to the serial form). The answer is the first nonzero one.
    StufenAusgang LaufePixelStufe(const PixelStufe& s, int a, bool zwilling, PixelAufruf op);
    // Image state after a LUT stage: sRGB flag and gamma of the gamma LUT, maximum.
    void SetzeLutZustand(int maximum);
    // Gains applied: block 6000 doubles 0 to 2 := 1.0; and ints 9, 10 := strength columns.
    void SetzeWeissAngewandt();
    void SetzeStaerkeSpaltenZustand();
    // The per-pixel stage of function n, serial or twin, with its image state.
    int PixelFunktion(int n, int a, bool zwilling);
    // The 8-bit conversion's table up to maximum as a table of every 16-bit sample, after the
    // output LUT when the LUT stage left it (the composed table); null when a table is missing
    // or the limit lies past the 8-bit table.
    const std::uint16_t* UmwandlungsTabelle(int maximum);
    // Noise filter or sharpening of the current 16-bit RGB image into its spare image.
    int NachbarStufeRGB(bool schaerfe, int a, bool zwilling);
    int ToneMapping(int funktion, int a);
    // Functions 16, 27 (serial or twin) and 19.
    int Abtastung(int funktion, int a, bool zwilling);
    // Scales the current image of a kind into its zoom target; skaliere(p, q, current, target).
    template <class Bild, class Skalierung>
    int Zoom(BildRollen<Bild>& rollen, Skalierung skaliere);
    int VerschiebeUmReserve(int vorzeichen);
    int Linienrauschen(int a, bool achtBit);
    // Twins of the 8-to-16-bit stages (55, 56, 92, 93): both current Bayer images cut alike.
    int TeileStreifenBMUndI1(int rand);
    int WandlungsZwilling(int funktion, int a);
    // High-frame stages into 16-bit RGB (ci1 false) or the 8-bit output, serial or twin.
    int Hochbild(int funktion, int a, bool ci1, bool zwilling);
    // The high-frame interpolation of function n on one region; -1 for other functions.
    int HochbildOperation(QuirmInterpolationsInterface1& q, int n, int a, CBereich_Offset* bereich, I2Matrix* ein,
                          const C3I2Matrizen* aus, C3I1Matrix* aus8);
    // Fast interpolations 36, 98, 37, 97, serial or twin.
    int SchnellInterpolation(int funktion, int a, bool zwilling);
    // Image state after a fast interpolation or an 8-bit high-frame stage.
    void SetzeSchnellZustand(bool achtBit);

    StreifenZustand streifen;
    // ---- end of strip-parallel execution ----

protected:
    // Geometry for which the working defect list was prepared.
    struct DefektGeometrie
    {
        bool vorbereitet = false;
        int modus = 0;
        int einstellungen[11] = {};
        double einstellungenDoubles[7] = {};
    };

    // Members in construction order; a failing constructor unwinds them in reverse.
    ISOundEntwStaerkeToFktPrm staerkeTabellen[kStaerkeTabellen];
    Referenzbild referenzbilder[kReferenzbilder];
    Entwicklungsbilder arbeitsbilder;
    CBlemishPixel2 arbeitsDefektliste{kArbeitsDefekte};
    DefektGeometrie defektGeometrie;
    StreifenPuffer streifenPuffer;
    LutZustand luts;
    // The output LUT ending block 2000 (function 14) and the 8-bit conversion through a table
    // starting block 14000 (function 57) run as one pass through their composed table when the
    // 16-bit image between them is the facade's own: one full-frame pass less on every frame.
    struct LutVerbindung
    {
        int stufe = -1;             // index in block 2000 of the LUT stage that joins, -1: none
        bool jetzt = false;         // that stage is running
        bool aufgeschoben = false;  // it left its table to the conversion
        std::vector<std::uint16_t> tabelle;  // the conversion's table, kept for its allocation
    };
    LutVerbindung lutVerbindung;
    LichtAuswahl lichtAuswahl;
    // The black reference and white gains prepared for the current geometry (own pixels).
    Referenzbild vorbereiteteSchwarzreferenz;
    Referenzbild vorbereiteteWeissgewichte;
    bool schwarzVorbereitet = false;
    bool weissVorbereitet = false;

    // ---- Working references, own buffers and run counters (entry points) ----
    // The stages find their images only through these references.
    Arbeitsreferenzen referenzen;
    EigenePuffer eigenePuffer;
    // ProcessingA's run counter; block 9001 reports only the main one (int 0).
    int laufzaehlerA = 0;
    // LLIDA state at its last re-initialisation: image size {rows, columns} and block 6000
    // (its run mark and step count are block 9001 ints 1 and 2).
    int llidaGroesse[2] = {};
    int llidaEinstellungen[11] = {};
    double llidaEinstellungenDoubles[7] = {};
    // Advances a run counter modulo 1000000.
    static void ZaehleLaufWeiter(int& zaehler) { zaehler = (zaehler + 1) % 1000000; }
    // Shading of the current 16-bit (achtBit false) or 8-bit Bayer image: art 1 black, 2 white,
    // 3 black and white (the general facade's shading takes no variant).
    int Schattiere(int art, bool achtBit);
    // White balance of the current 16-bit image with red, green and blue gains.
    int WendeWeissAbgleichAn(const double* gewinne, int a);
    // The 8-to-16-bit colour transformation, through the curve when mitKurve.
    int FarbTransformationI1I2(int a, bool mitKurve);
    // Refreshes the 256-entry curve when its maximum is not the development's.
    void AktualisiereKurve256();
    // Appends a sub-facade's time table; nothing for a missing one.
    void HaengeZeitTabelleAn(const CTimeTable* t);
    // The scan series of the running ProcessingScan and its four-plane image: red, green,
    // second green, blue.
    int scanAnzahl = 0;
    I2Matrix** scanBilder = nullptr;
    I2Matrix scanEbenen[4];
    // Start of a run: working references, call log and time table cleared, the label entered,
    // the run counter advanced.
    void BeginneLauf(const char* label, int& zaehler);
    // Start of a development run: BeginneLauf, then ProcessingPrm.
    void BeginneEntwicklung(const char* label);
    // The checks before any stage: the size check of ein against aus (aus null: ein must be
    // even), then the parameter checks. The first failure's result.
    int PruefeEntwicklung(const int* ein, const int* aus);
    // The fast chains' Bayer spare like the 16-bit input and RGB spare of rows x columns. 0 or 6.
    int BereiteSchnellPuffer(int rows, int columns);
    // A conversion list that cannot serve: check 94 with 2.
    int UngeeigneteUmwandlung();
    // A pipeline block with at least one active stage.
    bool Aktiv(int id);
    int Zweitbildstufen(int id);
    // Runs pipeline block id through its runner.
    int FuehreBlockAus(int id);
    // Bayer spare from block 1000's needs, then the 16-bit input as the current image. 0 or 6.
    int RichteBayerZweitbildEin();
    // RGB roles so that a development through block 2000 ends in r. 0 or 6.
    int RichteRGBRollenEin(C3I2Matrizen* r);
    // The 8-bit input as current image and the Bayer work image as 16-bit input. 0 or 6.
    int AchtBitStart();
    // 8-bit spares for blocks 1002 and 2001 when their stages write spare images. 0 or 6.
    int RichteAchtBitZweitbilderEin(bool bayer, bool rgb);
    // Runs block id and brings its result back into ziel when it ended in the spare.
    int FuehreBlockAusNach(int id, I2Matrix* ziel);
    int FuehreBlockAusNach(int id, I1Matrix* ziel);
    int FuehreBlockAusNach(int id, C3I2Matrizen* ziel);
    int FuehreBlockAusNach(int id, C3I1Matrix* ziel);
    // Output redirected into a zoom source when the output block holds exactly one zoom stage.
    C3I2Matrizen* ZoomUmleitung(C3I2Matrizen* aus, int rows, int columns, int* fehler);
    C3I1Matrix* ZoomUmleitung(C3I1Matrix* aus, int rows, int columns, int* fehler);
    // Cut (aus another image) and shrink (aus == ein): run start, call-log entry, centred or
    // given offset, region test (3), then the copy or the shrink to groesse.
    int Schneide(const C3I2Matrizen* ein, C3I2Matrizen* aus, const int* groesse, const int* versatz);
    int ProcessingPrmAllgemein(bool a);
    // A zoom entry: the kind's current image ein, its zoom target aus, then its zoom stage.
    template <class Bild>
    int Zoome(BildRollen<Bild>& rollen, Bild* ein, Bild* aus, int (BildEntwicklungInterface1::*stufe)(int));
    template <class Bild, class Kopie>
    int ProcessingEinBlock(int id, Bild* ein, Bild* aus, BildRollen<Bild>& rollen, Kopie kopie);
    // Entries 4 and 6 after their start: the Bayer input is set, aus is the caller's output.
    int EntwickleNachCI1(C3I1Matrix* aus, bool achtBit);
    // Loads block id under set satz from the standard list when satz differs from *geladen.
    void LadeSatzWennGeaendert(int id, int satz, int* geladen);
    // ---- end of working references ----

private:
    // Capacity of a block's ints and doubles, -1 ints for ids without storage.
    void BlockSpeicher(int id, int** ints, int* intAnzahl, double** doubles, int* doubleAnzahl);
    void SetzeBlockStandardWerte();
    void InitialisiereStaerkeTabellen();
    void ErzeugeStreifenKopien(int von, int bis);
    void LoescheStreifenKopien(int von, int bis);
    void LoescheSubfassaden();
    ISOundEntwStaerkeToFktPrm* Tabelle(int n, int zugriff);
    // The last block-8000 entry {n, set, column, disabled} of function n, null when none.
    const int* LetzterStaerkeEintrag(int n) const;
    void SchreibeVersion(int n, int v, int vorgang);
    // Calls f on the route's owner: strip copies 0 .. kopien - 1 of a copied sub-facade,
    // else the piezo-scan facade or the facade itself once; nothing without an owner.
    template <class F>
    void AufBesitzer(const funktionsrouting::Route& r, int kopien, F&& f);
    void HoleFarbBlock11000();
    // Stores the six light-source functions' strength tables under the given sets, marks block 8000
    // changed and applies the strengths again.
    void SpeichereLichtTabellen(const int* saetze);
    // Runs or prepares the pipeline block id; iso: versions from the ISO and strength tables.
    int FuehrePipelineAus(int id, bool iso);
    // Index in block 2000 of its last image stage when that is the output LUT and block
    // 14000's first image stage is the 8-bit conversion through a table; -1 otherwise.
    int VerbindbareLutStufe();
    int BereitePipelineVor(int id);
    // Writes {n, v, a, 1} at the log index; the entry's address.
    int* BeginneLogEintrag(int n, int v, int a);
    void BeendeLogEintrag(int* eintrag, int ergebnis);
    // Rebuilds LUT A, B or C (index 0 .. 2) from the general facade's block 1400 + index.
    int ErzeugeBildLut(Lut& lut, int index);
    // Rebuilds the gamma LUT over laenge when a stored input differs; neu tells whether it did.
    int AktualisiereGammaLut(int laenge, bool* neu);
    int BaueAusgabeLuts();
    int BaueBayerLut();
    bool GamutVeraltet();
    // Takes reference index (0 .. 3) with a snapshot of block 6000.
    int NimmReferenz(int index, const I2Matrix* bild, bool kopie);
    // Loads block id from the standard list when its selected set differs from the one loaded last.
    void LadeWennGeaendert(int id);
    // Selects version v of n (0 .. 117) when it is not selected or n's parameters changed;
    // true when it did.
    bool WaehleVersionWennNoetig(int n, int v);
    // Pipeline index of the function's class, -1 when no pipeline holds it.
    int StufenPipeline(int funktion);
    // Reduction kind of the current image: block 6000 int 8, from the conversion list when 0.
    int AktuelleReduktionsArt();
    // Copies the record's snapshot into block 6000 and hands out its image.
    int GebeReferenz(const Referenzbild& r, I2Matrix* bild);
    // Size differs from the record's, or the sensor offsets from its snapshot.
    bool GeometrieGeaendert(const Referenzbild& r, const int* groesse) const;
    // A reference brought into the current geometry (size groesse) for reduction kind art.
    int ReferenzInGeometrie(const Referenzbild& ref, int art, const int* groesse, bool geaendert, I2Matrix* aus);
    bool SchwarzWiederverwendbar(const int* groesse, int art);
    void MerkeSchwarzGeometrie(int art);
    // Size relation of conversion function n: 0 or 3; ci1: 58 and 59 join the high-frame groups.
    int FunktionsGroesse(int n, int v, const int* ein, const int* aus, bool ci1);

    std::unique_ptr<SubfassadenFabrik> fabrik;

    BildAlgorithmenInterface1* algorithmen = nullptr;
    QuirmInterpolationsInterface1* interpolation = nullptr;
    QuirmFarbtransformationsInterface1* farbtransformation = nullptr;
    PiezoScanZugang* piezoScan = nullptr;
    QuirmFarbmanagementInterface1* farbmanagement = nullptr;
    CTimeTable* timeTable = nullptr;

    BildAlgorithmenInterface1* algorithmenKopien[kMaxStreifen] = {};
    QuirmInterpolationsInterface1* interpolationsKopien[kMaxStreifen] = {};
    QuirmFarbtransformationsInterface1* farbKopien[kMaxStreifen] = {};
    int streifenAnzahl = 1;
    int arbeitsStreifenAnzahl = 1;
    int parallelModus = 0;

    ParameterBloecke bloecke;
    int geladenePipelineSaetze[kFunktionsPlaetze];
    int geladeneAuswahlSaetze[kFunktionsPlaetze];
    int versionen[kFunktionsPlaetze];
    int geaendert[kFunktionsPlaetze];
    bool staerkenGesetzt = false;
    bool farbAuffrischen = false;
    bool farbWeissGeaendert = false;

    ProzessPrmListe2* standardListe = nullptr;
    CBlemishPixel2* kameraDefektliste = nullptr;
};
