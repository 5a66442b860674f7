/*
 * Smooths planes and Bayer mosaics with weights looked up in tables that Init builds from the
 * settings. Filter copies the region with a margin of Typ pixels into Arbeitsbild and smooths it
 * straight into the caller's plane, which Ausgabe borrows for that time. FilterBayer instead takes
 * each phase through HolePhase, GlaettePhase and SchreibePhase, with Ausgabe as an own buffer.
 * AusgabeEigen records which case holds and so decides whether Ausgabe is freed. The derived class
 * replaces only the choice of brightness table and the check before the run.
 */
#include "cnoisefiltersusan.h"

#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

void Freigeben(I2Matrix& bild)
{
    std::free(bild.pixels);
    bild = I2Matrix{};
}

// Mirror at the border with the border pixel repeated (-1 -> 0, -2 -> 1), clamped where the
// plane is smaller than the margin.
int Gespiegelt(int i, int n)
{
    // With n = 10, index 10 becomes 9 and 11 becomes 8. With n = 2, index -3 mirrors to 2, which
    // the clamp brings back to 1.
    if (i < 0)
        i = -i - 1;
    else if (i > n - 1)
        i = 2 * n - 1 - i;
    return std::clamp(i, 0, n - 1);
}

// The nearest index of i's parity inside 0..n - 1 (replication within a Bayer phase).
int GleichePhase(int i, int n)
{
    // With n = 5, -3 becomes 1 and 6 becomes 4. With n = 1 an odd index has no partner of its
    // parity and ends at -1, which the last line turns into 0.
    while (i < 0)
        i += 2;
    while (i > n - 1)
        i -= 2;
    return std::max(i, 0);
}

// Last row and column are inclusive; an empty or reversed region fails too.
bool Innen(const CBereich& b, const I2Matrix& ein)
{
    return b.firstRow >= 0 && b.firstColumn >= 0 && b.lastRow < ein.rows && b.lastColumn < ein.columns &&
           b.firstRow <= b.lastRow && b.firstColumn <= b.lastColumn;
}

bool GroesseWieBereich(const CBereich& b, const I2Matrix& aus)
{
    return aus.rows == b.lastRow - b.firstRow + 1 && aus.columns == b.lastColumn - b.firstColumn + 1;
}

// Row is the pattern code, column the phase, value the colour channel (0 red, 1 green, 2 blue):
// pattern 2, phase 2 gives 0.
constexpr int kPhasenBayer[4][4] = {{0, 1, 1, 2}, {1, 0, 2, 1}, {1, 2, 0, 1}, {2, 1, 1, 0}};

// The smoothing loop; Tabelle(v) gives the brightness table for centre v, S the sum type.
template <typename S, class Tabelle>
void Glaette(const I2Matrix& arbeit, I2Matrix& aus, int k, const float* w, int maximum, Tabelle tabelle)
{
    const int n = 2 * k + 1;
    const std::ptrdiff_t wa = arbeit.columns;
    for (int y = 0; y < aus.rows; ++y)
    {
        std::uint16_t* a = aus.pixels + static_cast<std::ptrdiff_t>(y) * aus.columns;
        for (int x = 0; x < aus.columns; ++x)
        {
            // Top left corner of the mask. The work image is k pixels larger on each side, so
            // output (y, x) has its centre at (y + k, x + k) and the mask never leaves the image.
            const std::uint16_t* oben = arbeit.pixels + y * wa + x;
            const int v = oben[k * wa + k];
            // Index v - u into the table held in -maximum..maximum.
            const float* b = tabelle(v) + maximum;
            // Samples may exceed maximum, so the difference is limited to the table: with maximum
            // 4095, v = 100 and u = 5000 the clamp gives 4195, d = -4095 and the first entry. The
            // sum below still takes the unclamped u.
            const int unten = v - maximum, ganz = v + maximum;
            S summe = 0, gesamt = 0;
            const float* gw = w;
            for (int i = 0; i < n; ++i, oben += wa, gw += n)
                for (int j = 0; j < n; ++j)
                {
                    const int u = oben[j];
                    const int d = v - std::clamp(u, unten, ganz);
                    const S gewicht = static_cast<S>(gw[j]) * static_cast<S>(b[d]);
                    summe += static_cast<S>(u) * gewicht;
                    gesamt += gewicht;
                }
            // The mean is truncated, not rounded: 10.9 becomes 10. A weight sum of 0 would divide
            // by zero, so the centre value is kept.
            a[x] = gesamt > 0 ? static_cast<std::uint16_t>(static_cast<int>(summe / gesamt)) : static_cast<std::uint16_t>(v);
        }
    }
}

}  // namespace

// The member defaults lie in the accepted ranges, so the object can filter without a call of Init.
CNoisefilterSUSAN::CNoisefilterSUSAN()
{
    BaueHelligkeitstabelle();
    BaueMaskentabellen();
}

CNoisefilterSUSAN::~CNoisefilterSUSAN()
{
    Freigeben(Arbeitsbild);
    FreigebenPhasenausgabe();
}

// Frees the buffer only if HolePhase allocated it; a plane borrowed by Filter is merely forgotten.
void CNoisefilterSUSAN::FreigebenPhasenausgabe()
{
    if (AusgabeEigen)
        Freigeben(Ausgabe);
    Ausgabe = I2Matrix{};
    AusgabeEigen = false;
}

int CNoisefilterSUSAN::Init(int maximum, int reserve, double schwelle, int typ)
{
    Maximum = maximum;
    Reserve = reserve;
    Schwelle = schwelle;
    Typ = typ;
    static const double kRadien[5] = {0.0, 0.67, 1.32, 1.99, 2.65};
    // Types 1 to 4 take the listed radii, the others grow linearly: type 7 gives 4.0.
    Radius = (typ >= 1 && typ <= 4) ? kRadien[typ] : (typ - 1) * 0.6666666666666666;
    // Adding the results makes both builders run, and a failure of either gives a non-zero sum.
    // The settings stay stored even then.
    const int ergebnis = BaueHelligkeitstabelle() + BaueMaskentabellen();
    if (ergebnis != 0)
    {
        // One valid table is not enough: all are emptied so that the checks in Filter and
        // FilterBayer refuse.
        Helligkeit.clear();
        BayerMaske.clear();
        EbenenMaske.clear();
    }
    return ergebnis;
}

// Entry d + Maximum holds exp(-(d / Schwelle)^2). With a threshold of 350, difference 0 weighs 1
// and a difference of 350 about 0.37.
int CNoisefilterSUSAN::BaueHelligkeitstabelle()
{
    Helligkeit.clear();
    if (Maximum < 1 || Maximum > 65535)
        return 1;
    Helligkeit.resize(2 * static_cast<std::size_t>(Maximum) + 1);
    for (int d = -Maximum; d <= Maximum; ++d)
    {
        const double q = d / Schwelle;
        Helligkeit[d + Maximum] = static_cast<float>(std::exp(-(q * q)));
    }
    return 0;
}

int CNoisefilterSUSAN::BaueMaskentabellen()
{
    BayerMaske.clear();
    EbenenMaske.clear();
    if (Typ < 1 || Typ > 10)
        return 1;
    const int k = Typ, n = 2 * k + 1;
    const double r2 = Radius * Radius;
    BayerMaske.resize(static_cast<std::size_t>(n) * n);
    EbenenMaske.resize(BayerMaske.size());
    for (int i = -k; i <= k; ++i)
        for (int j = -k; j <= k; ++j)
        {
            const double g = i * i + j * j;
            // Neighbours in a phase plane lie two sensor pixels apart, so the squared distance is
            // (2i)^2 + (2j)^2 = 4g.
            BayerMaske[(i + k) * n + j + k] = static_cast<float>(std::exp(-4.0 * g / r2));
            EbenenMaske[(i + k) * n + j + k] = static_cast<float>(std::exp(-g / r2));
        }
    // With its weight of 1 the centre would always take part, and the fallback for a zero weight
    // sum in Glaette could not be reached.
    BayerMaske[k * n + k] = 0.0f;
    EbenenMaske[k * n + k] = 0.0f;
    return 0;
}

// Mirroring works on input coordinates, so a region inside the image gets real neighbours as
// margin: firstRow 10 with Typ 3 starts at row 7. Only margins beyond the image are mirrored.
bool CNoisefilterSUSAN::KopiereMitRand(const CBereich& b, const I2Matrix& ein)
{
    const int k = Typ;
    const int zeilen = b.lastRow - b.firstRow + 1, spalten = b.lastColumn - b.firstColumn + 1;
    if (!ArbeitsbildAnlegen(Arbeitsbild, zeilen + 2 * k, spalten + 2 * k))
        return false;
    for (int i = 0; i < Arbeitsbild.rows; ++i)
    {
        const std::uint16_t* quelle =
            ein.pixels + static_cast<std::ptrdiff_t>(Gespiegelt(b.firstRow - k + i, ein.rows)) * ein.columns;
        std::uint16_t* ziel = Arbeitsbild.pixels + static_cast<std::ptrdiff_t>(i) * Arbeitsbild.columns;
        for (int j = 0; j < Arbeitsbild.columns; ++j)
            ziel[j] = quelle[Gespiegelt(b.firstColumn - k + j, ein.columns)];
    }
    return true;
}

int CNoisefilterSUSAN::Filter(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus)
{
    if (Maximum == 0 || Helligkeit.empty() || EbenenMaske.empty() || !GroesseWieBereich(bereich, aus) ||
        !Innen(bereich, ein))
        return 1;
    if (!KopiereMitRand(bereich, ein))
        return 1;
    FreigebenPhasenausgabe();
    // Borrows the caller's pixels, so Glaetten writes directly into aus. The input was copied
    // completely before this, and the reset after the run keeps no pointer to the caller's memory.
    Ausgabe = aus;
    Glaetten(EbenenMaske.data());
    Ausgabe = I2Matrix{};
    return 0;
}

void CNoisefilterSUSAN::Glaetten(const float* gewichte)
{
    const float* tabelle = Helligkeit.data();
    // One brightness table serves all centre values, so the lambda ignores its argument.
    Glaette<float>(Arbeitsbild, Ausgabe, Typ, gewichte, Maximum, [tabelle](int) { return tabelle; });
}

// Phases count from the region's corner, not the image's. For 5 rows the even phases hold 3 and
// the odd ones 2.
bool CNoisefilterSUSAN::HolePhase(const CBereich& b, const I2Matrix& ein, int phase)
{
    const int k = Typ, pz = phase / 2, ps = phase % 2;
    const int zeilen = b.lastRow - b.firstRow + 1, spalten = b.lastColumn - b.firstColumn + 1;
    const int zp = pz == 0 ? (zeilen + 1) / 2 : zeilen / 2, sp = ps == 0 ? (spalten + 1) / 2 : spalten / 2;
    FreigebenPhasenausgabe();
    if (!ArbeitsbildAnlegen(Arbeitsbild, zp + 2 * k, sp + 2 * k) || !ArbeitsbildAnlegen(Ausgabe, zp, sp))
    {
        Freigeben(Arbeitsbild);
        return false;
    }
    // Set only once both images exist; from here on FreigebenPhasenausgabe frees Ausgabe.
    AusgabeEigen = true;
    for (int i = 0; i < Arbeitsbild.rows; ++i)
    {
        // A step in the phase plane is two sensor rows. With firstRow 0, pz 1 and k 3, the first
        // margin row is 1 - 6 = -5, which becomes row 1 of the same phase.
        const int y = GleichePhase(b.firstRow + pz + 2 * (i - k), ein.rows);
        const std::uint16_t* quelle = ein.pixels + static_cast<std::ptrdiff_t>(y) * ein.columns;
        std::uint16_t* ziel = Arbeitsbild.pixels + static_cast<std::ptrdiff_t>(i) * Arbeitsbild.columns;
        for (int j = 0; j < Arbeitsbild.columns; ++j)
            ziel[j] = quelle[GleichePhase(b.firstColumn + ps + 2 * (j - k), ein.columns)];
    }
    return true;
}

// Needs the Ausgabe that HolePhase created for the same phase, and releases both images
// afterwards, so the next phase starts with new ones.
void CNoisefilterSUSAN::SchreibePhase(I2Matrix& aus, int phase)
{
    const int pz = phase / 2, ps = phase % 2;
    for (int i = 0; i < Ausgabe.rows; ++i)
    {
        const std::uint16_t* quelle = Ausgabe.pixels + static_cast<std::ptrdiff_t>(i) * Ausgabe.columns;
        std::uint16_t* ziel = aus.pixels + static_cast<std::ptrdiff_t>(pz + 2 * i) * aus.columns + ps;
        for (int j = 0; j < Ausgabe.columns; ++j)
            ziel[2 * j] = quelle[j];
    }
    Freigeben(Arbeitsbild);
    FreigebenPhasenausgabe();
}

void CNoisefilterSUSAN::GlaettePhase(int)
{
    Glaetten(BayerMaske.data());
}

int CNoisefilterSUSAN::FilterBayer(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus)
{
    if (Maximum == 0 || Helligkeit.empty() || BayerMaske.empty() || !GroesseWieBereich(bereich, aus) ||
        !Innen(bereich, ein))
        return 1;
    const int zeilen = aus.rows, spalten = aus.columns;
    for (int phase = 0; phase < 4; ++phase)
    {
        // A region one row high or one column wide has no pixels in the odd phases; their planes
        // would be empty.
        if ((phase / 2 == 1 && zeilen < 2) || (phase % 2 == 1 && spalten < 2))
            continue;
        if (!HolePhase(bereich, ein, phase))
            return 1;
        GlaettePhase(phase);
        SchreibePhase(aus, phase);
    }
    return 0;
}

int CNoisefilterSUSANRauschpegel::SetzeTabellen(const std::vector<std::vector<float>>& helligkeit,
                                                const std::vector<std::vector<std::uint8_t>>& auswahl, int muster)
{
    if (Helligkeit.empty() || helligkeit.size() != kTabellen || auswahl.size() != 3)
        return 1;
    for (const auto& t : helligkeit)
        if (t.size() != Helligkeit.size())
            return 1;
    for (const auto& a : auswahl)
        if (a.size() != static_cast<std::size_t>(Maximum) + 1)
            return 1;
    // Stored only after all counts have been checked, so a refused call leaves the earlier tables
    // in force. The pattern code is reduced to 0..3.
    Tabellen = helligkeit;
    Auswahl = auswahl;
    Muster = muster & 3;
    return 0;
}

// After an Init with another maximum the sizes differ, and runs return 1 until SetzeTabellen is
// called again.
int CNoisefilterSUSANRauschpegel::FilterBayer(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus)
{
    // Tables of another maximum than the current one do not fit.
    if (Tabellen.empty() || Tabellen[0].size() != Helligkeit.size() ||
        Auswahl[0].size() != static_cast<std::size_t>(Maximum) + 1)
        return 1;
    return CNoisefilterSUSAN::FilterBayer(bereich, ein, aus);
}

void CNoisefilterSUSANRauschpegel::GlaettePhase(int phase)
{
    const std::uint8_t* auswahl = Auswahl[kPhasenBayer[Muster][phase]].data();
    const std::vector<std::vector<float>>& tabellen = Tabellen;
    const int maximum = Maximum;
    // The centre value picks the table through its channel's selection. Centres above maximum use
    // the last selection entry, and numbers above 39 use table 39, so both lookups stay in range.
    Glaette<double>(Arbeitsbild, Ausgabe, Typ, BayerMaske.data(), Maximum, [&](int v) {
        return tabellen[std::min<int>(auswahl[std::min(v, maximum)], kTabellen - 1)].data();
    });
}
