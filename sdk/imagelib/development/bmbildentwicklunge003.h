#pragma once
// E002 with the green sharpening and a 16-bit run.
#include "bmbildentwicklunge002.h"

// Green-sharpening settings: strength (E007 and later), gain numerator, gain shift.
struct Gruenfilterungsparameter
{
    std::int32_t staerke = 1;
    std::int32_t zaehler = 1;
    std::int32_t shift = 1;
};

class BMBildEntwicklungE003 : public BMBildEntwicklungE002
{
public:
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    virtual int Start16(const I2Matrix& bm, C3I2Matrizen& aus);
    // Numerator and shift (a negative shift becomes 0). 1.
    virtual int SetzeGruenfilterung(const Gruenfilterungsparameter& p);
    virtual int HoleGruenfilterung(Gruenfilterungsparameter& p) const;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungE003"; }
    int Gruenstufe(const I2Matrix& bm, bool sechzehn) override;
    // Green plane and BM_GM in one pass (E005 to E007).
    virtual bool PlusDifferenz() const { return false; }
    int GruenUndDifferenz(const I2Matrix& bm, bool sechzehn) override;
    // Runs when the gain numerator is at least 1.
    virtual int Schaerfung(const I2Matrix& bm, bool sechzehn);
    // GM_GM = checkerboard filter of BM_GM, then the shifted sum into GM.
    int SchaerfungMitSumme(bool sechzehn, int (*filter)(const I2Matrix*, I2Matrix*, int));
    // The checkerboard filter of BM_GM folded into GM in one pass.
    int SchaerfungSub();
    // Cells for the descriptions of E003 to E011: the RGB cell's number and the merge notes.
    void SchaerfungsBeschreibung(const char* titel, const char* rgb, bool zusammen1, bool zusammen2,
                                 std::int32_t capacity, std::int32_t* length, char* text) const;

    std::int32_t zaehler_ = 1;
    std::int32_t shift_ = 1;
};
