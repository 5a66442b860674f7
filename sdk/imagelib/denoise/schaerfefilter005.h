#pragma once
// Sharpening version 11013: the difference is first expressed in units of the photon noise
// expected at the low-pass level L (square-root law), damped there and scaled back, so dark
// areas are sharpened less. Also sharpens a single green plane. The table objects are the
// caller's.

#include "schaerfefilter004.h"

class SchaerfeFilter005 : public SchaerfeFilter004
{
public:
    // Without damping or square-root values: 7, nothing changed. 0.
    int SchaerfungPlusEntsaettigung() override;
    // That of SchaerfeFilter004, then WurzelSchwelle (kept below 1) and the two shifts (kept
    // outside 0..15), then AktualisiereWurzelLuts. 1.
    int SetzeParameter(const SchaerfeParameter* prm) override;
    int HoleParameter(SchaerfeParameter* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

    // One green plane: optional prefilter with copy back, low pass, SchaerfungGruen. 0; 8 for
    // images of different size, 7 without tables (both untouched); a refused filter copies
    // green in to green out and returns its code. An int raised inside leaves the run.
    virtual int StartGruen(I2Matrix* gruenEin, I2Matrix* gruenAus);
    // green out = clip(G + (damped d x gain) >> shift). 7 without tables; 0.
    virtual int SchaerfungGruen();
    // Borrows the object (null allowed), then AktualisiereWurzelLuts. 0.
    virtual int SetzeWurzelLuts(WurzelLuts000* luts);
    // 1 without an object; else rebuilds it when its values differ from WurzelSchwelle, the
    // shifts and GwMax, and takes its two arrays. 0.
    virtual int AktualisiereWurzelLuts();
    // The noise-normalised damping of difference v at reference level i.
    virtual int DaempfeWert(int v, int i);

protected:
    int TabellenPruefung() override;
};
