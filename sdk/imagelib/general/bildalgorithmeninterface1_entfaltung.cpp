// Deconvolution by repeated smoothing (slots 232 to 253, 257 to 261, 279 to 289): run, pass
// and dispatcher operations per smoothing kind. Another pass count or kind copies the input
// with BildCopy.
#include "bildalgorithmeninterface1.h"

#include "entfaltung.h"

#include "filters/kernfilter.h"

// Every deconvolution below except the kernel-based ones ends here, with its kind and pass count
// already filled in or passed on from the caller. The pointers are dereferenced only on the
// accepted path, so ein and aus must be valid there. The answer of EntfaltungNachArt or BildCopy
// goes back unchanged.
int BildAlgorithmenInterface1::EntfaltungNachPaessen(int art, int p, int a, int m, I2Matrix* ein, I2Matrix* aus,
                                                     int flag)
{
    // Either failed test is enough for the copy: p = 0 and p = 4 copy even for a valid kind, while
    // 1, 2 and 3 go on. The values a, m and flag then have no effect.
    if (!IstEntfaltungsArt(art) || p < 1 || p > 3)
        return BildCopy(ein, aus);
    return EntfaltungNachArt(art, p, a, m, flag, *ein, *aus);
}

// Kind 11 must stay the same number as in the GaussEntfaltungBayer methods, so that smoothing and
// deconvolution refer to one kind. The argument schnell takes the position that flag has in the
// other smoothing slots.
int BildAlgorithmenInterface1::GaussGlaettungBayer(int m, const I2Matrix* ein, I2Matrix* aus, int schnell)
{
    return GlaettungNachArt(11, m, schnell, *ein, *aus);
}

// Hands over -1 in place of a phase, a value that GaussGlaettungBayerEbene refuses, so the two
// slots cannot end in the same call. The trailing int is ignored.
int BildAlgorithmenInterface1::GaussGlaettungBayerInPlace(int m, I2Matrix* bild, int)
{
    return GaussGlaettungBayerEbenen(-1, m, *bild);
}

int BildAlgorithmenInterface1::GaussGlaettungBayerEbene(int phase, int m, I2Matrix* bild, int)
{
    // Answers 1 before the image is dereferenced. Without this test a phase of -1 would make the
    // same call as GaussGlaettungBayerInPlace instead of being refused.
    if (phase < 0 || phase > 3)
        return 1;
    return GaussGlaettungBayerEbenen(phase, m, *bild);
}

// The pass count is not tested here; EntfaltungNachPaessen does that, so p = 4 ends as a copy and
// not as an error.
int BildAlgorithmenInterface1::GaussEntfaltungBayer(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(11, p, a, m, ein, aus, flag);
}

// With the pass count fixed at 1, only the kind test could still lead to the copy. The 2 and 3
// forms work the same way.
int BildAlgorithmenInterface1::GaussEntfaltungBayer1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(11, 1, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::GaussEntfaltungBayer2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(11, 2, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::GaussEntfaltungBayer3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(11, 3, a, m, ein, aus, flag);
}

// Needs no kind test, unlike Glaettung, because the kind is the constant 10 and not a caller's
// value.
int BildAlgorithmenInterface1::KastenGlaettungBayer(int m, const I2Matrix* ein, I2Matrix* aus, int flag)
{
    return GlaettungNachArt(10, m, flag, *ein, *aus);
}

int BildAlgorithmenInterface1::KastenEntfaltungBayer(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(10, p, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::KastenEntfaltungBayer1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(10, 1, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::KastenEntfaltungBayer2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(10, 2, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::KastenEntfaltungBayer3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(10, 3, a, m, ein, aus, flag);
}

// The plain kinds are the Bayer kinds less 10: Gauss is 1 here and 11 above, Kasten 0 and 10.
int BildAlgorithmenInterface1::GaussGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int schnell)
{
    return GlaettungNachArt(1, m, schnell, *ein, *aus);
}

int BildAlgorithmenInterface1::GaussEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(1, p, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::GaussEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(1, 1, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::GaussEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(1, 2, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::GaussEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(1, 3, a, m, ein, aus, flag);
}

// Zero is a real kind and must not be read as "no kind chosen".
int BildAlgorithmenInterface1::KastenGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int flag)
{
    return GlaettungNachArt(0, m, flag, *ein, *aus);
}

int BildAlgorithmenInterface1::KastenEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(0, p, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::KastenEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(0, 1, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::KastenEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(0, 2, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::KastenEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(0, 3, a, m, ein, aus, flag);
}

// Kind 2 is used for both the smoothing and the deconvolutions that follow; change the number in
// all of them or in none.
int BildAlgorithmenInterface1::AKastenGlaettung(int m, const I2Matrix* ein, I2Matrix* aus, int flag)
{
    return GlaettungNachArt(2, m, flag, *ein, *aus);
}

int BildAlgorithmenInterface1::AKastenEntfaltung(int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(2, p, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::AKastenEntfaltung1(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(2, 1, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::AKastenEntfaltung2(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(2, 2, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::AKastenEntfaltung3(int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(2, 3, a, m, ein, aus, flag);
}

// The kind comes from the caller, so it is tested before GlaettungNachArt sees it. An unknown kind
// gives a copy, and m and flag are then ignored.
int BildAlgorithmenInterface1::Glaettung(int art, int m, const I2Matrix* ein, I2Matrix* aus, int flag)
{
    if (!IstEntfaltungsArt(art))
        return BildCopy(ein, aus);
    return GlaettungNachArt(art, m, flag, *ein, *aus);
}

// Four ints stand side by side in the order kind, passes, a, m. The compiler cannot notice a swap,
// so keep that order when adding a call.
int BildAlgorithmenInterface1::Entfaltung(int art, int p, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(art, p, a, m, ein, aus, flag);
}

// Only the kind is open here: Entfaltung1 with art 11 makes the same call as
// GaussEntfaltungBayer1.
int BildAlgorithmenInterface1::Entfaltung1(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(art, 1, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::Entfaltung2(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(art, 2, a, m, ein, aus, flag);
}

int BildAlgorithmenInterface1::Entfaltung3(int art, int a, int m, I2Matrix* ein, I2Matrix* aus, int flag)
{
    return EntfaltungNachPaessen(art, 3, a, m, ein, aus, flag);
}

// Uses the correlation helper, whereas FaltungGlaettung uses the convolution helper. By the usual
// definitions only convolution mirrors the kernel, so the two are not interchangeable for an
// asymmetric kernel.
int BildAlgorithmenInterface1::MittelwertfreieFaltung(int a, const I2Matrix* kern, const I2Matrix* ein, I2Matrix* aus)
{
    return KorrelationMitKernI2(a, *kern, *ein, *aus);
}

int BildAlgorithmenInterface1::FaltungGlaettung(int a, const I2Matrix* kern, const I2Matrix* ein, I2Matrix* aus)
{
    return FaltungMitKernI2(a, *kern, *ein, *aus);
}

// Tests the pass count itself because it calls FaltungsEntfaltung directly and does not go through
// EntfaltungNachPaessen. The kernel is dereferenced only when p is 1 to 3; the unnamed last int
// has no effect.
int BildAlgorithmenInterface1::FaltungEntfaltung(int p, int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus,
                                                 int)
{
    if (p < 1 || p > 3)
        return BildCopy(ein, aus);
    return FaltungsEntfaltung(p, a, *kern, *ein, *aus);
}

// Skips the range test since the count is a constant; the call equals FaltungEntfaltung with p =
// 1.
int BildAlgorithmenInterface1::FaltungEntfaltung1(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus)
{
    return FaltungsEntfaltung(1, a, *kern, *ein, *aus);
}

int BildAlgorithmenInterface1::FaltungEntfaltung2(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus)
{
    return FaltungsEntfaltung(2, a, *kern, *ein, *aus);
}

int BildAlgorithmenInterface1::FaltungEntfaltung3(int a, const I2Matrix* kern, I2Matrix* ein, I2Matrix* aus)
{
    return FaltungsEntfaltung(3, a, *kern, *ein, *aus);
}
