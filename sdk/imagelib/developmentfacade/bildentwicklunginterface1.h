#pragma once

#include "developmentfacade/bildentwicklunginterface.h"
#include "developmentfacade/isoundentwstaerketofktprm.h"
#include "developmentfacade/parameterbloecke.h"
#include "developmentfacade/subfassadenfabrik.h"

#include <memory>

class BildAlgorithmenInterface1;
class QuirmInterpolationsInterface1;
class QuirmFarbtransformationsInterface1;
class QuirmFarbmanagementInterface1;
class ProzessPrmListe2;
class CBlemishPixel2;

namespace funktionsrouting {
struct Route;
}

// The development facade: one per camera. Owns the sub-facades and their strip copies,
// every parameter block, the selected version of each processing function and the
// ISO and strength tables.
class BildEntwicklungInterface1 : public BildEntwicklungInterface
{
public:
    static constexpr int kMaxStreifen = 32;
    static constexpr int kFunktionsPlaetze = 200;
    static constexpr int kStaerkeTabellen = 17;

    // fabrik null: the production sub-facades.
    explicit BildEntwicklungInterface1(std::unique_ptr<SubfassadenFabrik> fabrik = nullptr);
    BildEntwicklungInterface1(const BildEntwicklungInterface1&) = delete;
    BildEntwicklungInterface1& operator=(const BildEntwicklungInterface1&) = delete;
    ~BildEntwicklungInterface1() override;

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
    virtual int SpeichereParameterInListe(int id, int satz, ProzessPrmListe2* liste);
    virtual int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz);
    // 1 when the list lacks the key.
    virtual int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste);
    virtual int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz);
    virtual int SpeichereParameterInStandardListe(int id, int satz);
    virtual int SpeichereAlleParameterInStandardListe(int satz);
    virtual int LadeParameterAusStandardListe(int id, int satz);
    virtual int LadeAlleParameterAusStandardListe(int satz);
    virtual int HoleParameterSaetze(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste);
    virtual int HoleParameterSaetzeAusStandardListe(int id, int kapazitaet, int* anzahl, int* saetze);
    virtual int LoescheParameterAusListe(int id, int satz, ProzessPrmListe2* liste);
    virtual int LoescheParameterAusStandardListe(int id, int satz);
    virtual int SetzeProzessPrmListe(ProzessPrmListe2* liste);
    virtual int HoleProzessPrmListe(ProzessPrmListe2** liste);
    virtual int SetzeFarbmanagementPrmListe(ProzessPrmListe2* liste);
    virtual int HoleFarbmanagementPrmListe(ProzessPrmListe2** liste);

    // Function versions and parameters.
    virtual int SpeichereFunktionsParameterInListe(int n, int satz);
    virtual int WaehleFunktionsVersion(int n, int v);
    virtual int LoescheFunktionsParameterAusListe(int n, int satz);
    virtual int HoleFunktionsParameterSaetze(int n, int kapazitaet, int* anzahl, int* saetze);
    // versionen holds kapazitaet + 1 ints: the overflow goes to index kapazitaet.
    virtual int HoleFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen);
    virtual int HoleStandardFunktionsVersionen(int n, int kapazitaet, int* anzahl, int* versionen);

    // Function table.
    int HoleFunktionsName(int nummer, char* name) override;
    int HoleFunktionsNummer(int* nummer, const char* name) override;
    int HoleFunktionsKlasse(int nummer, int* klasse) override;
    int HatIsoTabelle(int nummer, int* antwort) override;

    virtual int HoleFunktionsBeschreibung(int n, int v, int groesse, int* laenge, char* text);
    virtual int SetzeFunktionsParameter(int n, int v, const int* ints, const double* doubles);
    virtual int HoleFunktionsParameter(int n, int v, int* ints, double* doubles);
    virtual int HoleFunktionsParameterName(int n, int v, char* name);
    virtual int SetzeFunktionsParameterName(int n, int v, const char* name);
    virtual int HoleFunktionsParameterGroesse(int n, int* ints, int* doubles);

    // Strength tables.
    virtual int SpeichereStaerkeTabelleInListe(int n, int satz);
    virtual int LadeStaerkeTabelleAusListe(int n, int satz);
    virtual int LoescheStaerkeTabelleAusListe(int n, int satz);
    virtual int HoleStaerkeTabellenSaetze(int n, int kapazitaet, int* anzahl, int* saetze);
    virtual int HoleStaerkeSpaltenAnzahl(int n, int* spalten);
    // 4 when block 8000 has no entry for n.
    virtual int HoleFunktionsStaerkeSatz(int n, int* satz);
    virtual int HoleStaerkeTabellenMaximum(int n, int* ergebnis);
    virtual int FuegeStaerkeSpalteHinzu(int n);
    // funktionen holds kapazitaet + 1 ints: the overflow goes to index kapazitaet.
    virtual int HoleFunktionsGruppe(int n, int kapazitaet, int* anzahl, int* funktionen);
    // 1 when block 8000 has no entry for n.
    virtual int SetzeFunktionsStaerke(int n, int spalte, int gesperrt);
    virtual int HoleFunktionsStaerke(int n, int* spalte);
    virtual int HoleFunktionsStaerkeUndSperre(int n, int* spalte, int* gesperrt);
    virtual int SetzeStaerkeTabelle(int n, const int* werte, const double* doubles);
    virtual int HoleStaerkeTabelle(int n, int* werte, double* doubles);
    virtual int HoleStaerkeTabellenGroesse(int n, int* ints, int* doubles);
    // 2 when the function's table has no cell at (spalte, iso).
    virtual int SetzeFunktionsParameterAktuell(int n, int spalte, int iso, const int* ints, const double* doubles);
    virtual int HoleFunktionsParameterAktuell(int n, int spalte, int iso, int* ints, double* doubles);
    virtual int SetzeStaerkeTabellenWert(int n, int spalte, int iso, int version);
    virtual int HoleStaerkeTabellenWert(int n, int spalte, int iso, int* version);
    virtual int SetzeFunktionsParameterNameAktuell(int n, int spalte, int iso, const char* name);
    virtual int HoleFunktionsParameterNameAktuell(int n, int spalte, int iso, char* name);

    CTimeTable* HoleTimeTable() override;

    virtual int MerkeGeladenenSatz(int id, int satz);
    virtual int SetzeParallelisierung();
    virtual int WendeFunktionsStaerkenAn();
    virtual int SetzeStandardWerte();
    virtual int SetzeStaerkeSpalte(int n, int spalte, int gesperrt);
    virtual int EntferneStaerkeSpalte(int n, int spalte);
    virtual int KopiereFunktionsParameterNachISO(int n, int iso, int spalteA, int spalteB);
    virtual int BestimmeStufenVersion(int* n, int iso, int* v);

    // State read by the stages and the dispatcher.
    int Streifenanzahl() const { return streifenAnzahl; }
    int ParallelModus() const { return parallelModus; }
    int FunktionsVersion(int n) const;
    int Geaendert(int n) const;
    BildAlgorithmenInterface1* AlgorithmenKopie(int i) const { return algorithmenKopien[i]; }
    QuirmInterpolationsInterface1* InterpolationsKopie(int i) const { return interpolationsKopien[i]; }
    QuirmFarbtransformationsInterface1* FarbtransformationsKopie(int i) const { return farbKopien[i]; }
    QuirmFarbmanagementInterface1* Farbmanagement() const { return farbmanagement; }
    const ISOundEntwStaerkeToFktPrm& StaerkeTabelle(int i) const { return staerkeTabellen[i]; }
    int GeladenerPipelineSatz(int position) const { return geladenePipelineSaetze[position]; }
    int GeladenerAuswahlSatz(int position) const { return geladeneAuswahlSaetze[position]; }
    bool FarbAuffrischen() const { return farbAuffrischen; }
    bool FarbWeissGeaendert() const { return farbWeissGeaendert; }

private:
    // Capacity of a block's ints and doubles, -1 ints for ids without storage.
    void BlockSpeicher(int id, int** ints, int* intAnzahl, double** doubles, int* doubleAnzahl);
    void SetzeBlockStandardWerte();
    void InitialisiereStaerkeTabellen();
    void ErzeugeStreifenKopien(int von, int bis);
    void LoescheStreifenKopien(int von, int bis);
    ISOundEntwStaerkeToFktPrm* Tabelle(int n, int zugriff);
    // The last block-8000 entry {n, set, column, disabled} of function n, null when none.
    const int* LetzterStaerkeEintrag(int n) const;
    void SchreibeVersion(int n, int v, int vorgang);
    // Owner operations, on copies 0 .. strip count - 1 where the owner has copies.
    void BesitzerLaden(const funktionsrouting::Route& r, int satz);
    void BesitzerSetzen(const funktionsrouting::Route& r, const int* ints, const double* doubles);
    void BesitzerHolen(const funktionsrouting::Route& r, int* ints, double* doubles);
    void BesitzerName(const funktionsrouting::Route& r, char* name);
    void BesitzerSetzeName(const funktionsrouting::Route& r, const char* name);
    void BesitzerSpeichern(const funktionsrouting::Route& r, int satz);
    void HoleFarbBlock11000();

    std::unique_ptr<SubfassadenFabrik> fabrik;

    ISOundEntwStaerkeToFktPrm staerkeTabellen[kStaerkeTabellen];

    BildAlgorithmenInterface1* algorithmen = nullptr;
    QuirmInterpolationsInterface1* interpolation = nullptr;
    QuirmFarbtransformationsInterface1* farbtransformation = nullptr;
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
    int farbmanagementModus = 0;

    ProzessPrmListe2* standardListe = nullptr;
    CBlemishPixel2* kameraDefektliste = nullptr;
};
