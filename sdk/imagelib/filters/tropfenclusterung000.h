#pragma once
// Drop clustering: every interior pixel joins the basin of the local minimum that steepest
// descent reaches from it. Basins are numbered in the raster order of their discovery; from
// the 65535th on all new basins share 0xffff.

#include "core/i2matrix.h"
#include "stackbild000.h"

class TropfenClusterung000
{
public:
    TropfenClusterung000() = default;
    TropfenClusterung000(const TropfenClusterung000&) = delete;
    TropfenClusterung000& operator=(const TropfenClusterung000&) = delete;
    virtual ~TropfenClusterung000();

    // 0 done; 1/2/3 columns/rows/both differ; 7 fewer than 5 rows or columns (nothing
    // changed); 1 the wall level would exceed 0xffff (input untouched); the sum of the
    // allocation codes otherwise. Sets the input's outer frame to the wall level + 1.
    int Start(int wert, I2Matrix& ein, I2Matrix& aus);
    int TropfenVerfolgen(int spalte, int zeile, int& gefunden);
    int RandSetzen(I2Matrix& bild);
    int Freigabe();

private:
    I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    StackBild000 besucht;
    StackBild000 warteschlange;
    I2Matrix arbeit;
    int wand = 0;
    bool mitMaximum = true;
};
