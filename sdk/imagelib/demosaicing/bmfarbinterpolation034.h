#pragma once
// Version 2035: 033's green estimates and corrections with a colour initialisation that
// interpolates ratios (colour over green) kept in four rotating float row buffers, and a ratio
// estimate that leaves a value alone only where plane and guide are both straight. Base of the
// later numbered classes.

#include "bmfarbinterpolation031.h"

class BMFarbinterpolation034 : public BMFarbinterpolation033
{
public:
    BMFarbinterpolation034() = default;
    ~BMFarbinterpolation034() override;

    // 014's, then the four ratio rows (2 when one cannot be allocated).
    int InitGeometrie() override;
    int Freigabe() override;
    int Ebene1IP01() override;
    int Ebene1IP10() override;
    int Ebene1IP11() override;
    int Ebene3IP01() override;
    int Ebene3IP10() override;
    int Ebene3IP00() override;
    float VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f) override;
    // clamp(trunc(((r1 + r2)/2 + 1) * green)).
    virtual int RotBlauAusVerhaeltnis(int gruen, float r1, float r2);
    // (M - G)/G with a green of 0 counted as 1.
    virtual float Verhaeltnis(int m, int g);

    float* puffer[4] = {};

protected:
    void RotBlauPass() override;
    // Ratio rows of the current row pair: plane 3 at rows -1 and +1, plane 1 at rows 0 and +2;
    // block k reads entries k and k + 1.
    float* oben3 = nullptr;
    float* unten3 = nullptr;
    float* oben1 = nullptr;
    float* unten1 = nullptr;
    std::ptrdiff_t blockNr = 0;
};
