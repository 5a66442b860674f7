// Every twin over odd, tiny and strip-misfitting images with 2, 3, 5 and 8 strips in a
// parallel region: it answers a code and never writes outside an image (run under the
// address sanitizer).
#include "streifenfassade.h"

#include <gtest/gtest.h>

#include <sstream>

namespace developmentfacade_streifengroessen {

using B = BildEntwicklungInterface1;

// One image size together with the strip count asked for, which may be more than the image can
// carry.
struct Groesse
{
    int zeilen, spalten, streifen;
};

// The text serves failure messages and, through the name generator below, the test names, so it
// may hold nothing but letters and digits, as in 33x7With5.
void PrintTo(const Groesse& g, std::ostream* os) { *os << g.zeilen << "x" << g.spalten << "With" << g.streifen; }

class Streifengroessen : public ::testing::TestWithParam<Groesse> {};

TEST_P(Streifengroessen, TwinsAnswerACodeAndStayInsideTheirImages)
{
    const Groesse g = GetParam();
    // Half sizes for the sampling stages; the lower bound of 1 keeps a tiny image from becoming
    // empty.
    const int halb = std::max(1, g.zeilen / 2), halbS = std::max(1, g.spalten / 2);
    using Stufe = int (B::*)(int);
    const Stufe zwillinge[] = {
        &B::ProcessingRGB_FarbtransformationParallel, &B::ProcessingRGB_FtMitWeissOffsetLutParallel,
        &B::ProcessingRGB_LutTransformationParallel,   &B::ProcessingRGB_OffsetKorrektur2Parallel,
        &B::ProcessingRGB_RGB3_FtMitWeissOffsetLutParallel, &B::ProcessingRGB_RGB3_ShiftParallel,
        &B::ProcessingRGB_RGB3_LutParallel,           &B::ProcessingBM_FtMitWeissOffsetParallel,
        &B::ProcessingBM_FtMitWeissOffsetLutParallel, &B::ProcessingRGB_NoiseFilterParallel,
        &B::ProcessingRGB_SharpFilterParallel,        &B::ProcessingBM_RGB_I2_InterpolationParallel,
        &B::ProcessingBM_RGB_I2_AbtastungParallel,    &B::ProcessingBM_RGB_I2_Abtastung2Parallel,
        &B::ProcessingBM_WhiteCorrectionParallel,     &B::ProcessingBM_LlidaProcessingParallel,
        &B::ProcessingBM_I1I2_ConvertierungParallel,  &B::ProcessingBM_I1I2_FtMitWlutWeissOffsetParallel,
        &B::ProcessingBM_RGB_I2_InterpolationFastParallel, &B::ProcessingBM_RGB_I2_InterpolationFast2Parallel,
        &B::ProcessingBM_RGB_I2_InterpolationFastOhneRandParallel,
        &B::ProcessingBM_RGB_I2_InterpolationFast2OhneRandParallel};
    for (Stufe zwilling : zwillinge) {
        // Facade and images are built anew for each twin, because a stage may swap image
        // references or change stored values that the next twin would then start from.
        StreifenFassade f;
        Bild16 bayer(g.zeilen, g.spalten, 700), bayer2(g.zeilen, g.spalten);
        Bild48 rgb(g.zeilen, g.spalten, 900), rgb2(g.zeilen, g.spalten), klein(halb, halbS), eingabe(g.zeilen, g.spalten);
        Bild24 aus(g.zeilen, g.spalten);
        // The buffer has exactly one byte per pixel, so a write past the last row leaves the
        // allocation and the sanitizer reports it. The matrix below merely points into it.
        std::vector<std::uint8_t> acht(static_cast<std::size_t>(g.zeilen) * g.spalten, 9);
        I1Matrix bayer8{g.zeilen, g.spalten, acht.data()};
        f.referenzen.bm16.aktuell = f.referenzen.bm16.eingabe = &bayer.bild;
        f.referenzen.bm16.zweit = &bayer2.bild;
        f.referenzen.bm8.aktuell = &bayer8;
        f.referenzen.rgb16.aktuell = &rgb.bild;
        // Sampling makes one RGB pixel from a 2 x 2 cell, so these two twins get a target of half
        // the rows and columns; the others write at full size.
        const bool abtastung = zwilling == &B::ProcessingBM_RGB_I2_AbtastungParallel
                               || zwilling == &B::ProcessingBM_RGB_I2_Abtastung2Parallel;
        f.referenzen.rgb16.zweit = abtastung ? &klein.bild : &rgb2.bild;
        f.referenzen.rgb16.eingabe = &eingabe.bild;
        f.referenzen.rgb8.eingabe = &aus.bild;
        f.SetzeWert(4000, 2, 4095);
        f.SetzeWert(6000, 2, 4095);
        SetzeStreifen(f, 1, g.streifen);
        const int r = (f.*zwilling)(2018);
        // Which code comes back is left open, since a stage may refuse a tiny image; it just must
        // not be negative.
        EXPECT_GE(r, 0);
        // The working count may drop below the requested one, as with 8 strips on 2 rows, but must
        // not exceed it.
        EXPECT_LE(f.ArbeitsStreifenAnzahl(), g.streifen);
    }
}

// The sizes aim at awkward divisions. Without a border, 33 rows in 5 strips get a height of 7
// rounded up to the even 8, which leaves one row for the last strip.
INSTANTIATE_TEST_SUITE_P(Fassade, Streifengroessen,
                         ::testing::Values(Groesse{2, 2, 2}, Groesse{2, 2, 8}, Groesse{33, 7, 3}, Groesse{33, 7, 5},
                                           Groesse{101, 9, 8}, Groesse{100, 12, 5}, Groesse{194, 6, 3},
                                           Groesse{257, 10, 2}, Groesse{64, 10, 8}),
                         [](const auto& info) {
                             std::ostringstream s;
                             PrintTo(info.param, &s);
                             return s.str();
                         });

}  // namespace
