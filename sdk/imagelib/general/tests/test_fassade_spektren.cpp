// Fourier spectra through the general-algorithms facade: creation of the FFT object, the
// mirroring between block 1300 and the object, and the dispatch of the spectrum slots.
#include "general/bildalgorithmeninterface1.h"

#include "filters/bildfft01.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace general_fassade_spektren
{

// Exposes the facade's FFT object to the tests.
struct FassadeMitFFT : BildAlgorithmenInterface1
{
    using BildAlgorithmenInterface1::fft;
};

TEST(FassadeSpektren, ReconstructionNeedsAnEarlierSpectrum)
{
    // The facade starts without an FFT object and the spectrum calls create it. A reconstruction
    // that comes first answers 1, creates nothing and leaves the output at 7.
    FassadeMitFFT fassade;
    TestBild betrag(4, 4), phase(4, 4), aus(4, 4, 7);
    EXPECT_EQ(fassade.RueckTransformation(&betrag.bild, &phase.bild, &aus.bild, 0), 1);
    EXPECT_EQ(fassade.fft, nullptr);
    EXPECT_EQ(aus.Werte(), TestBild(4, 4, 7).Werte());
    TestBild ein(4, 4);
    ein.Fuelle([](int r, int c) { return 10 * r + c; });
    // Both spectra run before the reconstruction, which also depends on the mean and magnitude the
    // FFT object keeps from them; the images alone do not carry these.
    EXPECT_EQ(fassade.AmplitudenSpektrum(&ein.bild, &betrag.bild, 0), 0);
    EXPECT_EQ(fassade.PhasenSpektrum(&ein.bild, &phase.bild, 0), 0);
    EXPECT_EQ(fassade.RueckTransformation(&betrag.bild, &phase.bild, &aus.bild, 0), 0);
    // A separate object supplies the expected image. It has to go through the same amplitude and
    // phase calls first, because its kept values start out empty too. Overwriting betrag and phase
    // is harmless here, as the facade's result is already in aus.
    BildFFT01 eigenes;
    TestBild erwartet(4, 4);
    eigenes.AmplitudenSpektrum(&ein.bild, &betrag.bild);
    eigenes.PhasenSpektrum(&ein.bild, &phase.bild);
    eigenes.Ruecktransformation(&betrag.bild, &phase.bild, &erwartet.bild);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
}

TEST(FassadeSpektren, KeptValuesAreMirroredIntoTheBlockWithoutTouchingItsMark)
{
    BildAlgorithmenInterface1 fassade;
    // The values differ from the object's own settings on purpose, so the later read shows whether
    // the block was overwritten by the object.
    const int andereInts[2] = {0, 2};
    const double andereDoubles[6] = {0.5, 7.0, 9.0, 9.0, 9.0, 9.0};
    fassade.SetzePrm(1300, andereInts, andereDoubles);
    // Read after SetzePrm, which sets the mark. The final comparison then proves that mirroring
    // the values back neither clears nor renews it.
    const int marke = fassade.PrmGeaendert(1300);
    TestBild ein(2, 2), aus(2, 2, 5);
    // Both rows are 0, 2, so the mean is 1 and the only other coefficient that is not zero, at (0,
    // 1), has magnitude 4. The mean's place is shown as 0 and the greatest magnitude is scaled to
    // 16383. These are the 1.0 and 4.0 expected in the block.
    ein.Fuelle([](int, int c) { return 2 * c; });
    EXPECT_EQ(fassade.AmplitudenSpektrum(&ein.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{0, 16383, 0, 0}));
    int ints[2] = {};
    double doubles[6] = {};
    fassade.HolePrm(1300, ints, doubles);
    // The object never saw the block: its own settings and the kept mean and magnitude.
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], 0);
    EXPECT_DOUBLE_EQ(doubles[1], 255.0);
    EXPECT_DOUBLE_EQ(doubles[2], 1.0);
    EXPECT_DOUBLE_EQ(doubles[3], 4.0);
    EXPECT_EQ(fassade.PrmGeaendert(1300), marke);
}

TEST(FassadeSpektren, DeconvolutionHandsAMarkedBlockOverOnEveryCall)
{
    FassadeMitFFT fassade;
    TestBild bild(4, 4), kern(4, 4), aus(4, 4);
    bild.Fuelle([](int r, int c) { return 100 + 10 * r + c; });
    // A single 1 in an otherwise empty kernel has magnitude 1 at every frequency, so the
    // deconvolution never meets a vanishing coefficient.
    kern(2, 2) = 1;
    int ints[2] = {1, 1};
    double doubles[6] = {1.0 / 16383.0, 255.0, 0.0, 0.0, 0.0, 0.0};
    fassade.SetzePrm(1300, ints, doubles);
    // ASSERT, because the following lines dereference fft, which exists only after an operation
    // has created it.
    ASSERT_EQ(fassade.SpektralEntfaltung(&bild.bild, &kern.bild, &aus.bild, 0), 0);
    EXPECT_EQ(fassade.fft->ausgabeModus, 1);
    // Changing the object behind the facade's back makes the handover visible: the mode can return
    // to 1 only if the next call copies the block again.
    fassade.fft->ausgabeModus = 0;
    fassade.SpektralEntfaltung(&bild.bild, &kern.bild, &aus.bild, 0);
    EXPECT_EQ(fassade.fft->ausgabeModus, 1);
    // The operation does not clear the mark itself; that is left to the caller. Once it is
    // cleared, the object keeps the mode set by hand, as the next call shows.
    EXPECT_NE(fassade.PrmGeaendert(1300), 0);
    fassade.LoeschePrmGeaendert(1300);
    fassade.fft->ausgabeModus = 0;
    fassade.SpektralEntfaltung(&bild.bild, &kern.bild, &aus.bild, 0);
    EXPECT_EQ(fassade.fft->ausgabeModus, 0);
    // Any failure of the operation answers 1.
    TestBild klein(4, 2);
    EXPECT_EQ(fassade.SpektralEntfaltung(&bild.bild, &klein.bild, &aus.bild, 0), 1);
    EXPECT_EQ(fassade.SpektralFaltung(&bild.bild, &klein.bild, &aus.bild, 0), 1);
}

TEST(FassadeSpektren, SlotsRunTheirOperations)
{
    BildAlgorithmenInterface1 fassade;
    // One object serves all cases, just as the facade keeps one. Both run the same operations in
    // the same order, so any values kept between calls agree.
    BildFFT01 eigenes;
    TestBild ein(8, 8);
    ein.Fuelle([](int r, int c) { return Muster(r, c); });
    using Slot = int (BildAlgorithmenInterface1::*)(const I2Matrix*, I2Matrix*, int);
    using Op = int (BildFFT01::*)(const I2Matrix*, I2Matrix*);
    // Pairs a facade slot with the flag passed to it and the FFT operation expected behind it. The
    // flag matters for SpektrumNachFlag, where 1 selects the amplitude and 0 the centred phase.
    struct Fall
    {
        Slot slot;
        int flag;
        Op op;
    };
    const std::vector<Fall> faelle = {
        {&BildAlgorithmenInterface1::SpektrumNachFlag, 1, &BildFFT01::AmplitudenSpektrum},
        {&BildAlgorithmenInterface1::SpektrumNachFlag, 0, &BildFFT01::PhasenSpektrumZentriert},
        {&BildAlgorithmenInterface1::AmplitudenSpektrumZentriert, 0, &BildFFT01::AmplitudenSpektrumZentriert},
        {&BildAlgorithmenInterface1::LeistungsSpektrumZentriert, 0, &BildFFT01::LeistungsSpektrumZentriert},
        {&BildAlgorithmenInterface1::Autokorrelation, 0, &BildFFT01::Autokorrelation},
        {&BildAlgorithmenInterface1::HinUndRueck, 0, &BildFFT01::HinUndRuecktransformation},
        {&BildAlgorithmenInterface1::ZeilenAmplitudenSpektrumEinzeln, 0, &BildFFT01::ZeilenAmplitudenSpektrenEinzeln},
        {&BildAlgorithmenInterface1::ZeilenAmplitudenSpektrum, 0, &BildFFT01::ZeilenAmplitudenSpektren},
        {&BildAlgorithmenInterface1::ZeilenPhasenSpektrumEinzeln, 0, &BildFFT01::ZeilenPhasenSpektrenEinzeln},
        {&BildAlgorithmenInterface1::ZeilenPhasenSpektrum, 0, &BildFFT01::ZeilenPhasenSpektren},
        {&BildAlgorithmenInterface1::ZeilenHinUndRueck, 0, &BildFFT01::ZeilenHinUndRuecktransformation},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i)
    {
        TestBild aus(8, 8), erwartet(8, 8);
        EXPECT_EQ((fassade.*faelle[i].slot)(&ein.bild, &aus.bild, faelle[i].flag), 0) << i;
        (eigenes.*faelle[i].op)(&ein.bild, &erwartet.bild);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << i;
    }
    // Half the columns are missing. The call must refuse before writing, so the 3s remain.
    TestBild falsch(8, 4, 3);
    EXPECT_EQ(fassade.AmplitudenSpektrum(&ein.bild, &falsch.bild, 0), 1);
    EXPECT_EQ(falsch.Werte(), TestBild(8, 4, 3).Werte());
}

TEST(FassadeSpektren, ConstantVectorHasNoMagnitudeAndZeroPhase)
{
    BildAlgorithmenInterface1 fassade;
    // A constant has no content besides its mean, so the greatest remaining magnitude is 0 and
    // cannot serve as a scale. The outputs start at 9 to show that zeros are really written.
    std::vector<std::int32_t> ein(16, 300), betrag(16, 9), phase(16, 9);
    EXPECT_EQ(fassade.AmplitudenSpektrumVektor(16, ein.data(), betrag.data(), 0), 0);
    EXPECT_EQ(fassade.PhasenSpektrumVektor(16, ein.data(), phase.data(), 0), 0);
    EXPECT_EQ(betrag, std::vector<std::int32_t>(16, 0));
    EXPECT_EQ(phase, std::vector<std::int32_t>(16, 0));
    // The centred forms take IVektor objects, which carry their own length, instead of a count and
    // raw pointers.
    IVektor v, aus;
    v.Create(16);
    aus.Create(16);
    for (int i = 0; i < 16; ++i)
        v.elements[i] = 300;
    EXPECT_EQ(fassade.AmplitudenSpektrumVektorZentriert(&v, &aus, 0), 0);
    EXPECT_EQ(std::vector<std::int32_t>(aus.elements, aus.elements + 16), std::vector<std::int32_t>(16, 0));
    EXPECT_EQ(fassade.PhasenSpektrumVektorZentriert(&v, &aus, 0), 0);
    EXPECT_EQ(std::vector<std::int32_t>(aus.elements, aus.elements + 16), std::vector<std::int32_t>(16, 0));
}

} // namespace
