// Colour transforms through the general-algorithms facade: region colour differences,
// colour shares and colour-locus marking.
#include "general/bildalgorithmeninterface1.h"

#include "core/cbereich.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace general_fassade_farben
{

using Tripel = std::array<int, 3>;

// Reads one position out of all three planes. The 16-bit values widen to int, so results compare
// directly with the literals in the expectations.
Tripel Pixel(const TestEbenen& e, int r, int c)
{
    return {e.ebene[0](r, c), e.ebene[1](r, c), e.ebene[2](r, c)};
}

// Writes one colour pixel across the three planes. The cast keeps the low 16 bits, so the
// components must lie in 0..65535 to arrive unchanged.
void Setze(TestEbenen& e, int r, int c, Tripel t)
{
    for (int k = 0; k < 3; ++k)
        e.ebene[k](r, c) = static_cast<std::uint16_t>(t[k]);
}

using RegionSlot = std::function<int(BildAlgorithmenInterface1&, const CBereich*, TestEbenen&)>;

// One row of the table below: a facade call and the pixel it must leave behind for the input
// (1000, 3000, 5000).
struct RegionFall
{
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    std::string name;
    // Hides the argument list of the call behind a common signature, because
    // FarbAbweichungenVomMittel takes no maximum value while the others do.
    RegionSlot slot;
    Tripel erwartet;
};

class FassadeFarbDifferenzen : public testing::TestWithParam<RegionFall>
{
};

// One pixel (1000, 3000, 5000) inside the region with a = 16383 (mid value 8192); the pixel
// outside the region keeps its values.
TEST_P(FassadeFarbDifferenzen, TransformsThePixelsInsideTheRegion)
{
    BildAlgorithmenInterface1 fassade;
    TestEbenen ebenen(3, 4);
    Setze(ebenen, 1, 1, {1000, 3000, 5000});
    Setze(ebenen, 2, 3, {1000, 3000, 5000});
    CBereich bereich;
    // The arguments run column, row, column, row, and both ends are inclusive. Columns 0..2 and
    // rows 0..1 take in pixel (1, 1) and leave out (2, 3), which lies beyond the region in both
    // directions.
    bereich.Set(0, 0, 2, 1);
    EXPECT_EQ(GetParam().slot(fassade, &bereich, ebenen), 0);
    EXPECT_EQ(Pixel(ebenen, 1, 1), GetParam().erwartet);
    EXPECT_EQ(Pixel(ebenen, 2, 3), (Tripel{1000, 3000, 5000}));
}

// A macro is needed because the slot is a member name pasted behind "f.", which a function
// argument could not supply. The lambda captures nothing and fixes the maximum at 16383.
#define REGION(slot) [](BildAlgorithmenInterface1& f, const CBereich* b, TestEbenen& e) { \
    return f.slot(b, &e.ebene[0].bild, &e.ebene[1].bild, &e.ebene[2].bild, 16383); }

// The differences are halved and moved to 8192: (1000 - 3000) / 2 + 8192 = 7192 and (5000 - 3000)
// / 2 + 8192 = 9192. Paarweise also pairs the first with the third, (1000 - 5000) / 2 + 8192 =
// 6192. For ZumMittel the mean is 3000, so the middle plane lands exactly on 8192.
INSTANTIATE_TEST_SUITE_P(
    Slots, FassadeFarbDifferenzen,
    testing::Values(RegionFall{"ZumZweiten", REGION(FarbDifferenzenZumZweiten), {7192, 3000, 9192}},
                    RegionFall{"Paarweise", REGION(FarbDifferenzenPaarweise), {7192, 6192, 9192}},
                    RegionFall{"ZumMittel", REGION(FarbDifferenzenZumMittel), {7192, 8192, 9192}},
                    RegionFall{"Gemischt", REGION(FarbDifferenzenGemischt), {7192, 3000, 6692}},
                    RegionFall{"AbweichungenVomMittel",
                               [](BildAlgorithmenInterface1& f, const CBereich* b, TestEbenen& e) {
                                   // Gives plain absolute distances from the mean 3000, neither
                                   // halved nor shifted, which is why no maximum value is passed.
                                   return f.FarbAbweichungenVomMittel(b, &e.ebene[0].bild, &e.ebene[1].bild,
                                                                      &e.ebene[2].bild);
                               },
                               {2000, 0, 2000}}),
    [](const testing::TestParamInfo<RegionFall>& info) { return info.param.name; });

TEST(FassadeFarben, RegionTransformsAndTheirInversesRestoreThePlanes)
{
    BildAlgorithmenInterface1 fassade;
    TestEbenen ebenen(6, 7);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
        {
            // The mask makes g even and at most 8190. The added 2 * (c % 5) and 4 * r are even
            // too, so halving a difference drops no remainder and the way back can be exact. The
            // largest component is at most 8190 + 20, well below 16383.
            const int g = Muster(r, c) & 0x1FFE;
            Setze(ebenen, r, c, {g + 2 * (c % 5), g, g + 4 * r});
        }
    // Must be taken before the first transform, since the facade calls work in place.
    const TestEbenen vorher(ebenen);
    CBereich bereich;
    // Columns 0..6 and rows 0..5, the whole 6 x 7 image.
    bereich.Set(0, 0, 6, 5);
    // Runs a transform and its inverse on the same planes, one after the other. The slots come in
    // as member pointers, so another pair can be tested with one more call.
    auto lauf = [&](auto hin, auto zurueck) {
        (fassade.*hin)(&bereich, &ebenen.ebene[0].bild, &ebenen.ebene[1].bild, &ebenen.ebene[2].bild, 16383);
        (fassade.*zurueck)(&bereich, &ebenen.ebene[0].bild, &ebenen.ebene[1].bild, &ebenen.ebene[2].bild, 16383);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ebenen.ebene[k].Werte(), vorher.ebene[k].Werte()) << k;
    };
    lauf(&BildAlgorithmenInterface1::FarbDifferenzenZumZweiten, &BildAlgorithmenInterface1::FarbDifferenzenZurueck);
    TestEbenen gemischt(1, 1);
    // Starts from the Gemischt result of the table. The second plane still holds 3000, so the
    // first is 3000 + 2 * (7192 - 8192) = 1000. The third was taken against the mean 2000 of the
    // other two: 2000 - 2 * (6692 - 8192) = 5000.
    Setze(gemischt, 0, 0, {7192, 3000, 6692});
    CBereich eins;
    // Inclusive ends make four zeros a region of one pixel, not an empty one.
    eins.Set(0, 0, 0, 0);
    EXPECT_EQ(fassade.FarbDifferenzenGemischtZurueck(&eins, &gemischt.ebene[0].bild, &gemischt.ebene[1].bild,
                                                     &gemischt.ebene[2].bild, 16383),
              0);
    EXPECT_EQ(Pixel(gemischt, 0, 0), (Tripel{1000, 3000, 5000}));
}

TEST(FassadeFarben, SharesAndTheirInverses)
{
    BildAlgorithmenInterface1 fassade;
    TestEbenen ebenen(1, 2);
    // The sum 1000 equals the scale, so the shares of this pixel are its own values. Only the
    // second pixel, with sum 600, shows the scaling.
    Setze(ebenen, 0, 0, {100, 300, 600});
    Setze(ebenen, 0, 1, {200, 200, 200});
    EXPECT_EQ(fassade.BerechneFarbwertanteile(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild, &ebenen.ebene[2].bild, 1000),
              0);
    // 1000 * 200 / 600 is cut to 333. The second plane keeps its value 200, which the inverse
    // needs to recover the brightness.
    EXPECT_EQ(Pixel(ebenen, 0, 1), (Tripel{333, 200, 333}));
    EXPECT_EQ(fassade.BerechneRGBAusFarbwertanteilen(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild,
                                                     &ebenen.ebene[2].bild, 1000),
              0);
    EXPECT_EQ(Pixel(ebenen, 0, 0), (Tripel{100, 300, 600}));
    // Each call works on what the previous one left, so the order of the steps matters. Here the
    // second plane receives the sum 100 + 300 + 600 = 1000 in place of its value.
    EXPECT_EQ(fassade.BerechneFarbwertanteileMitSumme(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild,
                                                      &ebenen.ebene[2].bild, 1000),
              0);
    EXPECT_EQ(Pixel(ebenen, 0, 0), (Tripel{100, 1000, 600}));
    // The second value is no longer stored and follows from the rest: 1000 - 100 - 600 = 300.
    EXPECT_EQ(fassade.BerechneRGBAusFarbwertanteilenMitSumme(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild,
                                                             &ebenen.ebene[2].bild, 1000),
              0);
    EXPECT_EQ(Pixel(ebenen, 0, 0), (Tripel{100, 300, 600}));
    EXPECT_EQ(fassade.BerechneFarbwertanteileMitZweitem(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild,
                                                        &ebenen.ebene[2].bild, 1000),
              0);
    // The third plane no longer holds its own share of 600 but 300, the share of the second
    // colour.
    EXPECT_EQ(Pixel(ebenen, 0, 0), (Tripel{100, 300, 300}));
}

TEST(FassadeFarben, MarkingIsUndoneWithTheSameReference)
{
    BildAlgorithmenInterface1 fassade;
    TestEbenen ebenen(2, 2);
    Setze(ebenen, 0, 0, {100, 300, 600});
    Setze(ebenen, 0, 1, {600, 300, 100});
    // Close to the reference but not equal: in thousandths of the sum the shares are 101, 299 and
    // 600 against 100, 300 and 600.
    Setze(ebenen, 1, 0, {1010, 2990, 6000});
    const TestEbenen vorher(ebenen);
    const double referenz[3] = {1.0, 3.0, 6.0};
    EXPECT_EQ(fassade.FarbtonMarkieren(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild, &ebenen.ebene[2].bild, referenz,
                                       0x2000, 5),
              0);
    // All components are below 0x2000, so the exclusive or sets a clear bit and adds 8192, for
    // example 100 to 8292.
    EXPECT_EQ(Pixel(ebenen, 0, 0), (Tripel{100 ^ 0x2000, 300 ^ 0x2000, 600 ^ 0x2000}));
    EXPECT_EQ(Pixel(ebenen, 1, 0), (Tripel{1010 ^ 0x2000, 2990 ^ 0x2000, 6000 ^ 0x2000}));
    EXPECT_EQ(Pixel(ebenen, 0, 1), (Tripel{600, 300, 100}));
    // Takes the same reference, mask and tolerance as the marking. The marked triple 8292, 8492,
    // 8792 is far from 1 : 3 : 6, so the values have to be judged without the mark to be found
    // again.
    EXPECT_EQ(fassade.FarbtonMarkierungZuruecknehmen(&ebenen.ebene[0].bild, &ebenen.ebene[1].bild,
                                                     &ebenen.ebene[2].bild, referenz, 0x2000, 5),
              0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ebenen.ebene[k].Werte(), vorher.ebene[k].Werte()) << k;
}

TEST(FassadeFarben, MosaicMarkingAnswersOneAndLeavesOddMosaicsAlone)
{
    BildAlgorithmenInterface1 fassade;
    const double referenz[3] = {1.0, 1.0, 1.0};
    TestBild ungerade(3, 4, 500);
    // The answer is 1 for the refused image with three rows and also for the successful runs
    // below, so only the pixels tell the two apart.
    EXPECT_EQ(fassade.BayerFarbtonMarkieren(0, &ungerade.bild, referenz, 0x2000, 50), 1);
    EXPECT_EQ(ungerade.Werte(), TestBild(3, 4, 500).Werte());
    TestBild mosaik(2, 4, 500);
    EXPECT_EQ(fassade.BayerFarbtonMarkieren(0, &mosaik.bild, referenz, 0x2000, 50), 1);
    EXPECT_EQ(mosaik.Werte(), TestBild(2, 4, 500 ^ 0x2000).Werte());
    EXPECT_EQ(fassade.BayerFarbtonMarkierungZuruecknehmen(0, &mosaik.bild, referenz, 0x2000, 50), 1);
    EXPECT_EQ(mosaik.Werte(), TestBild(2, 4, 500).Werte());
}

} // namespace
