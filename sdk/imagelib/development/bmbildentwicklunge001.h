#pragma once
// Line E's first variant: green plane by the checkerboard filter, the offset colour difference
// BM_GM = BM - GM + M, and the colour-difference kernel with the single 8-bit table. Holds the
// run frame and the members every later E variant shares.
#include "bmbildentwicklung000.h"
#include "core/i2matrix.h"
#include "entwicklungsgrundwerte.h"
#include "entwicklungshilfen.h"

#include <memory>

class BMBildEntwicklungE001 : public BMBildEntwicklungE000
{
public:
    BMBildEntwicklungE001();
    ~BMBildEntwicklungE001() override;

    // Every step runs; the result is the first nonzero step result. 1 (after "Start") without
    // the green plane, the work planes or the table the run needs.
    int Start(const I2Matrix& bm, C3I1Matrix& aus) override;
    int SetzeBilder(const EntwicklungsBilder& bilder) override;
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleBilder(EntwicklungsBilder& bilder) const override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;
    int HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
    // The chain's own 8-bit table from the output LUT (the record's 8-bit LUT is never used).
    virtual int ErzeugeLut8();

protected:
    virtual const char* Klassenname() const { return "BMBildEntwicklungE001"; }
    // One run: the green stage, then the colour step into aus8 or aus16.
    int Lauf(const I2Matrix& bm, C3I1Matrix* aus8, C3I2Matrizen* aus16, bool plus);
    // The green stage; each step logs its entry.
    virtual int Gruenstufe(const I2Matrix& bm, bool sechzehn);
    // Green plane and BM_GM: the checkerboard filter and the difference step.
    virtual int GruenUndDifferenz(const I2Matrix& bm, bool sechzehn);
    // The difference and sum steps through their table forms (E004's 8-bit run).
    virtual bool LutFormen(bool /*sechzehn*/) const { return false; }
    virtual int Farbe8(C3I1Matrix& aus, bool plus, const char*& label);
    virtual int Farbe16(C3I2Matrizen& aus, bool plus, const char*& label);
    // Middle of the three-part table (E002 and later) or the single table (E001).
    virtual bool Dreiteilig() const { return false; }
    const std::uint16_t* Tabelle8() const;
    int Gruenflag() const { return GruenFlag(BayerPhase(werte_.phase)); }
    int Phase() const { return BayerPhase(werte_.phase); }
    void Beschreibe(const char* titel, const char* const* zellen, int anzahl, std::int32_t capacity,
                    std::int32_t* length, char* text) const;

    EntwicklungsGrundwerte werte_;
    Schrittprotokoll protokoll_;
    std::unique_ptr<std::uint16_t[]> lut8_;  // own table, apart from the record's 8-bit LUT
    std::int32_t lut8Maximum_ = -1;          // the maximum it was built for
    const std::uint16_t* lut_ = nullptr;
    I2Matrix* gm_ = nullptr;
    C3I2Matrizen* arbeit_ = nullptr;
    I2Matrix bmgm_;  // view on the first work plane
    I2Matrix gmgm_;  // view on the second work plane
};
