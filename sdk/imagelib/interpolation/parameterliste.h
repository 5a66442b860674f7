#pragma once
// Storing and loading the interpolation facade's parameter blocks in parameter lists under
// the key {0, number, set}. The facade passes itself: a load sets through its own set
// operation, so every effect of a set applies.
class ProzessPrmListe2;

class ParameterZugriff {
public:
    virtual int SetzeParameter(int nummer, int* ints, double* doubles) = 0;
    virtual int HoleParameter(int nummer, int* ints, double* doubles) = 0;
    virtual int HoleParameterGroesse(int nummer, int* ints, int* doubles) = 0;
    virtual int HoleParameterName(int nummer, char* aus) = 0;
    virtual int SetzeParameterName(int nummer, const char* name) = 0;

protected:
    ~ParameterZugriff() = default;
};

// The blocks that store-all and load-all handle, in their order.
constexpr int kListenBloecke[] = {1999, 1, 251, 501, 2000, 4001, 7001, 5001, 6001, 11001, 18001, 19001, 20001, 23001};

int SpeichereParameterInListe(ParameterZugriff& zugriff, int nummer, int satz, ProzessPrmListe2* liste);
int SpeichereAlleParameterInListe(ParameterZugriff& zugriff, ProzessPrmListe2* liste, int satz);
int LadeParameterAusListe(ParameterZugriff& zugriff, int nummer, int satz, ProzessPrmListe2* liste);
int LadeAlleParameterAusListe(ParameterZugriff& zugriff, ProzessPrmListe2* liste, int satz);
int LoescheParameterInListe(int nummer, int satz, ProzessPrmListe2* liste);
int HoleSatzNummernAusListe(int nummer, int kapazitaet, int* anzahl, int* saetze, const ProzessPrmListe2* liste);
