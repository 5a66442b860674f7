#pragma once
// Line A on a white-balanced copy of the mosaic, then the plain colour matrix.
#include "bmbildentwicklunga004.h"

class BMBildEntwicklungA007 : public BMBildEntwicklungA004
{
protected:
    Extraktion Art() const override { return Extraktion::MitGruenbild2; }
    // 2 (after "Start" only) when the copy cannot be allocated.
    bool Extrahiere(const I2Matrix& ein, Schrittprotokoll& protokoll, int& ergebnis) override;
    int Farbe(Schrittprotokoll& protokoll) override;
    bool Diagonal() const override { return false; }
};
