#pragma once
// The interpolation facade: parameter blocks, pointer parameters, parameter lists, work images
// and run logging. One caller at a time; parallel strips use separate facades.
#include "interpolation/arbeitsbilder.h"
#include "interpolation/interpolationsparameter.h"
#include "interpolation/laufprotokoll.h"
#include "interpolation/parameterliste.h"
#include "interpolation/quirminterpolationsinterface.h"

class QuirmInterpolationsInterface1 : public QuirmInterpolationsInterface, public ParameterZugriff {
public:
    QuirmInterpolationsInterface1();
    ~QuirmInterpolationsInterface1() override;

    int HoleVersion(int* version, int* unterversion, int* revision, int* build) override;
    int HoleVersionKurz(int* version, int* unterversion, int* revision) override;
    int Init() override;
    int SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger) override;
    int SetzeParameter(int nummer, int* ints, double* doubles) override;
    int HoleZeigerParameter(int nummer, ZeigerParameter* zeiger) override;
    int HoleParameter(int nummer, int* ints, double* doubles) override;
    int HoleParameterGroesse(int nummer, int* ints, int* doubles) override;
    int HoleParameterName(int nummer, char* aus) override;
    int HoleStandardParameterName(int nummer, char* aus) override;
    int SetzeParameterName(int nummer, const char* name) override;
    int HoleParameterId(int* familie, const char* name) override;
    int SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) override;
    int LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) override;
    int LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze,
                                ProzessPrmListe2* liste) override;
    int HoleParameterIdListe(int kapazitaet, int* anzahl, int* familien) override;
    int HoleVersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen) override;

    virtual int ErzeugeArbeitsebenen(const CBereich_Offset* bereich, int rows, int columns);
    virtual int LoescheArbeitsebenen();
    virtual int PasseArbeitsebene2An(int columns, int rows);
    virtual int PasseArbeitsebene2AnBereich(const CBereich* bereich);
    virtual int PasseArbeitsebeneI1An(int columns, int rows);
    virtual int PasseArbeitsebeneI1AnBereich(const CBereich* bereich);
    virtual int PasseArbeitsebenenAn(int columns, int rows);
    virtual int PasseArbeitsebenenAnBereich(const CBereich* bereich);
    virtual int PasseArbeitsbildC3I1An(int columns, int rows);
    virtual int PasseArbeitsbildC3I1AnBereich(const CBereich* bereich);
    virtual int GibArbeitsebenenFrei();

    // State the runs read; open to the run operations and their tests.
    bool clusterSuche = true;
    bool spaltenSuche = false;
    bool bmSchalter[2] = {false, false};
    int bayerRandmodus = 1;
    int randmodus = 1;
    void* kettenPuffer[4] = {};
    InterpolationsParameterBloecke bloecke;
    Arbeitsbilder arbeitsbilder;
    Laufprotokoll protokoll;
};
