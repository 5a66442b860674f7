// The checkerboard filters.
#include "filters/schachbrettfilter000.h"
#include "filters/schachbrettfilter001.h"
#include "filters/schachbrettfilter002.h"
#include "filters/schachbrettfilter003.h"
#include "filters/schachbrettfilter004.h"
#include "core/befehlssatz.h"
#include "general/tests/gleichelaeufe.h"
#include "general/tests/vierarbeiter.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

namespace filters_schachbrett
{

TestBild Mosaik(int zeilen, int spalten, int saat)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([saat](int r, int c) { return Muster(r, c, saat); });
    return bild;
}

// Reference of SchachbrettFilter000: taps leaving the image mirrored per axis.
int Referenz000(const SchachbrettKern& k, const TestBild& ein, int r, int c)
{
    // The sum is built in 32 bits and shifted before the addend is added, so the addend is in
    // output units.
    std::int32_t s = k.zentrum * ein(r, c);
    for (int i = 0; i < 12; ++i)
    {
        int y = r + k.vorlageDy[i], x = c + k.vorlageDx[i];
        // One reflection is enough only if the opposite tap lies inside: row 1 with an offset of
        // -2 reads row 3, which needs four rows.
        if (y < 0 || y >= ein.bild.rows)
            y = r - k.vorlageDy[i];
        if (x < 0 || x >= ein.bild.columns)
            x = c - k.vorlageDx[i];
        s += k.gewicht[i] * ein(y, x);
    }
    const std::int32_t ergebnis = (s >> k.shift) + k.addend;
    // The two ends differ: zero and negative results become 0, whereas results above 65535 keep
    // their low 16 bits, so 65541 turns into 5.
    return ergebnis <= 0 ? 0 : (ergebnis & 0xFFFF);
}

bool AufSchachbrett(int flag, int r, int c)
{
    // With flag 0 kernel A works where r + c is even; any other flag swaps the two colours.
    return ((r + c) % 2 == 0) == (flag == 0);
}

// 003 computes what 000 computes tap by tap (on one thread) for the constructor set and sets 0
// and 1, and its kernels end in the same row offsets.
void Erwarte003Wie000(const TestBild& ein, int flag)
{
    const int zeilen = ein.bild.rows, spalten = ein.bild.columns;
    // -1 stands for the weights the constructor sets.
    for (int satz : {-1, 0, 1})
    {
        SchachbrettFilter000 f0;
        SchachbrettFilter003 f3;
        f0.SetzeGewichte(satz);
        f3.SetzeGewichte(satz);
        TestBild a0(zeilen, spalten), a3(zeilen, spalten);
        {
            // The single worker is limited to this block, so filter 003 below runs with whatever
            // workers the caller has set up.
            const testhilfe::EinArbeiter einer;
            // A failing ASSERT leaves only this helper, not the calling test, and it requires the
            // helper to return void.
            ASSERT_EQ(f0.Start(flag, &ein.bild, &a0.bild), 0);
        }
        ASSERT_EQ(f3.Start(flag, &ein.bild, &a3.bild), 0);
        EXPECT_TRUE(a3.Werte() == a0.Werte()) << zeilen << " x " << spalten << ", flag " << flag << ", set " << satz;
        EXPECT_EQ(f3.kernA.dy[0], f0.kernA.dy[0]);
    }
}

using Groesse = std::tuple<int, int, int>;  // rows, columns, flag or phase

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique; 4
// rows, 6 columns and flag 0 become 4x6_0.
std::string GroessenName(const ::testing::TestParamInfo<Groesse>& info)
{
    return std::to_string(std::get<0>(info.param)) + "x" + std::to_string(std::get<1>(info.param)) + "_" +
           std::to_string(std::get<2>(info.param));
}

class Schachbrett000 : public ::testing::TestWithParam<Groesse>
{
};

TEST_P(Schachbrett000, JederPixelMitSeinemKernUndGespiegeltenTaps)
{
    const auto [zeilen, spalten, flag] = GetParam();
    const TestBild ein = Mosaik(zeilen, spalten, 3);
    SchachbrettFilter000 filter;
    // Distinct weights per tap so that every tap and mirror shows.
    for (int i = 0; i < 12; ++i)
    {
        // Kernel A gets 1 to 12 and kernel B 13 down to 2, so a swapped pair of taps or the wrong
        // kernel changes the sum. The sets are not normalised: B sums to 85 with its centre and is
        // shifted by 3, a gain of about 10.6.
        filter.kernA.gewicht[i] = i + 1;
        filter.kernB.gewicht[i] = 13 - i;
    }
    filter.kernA.zentrum = 3;
    filter.kernB.zentrum = -5;
    filter.kernA.shift = 4;
    filter.kernB.shift = 3;
    // The fill value 1 stays visible in a pixel the filter fails to write.
    TestBild aus(zeilen, spalten, 1);
    ASSERT_EQ(filter.Start(flag, &ein.bild, &aus.bild), 0);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
        {
            const SchachbrettKern& k = AufSchachbrett(flag, r, c) ? filter.kernA : filter.kernB;
            ASSERT_EQ(aus(r, c), Referenz000(k, ein, r, c)) << r << "," << c;
        }

    // The weight sets (one weight per tap group) give the tap-by-tap sums as well.
    for (int satz : {0, 3})
    {
        SchachbrettFilter000 gruppen;
        gruppen.SetzeGewichte(satz);
        ASSERT_EQ(gruppen.Start(flag, &ein.bild, &aus.bild), 0);
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < spalten; ++c)
            {
                const SchachbrettKern& k = AufSchachbrett(flag, r, c) ? gruppen.kernA : gruppen.kernB;
                ASSERT_EQ(aus(r, c), Referenz000(k, ein, r, c)) << satz << ": " << r << "," << c;
            }
    }

    // Kernel A the identity, kernel B a constant: the output shows the flag's checkerboard.
    SchachbrettFilter000 muster;
    // With every tap at zero the border handling has no influence, and a mismatch points to the
    // choice of kernel alone.
    for (int i = 0; i < 12; ++i)
        muster.kernA.gewicht[i] = muster.kernB.gewicht[i] = 0;
    muster.kernA.zentrum = 1, muster.kernA.shift = 0, muster.kernA.addend = 0;
    muster.kernB.zentrum = 0, muster.kernB.shift = 0, muster.kernB.addend = 77;
    ASSERT_EQ(muster.Start(flag, &ein.bild, &aus.bild), 0);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            ASSERT_EQ(aus(r, c), AufSchachbrett(flag, r, c) ? ein(r, c) : 77) << r << "," << c;

    Erwarte003Wie000(ein, flag);
}

// 4 x 6 is the smallest size accepted here; the refusal test below shows 3 x 6 and 4 x 5 turned
// away.
INSTANTIATE_TEST_SUITE_P(, Schachbrett000,
                         ::testing::Values(Groesse{4, 6, 0}, Groesse{4, 6, 1}, Groesse{7, 9, 0}, Groesse{7, 9, 1},
                                           Groesse{8, 10, 0}, Groesse{9, 11, 1}),
                         GroessenName);

TEST(Schachbrett, RandTapsWerdenGespiegelt)
{
    const TestBild ein = Mosaik(6, 8, 5);
    SchachbrettFilter000 filter;
    for (int i = 0; i < 12; ++i)
        filter.kernA.gewicht[i] = filter.kernB.gewicht[i] = 0;
    filter.kernA.zentrum = filter.kernB.zentrum = 0;
    filter.kernA.shift = filter.kernB.shift = 0;
    filter.kernA.addend = filter.kernB.addend = 0;
    filter.kernA.gewicht[0] = 1;  // (0, -2): two rows up
    filter.kernB.gewicht[1] = 1;  // (1, 0): one column right
    TestBild aus(6, 8);
    ASSERT_EQ(filter.Start(0, &ein.bild, &aus.bild), 0);
    // Row -2 is mirrored to row 2, for the corner as for column 2 in the next line.
    EXPECT_EQ(aus(0, 0), ein(2, 0));
    EXPECT_EQ(aus(0, 2), ein(2, 2));
    EXPECT_EQ(aus(0, 7), ein(0, 6));  // (0, 7) is off the checkerboard
    // r + c = 10 is even, so kernel A applies, and row 1 lies inside: the tap is read without
    // mirroring.
    EXPECT_EQ(aus(3, 7), ein(1, 7));
}

TEST(Schachbrett, FlacheBilder)
{
    const TestBild ein(9, 11, 5000);
    TestBild aus(9, 11);
    for (int flag : {0, 1})
    {
        // An expected 5000 means that the set passes a flat value through; 8192 means that the
        // weighted taps cancel and only the offset remains.
        for (auto [satz, wert] : {std::pair{-1, 5000}, {0, 5000}, {1, 8192}, {2, 5000}, {3, 8192}})
        {
            SchachbrettFilter000 f0;
            f0.SetzeGewichte(satz);
            ASSERT_EQ(f0.Start(flag, &ein.bild, &aus.bild), 0);
            EXPECT_EQ(aus.Werte(), TestBild(9, 11, static_cast<std::uint16_t>(wert)).Werte()) << satz;
        }
        SchachbrettFilter001 f1;
        // Filter 001 has no offset on a flat image: its result is 0 for both flags.
        ASSERT_EQ(f1.Start(flag, &ein.bild, &aus.bild), 0);
        EXPECT_EQ(aus.Werte(), TestBild(9, 11, 0).Werte());
    }
    // Filter 002 takes a phase from 0 to 3 instead of the flag, and its sets are numbered
    // differently: here set 0 is the one that leaves 8192.
    for (int phase = 0; phase < 4; ++phase)
        for (auto [satz, wert] : {std::pair{0, 8192}, {1, 5000}, {2, 5000}})
        {
            SchachbrettFilter002 f2;
            f2.SetzeKernsatz(satz);
            ASSERT_EQ(f2.Start(phase, &ein.bild, &aus.bild), 0);
            EXPECT_EQ(aus.Werte(), TestBild(9, 11, static_cast<std::uint16_t>(wert)).Werte()) << satz;
        }
}

class Schachbrett002 : public ::testing::TestWithParam<Groesse>
{
};

TEST_P(Schachbrett002, PhaseLegtDieFarbeFestUnd004GleichtSatzB)
{
    const auto [zeilen, spalten, phase] = GetParam();
    // A plane valid at the C sites of the phase (zero elsewhere) interpolates to its value.
    TestBild ebene(zeilen, spalten);
    // The phase holds the row parity in its upper bit and the column parity in its lower one:
    // phase 2 means odd rows and even columns. The capture is written phase = phase because a
    // structured binding cannot be captured by name before C++20.
    ebene.Fuelle([phase = phase](int r, int c) { return (r % 2 == phase / 2 && c % 2 == phase % 2) ? 1600 : 0; });
    TestBild aus(zeilen, spalten);
    SchachbrettFilter002 f2;
    f2.SetzeKernsatz(1);
    ASSERT_EQ(f2.Start(phase, &ebene.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), TestBild(zeilen, spalten, 1600).Werte());
    // The neighbouring phase expects its sites where this image is mostly zero, so the plane must
    // not come out whole. The modulo takes phase 3 back to 0.
    ASSERT_EQ(f2.Start((phase + 1) % 4, &ebene.bild, &aus.bild), 0);
    EXPECT_NE(aus.Werte(), TestBild(zeilen, spalten, 1600).Werte());

    const TestBild ein = Mosaik(zeilen, spalten, 9);
    TestBild a2(zeilen, spalten), a4(zeilen, spalten);
    SchachbrettFilter004 f4;
    // f2 still carries set 1, the one filter 004 has to match, and the phase is passed anew with
    // each Start.
    f2.Start(phase, &ein.bild, &a2.bild);
    ASSERT_EQ(f4.Start(phase, &ein.bild, &a4.bild), 0);
    EXPECT_EQ(a4.Werte(), a2.Werte());
}

// 8 x 8 is the smallest size accepted, as 7 rows or 7 columns are refused below. Each phase
// appears with two sizes.
INSTANTIATE_TEST_SUITE_P(, Schachbrett002,
                         ::testing::Values(Groesse{8, 8, 0}, Groesse{8, 8, 1}, Groesse{9, 11, 2}, Groesse{9, 11, 3},
                                           Groesse{10, 9, 0}, Groesse{11, 10, 1}, Groesse{11, 12, 2},
                                           Groesse{12, 13, 3}),
                         GroessenName);

// 003 and 004 run their middle rows in strips and their middle pairs in vector lanes: on four
// workers, frames of a camera's size with an even and an odd row count (the row flags of the
// last rows), each flag or phase and each instruction set give what 000 respectively 002 with
// set B give tap by tap, row by row on the calling thread.
TEST(Schachbrett, StreifenGebenDieZeilenfolge)
{
    // Lives for the whole test; the reference runs narrow it to one worker in blocks of their own.
    testhilfe::VierArbeiter vier;
    for (Befehlssatz befehlssatz : {Befehlssatz::Skalar, Befehlssatz::Sse2, Befehlssatz::Avx2})
    {
        for (auto [zeilen, spalten] : {std::pair{1200, 1920}, std::pair{1201, 1921}})
        {
            // The call returns the instruction set now in force. If it is not the one requested,
            // the processor or build does not offer it and the case is skipped rather than tested
            // under a wrong name.
            if (SetzeBefehlssatz(befehlssatz) != befehlssatz)
                continue;
            const TestBild ein = Mosaik(zeilen, spalten, 5);
            // One counter serves both pairs: as a phase it runs from 0 to 3 for 002 and 004, and
            // its remainder by 2 is the flag for 000 and 003.
            for (int flag = 0; flag < 4; ++flag)
            {
                Erwarte003Wie000(ein, flag % 2);
                SchachbrettFilter002 f2;
                f2.SetzeKernsatz(1);
                SchachbrettFilter004 f4;
                TestBild a2(zeilen, spalten), a4(zeilen, spalten);
                {
                    const testhilfe::EinArbeiter einer;
                    ASSERT_EQ(f2.Start(flag, &ein.bild, &a2.bild), 0);
                }
                ASSERT_EQ(f4.Start(flag, &ein.bild, &a4.bild), 0);
                EXPECT_TRUE(a4.Werte() == a2.Werte()) << zeilen << " rows, phase " << flag;
            }
        }
    }
    // The instruction set is kept outside the filters and outlives this test, so the best one is
    // put back for the tests that follow.
    SetzeBefehlssatz(BesterBefehlssatz());
}

// In place each pixel reads the pixels of its row and the rows above written before it: the
// filters give the single kernels' order with every instruction set.
TEST(Schachbrett, AnOrtFolgtDerPixelfolge)
{
    for (auto [zeilen, spalten] : {std::pair{40, 67}, std::pair{23, 130}})
        for (int flag = 0; flag < 2; ++flag) {
            const TestBild ein = Mosaik(zeilen, spalten, 9);
            // The argument goes unused because Start takes no instruction set; the setting has to
            // be in force before the lambda is called.
            const auto lauf = [&](Befehlssatz) {
                // Input and output are the same image, so each run needs a fresh copy of ein, and
                // 004 must not start from what 003 has written.
                TestBild bild(ein);
                SchachbrettFilter003 f3;
                // EXPECT instead of ASSERT, since the lambda returns a value and ASSERT needs a
                // function returning void.
                EXPECT_EQ(f3.Start(flag, &bild.bild, &bild.bild), 0);
                TestBild bild4(ein);
                SchachbrettFilter004 f4;
                EXPECT_EQ(f4.Start(flag, &bild4.bild, &bild4.bild), 0);
                return std::make_pair(bild.Werte(), bild4.Werte());
            };
            testhilfe::WieSkalar(lauf, [&] { return ::testing::Message() << spalten << " columns, flag " << flag; });
        }
}

TEST(Schachbrett, NegativeErgebnisse)
{
    // C sites (phase 0) dark, everything else bright: set A's colour difference is negative.
    TestBild ein(10, 10);
    ein.Fuelle([](int r, int c) { return (r % 2 == 0 && c % 2 == 0) ? 0 : 16383; });
    TestBild aus(10, 10);
    SchachbrettFilter002 f2;
    ASSERT_EQ(f2.Start(0, &ein.bild, &aus.bild), 0);
    // Filter 002 wraps where 000 clamps: -16383 + 8192 = -8191, stored as 57345.
    EXPECT_EQ(aus(4, 4), (((-32 * 16383) >> 5) + 8192) & 0xFFFF);
    SchachbrettFilter000 f0;
    for (int i = 0; i < 12; ++i)
        f0.kernA.gewicht[i] = 0;
    // Only kernel A is changed, which suffices because both pixels checked have an even r + c
    // under flag 0. (5, 5) gives -16383 and is clamped, while (4, 4) gives exactly 0.
    f0.kernA.zentrum = -1, f0.kernA.shift = 0, f0.kernA.addend = 0;
    ASSERT_EQ(f0.Start(0, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus(5, 5), 0);
    EXPECT_EQ(aus(4, 4), 0);
}

TEST(Schachbrett, AblehnungenSchreibenNichts)
{
    struct Fall
    {
        int zeilen, spalten, ausZeilen, ausSpalten;
        bool vierfach;  // 002/004 limits
    };
    // The first two cases differ from the input in one dimension of the output, the next two are
    // too small for all five filters, and the last two are too small only for 002 and 004.
    for (const Fall& f : {Fall{9, 11, 9, 12, false}, Fall{9, 11, 10, 11, false}, Fall{3, 6, 3, 6, false},
                          Fall{4, 5, 4, 5, false}, Fall{7, 8, 7, 8, true}, Fall{8, 7, 8, 7, true}})
    {
        const TestBild ein(f.zeilen, f.spalten, 100);
        TestBild aus(f.ausZeilen, f.ausSpalten, 3);
        SchachbrettFilter002 f2;
        SchachbrettFilter004 f4;
        EXPECT_EQ(f2.Start(0, &ein.bild, &aus.bild), 1);
        EXPECT_EQ(f4.Start(1, &ein.bild, &aus.bild), 1);
        // Filters 000, 001 and 003 have lower limits, so the last two cases say nothing about
        // refusals by them.
        if (!f.vierfach)
        {
            SchachbrettFilter000 f0;
            SchachbrettFilter001 f1;
            SchachbrettFilter003 f3;
            EXPECT_EQ(f0.Start(0, &ein.bild, &aus.bild), 1);
            EXPECT_EQ(f1.Start(1, &ein.bild, &aus.bild), 1);
            EXPECT_EQ(f3.Start(0, &ein.bild, &aus.bild), 1);
        }
        // All refused calls share this output image, so one comparison at the end covers them
        // together.
        EXPECT_EQ(aus.Werte(), TestBild(f.ausZeilen, f.ausSpalten, 3).Werte());
    }
}

}  // namespace
