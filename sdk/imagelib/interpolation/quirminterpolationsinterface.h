#pragma once
// The interpolation facade as its callers see it: every operation returns an int, 0 for
// success. Versions, parameter blocks, pointer parameters, parameter lists and work images;
// the run operations follow in slot order after these.
class CBereich;
class CBereich_Offset;
class ProzessPrmListe2;

class QuirmInterpolationsInterface1;

// Pointer parameter record: up to four pointer-sized fields.
struct ZeigerParameter {
    void* feld[4] = {};
};

class QuirmInterpolationsInterface {
public:
    virtual ~QuirmInterpolationsInterface() = default;
    virtual int HoleVersion(int* version, int* unterversion, int* revision, int* build) = 0;
    virtual int HoleVersionKurz(int* version, int* unterversion, int* revision) = 0;
    virtual int Init() = 0;
    virtual int SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger) = 0;
    virtual int SetzeParameter(int nummer, int* ints, double* doubles) = 0;
    virtual int HoleZeigerParameter(int nummer, ZeigerParameter* zeiger) = 0;
    virtual int HoleParameter(int nummer, int* ints, double* doubles) = 0;
    virtual int HoleParameterGroesse(int nummer, int* ints, int* doubles) = 0;
    virtual int HoleParameterName(int nummer, char* aus) = 0;
    virtual int HoleStandardParameterName(int nummer, char* aus) = 0;
    virtual int SetzeParameterName(int nummer, const char* name) = 0;
    virtual int HoleParameterId(int* familie, const char* name) = 0;
    virtual int SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) = 0;
    virtual int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) = 0;
    virtual int HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze,
                                        ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterIdListe(int kapazitaet, int* anzahl, int* familien) = 0;
    virtual int HoleVersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen) = 0;
};

// The only way to create a facade: maximum pixel value 0x3fff, or 0xffff for black references.
QuirmInterpolationsInterface1* ErzeugeQuirmInterpolationsInterface1(int maximalwert);
