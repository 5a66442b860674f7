#pragma once
// Noise filter 6019: the colour-difference group runs max(IterationenB, 1) times, each
// repetition starting from the previous result (the colour-difference inputs are overwritten).

#include "rauschfilterlm003.h"

class RauschfilterLM003A : public RauschfilterLM003
{
public:
    int NormierteZeilenWichtungB(I2Matrix* x, I2Matrix* y, I2Matrix* w, I2Matrix* k, I2Matrix* n, I2Matrix* v,
                                 int schwelle1, int schwelle2, int typ3, int laenge3, int typ4, int laenge4) override;
    // 40 x repetitions + 25.
    int AnzahlSchritteFarbDifferenzen() override;
    int AnzahlSchritte() override;
    // Also IterationenB (at most 32).
    int SetzeParameter(const RauschfilterPrm* prm) override;
    int HoleParameter(RauschfilterPrm* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    static constexpr int kMaxIterationen = 32;
    static int Wiederholungen(int iterationen) { return iterationen < 1 ? 1 : iterationen; }

    std::int32_t IterationenB = 1;
};
