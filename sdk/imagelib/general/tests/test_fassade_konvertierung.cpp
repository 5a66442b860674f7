// Colour-format conversions and the alpha channel through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"

#include "core/c3i1matrizen.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace general_fassade_konvertierung
{

// Expected step log of one facade call. The tests compare it for full equality, so an extra step
// or an entry left by an earlier call fails as well.
std::vector<std::string> Schritt(const char* name)
{
    return {"Start", name};
}

TEST(FassadeKonvertierung, ShiftsClipsAndTables)
{
    BildAlgorithmenInterface1 fassade;
    TestEbenen ebenen(1, 3);
    // The three cases of a shift by 6: 16383 >> 6 = 255 fits exactly, 16384 >> 6 = 256 has to be
    // clipped to 255, and 63 >> 6 = 0.
    const std::uint16_t werte[3] = {16383, 16384, 63};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            ebenen.ebene[k](0, c) = werte[c];
    TestFarbbild farbe(1, 3, 7);
    EXPECT_EQ(fassade.BildKonvertierungEbenenNachC3I1(&ebenen.matrizen, &farbe.bild, 6), 0);
    // Reads another channel in each column, so one comparison covers the three planes as well as
    // the three values.
    EXPECT_EQ(std::vector<int>({farbe(0, 0, 0), farbe(0, 1, 1), farbe(0, 2, 2)}), std::vector<int>({255, 255, 0}));
    EXPECT_EQ(SchrittLog(fassade), Schritt("BildKonvertierung"));

    farbe(0, 0, 0) = 255;
    farbe(0, 1, 0) = 1;
    EXPECT_EQ(fassade.BildKonvertierungNachEbenen(&farbe.bild, &ebenen.matrizen, 6), 0);
    // A bare shift would give 255 * 64 = 16320. The expected 16383 has the low bits filled from
    // the top ones: 16320 + (255 >> 2) = 16383. For the value 1 that addition is 0, hence 64.
    EXPECT_EQ(ebenen.ebene[0](0, 0), 16383);
    EXPECT_EQ(ebenen.ebene[0](0, 1), 64);

    // Table of length 1000: every value above reads entry 1000 (its low byte).
    std::vector<std::uint16_t> lut(1001);
    // The largest entry is 1000 / 4 = 250, so the low byte is the whole value and the results
    // below can be read off directly.
    for (int i = 0; i <= 1000; ++i)
        lut[i] = static_cast<std::uint16_t>(i / 4);
    ebenen.ebene[1](0, 0) = 1000;
    ebenen.ebene[1](0, 1) = 5000;
    ebenen.ebene[1](0, 2) = 400;
    EXPECT_EQ(fassade.BildKonvertierungMitLut(&ebenen.matrizen, &farbe.bild, lut.data(), 1000), 0);
    EXPECT_EQ(std::vector<int>({farbe(0, 0, 1), farbe(0, 1, 1), farbe(0, 2, 1)}), std::vector<int>({250, 250, 100}));

    // A size mismatch: the routine's 1, target untouched, the steps logged.
    TestFarbbild anders(2, 3, 9);
    // Planted before a call that fails. The log expected below does not contain it, so the routine
    // must clear the table at its start even when it then refuses the sizes.
    fassade.HoleTimeTable()->AddEntry(0, "Vorher");
    EXPECT_EQ(fassade.BildKonvertierungEbenenNachC3I1(&ebenen.matrizen, &anders.bild, 6), 1);
    EXPECT_EQ(anders.bytes, std::vector<std::uint8_t>(anders.bytes.size(), 9));
    EXPECT_EQ(SchrittLog(fassade), Schritt("BildKonvertierung"));
}

TEST(FassadeKonvertierung, EightAndSixteenBitPlanes)
{
    BildAlgorithmenInterface1 fassade;
    std::vector<std::uint8_t> acht{255, 1, 128};
    I1Matrix ein{1, 3, acht.data()};
    TestBild breit(1, 3);
    EXPECT_EQ(fassade.BildKonvertierungI1NachI2(&ein, &breit.bild, 6), 0);
    // The widening also fills the low bits: 128 * 64 + (128 >> 2) = 8192 + 32 = 8224.
    EXPECT_EQ(breit.Werte(), (std::vector<std::uint16_t>{16383, 64, 8224}));
    std::vector<std::uint8_t> zurueck(3);
    I1Matrix aus{1, 3, zurueck.data()};
    EXPECT_EQ(fassade.BildKonvertierungI2NachI1(&breit.bild, &aus, 6), 0);
    // Shifting back drops the filled bits: 8224 >> 6 = 128, so the round trip restores each byte.
    EXPECT_EQ(zurueck, acht);
    // A byte can address 256 entries at most, which is why this slot takes no table length.
    std::vector<std::uint16_t> lut(256);
    for (int i = 0; i < 256; ++i)
        lut[i] = static_cast<std::uint16_t>(1000 + i);
    EXPECT_EQ(fassade.BildKonvertierungI1MitLut(&ein, &breit.bild, lut.data()), 0);
    EXPECT_EQ(breit.Werte(), (std::vector<std::uint16_t>{1255, 1001, 1128}));
    EXPECT_EQ(SchrittLog(fassade), Schritt("BildKonvertierung"));
}

TEST(FassadeKonvertierung, UyvyPlanesRepeatTheChromaOfAPair)
{
    BildAlgorithmenInterface1 fassade;
    // U0 Y0 V0 Y1 U1 Y2 V1 Y3
    std::vector<std::uint8_t> uyvy{10, 1, 20, 2, 30, 3, 40, 4};
    C3I1Matrix bild;
    bild.SetzeDaten(1, 4, uyvy.data(), 0);
    bild.format = 11;
    std::vector<std::uint8_t> e0(4), e1(4), e2(4);
    C3I1Matrizen ebenen;
    ebenen.rows = 1;
    ebenen.columns = 4;
    // The planes are bare pointers into the vectors, so e0, e1 and e2 must keep their buffers as
    // long as ebenen is used.
    ebenen.planes[0] = e0.data();
    ebenen.planes[1] = e1.data();
    ebenen.planes[2] = e2.data();
    EXPECT_EQ(fassade.BildKonvertierungNachI1Ebenen(&bild, &ebenen), 0);
    // U lands in plane 2, Y in plane 1 and V in plane 0. U0 = 10 serves pixels 0 and 1, U1 = 30
    // pixels 2 and 3.
    EXPECT_EQ(e2, (std::vector<std::uint8_t>{10, 10, 30, 30}));
    EXPECT_EQ(e1, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(e0, (std::vector<std::uint8_t>{20, 20, 40, 40}));
    // A format the slot does not split: nothing happens.
    bild.format = 5;
    // Assigning the same number of elements reuses the buffer, so planes[0] stays valid for the
    // next call.
    e0.assign(4, 0);
    // The return value is 0 here too, so it does not tell a caller whether the planes were filled.
    EXPECT_EQ(fassade.BildKonvertierungNachI1Ebenen(&bild, &ebenen), 0);
    EXPECT_EQ(e0, std::vector<std::uint8_t>(4, 0));
}

TEST(FassadeKonvertierung, AlphaStatesInitResetAndMove)
{
    // Both modes must give identical bytes, states and return values.
    for (int modus : {0, 1})
    {
        BildAlgorithmenInterface1 fassade;
        TestFarbbild bild(3, 5, 0, 1);
        // 15 pixels of three bytes fill the first 45 bytes with 1 to 45. The four-byte layout
        // checked below reaches up to byte 60 of the same buffer.
        for (int i = 0; i < 45; ++i)
            bild.bytes[i] = static_cast<std::uint8_t>(i + 1);
        const std::vector<std::uint8_t> vorher = bild.bytes;
        // Without a prior init there is no alpha channel to remove: the call answers 1 and changes
        // nothing.
        EXPECT_EQ(fassade.BildResetAlfaKanal(&bild.bild, modus), 1);
        EXPECT_EQ(bild.bytes, vorher);
        EXPECT_EQ(fassade.BildInitAlfaKanal(&bild.bild, modus), 0);
        EXPECT_EQ(SchrittLog(fassade), Schritt("BildInitAlfaKanal"));
        EXPECT_EQ(bild.bild.alphaState, 2);
        // Pixel 14 moves from bytes 42 to 44 up to 56 to 59. Source and target overlap, so a plain
        // front-to-back expansion would overwrite bytes 42 to 44 while placing pixels 10 and 11;
        // the last pixel reveals that.
        EXPECT_EQ(std::vector<std::uint8_t>(bild.bytes.begin() + 56, bild.bytes.begin() + 60),
                  (std::vector<std::uint8_t>{43, 44, 45, 255}));
        const std::vector<std::uint8_t> vierer = bild.bytes;
        // A second init must not expand the four-byte pixels once more.
        EXPECT_EQ(fassade.BildInitAlfaKanal(&bild.bild, modus), 1);
        EXPECT_EQ(bild.bytes, vierer);
        EXPECT_EQ(fassade.BildResetAlfaKanal(&bild.bild, modus), 0);
        EXPECT_EQ(SchrittLog(fassade), Schritt("BildResetAlfaKanal"));
        EXPECT_EQ(bild.bild.alphaState, 1);
        // Covers the 45 packed colour bytes; what remains behind them is left unchecked.
        EXPECT_EQ(std::vector<std::uint8_t>(bild.bytes.begin(), bild.bytes.begin() + 45),
                  std::vector<std::uint8_t>(vorher.begin(), vorher.begin() + 45));
    }
    for (int zustand : {1, 2})
    {
        BildAlgorithmenInterface1 fassade;
        TestFarbbild quelle(2, 3, 50, 1);
        quelle.bild.alphaState = zustand;
        C3I1Matrix ziel;
        EXPECT_EQ(fassade.BildVerschiebung(&quelle.bild, &ziel), 0);
        EXPECT_EQ(SchrittLog(fassade), Schritt("BildVerschiebung"));
        // The move passes on the pointer and copies no pixels. Both images then refer to the
        // buffer of quelle, which therefore has to outlive ziel.
        EXPECT_EQ(ziel.pixels, quelle.bild.pixels);
        // The target reports state 1 whichever state the source had, and each fourth byte becomes
        // 255 in place of the fill value 50.
        EXPECT_EQ(ziel.alphaState, 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ziel.pixels[4 * i + 3], 255);
        // Moving onto the buffer it already holds is refused.
        EXPECT_EQ(fassade.BildVerschiebung(&quelle.bild, &ziel), 1);
        EXPECT_EQ(fassade.BildVerschiebung(&quelle.bild, &quelle.bild), 1);
        EXPECT_EQ(ziel.pixels, quelle.bild.pixels);
    }
    BildAlgorithmenInterface1 fassade;
    // Built without the alpha argument, so this source is refused: the target keeps its own buffer
    // and no source byte is set to 255.
    TestFarbbild quelle(2, 3, 50);
    TestFarbbild ziel(2, 3, 9);
    EXPECT_EQ(fassade.BildVerschiebung(&quelle.bild, &ziel.bild), 1);
    EXPECT_EQ(ziel.bild.pixels, ziel.bytes.data());
    EXPECT_EQ(quelle.bytes, std::vector<std::uint8_t>(quelle.bytes.size(), 50));
}

TEST(FassadeKonvertierung, RegionBlockIsCutToTheSource)
{
    BildAlgorithmenInterface1 fassade;
    std::vector<std::uint8_t> acht(100 * 100, 3);
    I1Matrix ein{100, 100, acht.data()};
    TestBild aus(100, 100, 7);
    CBereich bereich;
    // Column comes before row: columns 20 to 99 and rows 10 to 99 make a block of 80 columns and
    // 90 rows.
    bereich.Set(20, 10, 99, 99);
    EXPECT_EQ(fassade.BildKonvertierungBereich(&bereich, &ein, &aus.bild, 2), 0);
    EXPECT_EQ(SchrittLog(fassade), Schritt("BildKonvertierungBereich"));
    // The block is written from the target's origin, not at its source position; 3 << 2 = 12
    // there, and the fill value 7 beyond it. ASSERT stops at the first wrong pixel instead of
    // reporting up to 10000.
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 100; ++c)
            ASSERT_EQ(aus(r, c), r < 90 && c < 80 ? 12 : 7) << r << "," << c;
}

} // namespace
