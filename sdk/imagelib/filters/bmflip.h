#pragma once
// Flips (BMFlip) and rotations (BMRotation) of a region of a 16-bit image into the top-left
// corner of a second image, whose row stride is its column count. The region's first row
// and column are clamped to 0; the copied block is cut at the output's size (rotations: its
// transposed size) and at the input's last row and column. Output pixels outside the block
// keep their values.

#include "core/cbereich.h"
#include "core/i2matrix.h"
#include "core/matrixgroesse.h"

#include <cstdint>

// The fields of the last call, shared by both classes.
class BMBereichsOperation
{
public:
    BMBereichsOperation() = default;
    virtual ~BMBereichsOperation() = default;

    const CBereich* bereich = nullptr;
    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t eingabeZeilen = 0;
    std::int32_t eingabeSpalten = 0;
    std::int32_t ausgabeZeilen = 0;
    std::int32_t ausgabeSpalten = 0;
    std::int32_t ersteZeile = 0;
    std::int32_t ersteSpalte = 0;
    std::int32_t hoehe = 0;
    std::int32_t breite = 0;

protected:
    // Stores the fields and clamps the block; `gedreht` limits it by the transposed output.
    void Begrenze(const CBereich* b, std::int32_t einZ, std::int32_t einS, std::int32_t ausZ, std::int32_t ausS,
                  bool gedreht);
    // Stores the call's images and clamps; false when there is nothing to copy.
    bool Vorbereiten(const CBereich* b, const I2Matrix* ein, I2Matrix* aus, bool gedreht);
};

class BMFlip : public BMBereichsOperation
{
public:
    // Only stores and clamps. 0.
    int Init(const CBereich* b, const MatrixGroesse& ein, const MatrixGroesse& aus);
    // out(k, j) = in(first + h-1-k, first + w-1-j). 0.
    int Drehung180(const CBereich* b, const I2Matrix* ein, I2Matrix* aus);
    // out(k, j) = in(first + h-1-k, first + j). 0.
    int SpiegelungVertikal(const CBereich* b, const I2Matrix* ein, I2Matrix* aus);
    // out(k, j) = in(first + k, first + w-1-j). 0.
    int SpiegelungHorizontal(const CBereich* b, const I2Matrix* ein, I2Matrix* aus);
};

class BMRotation : public BMBereichsOperation
{
public:
    // Only stores and clamps. 1.
    int Init(const CBereich* b, const MatrixGroesse& ein, const MatrixGroesse& aus);
    // out(k, j) = in(first + j, first + k), k < w, j < h. 1.
    int Transponiere(const CBereich* b, const I2Matrix* ein, I2Matrix* aus);
    // Counter-clockwise: out(k, j) = in(first + j, first + w-1-k). 1.
    int Drehung90Links(const CBereich* b, const I2Matrix* ein, I2Matrix* aus);
};
