/*
 * Copies a clamped block of a 16-bit image into another image while mirroring, turning or
 * transposing it. The operations share one path: Vorbereiten checks and stores the arguments,
 * Begrenze clamps the block, and Kopiere fills the output row by row. They differ in the linear
 * input index that their lambda forms from a start pixel and the steps for k and j. Each operation
 * clamps anew from its own arguments, so it does not depend on an earlier Init.
 */
#include "filters/bmflip.h"

#include <algorithm>
#include <cstddef>

void BMBereichsOperation::Begrenze(const CBereich* b, std::int32_t einZ, std::int32_t einS, std::int32_t ausZ,
                                   std::int32_t ausS, bool gedreht)
{
    bereich = b;
    eingabeZeilen = einZ;
    eingabeSpalten = einS;
    ausgabeZeilen = ausZ;
    ausgabeSpalten = ausS;
    ersteZeile = std::max(b->firstRow, 0);
    ersteSpalte = std::max(b->firstColumn, 0);
    // The end is measured from the clamped start, so a negative first row shortens the block: rows
    // -3 to 5 of a 100-row input give min(5 - 0 + 1, 100 - 0) = 6. In 64 bits the + 1 cannot
    // overflow when lastRow is the largest int32.
    const std::int64_t h = std::min<std::int64_t>(static_cast<std::int64_t>(b->lastRow) - ersteZeile + 1,
                                                  static_cast<std::int64_t>(einZ) - ersteZeile);
    const std::int64_t w = std::min<std::int64_t>(static_cast<std::int64_t>(b->lastColumn) - ersteSpalte + 1,
                                                  static_cast<std::int64_t>(einS) - ersteSpalte);
    // Turning lays input rows into output columns, so the height is then held against ausS.
    // Cutting comes before mirroring: ten rows flipped into a four-row output show rows 3 to 0,
    // not 9 to 6.
    hoehe = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(gedreht ? ausS : ausZ, h)));
    breite = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(gedreht ? ausZ : ausS, w)));
}

bool BMBereichsOperation::Vorbereiten(const CBereich* b, const I2Matrix* ein, I2Matrix* aus, bool gedreht)
{
    // A null argument returns before anything is stored, so the fields still describe the previous
    // call.
    if (!b || !ein || !aus)
        return false;
    eingabe = ein;
    ausgabe = aus;
    Begrenze(b, ein->rows, ein->columns, aus->rows, aus->columns, gedreht);
    return hoehe > 0 && breite > 0 && ein->pixels && aus->pixels;
}

namespace
{

// Block copy in which output row k, column j reads input (zeile(k, j), spalte(k, j)),
// written contiguously from column 0.
template <class Quelle>
void Kopiere(const I2Matrix& ein, I2Matrix& aus, std::int32_t zeilen, std::int32_t spalten, Quelle quelle)
{
    // Pixels go straight from input to output with no temporary, so the two buffers have to be
    // distinct.
    for (std::int32_t k = 0; k < zeilen; ++k) {
        std::uint16_t* z = aus.pixels + static_cast<std::ptrdiff_t>(k) * aus.columns;
        for (std::int32_t j = 0; j < spalten; ++j)
            z[j] = ein.pixels[quelle(k, j)];
    }
}

}  // namespace

int BMFlip::Init(const CBereich* b, const MatrixGroesse& ein, const MatrixGroesse& aus)
{
    if (b)
        Begrenze(b, ein.rows, ein.columns, aus.rows, aus.columns, false);
    return 0;
}

int BMFlip::Drehung180(const CBereich* b, const I2Matrix* ein, I2Matrix* aus)
{
    if (!Vorbereiten(b, ein, aus, false))
        return 0;
    const std::ptrdiff_t s = ein->columns;
    // Index of the block's last pixel, from which both steps run backwards. A 2 x 3 block at the
    // origin of a 4-column input starts at 1 * 4 + 0 + 3 - 1 = 6 and ends at 6 - 1 * 4 - 2 = 0.
    const std::ptrdiff_t basis = (ersteZeile + hoehe - 1) * s + ersteSpalte + breite - 1;
    Kopiere(*ein, *aus, hoehe, breite, [=](std::ptrdiff_t k, std::ptrdiff_t j) { return basis - k * s - j; });
    return 0;
}

int BMFlip::SpiegelungVertikal(const CBereich* b, const I2Matrix* ein, I2Matrix* aus)
{
    if (!Vorbereiten(b, ein, aus, false))
        return 0;
    const std::ptrdiff_t s = ein->columns;
    const std::ptrdiff_t basis = (ersteZeile + hoehe - 1) * s + ersteSpalte;
    Kopiere(*ein, *aus, hoehe, breite, [=](std::ptrdiff_t k, std::ptrdiff_t j) { return basis - k * s + j; });
    return 0;
}

int BMFlip::SpiegelungHorizontal(const CBereich* b, const I2Matrix* ein, I2Matrix* aus)
{
    if (!Vorbereiten(b, ein, aus, false))
        return 0;
    const std::ptrdiff_t s = ein->columns;
    const std::ptrdiff_t basis = static_cast<std::ptrdiff_t>(ersteZeile) * s + ersteSpalte + breite - 1;
    Kopiere(*ein, *aus, hoehe, breite, [=](std::ptrdiff_t k, std::ptrdiff_t j) { return basis + k * s - j; });
    return 0;
}

int BMRotation::Init(const CBereich* b, const MatrixGroesse& ein, const MatrixGroesse& aus)
{
    if (b)
        Begrenze(b, ein.rows, ein.columns, aus.rows, aus.columns, true);
    return 1;
}

int BMRotation::Transponiere(const CBereich* b, const I2Matrix* ein, I2Matrix* aus)
{
    if (!Vorbereiten(b, ein, aus, true))
        return 1;
    const std::ptrdiff_t s = ein->columns;
    const std::ptrdiff_t basis = static_cast<std::ptrdiff_t>(ersteZeile) * s + ersteSpalte;
    Kopiere(*ein, *aus, breite, hoehe, [=](std::ptrdiff_t k, std::ptrdiff_t j) { return basis + j * s + k; });
    return 1;
}

int BMRotation::Drehung90Links(const CBereich* b, const I2Matrix* ein, I2Matrix* aus)
{
    if (!Vorbereiten(b, ein, aus, true))
        return 1;
    const std::ptrdiff_t s = ein->columns;
    const std::ptrdiff_t basis = static_cast<std::ptrdiff_t>(ersteZeile) * s + ersteSpalte + breite - 1;
    // Output rows walk the input columns from right to left, so breite and hoehe swap as loop
    // limits. For a 2 x 3 block at the origin of a 4-column input, the output rows read indices 2
    // 6, 1 5 and 0 4.
    Kopiere(*ein, *aus, breite, hoehe, [=](std::ptrdiff_t k, std::ptrdiff_t j) { return basis + j * s - k; });
    return 1;
}
