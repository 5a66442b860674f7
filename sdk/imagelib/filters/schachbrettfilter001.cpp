/*
 * Measures local structure as a weighted mean of absolute curvatures, each taken over a cross of
 * four diagonal corners against its middle. SetzeKern lays the crosses out one after another in
 * the tap lists of both kernels and sets the weights and shifts that go with them. Start runs the
 * shared walk Lauf, FilterZeile alternates the two kernels along a row, and Wert evaluates either
 * one.
 */
#include "schachbrettfilter001.h"

#include <cstdlib>

namespace
{

// Taps of a cross around its centre (cx, cy): top-left, top-right, middle, bottom-left,
// bottom-right.
void LadeKreuze(SchachbrettKern& k, const int (*zentren)[2], int anzahl)
{
    // The weight column stays 0, since Wert takes its weights from tapGewichte. Pixels shared by
    // several crosses are listed once per cross, because each cross needs its own absolute value
    // and the taps can't be merged.
    int taps[SchachbrettKern::kTaps][3] = {};
    constexpr int kEcken[5][2] = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    for (int z = 0; z < anzahl; ++z)
        for (int i = 0; i < 5; ++i)
        {
            taps[z * 5 + i][0] = zentren[z][0] + kEcken[i][0];
            taps[z * 5 + i][1] = zentren[z][1] + kEcken[i][1];
        }
    k.Lade(anzahl * 5, taps, 0, 0);
}

}  // namespace

SchachbrettFilter001::SchachbrettFilter001()
{
    SetzeKern(0);
}

int SchachbrettFilter001::SetzeKern(int nummer)
{
    // An unknown number keeps the current kernel and still returns 0.
    if (nummer != 0)
        return 0;
    constexpr int kZentrenA[5][2] = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    constexpr int kZentrenB[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    LadeKreuze(kernA, kZentrenA, 5);
    LadeKreuze(kernB, kZentrenB, 4);
    // The order must match kEcken, whose third entry is the middle. The weights sum to 0, so flat
    // areas and even ramps have no curvature.
    constexpr int kTap[5] = {1, 1, -4, 1, 1};
    // The order must match kZentrenA, with the pixel's own cross third. The weights sum to 8 = 1
    // << endShiftA, and the four ones of B to 4 = 1 << endShiftB, which makes both results means.
    constexpr int kTeilA[5] = {1, 1, 4, 1, 1};
    for (int i = 0; i < 5; ++i)
    {
        tapGewichte[i] = kTap[i];
        teilGewichteA[i] = kTeilA[i];
    }
    for (int i = 0; i < 4; ++i)
        teilGewichteB[i] = 1;
    tapsProTeilkern = 5;
    tapShift = 3;
    teilkerneA = 5;
    endShiftA = 3;
    teilkerneB = 4;
    endShiftB = 2;
    return 0;
}

int SchachbrettFilter001::PruefeBilder(int flag)
{
    return Pruefe(flag);
}

int SchachbrettFilter001::Start(int flag, const I2Matrix* ein, I2Matrix* aus)
{
    return Lauf(*this, flag, ein, aus, kernA, kernB);
}

int SchachbrettFilter001::Erweiterung()
{
    return 0;
}

// The tap count is a parameter because the kernels differ in length: 25 taps for A, 20 for B.
int SchachbrettFilter001::SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit,
                                      int n)
{
    schachbrett::SpiegelEnde(position, grenze, vorlage, arbeit, n);
    return 0;
}

int SchachbrettFilter001::SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit, int n)
{
    schachbrett::SpiegelAnfang(position, vorlage, arbeit, n);
    return 0;
}

int SchachbrettFilter001::BerechneOffsets(int n, const std::int32_t* dx, const std::int32_t* dy,
                                          std::int32_t* linear)
{
    schachbrett::BerechneOffsets(n, dx, dy, linear, spalten);
    return 0;
}

// A single pixel of 800 on black, seen by A: its own cross gives 3200 >> 3 = 400, times 4 is 1600;
// the four others touch it with a corner and give 100 each. The result is 2000 >> 3 = 250.
int SchachbrettFilter001::Wert(const SchachbrettKern& k, int teilkerne, const std::int32_t* teilGewichte,
                               int endShift, const std::uint16_t* p) const
{
    std::int32_t summe = 0;
    for (int t = 0; t < teilkerne; ++t)
    {
        const std::int32_t* o = k.linear + t * tapsProTeilkern;
        std::int32_t kruemmung = 0;
        for (int i = 0; i < tapsProTeilkern; ++i)
            kruemmung += tapGewichte[i] * p[o[i]];
        // The absolute value comes before the shift, so that both signs round alike: 7 and -7 both
        // give 0, while -7 >> 3 would be -1.
        summe += teilGewichte[t] * (std::abs(kruemmung) >> tapShift);
    }
    return (summe >> endShift) & 0xFFFF;
}

int SchachbrettFilter001::KernA(const std::uint16_t* p)
{
    return Wert(kernA, teilkerneA, teilGewichteA, endShiftA, p);
}

int SchachbrettFilter001::KernB(const std::uint16_t* p)
{
    return Wert(kernB, teilkerneB, teilGewichteB, endShiftB, p);
}

int SchachbrettFilter001::FilterZeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    // The calls are qualified, so an override of KernA or KernB in a derived class is not used by
    // this row walk.
    schachbrett::ZeileAB(
        ein, aus, spalten, zeileStartAuf, zeileEndeAusser, kernA, kernB,
        [this](const std::uint16_t* p) { return static_cast<std::uint16_t>(SchachbrettFilter001::KernA(p)); },
        [this](const std::uint16_t* p) { return static_cast<std::uint16_t>(SchachbrettFilter001::KernB(p)); });
    return 0;
}
