#pragma once
// Versions 2032 (031) and 2034 (033): 030 with ratio estimates that act only where the
// estimated plane and the guide both bend by more than the curvature threshold. 031 builds
// green in one pass weighted by how well each direction's estimate fits and corrects it only
// where its curvature is large; 033 keeps 026's run and takes the mean of the four greens
// where the two green pairs agree.

#include "bmfarbinterpolation026.h"

class BMFarbinterpolation031 : public BMFarbinterpolation030
{
public:
    BMFarbinterpolation031();

    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2,
              I2Matrix* ebene3) override;
    int KruemmungsIP11() override;
    int KruemmungsIP00() override;
    // 014's double-precision estimate; also records its residual in `rest`.
    int KruemmungsSchaetzung(const std::uint16_t* stelle, std::ptrdiff_t schritt) override;
    float VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f) override;
    // Curvature of green at (0,0) and (1,1) into activity plane A.
    virtual int KruemmungsAktivitaet();

    std::int32_t rest = 0;

protected:
    bool GruenNeu(const std::uint16_t* quelle, const std::uint16_t* ziel, std::ptrdiff_t i) const override;
    void GruenAusResiduen(const std::uint16_t* stelle, std::ptrdiff_t i);
};

class BMFarbinterpolation033 : public BMFarbinterpolation030
{
public:
    BMFarbinterpolation033() = default;

    int KruemmungsIP11() override;
    int KruemmungsIP00() override;
    float VerhaeltnisSchaetzung(int a, int b, int c, int d, int e, int f) override;

protected:
    // H and V at plane index i: the four greens' mean when the pairs gh, gv agree, else 030's
    // directional estimates at the mosaic site.
    void VierGruen(const std::uint16_t* stelle, std::ptrdiff_t i, int gh, int gv);
};
