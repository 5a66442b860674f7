#pragma once
// Line D: wraps the 8-bit demosaicing variants, which interpolate the whole mosaic straight into
// packed RGB through an 8-bit table. D001 holds the run; each variant names its demosaicing class.
#include "bmbildentwicklung000.h"
#include "entwicklungsgrundwerte.h"

#include <memory>

class CBereich_Offset;

class BMBildEntwicklungD001 : public BMBildEntwicklungD000
{
public:
    BMBildEntwicklungD001();

    // The demosaicing variant's result; 1 (after "Start" only) without an 8-bit table.
    int Start(const I2Matrix& ein, C3I1Matrix& aus) override;
    // Takes the output LUT and the 8-bit LUT, which becomes the table in use.
    int SetzeBilder(const EntwicklungsBilder& bilder) override;
    // Int 3 is the mode handed to the demosaicing variant.
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleBilder(EntwicklungsBilder& bilder) const override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;
    int HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    // Builds the chain's own 8-bit table from the output LUT and makes it the table in use.
    virtual int ErzeugeLut8();

protected:
    virtual const char* Klassenname() const { return "BMBildEntwicklungD001"; }
    virtual const char* Titel() const;
    virtual const char* const* Schritte() const;
    // Runs the variant's demosaicing class on the whole picture.
    virtual int Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                             const std::uint16_t* lut8);
    // One local object of class V with the chain's settings.
    template <class V>
    int Mit(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus, const std::uint16_t* lut8) const
    {
        V v;
        v.borderWidth = 2;
        v.minimum = 0;
        v.maximum = werte_.maximum;
        v.refill = 1;
        v.refillMode = modus_;
        return v.Start(bereich, ein, aus, lut8);
    }
    const std::uint16_t* Tabelle8() const;

    EntwicklungsGrundwerte werte_;  // the second matrix is the white-corrected colour matrix
    std::int32_t modus_ = 1;
    const std::uint16_t* lut8Geliehen_ = nullptr;
    std::unique_ptr<std::uint16_t[]> lut8Eigen_;  // freed by the chain, unlike the borrowed one
    std::int32_t lut8EigenMaximum_ = -1;
    bool eigeneInGebrauch_ = false;  // which table was installed last
    const std::uint16_t* lut_ = nullptr;
};
