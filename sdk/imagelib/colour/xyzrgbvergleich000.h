#pragma once

#include "core/i2matrix.h"

class DMatrix;
class FarbTripelVektor;
class QuirmFarbtransformationsInterface;
class RGBErweiterung001;
class RGBErweiterungVektor;

// The chart value of one colour: three ints 0..16383.
class RGBIntTripel
{
public:
    RGBIntTripel() = default;
    virtual ~RGBIntTripel() = default;
    int Loesche();

    int R = 0;
    int G = 0;
    int B = 0;
};

// A comparison chart over three 16-bit planes: one patch per sample, its upper half in colour A
// (the target) and its lower half in colour B (what the calibration gives), each with an inset
// of the other colour. Samples run down each column first. The comparisons also write the
// L*a*b* differences (target minus model), one per patch. Every operation returns 1; the
// comparisons return -1, with nothing changed, when a matrix does not fit.
class XYZRGBVergleich000
{
public:
    XYZRGBVergleich000(int zeilen, int spalten);
    XYZRGBVergleich000(const XYZRGBVergleich000&) = delete;
    XYZRGBVergleich000& operator=(const XYZRGBVergleich000&) = delete;
    virtual ~XYZRGBVergleich000() = default;

    // Keeps the planes, takes the chart size from the red plane and clears all three.
    int SetzeBilder(I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau);
    int ZeichneFeld(int zeile, int spalte, const RGBIntTripel& a, const RGBIntTripel& b);
    int ZeichneFarben(const FarbTripelVektor& liste);
    int ZeichneModell(const FarbTripelVektor& ziele, RGBErweiterungVektor& erweiterungen, const DMatrix& a,
                      const DMatrix& t);
    int VergleicheMatrix(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor, const DMatrix& m,
                         int referenz, FarbTripelVektor& differenzen);
    int VergleicheModellZielweiss(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                  RGBErweiterung001& erweiterung, const DMatrix& a, const DMatrix& t,
                                  const DMatrix& w, int referenz, FarbTripelVektor& differenzen);
    int VergleicheModell(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                         RGBErweiterung001& erweiterung, const DMatrix& a, const DMatrix& t, const DMatrix& w,
                         int referenz, FarbTripelVektor& differenzen);
    int VergleicheTransformationen(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor,
                                   QuirmFarbtransformationsInterface& fXYZ,
                                   QuirmFarbtransformationsInterface& fAnzeige,
                                   QuirmFarbtransformationsInterface& fAnpassung,
                                   QuirmFarbtransformationsInterface& fAusgabe, int referenz,
                                   FarbTripelVektor& differenzen);

    // Truncated toward zero and clamped to 0..16383.
    static int Tafelwert(double v);
    // Whether a model comparison can form its products: A 3 x terms, T and W 3 x 3.
    static bool ModellPasst(const DMatrix& a, int terme, const DMatrix& t, const DMatrix& w);

    I2Matrix* rot = nullptr;
    I2Matrix* gruen = nullptr;
    I2Matrix* blau = nullptr;
    RGBIntTripel hintergrund;
    int feldZeilen;
    int feldSpalten;
    int breite = 1000;
    int hoehe = 600;
    int feldBreite;
    int feldHoehe;
    int randX = 4;
    int randY = 4;
    int teilungX = 3;
    int teilungY = 2;

private:
    int Modellvergleich(const FarbTripelVektor& ziele, const FarbTripelVektor& sensor, RGBErweiterung001& erweiterung,
                        const DMatrix& a, const DMatrix& t, const DMatrix& w, int referenz, bool zielweiss,
                        FarbTripelVektor& differenzen);
    void Fuelle(int r0, int c0, int r1, int c1, const RGBIntTripel& farbe);
};
