// Container conversions, alpha operations and tone curves.
#include "core/c3i1matrix.h"
#include "core/c3i1matrizen.h"
#include "core/c3i2matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ci4matrix.h"
#include "filters/konvertierungen.h"
#include "filters/tonkurven.h"
#include "core/befehlssatz.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace filters_konvertierungen
{

TEST(Konvertierung, SechzehnNachAchtUndZurueck)
{
    TestEbenen ebenen(1, 3);
    for (int k = 0; k < 3; ++k)
    {
        ebenen.ebene[k](0, 0) = 20000;
        // The planes hold 100, 200 and 300 here, so a swapped plane order shows in the result.
        ebenen.ebene[k](0, 1) = static_cast<std::uint16_t>(100 * (k + 1));
        ebenen.ebene[k](0, 2) = 16383;
    }
    TestFarbbild bild(1, 3);
    ASSERT_EQ(ebenen.matrizen.KonvertiereNachC3I1(bild.bild, 6), 0);
    // 20000 >> 6 is 312 and is clipped to 255 instead of losing its upper bits; 300 >> 6 is 4.
    EXPECT_EQ(bild(0, 0, 0), 255);
    EXPECT_EQ(bild(0, 1, 0), 1);
    EXPECT_EQ(bild(0, 1, 2), 4);
    EXPECT_EQ(bild(0, 2, 1), 255);
    ebenen.matrizen.KonvertiereNachC3I1(bild.bild, 8);
    EXPECT_EQ(bild(0, 0, 0), 78);
    // Format 1 swaps the first and the third plane both ways.
    bild.bild.format = 1;
    ebenen.matrizen.KonvertiereNachC3I1(bild.bild, 0);
    EXPECT_EQ(bild(0, 1, 0), 255);  // 300 clipped, third plane first
    EXPECT_EQ(bild(0, 1, 2), 100);
    TestEbenen zurueck(1, 3);
    // Reading with format 1 swaps back, so plane 0 gets its 100 again. Plane 2 returns 255,
    // because its 300 was clipped on the way to 8 bits.
    ASSERT_EQ(bild.bild.KonvertiereNachC3I2(zurueck.matrizen, 0), 0);
    EXPECT_EQ(zurueck.ebene[0](0, 1), 100);
    EXPECT_EQ(zurueck.ebene[2](0, 1), 255);
    // Formats 10 and 11 are refused in both directions by these two conversions.
    for (int format : {10, 11})
    {
        bild.bild.format = format;
        EXPECT_EQ(ebenen.matrizen.KonvertiereNachC3I1(bild.bild, 6), 1);
        EXPECT_EQ(bild.bild.KonvertiereNachC3I2(zurueck.matrizen, 6), 1);
    }
    bild.bild.format = 0;
    // 255 with shift 6 is 16383 and converts back to 255; 0 stays 0.
    bild(0, 0, 0) = 255;
    bild(0, 0, 1) = 0;
    ASSERT_EQ(bild.bild.KonvertiereNachC3I2(zurueck.matrizen, 6), 0);
    EXPECT_EQ(zurueck.ebene[0](0, 0), 16383);
    EXPECT_EQ(zurueck.ebene[1](0, 0), 0);
    zurueck.matrizen.KonvertiereNachC3I1(bild.bild, 6);
    EXPECT_EQ(bild(0, 0, 0), 255);
    EXPECT_EQ(bild(0, 0, 1), 0);
    EXPECT_EQ(bild.bild.KonvertiereNachC3I2(zurueck.matrizen, -1), 1);
    // Shift 8 maps v to 257 v.
    bild.bild.KonvertiereNachC3I2(zurueck.matrizen, 8);
    EXPECT_EQ(zurueck.ebene[0](0, 0), 65535);
}

TEST(Konvertierung, GroessenWerdenGeprueft)
{
    TestEbenen ebenen(2, 3, 7);
    TestFarbbild bild(2, 4, 9), vier(2, 3, 9, 1);
    EXPECT_EQ(ebenen.matrizen.KonvertiereNachC3I1(bild.bild, 6), 1);
    // The second size copy counts.
    ebenen.matrizen.rows = 2, ebenen.matrizen.columns = 4;
    EXPECT_EQ(ebenen.matrizen.KonvertiereNachC3I1(bild.bild, 6), 1);
    ebenen.matrizen.rows = 0;
    EXPECT_EQ(ebenen.matrizen.KonvertiereNachC3I1MitAlfa(vier.bild, 6), 0);
    // Samples of 7 become 0 after the shift by 6, so byte 4 shows that the second pixel was
    // written over the initial 9, and byte 3 holds the added alpha.
    EXPECT_EQ(vier.bytes[3], 255);
    EXPECT_EQ(vier.bytes[4], 0);
    for (std::uint8_t b : bild.bytes)
        EXPECT_EQ(b, 9);
    TestBild leer(0, 3);
    I1Matrix acht;
    EXPECT_EQ(leer->KonvertiereNachI1(acht, 6), 1);
}

TEST(Konvertierung, TabelleBegrenztDenIndex)
{
    TestEbenen ebenen(1, 2);
    ebenen.ebene[0](0, 0) = 3, ebenen.ebene[0](0, 1) = 9000;
    // The limit 4 is the last valid index, not the number of entries: sample 9000 reads entry 4
    // and gives 77. Table values are cut to their low byte and not clipped, so 0x1234 is stored as
    // 0x34.
    const std::uint16_t tabelle[5] = {0, 10, 20, 0x1234, 77};
    TestFarbbild bild(1, 2);
    ASSERT_EQ(ebenen.matrizen.KonvertiereNachC3I1MitLut(bild.bild, tabelle, 4), 0);
    EXPECT_EQ(bild(0, 0, 0), 0x34);
    EXPECT_EQ(bild(0, 1, 0), 77);
    EXPECT_EQ(bild(0, 0, 1), 0);
    // Format 1 writes the first plane last.
    bild.bild.format = 1;
    ASSERT_EQ(ebenen.matrizen.KonvertiereNachC3I1MitLut(bild.bild, tabelle, 4), 0);
    EXPECT_EQ(bild(0, 0, 2), 0x34);
    EXPECT_EQ(bild(0, 1, 2), 77);
    EXPECT_EQ(bild(0, 0, 0), 0);
    EXPECT_EQ(ebenen.matrizen.KonvertiereNachC3I1MitLut(bild.bild, tabelle, -1), 1);
    // A table of every 16-bit sample is read without a limit, up to its last entry.
    std::vector<std::uint16_t> voll(65536);
    // i * 7 alone would repeat its low byte every 256 entries. The added i >> 8 makes an index
    // with a lost upper byte visible: entry 3 ends in 21, entry 259 in 22.
    for (std::size_t i = 0; i < voll.size(); ++i)
        voll[i] = static_cast<std::uint16_t>(i * 7 + (i >> 8));
    ebenen.ebene[0](0, 1) = 65535;
    ebenen.ebene[1](0, 0) = 40000;
    ASSERT_EQ(ebenen.matrizen.KonvertiereNachC3I1MitLut(bild.bild, voll.data(), 65535), 0);
    // The format is still 1 here, so the first plane is found in the third byte, while the second
    // plane stays in the middle.
    EXPECT_EQ(bild(0, 0, 2), static_cast<std::uint8_t>(voll[3]));
    EXPECT_EQ(bild(0, 1, 2), static_cast<std::uint8_t>(voll[65535]));
    EXPECT_EQ(bild(0, 0, 1), static_cast<std::uint8_t>(voll[40000]));
}

// The table over every sample is stored four pixels at a time: groups and the pixels left, in
// both byte orders, and nothing written past the last pixel.
TEST(Konvertierung, VolleTabelleSchreibtJedesPixelAnSeinenPlatz)
{
    std::vector<std::uint16_t> voll(65536);
    for (std::size_t i = 0; i < voll.size(); ++i)
        voll[i] = static_cast<std::uint16_t>(i * 7 + (i >> 8));
    // The pixel counts leave remainders of 0, 1, 2 and 3 after groups of four, and the first two
    // sizes have no full group at all.
    const std::vector<std::pair<int, int>> groessen = {{1, 1}, {1, 3}, {1, 4}, {1, 5}, {2, 7}, {3, 9}, {53, 67}};
    for (const auto& [zeilen, spalten] : groessen)
    {
        TestEbenen ebenen(zeilen, spalten);
        // The low two bits of each sample hold the plane number, so the three planes differ at
        // every pixel and a mix-up cannot go unnoticed.
        for (int k = 0; k < 3; ++k)
            for (int z = 0; z < zeilen; ++z)
                for (int s = 0; s < spalten; ++s)
                    ebenen.ebene[k](z, s) = static_cast<std::uint16_t>(Muster(z, s, k + 1) * 4 + k);
        for (int format : {0, 1})
        {
            SCOPED_TRACE(std::to_string(zeilen) + " x " + std::to_string(spalten) + ", format " +
                         std::to_string(format));
            TestFarbbild bild(zeilen, spalten);
            bild.bild.format = format;
            // The byte buffer is one byte longer than the image; that last byte is the guard
            // against a four-byte store at the final pixel.
            bild.bytes.back() = 0xAB;
            ASSERT_EQ(ebenen.matrizen.KonvertiereNachC3I1MitLut(bild.bild, voll.data(), 65535), 0);
            for (int z = 0; z < zeilen; ++z)
                for (int s = 0; s < spalten; ++s)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(bild(z, s, format == 0 ? k : 2 - k),
                                  static_cast<std::uint8_t>(voll[ebenen.ebene[k](z, s)]))
                            << z << ", " << s << ", plane " << k;
            EXPECT_EQ(bild.bytes.back(), 0xAB);
        }
    }
}

TEST(Konvertierung, EinzelneEbenen)
{
    std::vector<std::uint8_t> bytes = {0, 1, 255, 128};
    I1Matrix acht{1, 4, bytes.data()};
    TestBild sechzehn(1, 4);
    ASSERT_EQ(acht.KonvertiereNachI2(sechzehn, 6), 0);
    // The upper bits are repeated in the gap left by the shift: 128 gives 128 << 6 | 128 >> 2 =
    // 8192 + 32 = 8224, and 255 reaches the full 16383.
    EXPECT_EQ(sechzehn.Werte(), (std::vector<std::uint16_t>{0, 64, 16383, 8224}));
    acht.KonvertiereNachI2(sechzehn, 12);  // above 8: v << 12 | v, clipped
    EXPECT_EQ(sechzehn(0, 1), 4097);
    EXPECT_EQ(sechzehn(0, 2), 65535);
    std::vector<std::uint16_t> lut(256);
    for (int i = 0; i < 256; ++i)
        lut[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1000 + i);
    acht.KonvertiereNachI2MitLut(sechzehn, lut.data());
    EXPECT_EQ(sechzehn(0, 3), 1128);

    sechzehn(0, 0) = 0xFFFF, sechzehn(0, 1) = 3;
    CI4Matrix breit;
    std::vector<std::uint32_t> platz(4);
    breit.rows = 1, breit.columns = 4, breit.pixels = platz.data();
    ASSERT_EQ(sechzehn->KonvertiereNachCI4(breit, 4), 0);
    // Widening by 4 fills the low bits from the top ones as well: 0xFFFF becomes 0xFFFFF, while 3
    // has no upper bits to repeat and becomes 48.
    EXPECT_EQ(platz[0], 0xFFFFFu);
    EXPECT_EQ(platz[1], 48u);
    // This value is still far above 16 bits after the shift by 4 and must be clipped to 65535, not
    // cut.
    platz[2] = 0x7FFFFFFF;
    ASSERT_EQ(breit.KonvertiereNachI2(sechzehn, 4), 0);
    EXPECT_EQ(sechzehn(0, 0), 0xFFFF);
    EXPECT_EQ(sechzehn(0, 1), 3);
    EXPECT_EQ(sechzehn(0, 2), 65535);
    // The vector platz owns the samples; breit merely borrows them and lets go before it is
    // destroyed.
    breit.pixels = nullptr;
}

TEST(Konvertierung, ZerlegungUndVerschachtelung)
{
    TestFarbbild uyvy(1, 2);
    uyvy.bytes = {10, 20, 30, 40, 0, 0, 0};
    // Assigning to the vector may move its storage, so the image's pointer is set again.
    uyvy.bild.pixels = uyvy.bytes.data();
    uyvy.bild.format = 11;
    std::vector<std::uint8_t> p1(2), p2(2), p3(2);
    C3I1Matrizen ebenen;
    ebenen.rows = 1, ebenen.columns = 2;
    ebenen.planes[0] = p1.data(), ebenen.planes[1] = p2.data(), ebenen.planes[2] = p3.data();
    ASSERT_EQ(uyvy.bild.ZerlegeNachFormat(ebenen), 0);
    // The bytes are U, Y, V, Y: both pixels share V = 30 and U = 10 and have their own Y. Format
    // 11 puts V in the first plane, Y in the second and U in the third.
    EXPECT_EQ(p1, (std::vector<std::uint8_t>{30, 30}));
    EXPECT_EQ(p2, (std::vector<std::uint8_t>{20, 40}));
    EXPECT_EQ(p3, (std::vector<std::uint8_t>{10, 10}));
    // With format 10 the same bytes are read as three per pixel, so the first plane gets bytes 0
    // and 3.
    uyvy.bild.format = 10;
    ASSERT_EQ(uyvy.bild.ZerlegeNachFormat(ebenen), 0);
    EXPECT_EQ(p1, (std::vector<std::uint8_t>{10, 40}));
    EXPECT_EQ(uyvy.bild.ZerlegeUYVY(ebenen), 1);
    // An odd width has no V byte for its last pixel.
    uyvy.bild.format = 11;
    uyvy.bild.columns = ebenen.columns = 3;
    EXPECT_EQ(uyvy.bild.ZerlegeUYVY(ebenen), 1);
    // The width and format go back to the three-byte case because the image is used again below.
    // The planes still hold the split made with format 10, which the refused calls did not change.
    uyvy.bild.columns = ebenen.columns = 2;
    uyvy.bild.format = 10;

    TestEbenen sechzehn(1, 2);
    ASSERT_EQ(ebenen.KonvertiereNachC3I2Matrizen(sechzehn.matrizen, 8), 0);
    EXPECT_EQ(sechzehn.ebene[0](0, 1), 40 * 257);
    std::vector<std::uint16_t> verschachtelt = {1, 2, 3, 4, 5, 6};
    C3I2Matrix c3i2;
    c3i2.rows = 1, c3i2.columns = 2, c3i2.pixels = verschachtelt.data();
    ASSERT_EQ(c3i2.ZerlegeInEbenen(sechzehn.matrizen), 0);
    EXPECT_EQ(sechzehn.ebene[2].Werte(), (std::vector<std::uint16_t>{3, 6}));
    c3i2.format = 1;
    EXPECT_EQ(c3i2.ZerlegeInEbenen(sechzehn.matrizen), 1);
    // The interleaved conversion goes through with format 10 on both sides and is refused once the
    // target has format 0.
    c3i2.format = 10;
    EXPECT_EQ(uyvy.bild.KonvertiereNachC3I2Matrix(c3i2, 0), 0);
    EXPECT_EQ(verschachtelt, (std::vector<std::uint16_t>{10, 20, 30, 40, 0, 0}));
    c3i2.format = 0;
    EXPECT_EQ(uyvy.bild.KonvertiereNachC3I2Matrix(c3i2, 0), 1);
}

TEST(Konvertierung, Alfakanal)
{
    C3I1Matrix bild;
    // In state 1 the pixels are packed in three bytes, but the buffer has room for four: 18 bytes
    // are in use and 24 are needed after InitAlfaKanal.
    ASSERT_EQ(bild.Create(2, 3, 1), 0);
    for (int i = 0; i < 18; ++i)
        bild.pixels[i] = static_cast<std::uint8_t>(i + 1);
    std::vector<std::uint8_t> gepackt(bild.pixels, bild.pixels + 18);
    // The second pass works on the buffer that the first one packed back, so the reset must
    // restore the colours exactly.
    for (bool modus1 : {true, false})
    {
        ASSERT_EQ(modus1 ? bild.InitAlfaKanalModus1() : bild.InitAlfaKanal(), 0);
        EXPECT_EQ(bild.alphaState, 2);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(std::memcmp(bild.pixels + 4 * i, gepackt.data() + 3 * i, 3), 0) << i;
            EXPECT_EQ(bild.pixels[4 * i + 3], 255);
        }
        // Adding alpha twice is refused, as is removing it twice below; otherwise colours already
        // spread would be spread again.
        EXPECT_EQ(bild.InitAlfaKanal(), 1);
        ASSERT_EQ(modus1 ? bild.ResetAlfaKanalModus1() : bild.ResetAlfaKanal(), 0);
        EXPECT_EQ(bild.alphaState, 1);
        EXPECT_EQ(std::vector<std::uint8_t>(bild.pixels, bild.pixels + 18), gepackt);
        EXPECT_EQ(bild.ResetAlfaKanal(), 1);
    }
    TestFarbbild vier(2, 3, 0, 1);
    ASSERT_EQ(vier.bild.VerschiebeNach(vier.bild), 0);  // not freed: the same buffer
    C3I1Matrix ziel;
    ziel.Create(1, 1, 0);
    // The target takes over the pointer of bild, not a copy, and its own 1 x 1 buffer is replaced.
    // The colours are spread to four bytes in that shared buffer, although alphaState stays 1: the
    // second pixel's first byte, 4, moves from index 3 to index 4.
    ASSERT_EQ(bild.VerschiebeNach(ziel), 0);
    EXPECT_EQ(ziel.pixels, bild.pixels);
    EXPECT_EQ(ziel.alphaState, 1);
    EXPECT_EQ(ziel.rows, 2);
    EXPECT_EQ(bild.pixels[7], 255);
    EXPECT_EQ(bild.pixels[4], 4);
    C3I1Matrix ohne;
    EXPECT_EQ(ohne.VerschiebeNach(ziel), 1);
    TestFarbbild drei(2, 3, 5);
    // Copies the colours of drei into the buffer of ziel and adds alpha there; the size must
    // match, here 2 x 3.
    ASSERT_EQ(drei.bild.ErgaenzeAlfa(ziel), 0);
    EXPECT_EQ(ziel.pixels[3], 255);
    EXPECT_EQ(ziel.pixels[4], 5);
    // ziel points to the same buffer, so the release comes after the last read through it.
    bild.Freigabe();
}

// The alpha byte's moves run four or sixteen pixels a vector and the rest one by one: every
// instruction set leaves the whole buffer (the room for the alpha bytes too) as the scalar loops
// do, for spreading in both modes, packing back, the move into a second descriptor and the
// copy into a four-byte image, and the copy writes nothing past its target.
TEST(Konvertierung, AlfaSpurenGleichDenSkalarenSchleifen)
{
    std::uint32_t zustand = 5;
    for (auto [zeilen, spalten] : {std::pair{1, 1}, std::pair{1, 4}, std::pair{1, 5}, std::pair{1, 17},
                                   std::pair{1, 18}, std::pair{2, 11}, std::pair{53, 67}, std::pair{1200, 1920}})
    {
        const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
        // Four bytes per pixel leave room for the alpha values, and 16 more guard against a vector
        // store past the end.
        std::vector<std::uint8_t> inhalt(4 * n + 16);
        for (std::uint8_t& b : inhalt)
            b = static_cast<std::uint8_t>((zustand = zustand * 1103515245u + 12345u) >> 23);
        const auto lauf = [&](Befehlssatz satz) {
            // The instruction set is a setting shared by the whole process, not an argument of the
            // conversions, so it must be chosen before each run.
            SetzeBefehlssatz(satz);
            std::vector<std::vector<std::uint8_t>> ergebnisse;
            for (int schritt = 0; schritt < 5; ++schritt)
            {
                std::vector<std::uint8_t> bytes = inhalt;
                C3I1Matrix bild;
                // Each step starts from a fresh copy of the same bytes. Only the packing step 2
                // begins with four bytes per pixel; the others begin packed.
                bild.SetzeDaten(zeilen, spalten, bytes.data(), schritt == 2 ? 2 : 1);
                if (schritt == 0)
                    EXPECT_EQ(bild.InitAlfaKanal(), 0);
                else if (schritt == 1)
                    EXPECT_EQ(bild.InitAlfaKanalModus1(), 0);
                else if (schritt == 2)
                    EXPECT_EQ(bild.ResetAlfaKanal(), 0);
                else if (schritt == 3)
                {
                    C3I1Matrix ziel;
                    EXPECT_EQ(bild.VerschiebeNach(ziel), 0);
                }
                else
                {
                    // The copy needs a source of its own, since bytes serves as its four-byte
                    // target here.
                    std::vector<std::uint8_t> quelle(inhalt.begin(), inhalt.begin() + 3 * n);
                    C3I1Matrix drei;
                    drei.SetzeDaten(zeilen, spalten, quelle.data(), 0);
                    bild.alphaState = 2;
                    EXPECT_EQ(drei.ErgaenzeAlfa(bild), 0);
                }
                ergebnisse.push_back(bytes);
            }
            return ergebnisse;
        };
        const auto skalar = lauf(Befehlssatz::Skalar);
        for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
        {
            // A set above the best one of this processor is skipped, as its instructions could not
            // run. The comparison relies on the enumerators being in ascending order.
            if (static_cast<int>(satz) > static_cast<int>(BesterBefehlssatz()))
                continue;
            const auto spuren = lauf(satz);
            for (std::size_t schritt = 0; schritt < skalar.size(); ++schritt)
                EXPECT_TRUE(spuren[schritt] == skalar[schritt])
                    << zeilen << " x " << spalten << ", step " << schritt << ", set " << static_cast<int>(satz);
        }
        // Step 4 is the copy; its 16 guard bytes must still be those of the initial content. The
        // other sets are covered too, because their whole buffers were compared with this one.
        const auto& kopie = skalar[4];
        EXPECT_TRUE(std::equal(kopie.begin() + 4 * n, kopie.end(), inhalt.begin() + 4 * n));
    }
    // Without this, the tests that follow would run with whichever set the loop chose last.
    SetzeBefehlssatz(BesterBefehlssatz());
}

TEST(Konvertierung, BereichAmRechtenRand)
{
    std::vector<std::uint8_t> bytes(4 * 10);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    I1Matrix ein{4, 10, bytes.data()};
    TestBild aus(2, 5, 9);
    CBereich bereich;
    // The range is left, top, right, bottom with both ends included: columns 7 to 9 of rows 1 and
    // 2, up to the last input column. The output is wider than the range, and its columns 3 and 4
    // keep their 9.
    bereich.Set(7, 1, 9, 2);
    ASSERT_EQ(KonvertiereBereichI1NachI2(bereich, ein, aus, 0), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{17, 18, 19, 9, 9, 27, 28, 29, 9, 9}));
    bereich.Set(-1, 0, 3, 1);
    EXPECT_EQ(KonvertiereBereichI1NachI2(bereich, ein, aus, 0), 1);
    bereich.Set(0, 0, 3, 1);
    EXPECT_EQ(KonvertiereBereichI1NachI2(bereich, ein, aus, -2), 1);
    EXPECT_EQ(aus(0, 3), 9);
}

// The shift forms run whole groups of 16 pixels in vector lanes and the rest in the scalar
// loop: every instruction set gives the scalar loop's bytes for sizes around the group (and the
// three-byte form's four bytes kept clear of the end), every shift from none to past 15, both
// plane orders and both pixel widths, and writes nothing past the image.
TEST(Konvertierung, SpurenGleichDerSkalarenSchleife)
{
    constexpr std::size_t kSchutz = 64;
    std::uint32_t zustand = 2024;
    // 16, 17 and 18 pixels are one group and one or two pixels more, 33 to 35 the same around two
    // groups. 2 x 17 has as many pixels as 1 x 34, but with a row end in between.
    for (auto [zeilen, spalten] : {std::pair{1, 1}, std::pair{1, 16}, std::pair{1, 17}, std::pair{1, 18},
                                   std::pair{1, 33}, std::pair{1, 34}, std::pair{1, 35}, std::pair{2, 17},
                                   std::pair{3, 34}, std::pair{53, 67}, std::pair{67, 53}, std::pair{1200, 1920}})
    {
        const std::size_t n = static_cast<std::size_t>(zeilen) * spalten;
        std::vector<std::uint16_t> ebene[3];
        for (auto& e : ebene)
        {
            e.resize(n);
            for (auto& v : e)
                v = static_cast<std::uint16_t>((zustand = zustand * 1103515245u + 12345u) >> 15);
        }
        C3I2Matrizen ein;
        ein.SetzeDaten(zeilen, spalten, ebene[0].data(), ebene[1].data(), ebene[2].data());
        for (int alfa : {0, 1})
            for (int format : {0, 1})
                for (int shift : {0, 1, 6, 8, 15, 16, 31})
                {
                    const auto lauf = [&](Befehlssatz satz) {
                        SetzeBefehlssatz(satz);
                        // The guard area starts right after the last pixel, whose width is 3 or 4
                        // bytes depending on alfa.
                        std::vector<std::uint8_t> bytes(n * (alfa ? 4 : 3) + kSchutz, 0xA5);
                        C3I1Matrix aus;
                        aus.SetzeDaten(zeilen, spalten, bytes.data(), alfa);
                        aus.format = format;
                        const int r = alfa ? ein.KonvertiereNachC3I1MitAlfa(aus, shift) : ein.KonvertiereNachC3I1(aus, shift);
                        EXPECT_EQ(r, 0);
                        return bytes;
                    };
                    const std::vector<std::uint8_t> skalar = lauf(Befehlssatz::Skalar);
                    // The guard bytes are checked for the scalar run alone; the comparison of
                    // whole buffers below extends this to the vector runs.
                    for (std::size_t i = skalar.size() - kSchutz; i < skalar.size(); ++i)
                        ASSERT_EQ(skalar[i], 0xA5);
                    for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
                    {
                        if (static_cast<int>(satz) > static_cast<int>(BesterBefehlssatz()))
                            continue;
                        EXPECT_TRUE(lauf(satz) == skalar)
                            << zeilen << " x " << spalten << ", alfa " << alfa << ", format " << format << ", shift "
                            << shift << ", set " << static_cast<int>(satz);
                    }
                }
    }
    SetzeBefehlssatz(BesterBefehlssatz());
}

TEST(Tonkurven, SrgbUndGamma)
{
    const int werte[] = {0, 1, 2, 100, 8191, 16383};
    TestBild a(1, 6), b(1, 6), c(1, 6);
    for (int i = 0; i < 6; ++i)
        a(0, i) = b(0, i) = c(0, i) = static_cast<std::uint16_t>(werte[i]);
    TestBild a2 = a, b2 = b, c2 = c;
    EXPECT_EQ(SrgbKodierungDreiEbenen(16383, a, b, c), 1);
    // Small values lie on the linear part of the sRGB curve with slope 12.92: 1 gives 13 and 2
    // gives 26. 100 is already on the power part and gives 1164.
    EXPECT_EQ(a.Werte(), (std::vector<std::uint16_t>{0, 13, 26, 1164, 12047, 16383}));
    EXPECT_EQ(c.Werte(), a.Werte());
    SrgbKodierungDreiEbenenOhneNull(16383, a2, b2, c2);
    // This form looks zero up as 1, so black becomes 13 instead of staying 0.
    EXPECT_EQ(a2(0, 0), 13);

    // The table has one entry for each value from 0 to the maximum, hence 16384 for 16383. Here 0
    // means success, while the functions on three planes return 1 after a full run.
    std::vector<std::uint16_t> lut(16384, 7);
    EXPECT_EQ(ErzeugeSrgbLut(16383, lut.data()), 0);
    EXPECT_EQ(lut[100], 1164);
    EXPECT_EQ(ErzeugeSrgbLut(0, lut.data()), 1);

    TestBild d(1, 6), e(1, 6), f(1, 6);
    const int dekodiert[] = {0, 1, 100, 8191, 16383, 20000};
    for (int i = 0; i < 6; ++i)
        d(0, i) = e(0, i) = f(0, i) = static_cast<std::uint16_t>(dekodiert[i]);
    EXPECT_EQ(SrgbDekodierungDreiEbenen(16383, d, e, f), 1);
    // 1 / 12.92 rounds to 0 and 100 / 12.92 to 8. The sample 20000 lies above the maximum and is
    // decoded as the maximum.
    EXPECT_EQ(d.Werte(), (std::vector<std::uint16_t>{0, 0, 8, 3506, 16383, 16383}));

    TestBild g(1, 2), h(1, 2), k(1, 2);
    g(0, 0) = 1001, g(0, 1) = 0;
    EXPECT_EQ(SrgbKodierungDreiEbenen(1000, g, h, k), 1);
    // When encoding, a sample above the maximum becomes 0, unlike in the decoding above, which
    // clips it.
    EXPECT_EQ(g(0, 0), 0);
    // Gamma 1 keeps values; zero pixels are looked up as 1.
    TestBild gamma(1, 3), g2(1, 3), g3(1, 3);
    gamma(0, 0) = 0, gamma(0, 1) = 500, gamma(0, 2) = 1000;
    EXPECT_EQ(GammaKodierungDreiEbenen(1.0, 1000, gamma, g2, g3), 1);
    EXPECT_EQ(gamma.Werte(), (std::vector<std::uint16_t>{1, 500, 1000}));
    GammaDekodierungDreiEbenen(2.0, 1000, gamma, g2, g3);
    // 500 of 1000 is 0.5, its square 0.25, hence 250.
    EXPECT_EQ(gamma(0, 1), 250);

    TestBild unveraendert = a;
    TestBild schmal(1, 5);
    // Planes of different sizes also return 1, the same as a full run, so the return value alone
    // does not tell them apart; the comparison with the copy of a below does.
    EXPECT_EQ(SrgbKodierungDreiEbenen(16383, a, schmal, c), 1);
    // A maximum of zero or less gives 1 and one beyond 16 bits gives 2, and in each case the
    // planes must stay as they were.
    for (auto [maximum, code] : {std::pair{-1, 1}, {70000, 2}, {0, 1}})
    {
        EXPECT_EQ(SrgbKodierungDreiEbenen(maximum, a, b, c), code);
        EXPECT_EQ(SrgbDekodierungDreiEbenen(maximum, a, b, c), code);
        EXPECT_EQ(GammaKodierungDreiEbenen(2.2, maximum, a, b, c), code);
        EXPECT_EQ(a.Werte(), unveraendert.Werte());
    }
}

}  // namespace
