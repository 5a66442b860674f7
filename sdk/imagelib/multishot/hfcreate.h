#pragma once
// Reduction of a multi-shot image to a sensor-size Bayer mosaic: each output row (pair)
// from a group of input rows. Facade: the interpolation facade's HFCreate entries 58 to 67
// (000: 58, 001: 59, 002: 60, 005: 61, 007: 62, 64, 65, 006: 63, 003: 66, 008: 67).

#include <cstdint>

class CBereich_Offset;
struct I2Matrix;

// Shared row loop; each class gives its group and how its output rows are formed.
class HFCreateBasis
{
public:
    enum class Art
    {
        Paarmittel,   // mean of two input rows
        Kopie,        // one input row unchanged
        HalbKopie,    // samples 0 and 1 of every 4
        Viermittel,   // 2x2 means of one column parity, half the columns
    };
    struct Regel
    {
        int gruppe;          // input rows a group
        int ausgabeZeilen;   // output rows a group (1 or 2)
        int zeile[2][2];     // input rows of output row 0 and 1 (a, b; a == b for a copy)
        Art art;
        int endeAbstand;     // the loop stops this many input rows before the area's end
        int anfang;          // unused rows at the area's start
    };

    virtual ~HFCreateBasis() = default;
    // Clamps the region in place and prepares the area (flags: bit 0 column parity,
    // bit 1 row parity of the first site).
    virtual int BereichInit(int flags);
    virtual int Start(CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ausgabe, int flags);

    // The prepared area (after BereichInit).
    int ErsteZeile() const { return ersteZeile; }
    int ErsteSpalte() const { return ersteSpalte; }
    int Zeilen() const { return zeilen; }
    int Spalten() const { return spalten; }

protected:
    explicit HFCreateBasis(const Regel& regel) : regel(regel) {}
    // Steps common to all classes: clamp, parity, even counts.
    void BereichAllgemein(int flags);
    void Laufe();

    const Regel regel;
    CBereich_Offset* bereich = nullptr;
    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    int ersteZeile = 0;
    int ersteSpalte = 0;
    int zeilen = 0;
    int spalten = 0;
};

class HFCreate000 : public HFCreateBasis
{
public:
    HFCreate000();
    int BereichInit(int flags) override;

protected:
    HFCreate000(const Regel& regel, int abzug, int teiler);

private:
    int abzug;
    int teiler;
};

class HFCreate001 : public HFCreate000
{
public:
    HFCreate001();
};

class HFCreate002 : public HFCreateBasis
{
public:
    HFCreate002();
    int BereichInit(int flags) override;

protected:
    explicit HFCreate002(const Regel& regel) : HFCreateBasis(regel) {}
};

class HFCreate003 : public HFCreate002
{
public:
    HFCreate003();
};

class HFCreate005 : public HFCreate002
{
public:
    HFCreate005();
    int BereichInit(int flags) override;
};

class HFCreate008 : public HFCreate002
{
public:
    HFCreate008();
    int BereichInit(int flags) override;
    int Start(CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ausgabe, int flags) override;
};

// 006 and 007: the facade may run their row loops itself; it hands over the images with
// Setze and reads the prepared area after BereichInit.
class HFCreate006 : public HFCreateBasis
{
public:
    HFCreate006();
    int BereichInit(int flags) override;
    int Start(CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ausgabe, int flags) override;
    void Setze(CBereich_Offset& b, const I2Matrix& ein, I2Matrix& aus);

protected:
    HFCreate006(const Regel& regel, int zeilenFaktor);

private:
    int zeilenFaktor;
};

class HFCreate007 : public HFCreate006
{
public:
    HFCreate007();
};
