#pragma once
// Noise filter 6020: before it becomes a weight, the difference of the two low passes is
// scaled by the gain table of a borrowed WurzelLuts000 at the pixel's brightness, so weights
// measure structure against the noise expected there. A run needs a table covering
// 0..GwMax (else 7, nothing written).

#include "rauschfilterlm003a.h"

#include "development/wurzelluts000.h"

class RauschfilterLM003B : public RauschfilterLM003A
{
public:
    // Also LutSchwelle (kept below 1), LutShift1 and LutShift2 (kept outside 0..15); then
    // AktualisiereLuts.
    int SetzeParameter(const RauschfilterPrm* prm) override;
    int HoleParameter(RauschfilterPrm* prm) override;
    // A changed maximum rebuilds the borrowed tables. 1.
    int SetzeMaximalwert(const int* wert) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

    // b = (|a - c| x gain[min(GwMax, c)]) >> LutShift2 with c = b. 0.
    virtual int WichtungsBerechnungA(const I2Matrix* a, I2Matrix* b);
    // The same at the index |c - GwMax| (the colour difference's magnitude). 0.
    virtual int WichtungsBerechnungB(const I2Matrix* a, I2Matrix* b);
    // Borrows the table object (null allowed), then AktualisiereLuts. 0.
    virtual int SetzeWurzelLuts(WurzelLuts000* luts);
    // Rebuilds the object when its values differ from LutSchwelle, the shifts and GwMax and
    // takes its gain table. 1 without an object; 0.
    virtual int AktualisiereLuts();

protected:
    void DifferenzSchritt(const Gruppe& g) override;
    int Vorpruefung(bool mosaik) override;
    // Refreshes the tables when the maximum changed.
    void NeuesMaximum(int alt);

    std::int32_t LutSchwelle = 256;
    std::int32_t LutShift1 = 6;
    std::int32_t LutShift2 = 6;
    const std::uint16_t* VerstaerkungsLut = nullptr;
    WurzelLuts000* WurzelLuts = nullptr;

private:
    // b = (|a - c| x gain[index(c)]) >> LutShift2 for every pixel.
    template <class Index>
    void Gewichte(const I2Matrix* a, I2Matrix* b, Index index);
};
