#pragma once
// Line B's first variant: one colour per 2 x 2 Bayer block, the pixels between block colours
// interpolated, in one pass. Holds everything the later B variants share.
#include "bmbildentwicklung000.h"
#include "bmbildentwicklungb.h"
#include "entwicklungsgrundwerte.h"

class BMBildEntwicklungB001 : public BMBildEntwicklungB000
{
public:
    BMBildEntwicklungB001() = default;

    // 0; 1 (after "Start", output untouched) on a size mismatch, a size the variant cannot
    // develop or a missing LUT.
    int Start(const I2Matrix& ein, C3I1Matrix& aus) override;
    int SetzeBilder(const EntwicklungsBilder& bilder) override;
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleBilder(EntwicklungsBilder& bilder) const override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;
    int HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

protected:
    virtual const char* Klassenname() const { return "BMBildEntwicklungB001"; }
    // Even rows and columns, at least 8 of each.
    virtual bool GroesseEntwickelbar(int rows, int columns) const;
    // Coefficients, factors and limits for one run.
    virtual void Koeffizienten(BKontext& k) const;
    // B005 and later: the colour matrix alone and f_i = trunc(1024 m / w_i) (1024 for w_i <= 0).
    void FarbmatrixMitFaktoren(BKontext& k) const;
    virtual void Entwickle(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k) const;
    // B005 and later: their desaturation, run with the colour matrix alone and separate white factors.
    virtual bool Entsaettigung(BEntsaettigung& /*art*/) const { return false; }
    // Name, title, rule and step cells of a B variant.
    int VariantenBeschreibung(const char* titel, const char* const* schritte, int anzahl, std::int32_t capacity,
                              std::int32_t* length, char* text) const;

    EntwicklungsGrundwerte werte_;  // colour matrix; the second matrix is the combined one
    const std::uint16_t* lut_ = nullptr;
};
