/*
 * Turns the shape of green around the red and blue sites into two moire weights, k1 and k2.
 * CFuzzySet2 maps a deviation to a coordinate 0..256, CIPPxlKls splits that coordinate into
 * weighted classes and joins two directions into one code, and the pattern table assigns pairs of
 * axis and diagonal codes to k1 or k2. InitGeometrie has to succeed before anything is classified,
 * since it builds the fuzzy tables and the patterns. Start then writes the weights as evidence
 * images; k1 and k2 hold only the result of the last classified pixel.
 */
#include "rgbmoirefilter001.h"

#include "core/arbeitsspeicher.h"

#include <cstdlib>
#include <cstring>

CFuzzySet2::CFuzzySet2()
    : tabelle(static_cast<std::int32_t*>(ArbeitsspeicherHolen(2 * kHalb * sizeof(std::int32_t))))
{
}

CFuzzySet2::~CFuzzySet2()
{
    std::free(tabelle);
}

// With the limits 200 and 400, v = -300 gives 128 * 100 / 200 = 64 and v = 300 gives 128 + 64 =
// 192; between the inner limits the value stays at the middle step, 128.
void CFuzzySet2::Init(std::int32_t innen, std::int32_t aussen)
{
    a = innen;
    b = aussen;
    if (!tabelle)
        return;
    std::int32_t* t = tabelle + kHalb;
    // Each range is empty unless its bounds are ordered, so no division by zero.
    for (std::int32_t v = -kHalb; v < kHalb; ++v)
    {
        std::int32_t k;
        if (v < -b)
            k = stufen[0];
        else if (v < -a)
            k = static_cast<std::int32_t>(128 * std::int64_t{v + b} / (b - a));
        else if (v < a)
            k = stufen[1];
        else if (v < b)
            k = 128 + static_cast<std::int32_t>(128 * std::int64_t{v - a} / (b - a));
        else
            k = stufen[2];
        t[v] = k;
    }
}

CIPPxlKls::CIPPxlKls()
{
    Init();
}

// t = 160 leaves r = 32, so class 1 gets weight 96 and class 2 gets 32. The two weights add up to
// 128, which the >> 7 in Kombiniere relies on.
void CIPPxlKls::Init()
{
    for (std::int32_t t = 0; t <= 256; ++t)
    {
        if (t == 0 || t == 128 || t == 256)
        {
            anzahlKlassen[t] = 1;
            ersteKlasse[t] = t / 128;
            zweiteKlasse[t] = -1;
            ersteGewicht[t] = 128;
            zweiteGewicht[t] = 0;
            continue;
        }
        anzahlKlassen[t] = 2;
        ersteKlasse[t] = t / 128;
        zweiteKlasse[t] = t / 128 + 1;
        const std::int32_t r = t % 128;
        ersteGewicht[t] = 128 - r;
        zweiteGewicht[t] = r;
    }
}

RtgTabZeile::~RtgTabZeile() = default;

RGBMoireFilter001::RGBMoireFilter001()
{
    iterationen = 1;
    raender[0] = 2;
}

int RGBMoireFilter001::InitGeometrie()
{
    if (const int code = RGBMoireFilter000::InitGeometrie())
        return code;
    // Mitte() offsets the table pointer, so a failed allocation has to be caught before it is
    // called.
    if (!achsenMenge.HatTabelle() || !diagonalMenge.HatTabelle())
        return 2;
    achsenMenge.Init(achseInnen, achseAussen);
    diagonalMenge.Init(diagonaleInnen, diagonaleAussen);
    achsenTabelle = achsenMenge.Mitte();
    diagonalTabelle = diagonalMenge.Mitte();
    // A code is 4 * first class + second class, at most 10: axis code 8 means below horizontally
    // and above vertically, diagonal code 5 means level on both diagonals.
    std::memset(muster, 0, sizeof muster);
    // Axis code (horizontal, vertical) x diagonal code (d1, d2); 0 above, 1 level, 2 below.
    muster[8][5] = muster[2][5] = 2;
    muster[0][8] = muster[0][2] = muster[2][0] = muster[8][0] = 1;
    muster[10][2] = muster[10][8] = muster[2][10] = muster[8][10] = 1;
    return 0;
}

int RGBMoireFilter001::Abweichung(const std::uint16_t* p, std::ptrdiff_t d)
{
    return AbweichungHalbeDifferenz::Wert(p, d);
}

int RGBMoireFilter001::Klassifiziere(const std::uint16_t* p)
{
    // Through the slot, so that each variant's deviation applies.
    const std::ptrdiff_t c = eingabeSpalten;
    achse.Setze(AchsenKlasse(Abweichung(p, 1)));
    achse.Kombiniere(AchsenKlasse(Abweichung(p, c)));
    diagonale.Setze(DiagonalKlasse(Abweichung(p, c + 1)));
    diagonale.Kombiniere(DiagonalKlasse(Abweichung(p, c - 1)));
    Gewichte();
    return 1;
}

// Inside the area the four diagonal neighbours are classified too, so a full pattern with k = 128
// everywhere adds up to 4 * 128 + 4 * 128 = 1024 per site.
void RGBMoireFilter001::Anteil(std::uint16_t* p, std::int32_t k) const
{
    const std::ptrdiff_t c = ausgabeSpalten;
    p[0] = static_cast<std::uint16_t>(p[0] + 4 * k);
    for (const std::ptrdiff_t d : {-(c + 1), c + 1, -(c - 1), c - 1})
        p[d] = static_cast<std::uint16_t>(p[d] + k);
}

int RGBMoireFilter001::MoireAnteile(std::uint16_t* blau, std::uint16_t* rot)
{
    Anteil(blau, k1);
    Anteil(rot, k2);
    return 1;
}

int RGBMoireFilter001::AuswertungObenLinks()
{
    Klassifiziere(block_[kGruenEin]);
    MoireAnteile(block_[kBlauAus], block_[kRotAus]);
    return 1;
}

int RGBMoireFilter001::AuswertungUntenRechts()
{
    const std::ptrdiff_t c = eingabeSpalten + 1, a = ausgabeSpalten + 1;
    Klassifiziere(block_[kGruenEin] + c);
    MoireAnteile(block_[kBlauAus] + a, block_[kRotAus] + a);
    return 1;
}

int RGBMoireFilter001::GruenBlockCopy()
{
    const std::ptrdiff_t c = eingabeSpalten, a = ausgabeSpalten;
    const std::uint16_t* g = block_[kGruenEin];
    std::uint16_t* go = block_[kGruenAus];
    go[0] = g[0];
    go[1] = g[1];
    go[a] = g[c];
    go[a + 1] = g[c + 1];
    block_[kBlauAus][1] = block_[kBlauAus][a] = 0;
    block_[kRotAus][1] = block_[kRotAus][a] = 0;
    return 1;
}

// New limits act from the next InitGeometrie on, which rebuilds both tables.
int RGBMoireFilter001::SetzeParameter(const std::int32_t* record)
{
    achseInnen = record[0];
    achseAussen = record[1];
    diagonaleInnen = record[2];
    diagonaleAussen = record[3];
    return 1;
}

int RGBMoireFilter001::HoleParameter(std::int32_t* record)
{
    record[0] = achseInnen;
    record[1] = achseAussen;
    record[2] = diagonaleInnen;
    record[3] = diagonaleAussen;
    return 1;
}

int RGBMoireFilter001::Start(CBereich_Offset* b, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin,
                             I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    bereich = b;
    I2Matrix* const alle[6] = {rotEin, gruenEin, blauEin, rotAus, gruenAus, blauAus};
    std::copy(alle, alle + 6, ebene);
    if (const int code = InitGeometrie())
        return code;
    BildCopy(*gruenEin, *gruenAus);
    const std::size_t pixel = static_cast<std::size_t>(ausgabeZeilen) * static_cast<std::size_t>(ausgabeSpalten);
    // Anteil adds to what is already there, so both evidence planes have to start at zero.
    std::memset(rotAus->pixels, 0, pixel * sizeof(std::uint16_t));
    std::memset(blauAus->pixels, 0, pixel * sizeof(std::uint16_t));
    Durchlauf(
        [this] {
            AuswertungObenLinks();
            AuswertungUntenRechts();
        },
        [] {});
    return 0;
}
