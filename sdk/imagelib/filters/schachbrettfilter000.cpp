/*
 * Filters an image with two integer kernels that alternate along each row, A on checkerboard sites
 * and B between them. The constructor loads the tap positions, and a weight set then replaces
 * weights, shifts and addends but leaves the positions alone. Start passes the images and both
 * kernels to the shared walk Lauf. FilterZeile handles one row, with grouped sums where the
 * current weights allow it and tap by tap otherwise.
 */
#include "schachbrettfilter000.h"

#include <initializer_list>

namespace
{

// dx, dy of the taps in table order (weights set by SetzeGewichte).
constexpr int kTapsA[12][3] = {{0, -2, 0}, {2, 0, 0},  {0, 2, 0},   {-2, 0, 0}, {1, -1, 0},  {2, -2, 0},
                               {1, 1, 0},  {2, 2, 0},  {-1, 1, 0},  {-2, 2, 0}, {-1, -1, 0}, {-2, -2, 0}};
// Every tap of B has an odd dx + dy, so from a pixel between the checkerboard sites all twelve
// land on checkerboard sites.
constexpr int kTapsB[12][3] = {{0, -1, 0}, {1, 0, 0},  {0, 1, 0},  {-1, 0, 0}, {1, -2, 0},  {2, -1, 0},
                               {2, 1, 0},  {1, 2, 0},  {-1, 2, 0}, {-2, 1, 0}, {-2, -1, 0}, {-1, -2, 0}};

// Per set: A centre, A taps 0-3, A diagonal 1, A diagonal 2, A shift, A addend, B centre,
// B taps 0-3, B knight, B shift, B addend. Row 0 is the constructor's set, rows 1-4 sets 0-3.
constexpr int kSaetze[5][11] = {
    {4, -2, 4, -1, 3, 0, 0, 3, -1, 2, 0},        {44, -2, 8, -1, 6, 0, 0, 10, -1, 5, 0},
    {12, -2, 0, -1, 6, 8192, 0, 2, -1, 5, 8192}, {4, 0, 1, 0, 3, 0, 0, 1, 0, 2, 0},
    {-20, -2, 8, -1, 6, 8192, -32, 10, -1, 5, 8192}};

// In rows 0, 1 and 3 the weights of each kernel sum to 1 << shift, so a flat area keeps its value:
// A in row 1 has 44 - 4 x 2 + 4 x 8 - 4 x 1 = 64 = 1 << 6. In rows 2 and 4 they sum to 0, and a
// flat area becomes the addend 8192.
void LadeSatz(SchachbrettKern& a, SchachbrettKern& b, const int* s)
{
    a.zentrum = s[0];
    for (int i = 0; i < 12; ++i)
    {
        // kTapsA alternates near and far diagonals from tap 4 on, so even i takes s[2] and odd i
        // takes s[3]; reordering that table breaks this choice.
        a.gewicht[i] = i < 4 ? s[1] : (i % 2 == 0 ? s[2] : s[3]);
        b.gewicht[i] = i < 4 ? s[7] : s[8];
    }
    a.shift = s[4];
    a.addend = s[5];
    b.zentrum = s[6];
    b.shift = s[9];
    b.addend = s[10];
}

inline int Wert(const SchachbrettKern& k, const std::uint16_t* p)
{
    std::int32_t s = k.zentrum * p[0];
    for (int i = 0; i < 12; ++i)
        s += k.gewicht[i] * p[k.linear[i]];
    return schachbrett::Ergebnis12(s, k);
}

// Kernel B by its two tap groups: centre p + w0 (taps 0-3) + w4 (taps 4-11).
inline int GruppenKernB(const SchachbrettKern& k, const std::uint16_t* p)
{
    const std::int32_t* o = k.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t springer = p[o[4]] + p[o[5]] + p[o[6]] + p[o[7]] + p[o[8]] + p[o[9]] + p[o[10]] + p[o[11]];
    // Gives the same sum as Wert only while each group shares one weight. Row 1 on a flat 1000: 10
    // x 4000 - 8000 = 32000, and 32000 >> 5 = 1000.
    return schachbrett::Ergebnis12(k.zentrum * p[0] + k.gewicht[0] * kreuz + k.gewicht[4] * springer, k);
}

bool Gleich(const SchachbrettKern& k, std::initializer_list<int> taps)
{
    for (int i : taps)
        if (k.gewicht[i] != k.gewicht[*taps.begin()])
            return false;
    return true;
}

}  // namespace

SchachbrettFilter000::SchachbrettFilter000()
{
    kernA.Lade(12, kTapsA, 0, 0);
    kernB.Lade(12, kTapsB, 0, 0);
    // Comes after both Lade calls, because the tap tables carry only zero weights.
    LadeSatz(kernA, kernB, kSaetze[0]);
}

int SchachbrettFilter000::SetzeGewichte(int satz)
{
    // Row 0 belongs to the constructor, hence the + 1: satz 3 loads row 4.
    if (satz >= 0 && satz <= 3)
        LadeSatz(kernA, kernB, kSaetze[satz + 1]);
    return 0;
}

int SchachbrettFilter000::PruefeBilder(int flag)
{
    return Pruefe(flag);
}

int SchachbrettFilter000::Start(int flag, const I2Matrix* ein, I2Matrix* aus)
{
    return Lauf(*this, flag, ein, aus, kernA, kernB);
}

int SchachbrettFilter000::Erweiterung()
{
    return 0;
}

int SchachbrettFilter000::SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit)
{
    schachbrett::SpiegelEnde(position, grenze, vorlage, arbeit, kernLaenge);
    return 0;
}

int SchachbrettFilter000::SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit)
{
    schachbrett::SpiegelAnfang(position, vorlage, arbeit, kernLaenge);
    return 0;
}

int SchachbrettFilter000::BerechneOffsetsA()
{
    schachbrett::BerechneOffsets(kernLaenge, kernA.dx, kernA.dy, kernA.linear, spalten);
    return 0;
}

int SchachbrettFilter000::BerechneOffsetsB()
{
    schachbrett::BerechneOffsets(kernLaenge, kernB.dx, kernB.dy, kernB.linear, spalten);
    return 0;
}

int SchachbrettFilter000::KernA(const std::uint16_t* p)
{
    return Wert(kernA, p);
}

int SchachbrettFilter000::KernB(const std::uint16_t* p)
{
    return Wert(kernB, p);
}

int SchachbrettFilter000::FilterZeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    // Every weight set of the table has one weight per tap group; callers may write others.
    const bool gruppiert = Gleich(kernA, {0, 1, 2, 3}) && Gleich(kernA, {4, 6, 8, 10}) &&
                           Gleich(kernA, {5, 7, 9, 11}) && Gleich(kernB, {0, 1, 2, 3}) &&
                           Gleich(kernB, {4, 5, 6, 7, 8, 9, 10, 11});
    // Both paths bind the kernels of this class, so a derived class with its own KernA or KernB
    // also needs its own FilterZeile, calling ZeileMit with its own type.
    if (!gruppiert)
        return ZeileMit<SchachbrettFilter000>(ein, aus);
    const SchachbrettKern& a = kernA;
    const SchachbrettKern& b = kernB;
    schachbrett::ZeileAB(
        ein, aus, spalten, zeileStartAuf, zeileEndeAusser, kernA, kernB,
        [&a](const std::uint16_t* p) { return static_cast<std::uint16_t>(schachbrett::GruppenKernA(a, p)); },
        [&b](const std::uint16_t* p) { return static_cast<std::uint16_t>(GruppenKernB(b, p)); });
    return 0;
}
