#pragma once
// The D line: blocks of N input samples give four output columns (input offsets 0, I, G and J
// with G = N/2, I = 2 floor(N/8) + 1, J = G + I), so that shot counts with an odd half (10)
// keep the colour order. Green pass, two colour passes by colour differences to green, then
// the fill pass. D001 estimates green edge-directed, D002 by the extended shift rule.
// Facade: D002 only through high-frame entries that no caller uses; D001 is D002's base.

#include "hffarbinterpolation000.h"

#include <memory>

class HFFarbinterpolationD001 : public HFFarbinterpolationA000
{
public:
    HFFarbinterpolationD001() : HFFarbinterpolationA000(12) {}
    // Root input geometry, then four output columns per N input samples, rows as in the B line.
    int InitGeometrie() override;
    int HoleRandbreite() const override { return 6; }
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                      I2Matrix& ebene3);

protected:
    template <class Gruen>
    int Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& e1, I2Matrix& e2, I2Matrix& e3,
              const int* tabelle);
};

class HFFarbinterpolationD002 : public HFFarbinterpolationD001
{
public:
    HFFarbinterpolationD002();
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
    const hf::Schiebetabelle& Schiebetabelle() const { return *tabelle; }

private:
    std::unique_ptr<hf::Schiebetabelle> tabelle;
};
