#pragma once
// The piezo-scan facade as its callers see it: calibration of where the shots of a sensor-shift
// scan lie, and assembly of such a scan into colour planes. Every operation returns an int (0 for
// success); the slot order is part of the interface. Position tables hold ScanPosition records
// (commands in the first two fields, positions in the last two).

#include "interpolation/quirminterpolationsinterface.h"

class CBereich;
class CTimeTable;
class ProzessPrmListe2;
struct I2Matrix;
struct ScanPosition;

class QuirmPiezoScanKalibrierungsInterface
{
public:
    virtual ~QuirmPiezoScanKalibrierungsInterface() = default;
    virtual int HoleVersion(int* version, int* unterversion, int* revision) = 0;
    virtual int Init() = 0;
    virtual int SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger) = 0;
    virtual int SetzeParameter(int nummer, const int* ints, const double* doubles) = 0;
    virtual int HoleZeigerParameter(int nummer, ZeigerParameter* zeiger) = 0;
    virtual int HoleParameter(int nummer, int* ints, double* doubles) = 0;
    virtual int HoleParameterGroesse(int nummer, int* ints, int* doubles) = 0;
    virtual int HoleParameterName(int nummer, char* aus) = 0;
    virtual int HoleStandardParameterName(int nummer, char* aus) = 0;
    virtual int SetzeParameterName(int nummer, const char* name) = 0;
    virtual int HoleParameterId(const char* name, int* nummer) = 0;
    virtual int SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) = 0;
    virtual int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) = 0;
    virtual int LoescheParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterSaetze(int nummer, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterIds(int kapazitaet, int* anzahl, int* nummern) = 0;
    // Positions of an nx x ny scan: the input table receives the corrected commands, the output
    // table the commands with the measured positions, mittelwerte the shots' green means.
    virtual int KorrigiereScanPositionen(int version, const CBereich* bereich, int nx, int ny, const I2Matrix* bilder,
                                         ScanPosition* eingabe, ScanPosition* ausgabe, double* mittelwerte) = 0;
    virtual int MesseScanVerschiebung(int version, const CBereich* bereich, const I2Matrix* a, const I2Matrix* b,
                                      double* x, double* y) = 0;
    // Green plane of the shot and the mask of the pixels a measurement would use; their count.
    virtual int MarkiereMesspixel(int version, const CBereich* bereich, const I2Matrix* bild, I2Matrix* gruen,
                                  I2Matrix* maske) = 0;
    virtual int SetzeScanBildEinMitZaehler(int version, int typ, const int* position, const I2Matrix* bild,
                                           I2Matrix* r, I2Matrix* gr, I2Matrix* gb, I2Matrix* b, int saettigung,
                                           I2Matrix* zaehler) = 0;
    virtual int SetzeScanBildEin(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* r,
                                 I2Matrix* gr, I2Matrix* gb, I2Matrix* b) = 0;
    virtual int SetzeScanBildEin3(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                  I2Matrix* gruen, I2Matrix* blau) = 0;
    virtual int SetzeScanBildEin3Versioniert(int version, int typ, const int* position, const I2Matrix* bild,
                                             I2Matrix* rot, I2Matrix* gruen, I2Matrix* blau) = 0;
    virtual int VervollstaendigeScan(int version, int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                     I2Matrix* b) = 0;
    // Counts the cells whose four values lie in unten .. oben - 1.
    virtual int HoleScanPhasenMittelwerte(int version, const int* raster, const CBereich* bereich, I2Matrix* r,
                                          I2Matrix* gr, I2Matrix* gb, I2Matrix* b, int unten, int oben, int phasen,
                                          double* mr, double* mgr, double* mgb, double* mb) = 0;
    virtual int GleicheScanAus(int version, const int* raster, int schwarz, int maximum, I2Matrix* r, I2Matrix* gr,
                               I2Matrix* gb, I2Matrix* b) = 0;
    virtual int ErzeugeScanRGBGeglaettet(int version, const CBereich* bereich, int maximum, I2Matrix* r,
                                         I2Matrix* gr, I2Matrix* gb, I2Matrix* b) = 0;
    virtual int ErzeugeScanRGBVersioniert(int version, const CBereich* bereich, int maximum, I2Matrix* r,
                                          I2Matrix* gr, I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus,
                                          I2Matrix* gruenAus, I2Matrix* blauAus) = 0;
    virtual int ErzeugeScanRGB(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr,
                               I2Matrix* gb, I2Matrix* b) = 0;
    virtual int ErzeugeScanRGBUngeglaettet(int version, const CBereich* bereich, int maximum, I2Matrix* r,
                                           I2Matrix* gr, I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus,
                                           I2Matrix* gruenAus, I2Matrix* blauAus) = 0;
    virtual const CTimeTable* HoleZeitTabelle(int version) = 0;
};
