#pragma once
// High-frame lines E (1x) and F (2x): a multi-shot image straight into packed 8-bit RGB
// through the 8-bit table. Facade: FuehreHighFrameAus (E001, development function 58) and
// FuehreHighFrameAus2 (versions 3009 F001, 3017 F003, 3018 F004, 3019 F005, any other F002;
// development function 59).

#include "hffarbinterpolation000.h"

class C3I1Matrix;

class HFFarbinterpolationE000 : public HFBasis
{
public:
    HFFarbinterpolationE000() : HFBasis(12, 2) {}
    virtual int InitGeometrie();
    virtual int HoleRandbreite() const { return 6; }
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const;
    void SetzeN(int schuesse) { n = schuesse; }

protected:
    // Stores the arguments; false when there is nothing to write into.
    bool Setze(const CBereich_Offset& b, const I2Matrix& ein, C3I1Matrix& aus, const std::uint16_t* tabelle);

    C3I1Matrix* ausgabe = nullptr;
    const std::uint16_t* tabelle = nullptr;
};

// 1x: every block of N samples of two input rows gives 2 x 2 pixels.
class HFFarbinterpolationE001 : public HFFarbinterpolationE000
{
public:
    int InitGeometrie() override;
    // Table lookups are held in 0..upper clip value. 0.
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8);
    // N/2 when odd, else N/2 + 1.
    int HoleH() const { return h; }

private:
    int h = 0;
};

// 2x: green pass, colour pass, vertical pass; green at the colour sites edge-directed.
class HFFarbinterpolationF001 : public HFFarbinterpolationE000
{
public:
    int InitGeometrie() override;
    // 1.
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
                      const std::uint16_t* tabelle8);
    int HoleQ() const { return n / 4; }
    int HoleHStrich() const { return hStrich; }

protected:
    template <class Gruen, bool Glatt, bool Verschmolzen>
    int Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8);
    int hStrich = 0;
};

// Green at the colour sites as the mean of four.
class HFFarbinterpolationF002 : public HFFarbinterpolationF001
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8) override;
};

// F002's passes in a run of its own (same result).
class HFFarbinterpolationF003 : public HFFarbinterpolationF002
{
};

// Green and colours in one pass over the colour pass's range, then the vertical pass.
class HFFarbinterpolationF004 : public HFFarbinterpolationF002
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8) override;
};

// F004 with the direct greens smoothed by their four diagonal greens.
class HFFarbinterpolationF005 : public HFFarbinterpolationF002
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, C3I1Matrix& ausgabe,
              const std::uint16_t* tabelle8) override;
};
