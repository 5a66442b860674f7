#pragma once
// The 2x members of the B line (any shot count N) and the 12-shot HFFarbinterpolation007:
// green pass, colour pass and fill pass with the estimator and colour rule of each member.
// Facade: 2x runner versions 3008 (B001 when N is not 12, 007 when it is), 3009 (B001),
// 3010 (B002), 3011 (B004), 3012 (B006), 3013 (B007), 3016 (B009), 3018 (B010), 3019 (B012),
// every other version (B008); B011 is built but never selected.

#include "hffarbinterpolation000.h"

#include <memory>

class HFFarbinterpolationB001 : public HFFarbinterpolationA000
{
public:
    HFFarbinterpolationB001() : HFFarbinterpolationA000(12) {}
    // Root input geometry, then the 2x output (N/4 input columns per output column) and b'.
    int InitGeometrie() override;
    int HoleRandbreite() const override { return 6; }
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                      I2Matrix& ebene3);
    // The four direct samples of each block into one plane, odd rows by the fill pass.
    int StartMosaik(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& mosaik);
    // The largest odd number not above N/4.
    int HoleBStrich() const { return bStrich; }

protected:
    template <class Gruen, class Farbe>
    int Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& e1, I2Matrix& e2, I2Matrix& e3,
              const int* tabelle = nullptr);
    int bStrich = 0;
};

class HFFarbinterpolationB002 : public HFFarbinterpolationB001
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

class HFFarbinterpolationB004 : public HFFarbinterpolationB001
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

class HFFarbinterpolationB009 : public HFFarbinterpolationB001
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

class HFFarbinterpolationB006 : public HFFarbinterpolationB004
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

class HFFarbinterpolationB007 : public HFFarbinterpolationB004
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

// Extended shift rule; carries the shift table for its lifetime.
class HFFarbinterpolationB008 : public HFFarbinterpolationB004
{
public:
    HFFarbinterpolationB008() : tabelle(std::make_unique<hf::Schiebetabelle>()) {}
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
    const hf::Schiebetabelle& Schiebetabelle() const { return *tabelle; }

protected:
    std::unique_ptr<hf::Schiebetabelle> tabelle;
};

// Same results as B009.
class HFFarbinterpolationB010 : public HFFarbinterpolationB009
{
};

// Same run as B008.
class HFFarbinterpolationB011 : public HFFarbinterpolationB008
{
};

// One pass with smoothed direct greens and plain means, then the fill pass; no clipping.
class HFFarbinterpolationB012 : public HFFarbinterpolationB008
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

// B001 with N = 12 on the 12-shot root.
class HFFarbinterpolation007 : public HFFarbinterpolation000
{
public:
    int InitGeometrie() override;
    int HoleRandbreite() const override { return 10; }
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3);
};
