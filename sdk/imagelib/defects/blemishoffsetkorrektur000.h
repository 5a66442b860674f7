#pragma once
// Marking of untrusted pixels in a bit mask (saturated, or exceeded by a second image by
// more than a tolerance) and their correction by the point rule of 007, without a defect
// list (facade versions 282 and 283).

#include "blemishkorrektur007.h"

#include <cstdint>

struct I2Matrix;

// One bit per pixel: bit k of word j of row y is pixel (y, 32 j + k). Words per row must be
// exactly columns / 32 + 1. The caller owns the words.
struct BitMaske
{
    std::int32_t rows = 0;
    std::int32_t wordsPerRow = 0;
    std::uint32_t* words = nullptr;
};

class BlemishOffsetKorrektur000
{
public:
    BlemishOffsetKorrektur000();
    BlemishOffsetKorrektur000(const BlemishOffsetKorrektur000&) = delete;
    BlemishOffsetKorrektur000& operator=(const BlemishOffsetKorrektur000&) = delete;
    virtual ~BlemishOffsetKorrektur000() = default;

    // Every operation checks the geometry first and throws the int 7 (nothing marked or
    // corrected) when the mask does not fit the image or image B differs from image A.
    // Clears the mask and marks the pixels at or above the threshold. 0.
    virtual int MarkiereSaettigung(I2Matrix& bild, BitMaske& maske);
    // Clears the mask and marks where A or B reaches the threshold or B exceeds A by more
    // than the tolerance. 0.
    virtual int MarkiereVergleich(I2Matrix& a, const I2Matrix& b, BitMaske& maske);
    // Corrects every marked pixel in place in row-major order. 0.
    virtual int KorrigiereMarkierte(I2Matrix& bild, BitMaske& maske);
    virtual int PruefeGeometrie(const I2Matrix& bild, const BitMaske& maske, const I2Matrix* b = nullptr);
    // Corrects the pixels of the set bits of one mask word. 0.
    int BitsKorrigieren(std::int32_t row, std::int32_t basisSpalte, std::uint32_t wort);

    std::int32_t schwelle = 0x3fff;
    std::int32_t toleranz = 50;
    BlemishKorrektur007 korrektur;

protected:
    // Marks where the rule holds for the value pair (a, b); the mask is cleared first.
    template <class Regel>
    void Markiere(const I2Matrix& a, const I2Matrix& b, BitMaske& maske, Regel regel);
    void BitsKorrigieren(std::int32_t row, std::int32_t spalte, std::uint32_t wort, int breite);
};

class BlemishOffsetKorrektur001 : public BlemishOffsetKorrektur000
{
public:
    // As 000 without the threshold test of A.
    int MarkiereVergleich(I2Matrix& a, const I2Matrix& b, BitMaske& maske) override;
};
