/*
 * Marks suspect pixels as bits in a mask owned by the caller and later replaces the marked ones in
 * the image. The marking methods differ only in the rule they pass to Markiere, which rebuilds the
 * mask from zero. KorrigiereMarkierte walks the words and lets BitsKorrigieren split them down to
 * single pixels for korrektur. Marking and correction are separate calls joined only by the mask,
 * which the correction leaves unchanged.
 */
#include "blemishoffsetkorrektur000.h"

#include "bildpruefung.h"

#include "core/i2matrix.h"

#include <algorithm>

BlemishOffsetKorrektur000::BlemishOffsetKorrektur000()
{
    korrektur.minimum = 1;
    korrektur.maximum = 0x3fff;
    korrektur.rowOffset = 0;
    korrektur.columnOffset = 0;
}

int BlemishOffsetKorrektur000::PruefeGeometrie(const I2Matrix& bild, const BitMaske& maske, const I2Matrix* b)
{
    // The word count has to match exactly, so 64 columns need 3 words although the last one stays
    // empty. The code is thrown as std::int32_t, and a handler has to catch that type.
    if (!BildGueltig(bild) || !maske.words || maske.rows != bild.rows || maske.wordsPerRow != bild.columns / 32 + 1)
        throw std::int32_t{7};
    if (b && (!BildGueltig(b) || b->rows != bild.rows || b->columns != bild.columns))
        throw std::int32_t{7};
    return 0;
}

template <class Regel>
void BlemishOffsetKorrektur000::Markiere(const I2Matrix& a, const I2Matrix& b, BitMaske& maske, Regel regel)
{
    std::fill(maske.words, maske.words + std::int64_t{maske.rows} * maske.wordsPerRow, 0u);
    for (std::int32_t r = 0; r < a.rows; ++r) {
        const std::int64_t o = std::int64_t{r} * a.columns;
        std::uint32_t* zeile = maske.words + std::int64_t{r} * maske.wordsPerRow;
        // Column 70 lands in word 2, bit 6. Bits beyond the last column are never set here.
        for (std::int32_t c = 0; c < a.columns; ++c)
            if (regel(a.pixels[o + c], b.pixels[o + c]))
                zeile[c >> 5] |= 1u << (c & 31);
    }
}

int BlemishOffsetKorrektur000::MarkiereSaettigung(I2Matrix& bild, BitMaske& maske)
{
    PruefeGeometrie(bild, maske);
    const std::int32_t s = schwelle;
    Markiere(bild, bild, maske, [s](std::int32_t a, std::int32_t) { return a >= s; });
    return 0;
}

int BlemishOffsetKorrektur000::MarkiereVergleich(I2Matrix& a, const I2Matrix& b, BitMaske& maske)
{
    PruefeGeometrie(a, maske, &b);
    const std::int32_t s = schwelle;
    const std::int64_t t = toleranz;
    // With tolerance 50 and A at 100, B at 150 gives 0 and stays unmarked, while 151 gives -1 and
    // is marked. The 64-bit tolerance keeps the sum from overflowing for any setting.
    Markiere(a, b, maske, [s, t](std::int32_t pa, std::int32_t pb) { return pa >= s || pb >= s || t + pa - pb < 0; });
    return 0;
}

int BlemishOffsetKorrektur001::MarkiereVergleich(I2Matrix& a, const I2Matrix& b, BitMaske& maske)
{
    PruefeGeometrie(a, maske, &b);
    const std::int32_t s = schwelle;
    const std::int64_t t = toleranz;
    // A pixel with A at the threshold and B well below it stays unmarked here, while the base
    // method marks it.
    Markiere(a, b, maske, [s, t](std::int32_t pa, std::int32_t pb) { return pb >= s || t + pa - pb < 0; });
    return 0;
}

// The width must be a power of two. The lower half goes first, so columns are corrected in
// ascending order; this matters because each correction can read pixels already replaced. Bit 4 of
// a word starting at column 32 ends as a call for column 36.
void BlemishOffsetKorrektur000::BitsKorrigieren(std::int32_t row, std::int32_t spalte, std::uint32_t wort, int breite)
{
    if (wort == 0)
        return;
    if (breite == 1) {
        korrektur.KorrigierePixel(row, spalte);
        return;
    }
    // Halves before single bits, so sparse words cost few tests.
    const int haelfte = breite / 2;
    const std::uint32_t unten = wort & ((1u << haelfte) - 1u);
    BitsKorrigieren(row, spalte, unten, haelfte);
    BitsKorrigieren(row, spalte + haelfte, wort >> haelfte, haelfte);
}

int BlemishOffsetKorrektur000::BitsKorrigieren(std::int32_t row, std::int32_t basisSpalte, std::uint32_t wort)
{
    BitsKorrigieren(row, basisSpalte, wort, 32);
    return 0;
}

int BlemishOffsetKorrektur000::KorrigiereMarkierte(I2Matrix& bild, BitMaske& maske)
{
    PruefeGeometrie(bild, maske);
    // Has to come before the first bit: without the pixel pointer it provides, KorrigierePixel
    // does nothing and returns 0.
    korrektur.Init(bild);
    for (std::int32_t r = 0; r < maske.rows; ++r) {
        const std::uint32_t* zeile = maske.words + std::int64_t{r} * maske.wordsPerRow;
        for (std::int32_t j = 0; j < maske.wordsPerRow; ++j)
            if (zeile[j])
                BitsKorrigieren(r, 32 * j, zeile[j]);
    }
    return 0;
}
