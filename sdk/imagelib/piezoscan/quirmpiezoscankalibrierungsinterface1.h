#pragma once
// The piezo-scan facade: blocks 11001 (calibration, handed to the three displacement objects),
// 15001 (output), 1999 (maximum pixel value) and 1003 (report interval), stored in parameter
// lists under {7, block, set}. Every algorithm operation runs in one frame: the shared
// interpolation facade's progress callback is off while it runs, the monitor is reset and sized,
// a thrown int becomes the result, and the callback is restored on every path. One caller at a
// time: the interpolation facade is shared with the owner.

#include "piezoscan/quirmpiezoscankalibrierungsinterface.h"
#include "core/ablaufueberwachung.h"
#include "core/ctimetable.h"

#include <memory>

class DistanceScanImage002;
class DistanceScanImage004;
class DistanceScanImage005;
class DistanceScanImage006;
class QuirmInterpolationsInterface1;

class QuirmPiezoScanKalibrierungsInterface1 : public QuirmPiezoScanKalibrierungsInterface
{
public:
    // Uses the interpolation facade (not owned) or, for null, creates and owns one (0x3fff).
    explicit QuirmPiezoScanKalibrierungsInterface1(QuirmInterpolationsInterface1* interpolation);
    QuirmPiezoScanKalibrierungsInterface1(const QuirmPiezoScanKalibrierungsInterface1&) = delete;
    QuirmPiezoScanKalibrierungsInterface1& operator=(const QuirmPiezoScanKalibrierungsInterface1&) = delete;
    ~QuirmPiezoScanKalibrierungsInterface1() override;

    int HoleVersion(int* version, int* unterversion, int* revision) override;
    int Init() override;
    int SetzeZeigerParameter(int nummer, const ZeigerParameter* zeiger) override;
    int SetzeParameter(int nummer, const int* ints, const double* doubles) override;
    int HoleZeigerParameter(int nummer, ZeigerParameter* zeiger) override;
    int HoleParameter(int nummer, int* ints, double* doubles) override;
    int HoleParameterGroesse(int nummer, int* ints, int* doubles) override;
    int HoleParameterName(int nummer, char* aus) override;
    int HoleStandardParameterName(int nummer, char* aus) override;
    int SetzeParameterName(int nummer, const char* name) override;
    int HoleParameterId(const char* name, int* nummer) override;
    int SpeichereParameterInListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int SpeichereAlleParameterInListe(ProzessPrmListe2* liste, int satz) override;
    int LadeParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int LadeAlleParameterAusListe(ProzessPrmListe2* liste, int satz) override;
    int LoescheParameterAusListe(int nummer, int satz, ProzessPrmListe2* liste) override;
    int HoleParameterSaetze(int nummer, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    int HoleParameterIds(int kapazitaet, int* anzahl, int* nummern) override;
    int KorrigiereScanPositionen(int version, const CBereich* bereich, int nx, int ny, const I2Matrix* bilder,
                                 ScanPosition* eingabe, ScanPosition* ausgabe, double* mittelwerte) override;
    int MesseScanVerschiebung(int version, const CBereich* bereich, const I2Matrix* a, const I2Matrix* b, double* x,
                              double* y) override;
    int MarkiereMesspixel(int version, const CBereich* bereich, const I2Matrix* bild, I2Matrix* gruen,
                          I2Matrix* maske) override;
    int SetzeScanBildEinMitZaehler(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* r,
                                   I2Matrix* gr, I2Matrix* gb, I2Matrix* b, int saettigung,
                                   I2Matrix* zaehler) override;
    int SetzeScanBildEin(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* r, I2Matrix* gr,
                         I2Matrix* gb, I2Matrix* b) override;
    int SetzeScanBildEin3(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                          I2Matrix* gruen, I2Matrix* blau) override;
    int SetzeScanBildEin3Versioniert(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                     I2Matrix* gruen, I2Matrix* blau) override;
    int VervollstaendigeScan(int version, int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                             I2Matrix* b) override;
    int HoleScanPhasenMittelwerte(int version, const int* raster, const CBereich* bereich, I2Matrix* r, I2Matrix* gr,
                                  I2Matrix* gb, I2Matrix* b, int unten, int oben, int phasen, double* mr,
                                  double* mgr, double* mgb, double* mb) override;
    int GleicheScanAus(int version, const int* raster, int schwarz, int maximum, I2Matrix* r, I2Matrix* gr,
                       I2Matrix* gb, I2Matrix* b) override;
    int ErzeugeScanRGBGeglaettet(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr,
                                 I2Matrix* gb, I2Matrix* b) override;
    int ErzeugeScanRGBVersioniert(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr,
                                  I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus, I2Matrix* gruenAus,
                                  I2Matrix* blauAus) override;
    int ErzeugeScanRGB(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                       I2Matrix* b) override;
    int ErzeugeScanRGBUngeglaettet(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr,
                                   I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus, I2Matrix* gruenAus,
                                   I2Matrix* blauAus) override;
    const CTimeTable* HoleZeitTabelle(int version) override;
    // Keeps the interpolation facade's 1002 callback and switches it off / gives it back.
    virtual int SchalteInterpolationsRueckrufAb();
    virtual int StelleInterpolationsRueckrufHer();

    // The facade's monitor (identifier 5).
    const AblaufUeberwachung& Monitor() const { return monitor; }

    static constexpr int kNameLaenge = 256;

private:
    // The frame of every algorithm operation: progress total, then the work.
    template <class Arbeit>
    int Rahmen(int gesamt, Arbeit arbeit);
    // The displacement object of a calibration version: 11003, 11004, else 11002.
    DistanceScanImage002* Objekt(int version);
    int Verschiebung() const;
    int FilterEinstellung() const;

    // Members in destruction order reversed: the owned interpolation facade goes first.
    std::unique_ptr<CTimeTable> zeitTabelle;
    std::unique_ptr<DistanceScanImage006> objekt11003;
    std::unique_ptr<DistanceScanImage005> objekt11002;
    std::unique_ptr<DistanceScanImage004> objekt11004;
    std::unique_ptr<QuirmInterpolationsInterface1> eigeneInterpolation;
    int kalibrierInts[7] = {};
    double kalibrierDoubles[4] = {};
    char kalibrierName[kNameLaenge] = {};
    int ausgabeInts[2] = {1, 1};
    char ausgabeName[kNameLaenge] = {};
    int maximalwert = 0;
    AblaufUeberwachung monitor;
    QuirmInterpolationsInterface1* interpolation = nullptr;
    AblaufUeberwachung::Rueckruf1 behaltenerRueckruf = nullptr;
};

// The facade, or null when memory is short.
QuirmPiezoScanKalibrierungsInterface1* ErzeugeQuirmPiezoScanKalibrierungsInterface1(
    QuirmInterpolationsInterface1* interpolation);
