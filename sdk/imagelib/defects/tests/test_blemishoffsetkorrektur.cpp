// Bit-mask marking and correction: mask geometry, threshold and tolerance edges, the two
// comparison rules, in-place correction and the per-word bit walk.
#include "defects/blemishoffsetkorrektur000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace defects_blemishoffsetkorrektur
{

// Marks pixels in a bit mask and corrects the marked ones in place, checking both steps separately
// and in sequence. Maske owns the words and lends them to the BitMaske m by pointer, so a copy's m
// would still point at the words of the source. Marking by saturation or by comparing two images
// writes the mask, and KorrigiereMarkierte reads it and repairs the image. A mask or second image
// of the wrong size is answered by a thrown code, which Wirft turns into a return value.
struct Maske
{
    std::vector<std::uint32_t> worte;
    BitMaske m;
    Maske(int zeilen, int wortZahl, std::uint32_t fuell = 0)
        : worte(static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(wortZahl) + 1, fuell)
    {
        m.rows = zeilen;
        m.wordsPerRow = wortZahl;
        m.words = worte.data();
    }
    bool Bit(int r, int c) const
    {
        // The lowest bit is the leftmost column of a word. With three words per row, (3, 63) is
        // bit 31 of word 3 * 3 + 1 = 10.
        return (worte[static_cast<std::size_t>(r * m.wordsPerRow + c / 32)] >> (c % 32)) & 1u;
    }
};

// Returns the thrown code, or 0 if f ends normally; an exception of another type passes through
// and fails the test.
int Wirft(const std::function<void()>& f)
{
    try {
        f();
    } catch (std::int32_t code) {
        return code;
    }
    return 0;
}

TEST(BlemishOffsetKorrektur, MaskNeedsColumnsOver32PlusOneWords)
{
    TestBild a(4, 64, 0x3fff), b(4, 64, 0x3fff);
    BlemishOffsetKorrektur000 k;
    // 64 columns need 64 / 32 + 1 = 3 words, although two would hold the bits. The masks below
    // miss one word per row and one row.
    Maske gut(4, 3);
    EXPECT_EQ(k.MarkiereSaettigung(a, gut.m), 0);
    EXPECT_TRUE(gut.Bit(3, 63));
    Maske zwei(4, 2, 0xAAAAAAAAu);
    Maske zeilen(3, 3, 0xAAAAAAAAu);
    TestBild c(4, 63, 5);
    for (BitMaske* m : {&zwei.m, &zeilen.m}) {
        EXPECT_EQ(Wirft([&] { k.MarkiereSaettigung(a, *m); }), 7);
        EXPECT_EQ(Wirft([&] { k.MarkiereVergleich(a, b, *m); }), 7);
        EXPECT_EQ(Wirft([&] { k.KorrigiereMarkierte(a, *m); }), 7);
    }
    EXPECT_EQ(Wirft([&] { k.MarkiereVergleich(a, c, gut.m); }), 7);  // B differs from A
    // The alternating fill is neither empty nor full, so marking this saturated image would have
    // changed it; the refusal comes before the first write.
    EXPECT_EQ(zwei.worte[0], 0xAAAAAAAAu);
    EXPECT_EQ(a(0, 1), 0x3fff);
}

TEST(BlemishOffsetKorrektur, ThresholdAndToleranceEdges)
{
    TestBild a(1, 8, 1000), b(1, 8, 1000);
    a(0, 0) = 0x3fff;
    a(0, 1) = 0x3ffe;
    b(0, 2) = 1050;
    b(0, 3) = 1051;
    a(0, 4) = 0x3fff;  // saturated A, B not above A + 50
    BlemishOffsetKorrektur000 null;
    BlemishOffsetKorrektur001 eins;
    Maske m(1, 1);
    null.MarkiereSaettigung(a, m.m);
    EXPECT_TRUE(m.Bit(0, 0));
    EXPECT_FALSE(m.Bit(0, 1));
    null.MarkiereVergleich(a, b, m.m);
    EXPECT_FALSE(m.Bit(0, 2));
    EXPECT_TRUE(m.Bit(0, 3));
    EXPECT_TRUE(m.Bit(0, 4));
    // Reuses the mask in which bit 4 is still set. That it is clear afterwards shows that marking
    // rewrites the bits instead of adding to them, and that 001 ignores a saturated A.
    eins.MarkiereVergleich(a, b, m.m);
    EXPECT_FALSE(m.Bit(0, 2));
    EXPECT_TRUE(m.Bit(0, 3));
    EXPECT_FALSE(m.Bit(0, 4));
    b(0, 5) = 0x3fff;
    eins.MarkiereVergleich(a, b, m.m);
    EXPECT_TRUE(m.Bit(0, 5));
}

TEST(BlemishOffsetKorrektur, MarkedHotPixelTakesTheFlatValueEmptyMaskChangesNothing)
{
    TestBild bild(20, 20, 1000);
    bild(9, 11) = 0x3fff;
    BlemishOffsetKorrektur000 k;
    Maske leer(20, 1);
    TestBild vorher(bild);
    EXPECT_EQ(k.KorrigiereMarkierte(bild, leer.m), 0);
    EXPECT_EQ(bild.Werte(), vorher.Werte());
    Maske m(20, 1);
    // The mask has to be filled before the correction reads it; the run above with an empty mask
    // returned 0 and left the hot pixel alone.
    k.MarkiereSaettigung(bild, m.m);
    EXPECT_EQ(k.KorrigiereMarkierte(bild, m.m), 0);
    EXPECT_EQ(bild(9, 11), 1000);
}

TEST(BlemishOffsetKorrektur, BitWalkVisitsExactlyTheSetBits)
{
    // A textured frame: a pixel the walk visited by mistake would change as well.
    std::mt19937 zufall(3);
    TestBild bild(20, 40);
    bild.Fuelle([&](int, int) { return 900 + static_cast<int>(zufall() % 200); });
    const std::uint32_t wort = 0x80010421u;  // bits 0, 5, 10, 16, 31
    // Bit n stands for column 4 + n, so bit 31 falls on column 35 of 40. The set bits lie at least
    // five columns apart, which keeps a hot pixel out of its neighbour's close surroundings.
    for (int bit = 0; bit < 32; ++bit)
        if ((wort >> bit) & 1u)
            bild(10, 4 + bit) = 16000;
    TestBild vorher(bild);
    BlemishOffsetKorrektur000 k;
    // BitsKorrigieren takes no image, so the inner corrector must be bound to it beforehand.
    k.korrektur.Init(bild);
    EXPECT_EQ(k.BitsKorrigieren(10, 4, wort), 0);
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(bild(10, 4 + bit) != vorher(10, 4 + bit), ((wort >> bit) & 1u) != 0) << bit;
}

TEST(BlemishOffsetKorrektur, RandomMasksGiveResultCodesOnly)
{
    std::mt19937 zufall(125);
    BlemishOffsetKorrektur001 k;
    for (int runde = 0; runde < 40; ++runde) {
        const int zeilen = 1 + static_cast<int>(zufall() % 30), spalten = 1 + static_cast<int>(zufall() % 90);
        TestBild a(zeilen, spalten), b(zeilen, spalten);
        a.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        Maske m(zeilen, spalten / 32 + 1);
        // The noise also sets bits to the right of the image: 40 columns have two words, leaving
        // 24 bits without a pixel. The correction must still return 0.
        for (auto& w : m.worte)
            w = static_cast<std::uint32_t>(zufall());
        EXPECT_EQ(k.KorrigiereMarkierte(a, m.m), 0);
        EXPECT_EQ(k.MarkiereVergleich(a, b, m.m), 0);
        EXPECT_EQ(k.KorrigiereMarkierte(a, m.m), 0);
    }
}

}  // namespace
