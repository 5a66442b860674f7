// Grey-value arithmetic and image differences through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"
#include "general/pixelklassifikation.h"

#include "core/ctimetable.h"
#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace general_fassade_grauwerte
{

// Builds a one-row image from the values, lets lauf change it in place and returns the pixels. The
// return code of the facade call is not passed on, so a lauf that cares about it must check it
// itself.
std::vector<std::uint16_t> Zeile(std::initializer_list<int> werte, const std::function<void(TestBild&)>& lauf)
{
    TestBild bild(1, static_cast<int>(werte.size()));
    int i = 0;
    for (int w : werte)
        bild(0, i++) = static_cast<std::uint16_t>(w);
    lauf(bild);
    return bild.Werte();
}

using V = std::vector<std::uint16_t>;

TEST(FassadeGrauwerte, ShiftsAdditionsAndRanges)
{
    BildAlgorithmenInterface1 fassade;
    // Shifts of 0, of 32 and below zero are refused with 1 and leave the pixels alone. Shifting a
    // 32-bit value by 32 or by a negative count has no defined result in C++.
    for (int s : {0, 32, -1})
    {
        EXPECT_EQ(Zeile({5, 600}, [&](TestBild& b) { EXPECT_EQ(fassade.GrauwertShiftRechts(s, &b.bild, 0), 1); }),
                  V({5, 600}));
        // The log is filled even though the shift was refused.
        EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "GrauwertShiftRechts"}));
        EXPECT_EQ(Zeile({5}, [&](TestBild& b) { EXPECT_EQ(fassade.GrauwertShiftLinks(s, &b.bild), 1); }), V({5}));
        EXPECT_EQ(Zeile({5}, [&](TestBild& b) { EXPECT_EQ(fassade.GrauwertShiftLinksMitMaximum(s, 100, &b.bild), 1); }),
                  V({5}));
    }
    // The bits shifted out are dropped: 5 >> 2 = 1 and 600 >> 2 = 150.
    EXPECT_EQ(Zeile({5, 600}, [&](TestBild& b) { fassade.GrauwertShiftRechts(2, &b.bild, 0); }), V({1, 150}));
    // 5 << 4 = 80 stays, while 600 << 4 = 9600 is held at the maximum 1000.
    EXPECT_EQ(Zeile({5, 600}, [&](TestBild& b) { fassade.GrauwertShiftLinksMitMaximum(4, 1000, &b.bild); }),
              V({80, 1000}));
    // Without a maximum the result wraps at 16 bits: 0x9000 << 1 = 0x12000 leaves 0x2000.
    EXPECT_EQ(Zeile({5, 0x9000}, [&](TestBild& b) { fassade.GrauwertShiftLinks(1, &b.bild); }), V({10, 0x2000}));
    // 50 - 100 is held at 0, and in the next check 16300 + 100 at 16383.
    EXPECT_EQ(Zeile({50}, [&](TestBild& b) { fassade.GrauwertAdditionMitMaximum(-100, 16383, &b.bild, 0); }), V({0}));
    EXPECT_EQ(Zeile({16300}, [&](TestBild& b) { fassade.GrauwertAdditionMitMaximum(100, 16383, &b.bild, 0); }),
              V({16383}));
    // This addition does not saturate: 65500 + 100 = 65600, less 65536 gives 64. The variant for
    // three planes below wraps in the same way.
    EXPECT_EQ(Zeile({65500, 50}, [&](TestBild& b) { fassade.GrauwertAdditionI2(100, &b.bild); }), V({64, 150}));
    TestEbenen ebenen(1, 1, 65500);
    EXPECT_EQ(fassade.GrauwertAddition(100, &ebenen.matrizen, 1), 0);
    EXPECT_EQ(ebenen.ebene[2](0, 0), 64);
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "GrauwertAddition"}));
    // 10 * 0.25 = 2.5 is cut to 2, not rounded up.
    EXPECT_EQ(Zeile({10, 0}, [&](TestBild& b) { fassade.GrauwertMultiplikation(0.25f, &b.bild); }), V({2, 0}));
    // A negative fill value is raised to 0 and does not wrap to a large 16-bit number.
    EXPECT_EQ(Zeile({3, 9}, [&](TestBild& b) { fassade.BildFuellen(-4, &b.bild, 0); }), V({0, 0}));
    // The complement is taken against the given value: 10 - 3 = 7 and 10 - 9 = 1.
    EXPECT_EQ(Zeile({3, 9}, [&](TestBild& b) { EXPECT_EQ(fassade.BildKomplementAnwenden(10, &b.bild), 0); }),
              V({7, 1}));

    // l = 1000, u = 16383: k = 14, f = 17449.
    EXPECT_EQ(Zeile({1000, 8000, 16383}, [&](TestBild& b) { fassade.DynamikbereichAnpassungI2(1000, 16383, &b.bild); }),
              V({0, 7455, 16382}));
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "DynamikbereichAnpassung"}));
    TestEbenen drei(1, 2);
    drei.ebene[0](0, 0) = 1000, drei.ebene[0](0, 1) = 16383;
    // The variant for three planes reaches 16383 exactly, so the two are not interchangeable down
    // to the last grey level.
    EXPECT_EQ(fassade.DynamikbereichAnpassung(1000, 16383, &drei.matrizen), 0);
    EXPECT_EQ(drei.ebene[0].Werte(), V({0, 16383}));
    // Equal limits leave a range of width 0 to divide by, so the call answers 1 and changes
    // nothing.
    EXPECT_EQ(Zeile({1000, 5}, [&](TestBild& b) { EXPECT_EQ(fassade.DynamikbereichAnpassungI2(500, 500, &b.bild), 1); }),
              V({1000, 5}));
}

TEST(FassadeGrauwerte, RotationsReciprocalsAndPoints)
{
    BildAlgorithmenInterface1 fassade;
    // Positive steps move to the right, and the pixel pushed out at the end returns at the front.
    EXPECT_EQ(Zeile({1, 2, 3}, [&](TestBild& b) { fassade.ZeilenRotation(1, &b.bild); }), V({3, 1, 2}));
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "ZeilenRotation"}));
    TestBild spalte(3, 1);
    spalte(0, 0) = 1, spalte(1, 0) = 2, spalte(2, 0) = 3;
    // A negative step moves the column upwards, with the first pixel returning at the bottom.
    EXPECT_EQ(fassade.SpaltenRotation(-1, &spalte.bild), 0);
    EXPECT_EQ(spalte.Werte(), V({2, 3, 1}));
    // Divides 1 << 16 by the pixel. For 1 the result 65536 does not fit 16 bits and ends as 0, for
    // 2 it is 32768, and a 0 pixel stays 0 without a division.
    EXPECT_EQ(Zeile({1, 2, 0}, [&](TestBild& b) { fassade.BildKehrwert(1, 16, &b.bild, 0); }), V({0, 32768, 0}));
    // A shift of 32 is beyond a 32-bit number and is refused with 1.
    EXPECT_EQ(Zeile({1, 2}, [&](TestBild& b) { EXPECT_EQ(fassade.BildKehrwert(1, 32, &b.bild, 0), 1); }), V({1, 2}));
    const int pegel[4] = {100, 100, 100, 100};
    EXPECT_EQ(Zeile({7, 8}, [&](TestBild& b) { EXPECT_EQ(fassade.BildFaktorenAusPegeln(pegel, -1, &b.bild), 1); }),
              V({7, 8}));

    // Row, column, value. The second entry points to column 9 of an image with three columns and
    // must be skipped without a write.
    std::vector<PixelEintrag> punkte{{0, 1, 40}, {0, 9, 50}};
    PixelListe liste;
    liste.Kapazitaet = 2;
    liste.Anzahl = 2;
    // The list borrows the vector's memory, so the vector must not grow or go away while the list
    // is in use.
    liste.Eintraege = punkte.data();
    // With -1 the entry's own value 40 is written.
    EXPECT_EQ(Zeile({1, 2, 3}, [&](TestBild& b) { fassade.PixelListeSetzen(-1, &liste, &b.bild); }), V({1, 40, 3}));
    // With 6 the listed 40 plays no part. The result 4 is not the 6 itself either, so the pixel's
    // old value 2 enters into it.
    EXPECT_EQ(Zeile({1, 2, 3}, [&](TestBild& b) { fassade.PixelListeSetzen(6, &liste, &b.bild); }), V({1, 4, 3}));
}

TEST(FassadeGrauwerte, TwoImageRules)
{
    BildAlgorithmenInterface1 fassade;
    TestBild s(1, 2), t(1, 2);
    s(0, 0) = 50, s(0, 1) = 300;
    // Gives each rule a fresh target, because the calls overwrite it and a shared one would carry
    // results over. It also checks that the call answers 0.
    auto mit = [&](std::initializer_list<int> ziel, const std::function<int(TestBild&)>& lauf) {
        TestBild z(1, 2);
        int i = 0;
        for (int w : ziel)
            z(0, i++) = static_cast<std::uint16_t>(w);
        EXPECT_EQ(lauf(z), 0);
        return z.Werte();
    };
    // Source minus target plus offset: 50 - 200 + 100 = -50 is held at 0, and 300 - 100 + 100 =
    // 300.
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildDifferenzMitOffset(100, &s.bild, &z.bild, 0); }),
              V({0, 300}));
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildDifferenzMitOffset"}));
    // 50 + 200 - 300 = -50 becomes 0, and 300 + 100 - 300 = 100.
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildSummeMitOffset(-300, &s.bild, &z.bild, 0); }),
              V({0, 100}));
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildDifferenzPlus(&s.bild, &z.bild, 0); }), V({0, 200}));
    // The first argument is an upper limit: 50 - 20 = 30 passes, 300 - 100 = 200 is held at 150.
    EXPECT_EQ(mit({20, 100}, [&](TestBild& z) { return fassade.BildDifferenzGroesserNull2(150, &s.bild, &z.bild, 0); }),
              V({30, 150}));
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildDifferenzBetrag(&s.bild, &z.bild, 0); }),
              V({150, 200}));
    // The _L slots take the target first and the second operand after it: 200 + 50 + 1 = 251 and
    // 100 + 300 + 1 = 401.
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildSummeMitOffset_L(1, &z.bild, &s.bild, 0); }),
              V({251, 401}));
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildMaximum(&s.bild, &z.bild); }), V({200, 300}));
    // The first argument divides the product: 50 * 200 / 100 = 100 and 300 * 100 / 100 = 300.
    EXPECT_EQ(mit({200, 100}, [&](TestBild& z) { return fassade.BildProdukt(100, &s.bild, &z.bild); }), V({100, 300}));
    TestBild fest(1, 2, 9);
    // A divisor of 0 is refused with -1 before anything is written.
    EXPECT_EQ(fassade.BildProdukt(0, &s.bild, &fest.bild), -1);
    EXPECT_EQ(fest.Werte(), V({9, 9}));

    // Every two-image slot refuses images of different size and leaves the target.
    TestBild anders(2, 2, 9);
    const TestBild vorher = anders;
    const int M = 16383;
    // The calls capture the local images by reference and run only in the loop below. The image
    // with the other size stands in second place for the plain slots and in first place for the _L
    // and noise-adaptive ones. A new two-image slot should get an entry here.
    const std::vector<std::function<int()>> zweiBildAufrufe = {
        [&] { return fassade.BildMaximum(&s.bild, &anders.bild); },
        [&] { return fassade.BildMinimum(&s.bild, &anders.bild); },
        [&] { return fassade.BildUnd(&s.bild, &anders.bild); },
        [&] { return fassade.BildOder(&s.bild, &anders.bild); },
        [&] { return fassade.BildXor(&s.bild, &anders.bild); },
        [&] { return fassade.BildMischungSelbst(M, &s.bild, &anders.bild); },
        [&] { return fassade.BildMischung(M, &s.bild, &anders.bild, &s.bild); },
        [&] { return fassade.BildMittelung(1, 1, &s.bild, &anders.bild); },
        [&] { return fassade.BildMischungSelbst_L(M, &anders.bild, &s.bild); },
        [&] { return fassade.BildMischung_L(M, &anders.bild, &s.bild, &s.bild); },
        [&] { return fassade.BildMittelung_L(1, 1, &anders.bild, &s.bild); },
        [&] { return fassade.BildSummeMitOffset(1, &s.bild, &anders.bild, 0); },
        [&] { return fassade.BildDifferenzMitOffset(1, &s.bild, &anders.bild, 0); },
        [&] { return fassade.BildDifferenzPlus(&s.bild, &anders.bild, 0); },
        [&] { return fassade.BildDifferenzGroesserNull2(M, &s.bild, &anders.bild, 0); },
        [&] { return fassade.BildDifferenzBetrag(&s.bild, &anders.bild, 0); },
        [&] { return fassade.BildSummeMitOffset_L(1, &anders.bild, &s.bild, 0); },
        [&] { return fassade.BildDifferenzMitOffset_L(1, &anders.bild, &s.bild); },
        [&] { return fassade.BildDifferenzPlus_L(&anders.bild, &s.bild); },
        [&] { return fassade.BildDifferenzGroesserNull2_L(M, &anders.bild, &s.bild); },
        [&] { return fassade.RauschAdaptiveDifferenz(M, 2, 1, 100, 2, 1, &anders.bild, &s.bild); },
        [&] { return fassade.RauschAdaptiveDifferenz2(M, 2, 1, 100, 2, 1, &anders.bild, &s.bild); },
        [&] { return fassade.BildVerhaeltnis(10, 0, &s.bild, &anders.bild); },
        [&] { return fassade.BildVerhaeltnis_L(10, 0, &anders.bild, &s.bild); },
        [&] { return fassade.BildProdukt(10, &s.bild, &anders.bild); },
        [&] { return fassade.BildProduktShift(1, &s.bild, &anders.bild); },
        [&] { return fassade.BildGewichtungMitMaximum_L(M, 0, &anders.bild, &s.bild); },
        [&] { return fassade.BildSkalierungWurzel(1000, 0, &s.bild, &anders.bild); },
        [&] { return fassade.BildSkalierungWurzel_L(1000, 0, &anders.bild, &s.bild); },
    };
    for (std::size_t i = 0; i < zweiBildAufrufe.size(); ++i)
    {
        // Any code other than 0 counts as a refusal, as the slots need not agree on one. The
        // pixels are compared after each call, so the index, counted from 0, points to the entry
        // that wrote.
        EXPECT_NE(zweiBildAufrufe[i](), 0) << "slot entry " << i;
        EXPECT_EQ(anders.Werte(), vorher.Werte()) << "slot entry " << i;
    }
}

} // namespace
