#pragma once
// Noise filter 6021: channel gains rescale the three thresholds.

#include "rauschfilterlm003b.h"

class RauschfilterLM003C : public RauschfilterLM003B
{
public:
    // GwMax = *maximum (a change rebuilds the borrowed tables), gains stored; with g the
    // largest gain above 0, each threshold whose gain is above 0 becomes
    // trunc(threshold x g / gain + 0.5) (red g0, green g1, blue g2). Calls compound. 0.
    virtual int SetzeKanalVerstaerkung(const int* maximum, const double* verstaerkung);
    // GwMax and the three gains. 0.
    virtual int HoleKanalVerstaerkung(int* maximum, double* verstaerkung);
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    double KanalVerstaerkung[3] = {1.0, 1.0, 1.0};
};
