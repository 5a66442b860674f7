#pragma once

struct I2Matrix;
class CBildInfo;
class CBlemishPixel2;
class CTimeTable;
class ProzessPrmListe2;

// Work on a new camera: the dark defect search and the column and row fixed-pattern-noise
// calibration. Results: 0 success, 1 nothing to work on, 2 capacity or flag mismatch, 3 image
// size mismatch (the dark search: 3 merge failed, 4 search failed). Parameter kinds: 0 defect
// search, 1 algorithm versions, 2 grey-value limits (the interpolation facade's blocks), 3 the
// FPN block 1000.
class VexKameraInbetriebnahmeInterface
{
public:
    virtual ~VexKameraInbetriebnahmeInterface() = default;

    virtual int HoleVersion(int* version, int* unterversion, int* revision) = 0;
    virtual int Init() = 0;
    virtual int SetzePrm(int id, const int* ints, const double* doubles) = 0;
    virtual int HolePrm(int id, int* ints, double* doubles) = 0;
    virtual int PrmGroesse(int id, int* ints, int* doubles) = 0;
    virtual int HolePrmName(int id, char* name) = 0;
    virtual int StandardPrmName(int id, char* name) = 0;
    virtual int SetzePrmName(int id, const char* name) = 0;
    virtual int PrmIdAusName(int* id, const char* name) = 0;
    virtual int PrmIdListe(int kapazitaet, int* anzahl, int* ids) = 0;
    virtual int SpeicherePrmInListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int SpeicherePrm(int id, int satz) = 0;
    virtual int LadePrmAusListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadePrm(int id, int satz) = 0;
    virtual int LoeschePrmInListe(int id, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LoeschePrm(int id, int satz) = 0;
    virtual int HoleSatzIndizesAusListe(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    virtual int HoleSatzIndizes(int id, int kapazitaet, int* anzahl, int* saetze) = 0;
    virtual int SetzePrmListe(ProzessPrmListe2* liste) = 0;
    virtual ProzessPrmListe2* HolePrmListe() = 0;
    virtual int SpeichereArt(int art, int satz) = 0;
    virtual int LadeArt(int art, int satz) = 0;
    virtual int LoescheArt(int art, int satz) = 0;
    virtual int SetzeArtPrm(int art, int* ints, double* doubles) = 0;
    virtual int HoleArtPrm(int art, int* ints, double* doubles) = 0;
    virtual int ArtPrmGroesse(int art, int* ints, int* doubles) = 0;
    virtual int HoleArtSatz(int art) = 0;
    virtual int LadeArtSatz(int art, int satz) = 0;
    virtual int HoleArtName(int art, char* name) = 0;
    virtual int SetzeArtName(int art, const char* name) = 0;
    virtual int HoleArtSatzIndizes(int art, int kapazitaet, int* anzahl, int* saetze) = 0;
    virtual int SetzeBlemishListe(CBlemishPixel2* liste) = 0;
    virtual CBlemishPixel2* HoleBlemishListe() = 0;

    virtual int DunkelBlemishSuche(int n, I2Matrix* const* bilder) = 0;
    virtual int StarteFpnKalibrierung(int n) = 0;
    virtual int AddiereKalibrierBild(int bayer, const I2Matrix* bild) = 0;
    virtual int MittleKalibrierBild(const I2Matrix* bild) = 0;
    virtual int SpaltenRauschStatistik(const I2Matrix* bild, CBildInfo* info) = 0;
    virtual int SpaltenProfil() = 0;
    virtual int SpaltenProfilGlaettung() = 0;
    virtual int SpaltenRegression(int mitOffset) = 0;
    virtual int SpaltenGainNormierung() = 0;
    virtual int ZeilenRauschStatistik(const I2Matrix* bild, CBildInfo* info) = 0;
    virtual int ZeilenProfil() = 0;
    virtual int ZeilenProfilGlaettung() = 0;
    virtual int ZeilenRegression(int mitOffset) = 0;
    virtual int ZeilenGainNormierung() = 0;
    virtual int ClusterSucheB(int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) = 0;
    virtual int ClusterSucheA(int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) = 0;
    virtual int BildGroesse(int* zeilen, int* spalten) = 0;
    virtual int HoleBild(I2Matrix* ziel) = 0;
    virtual int SpaltenTabellenKodierung() = 0;
    virtual int SpaltenBildGroesse(int* zeilen, int* spalten) = 0;
    virtual int HoleSpaltenBild(I2Matrix* ziel) = 0;
    virtual int HoleSpaltenGlattBild(I2Matrix* ziel) = 0;
    virtual int SpaltenDifferenzBild(I2Matrix* aus) = 0;
    virtual int SpaltenKorrekturBild(I2Matrix* aus) = 0;
    virtual int SpaltenGainBild(I2Matrix* aus) = 0;
    virtual int ZeilenTabellenKodierung() = 0;
    virtual int ZeilenBildGroesse(int* zeilen, int* spalten) = 0;
    virtual int HoleZeilenBild(I2Matrix* ziel) = 0;
    virtual int HoleZeilenGlattBild(I2Matrix* ziel) = 0;
    virtual int ZeilenDifferenzBild(I2Matrix* aus) = 0;
    virtual int ZeilenKorrekturBild(I2Matrix* aus) = 0;
    virtual int SpaltenKorrektur(I2Matrix* bild) = 0;
    virtual int SpaltenKorrekturFix(I2Matrix* bild) = 0;
    virtual int ZeilenKorrektur(I2Matrix* bild) = 0;
    virtual int ZeilenKorrekturFix(I2Matrix* bild) = 0;
    virtual int HoleSpaltenGainCodes(int kapazitaet, int* anzahl, int* werte) = 0;
    virtual int HoleZeilenGainCodes(int kapazitaet, int* anzahl, int* werte) = 0;
    virtual CTimeTable* HoleTimeTable() = 0;
};
