#pragma once
// Curvature smoothing, one pass: every pixel becomes a blend of directional 1-2-1 means, each
// direction weighted by the curvature across it, so edges are smoothed along and not across.
// The image's outermost rows and columns are copied by Init, so the pixel loops need no border
// tests. CKrmGltFilter000 smooths along the row and the column; the variants replace only the
// pixel loop (Filter). General-algorithms facade: slots 150-153 (curvature smoothing).

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <cstdint>

class CKrmGltFilter000
{
public:
    CKrmGltFilter000() = default;
    CKrmGltFilter000(const CKrmGltFilter000&) = delete;
    CKrmGltFilter000& operator=(const CKrmGltFilter000&) = delete;
    virtual ~CKrmGltFilter000() = default;

    // The whole input into an output of its size. 0; 1 without writing when the input has
    // fewer than 2 rows or columns, the output is too small or shares the input's buffer.
    virtual int Start(I2Matrix* ein, I2Matrix* aus);
    // The region of the input into the output's top left (the output's own stride). 0; 1
    // without writing on the checks of Start or a region that leaves the input.
    virtual int StartBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus);
    // Prepares the row pointers from Eingang, Ausgang and Bereich and copies the border pixels
    // of the image that lie in the region. Callers that run the loop themselves set the three
    // first and guarantee what Start checks. 0.
    virtual int Init();
    // The pixel loop over what Init prepared; it consumes the row pointers. 0.
    virtual int Filter();

    // Record of the run (filled by Start, StartBereich or the caller, completed by Init).
    I2Matrix* Eingang = nullptr;
    I2Matrix* Ausgang = nullptr;
    std::int32_t Zeilen = 0;
    std::int32_t Spalten = 0;
    std::int32_t AusgangsSpalten = 0;
    CBereich Bereich;
    const std::uint16_t* Zeile = nullptr;
    const std::uint16_t* Ende = nullptr;
    std::uint16_t* AusgangsZeile = nullptr;
    std::int32_t PixelProZeile = 0;

private:
    // Checks the images against the stored region, then Init and the pixel loop.
    int Durchlauf(I2Matrix* ein, I2Matrix* aus);
    bool Passend() const;
};

// Smooths only where the diagonal curvature stays below the axial one shifted right by the
// gate shift; elsewhere the pixel is copied. Facade slot 151 (gate shift 0).
class CKrmGltFilter001 : public CKrmGltFilter000
{
public:
    int Filter() override;
    // Shifts outside 0..31 count as the nearest of them.
    std::int32_t Verschiebung = 0;
};

// Axial and diagonal directions, measure k + |p - q|, value (p + 2c + q) >> 2. Facade slot 153.
class CKrmGltFilter003 : public CKrmGltFilter000
{
public:
    int Filter() override;
};

// Axial and diagonal, measure k, value (3p + 2c + 3q) >> 3. Facade slot 153.
class CKrmGltFilter004 : public CKrmGltFilter000
{
public:
    int Filter() override;
};

// Axial and diagonal, measure k + |p - q|, value (3p + 2c + 3q) >> 3. Facade slot 153.
class CKrmGltFilter005 : public CKrmGltFilter000
{
public:
    int Filter() override;
};

// Axial and diagonal, measure k, value (p + q) >> 1. Facade slot 153.
class CKrmGltFilter007 : public CKrmGltFilter000
{
public:
    int Filter() override;
};

// Axial and diagonal, measure k + bias (at least 1), value (p + q) >> 1. Facade slot 152.
class CKrmGltFilter008 : public CKrmGltFilter000
{
public:
    explicit CKrmGltFilter008(std::int32_t bias) : Bias(bias) {}
    int Filter() override;
    std::int32_t Bias;
};
