/*
 * Averages noise in even areas and leaves detail alone, judging each pixel by gradients weighted
 * with its brightness. FilterBereich, or FilterBereichBayer once per colour phase, hands pixel
 * access to Arbeitslauf, which fills a bordered work copy, filters it and writes the inner part
 * back. FilterArbeitsbild runs Mass, then GlattesMass on its result, then FensterMittel or
 * Regionenwachstum by Modus. The steps share the weight table, the measure planes and the column
 * sums as members, so one object serves one run at a time. A Maximum of 0 makes both entry points
 * return without writing.
 */
#include "rauschfilteradaptiv.h"

#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

// Gain of the weight table, falling as the strength rises: 0.25 gives 0.5, 0.5 gives 0.25. From 1
// on it is 0, so every gradient weighs nothing and the whole plane counts as flat. At 0 or below
// it is the maximum, so without the ramp each weight from value 1 on is at least 1 and the
// smallest gradient counts.
double VerstaerkungAus(double staerke, int maximum)
{
    if (staerke > 0.0 && staerke < 1.0)
        return 0.125 / staerke;
    return staerke >= 1.0 ? 0.0 : static_cast<double>(maximum);
}

// Resetting the descriptor is what makes BereiteArbeitsbilderVor allocate the plane anew.
void Freigeben(I2Matrix& bild)
{
    std::free(bild.pixels);
    bild = I2Matrix{};
}

// Nearest index in 0..n - 1 with the parity of i (the same Bayer phase), or the nearest at
// all when the plane has no such index.
int GleichePhase(int i, int n)
{
    // The lowest bit keeps the phase of negative indexes too: -1 gives 1 and -2 gives 0. Past the
    // end of n = 8, index 9 gives 7 and index 8 gives 6.
    if (i < 0)
        i = i & 1;
    else if (i > n - 1)
        i = ((n - 1 - i) % 2 == 0) ? n - 1 : n - 2;
    // Needed for a plane of one row or column, where the steps above can give 1 or -1.
    return std::clamp(i, 0, n - 1);
}

// A gradient term scaled by the weight: its truncated value, 255 from 256 on.
inline int Term(int betrag, double gewicht)
{
    // Compared as a double before the cast, so a huge product cannot overflow the int. The cap
    // also keeps the sum of four terms at 1020 or less, which fits the 16-bit measure plane.
    const double v = betrag * gewicht;
    return v >= 256.0 ? 255 : static_cast<int>(v);
}

inline std::uint16_t* Zeile(I2Matrix& b, int y)
{
    return b.pixels + static_cast<std::ptrdiff_t>(y) * b.columns;
}

inline const std::uint16_t* Zeile(const I2Matrix& b, int y)
{
    return b.pixels + static_cast<std::ptrdiff_t>(y) * b.columns;
}

}  // namespace

RauschfilterAdaptiv::RauschfilterAdaptiv()
{
    // Equal weights make the region mean a plain one until SetzeGewichtsMaske is called.
    for (auto& zeile : GewichtsMaske)
        std::fill(std::begin(zeile), std::end(zeile), std::int16_t{1});
    BaueGewichtstabelle(false, RampenSchwelle);
}

// EingabeArbeit and AusgabeArbeit are not freed here: they refer to the pixels that Arbeitslauf
// owns and frees, and are valid only during its run.
RauschfilterAdaptiv::~RauschfilterAdaptiv()
{
    Freigeben(MassBild);
    Freigeben(GlattMassBild);
    Freigeben(FlachMaske);
}

void RauschfilterAdaptiv::SetzeGewichtsMaske(const std::int16_t maske[7][7])
{
    // The size comes from the member, because the parameter is only a pointer. Regionenwachstum
    // reads the mask from [0][0] on, so a window of 3 uses the entries [0][0] to [2][2] with the
    // centre weight at [1][1].
    std::memcpy(GewichtsMaske, maske, sizeof GewichtsMaske);
}

// The upper limit of 7 matches the fixed arrays in FlickenMittel and Regionenwachstum. A window of
// 1 is accepted only in the modes that grow regions.
bool RauschfilterAdaptiv::FensterPasst() const
{
    if (Modus == 0 || Modus == 2)
        return Fenster == 3 || Fenster == 5 || Fenster == 7;
    return Fenster >= 1 && Fenster <= 7 && Fenster % 2 == 1;
}

// Values are stored even when 1 is returned. A maximum out of range becomes 0, which stops the
// filters, while an unsuitable window makes them copy the region. A threshold outside 0 to 0.5,
// limits excluded, is replaced by 0.05. Maximum and gain have to be set before the table is built
// from them.
int RauschfilterAdaptiv::Init(int maximum, double staerke, int fenster, bool rampe, double schwelle)
{
    const bool maximumPasst = maximum >= 0 && maximum <= 65535;
    Maximum = maximumPasst ? maximum : 0;
    Staerke = staerke;
    Fenster = fenster;
    Rampe = rampe;
    Verstaerkung = VerstaerkungAus(staerke, Maximum);
    RampenSchwelle = (schwelle > 0.0 && schwelle < 0.5) ? schwelle : 0.05;
    BaueGewichtstabelle(Rampe, RampenSchwelle);
    return maximumPasst && FensterPasst() ? 0 : 1;
}

void RauschfilterAdaptiv::SetzeStaerke(double staerke)
{
    Verstaerkung = VerstaerkungAus(staerke, Maximum);
}

void RauschfilterAdaptiv::HoleParameter(int* maximum, double* staerke, int* fenster, std::uint8_t* rampe,
                                        double* schwelle) const
{
    *maximum = Maximum;
    *staerke = Staerke;
    *fenster = Fenster;
    *rampe = Rampe ? 1 : 0;
    *schwelle = RampenSchwelle;
}

// Fills one weight per pixel value: g / v, so a gradient counts relative to brightness, and with
// rampe a linear rise below the knee that keeps dark pixels from getting huge weights. For m 1000
// and a threshold of 0.05 the knee is 50: T[25] = g x 25 / 2500 = g / 100, T[50] = g / 50, T[100]
// = g / 100.
void RauschfilterAdaptiv::BaueGewichtstabelle(bool rampe, double schwelle)
{
    const int m = Maximum;
    const double g = Verstaerkung;
    Tabelle.assign(static_cast<std::size_t>(m) + 1, 0.0);
    // Starting at 1 avoids a division by 0; T[0] stays 0, so a pixel of value 0 always counts as
    // flat.
    int k = 1;
    if (rampe)
    {
        const double knie = m * schwelle;
        k = static_cast<int>(knie);
        for (int v = 0; v < k; ++v)
            Tabelle[v] = g * v / (knie * knie);
        // T[0] stays 0 also when the knee lies below 1.
        k = std::max(k, 1);
    }
    for (int v = k; v <= m; ++v)
        Tabelle[v] = g / v;
}

bool RauschfilterAdaptiv::BereiteArbeitsbilderVor(I2Matrix& ein, I2Matrix& aus)
{
    // The descriptors still hold the size of the previous run; the planes are kept while it stays
    // the same, and released together when it changes.
    if (ein.rows != EingabeArbeit.rows || ein.columns != EingabeArbeit.columns || aus.rows != EingabeArbeit.rows ||
        aus.columns != EingabeArbeit.columns)
    {
        Freigeben(MassBild);
        Freigeben(GlattMassBild);
        Freigeben(FlachMaske);
    }
    EingabeArbeit = ein;
    AusgabeArbeit = aus;
    for (I2Matrix* bild : {&MassBild, &GlattMassBild, &FlachMaske})
    {
        // After a failure the planes already allocated stay for the next run of the same size.
        if (!bild->pixels && !ArbeitsbildAnlegen(*bild, aus.rows, aus.columns))
            return false;
        std::memset(bild->pixels, 0, static_cast<std::size_t>(aus.rows) * aus.columns * sizeof(std::uint16_t));
    }
    return true;
}

// Runs the filter on a bordered copy: hole(i, j) supplies the input and is also asked for negative
// and too large indexes, schreibe(i, j, v) receives the results of the inner part. False when a
// plane cannot be allocated, and schreibe is then not called.
template <class Hole, class Schreibe>
bool RauschfilterAdaptiv::Arbeitslauf(int zeilen, int spalten, Hole hole, Schreibe schreibe)
{
    // The filters leave out 3 + Fenster / 2 pixels at each side: 1 for the gradient, 2 for the 5 x
    // 5 mean, the rest for the window. With a window of 5 the first filtered row is 5, just where
    // the inner part begins.
    const int rand = Fenster / 2 + 3;
    I2Matrix ein, aus;
    bool ok = ArbeitsbildAnlegen(ein, zeilen + 2 * rand, spalten + 2 * rand) &&
              ArbeitsbildAnlegen(aus, zeilen + 2 * rand, spalten + 2 * rand) && BereiteArbeitsbilderVor(ein, aus);
    if (ok)
    {
        for (int i = 0; i < ein.rows; ++i)
        {
            std::uint16_t* z = Zeile(ein, i);
            for (int j = 0; j < ein.columns; ++j)
                z[j] = hole(i - rand, j - rand);
        }
        FilterArbeitsbild();
        for (int i = 0; i < zeilen; ++i)
        {
            const std::uint16_t* z = Zeile(aus, i + rand) + rand;
            for (int j = 0; j < spalten; ++j)
                schreibe(i, j, z[j]);
        }
    }
    // Reached after a failed allocation as well, so neither work plane outlives the call.
    Freigeben(ein);
    Freigeben(aus);
    return ok;
}

// The region's last row and column belong to it, and aus has to have exactly its size; otherwise
// nothing is written. An unsuitable window copies the region instead of filtering it.
void RauschfilterAdaptiv::FilterBereich(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus)
{
    const int zeilen = bereich.lastRow - bereich.firstRow + 1, spalten = bereich.lastColumn - bereich.firstColumn + 1;
    if (Maximum == 0 || aus.rows != zeilen || aus.columns != spalten || zeilen < 1 || spalten < 1 || ein.rows < 1 ||
        ein.columns < 1)
        return;
    // Edge replication; where the enlarged region lies inside the input, the real neighbours.
    auto hole = [&](int i, int j) {
        return Zeile(ein, std::clamp(bereich.firstRow + i, 0, ein.rows - 1))[std::clamp(bereich.firstColumn + j, 0,
                                                                                       ein.columns - 1)];
    };
    auto schreibe = [&](int i, int j, std::uint16_t v) { Zeile(aus, i)[j] = v; };
    if (!FensterPasst())
    {
        for (int i = 0; i < zeilen; ++i)
            for (int j = 0; j < spalten; ++j)
                schreibe(i, j, hole(i, j));
        return;
    }
    Arbeitslauf(zeilen, spalten, hole, schreibe);
}

// Filters each of the four Bayer phases as a plane of its own, so different colours are never
// averaged together. The phases are counted from the region's first pixel, and the checks are
// those of FilterBereich.
void RauschfilterAdaptiv::FilterBereichBayer(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus)
{
    const int zeilen = bereich.lastRow - bereich.firstRow + 1, spalten = bereich.lastColumn - bereich.firstColumn + 1;
    if (Maximum == 0 || aus.rows != zeilen || aus.columns != spalten || zeilen < 1 || spalten < 1 || ein.rows < 1 ||
        ein.columns < 1)
        return;
    const bool filtern = FensterPasst();
    for (int phase = 0; phase < 4; ++phase)
    {
        const int pz = phase / 2, ps = phase % 2;
        // Phase 0 takes the extra line of an odd size: 5 rows split into 3 and 2. A region one row
        // high has no second phase, hence the skip below.
        const int zp = pz == 0 ? (zeilen + 1) / 2 : zeilen / 2;
        const int sp = ps == 0 ? (spalten + 1) / 2 : spalten / 2;
        if (zp == 0 || sp == 0)
            continue;
        auto hole = [&](int i, int j) {
            // A plain clamp would turn row -1 into row 0 and so bring in another colour; here it
            // becomes row 1.
            const int y = GleichePhase(bereich.firstRow + pz + 2 * i, ein.rows);
            const int x = GleichePhase(bereich.firstColumn + ps + 2 * j, ein.columns);
            return Zeile(ein, y)[x];
        };
        auto schreibe = [&](int i, int j, std::uint16_t v) { Zeile(aus, pz + 2 * i)[ps + 2 * j] = v; };
        if (!filtern)
        {
            for (int i = 0; i < zp; ++i)
                for (int j = 0; j < sp; ++j)
                    schreibe(i, j, hole(i, j));
        }
        else if (!Arbeitslauf(zp, sp, hole, schreibe))
            return;
    }
}

void RauschfilterAdaptiv::FilterArbeitsbild()
{
    if (!FensterPasst())
        return;
    const I2Matrix& ein = EingabeArbeit;
    int r0 = 0, c0 = 0, r1 = ein.rows - 1, c1 = ein.columns - 1;
    // Bearbeitung applies only when its last row is above 0 and is then cut to the plane. Its
    // coordinates count in the bordered work plane, not in the caller's image.
    if (Bearbeitung.lastRow > 0)
    {
        r0 = std::max(Bearbeitung.firstRow, 0);
        c0 = std::max(Bearbeitung.firstColumn, 0);
        r1 = std::min(Bearbeitung.lastRow, r1);
        c1 = std::min(Bearbeitung.lastColumn, c1);
    }
    // Pixels outside the output range keep their input value.
    std::memcpy(AusgabeArbeit.pixels, ein.pixels,
                static_cast<std::size_t>(ein.rows) * ein.columns * sizeof(std::uint16_t));
    const std::size_t breite = static_cast<std::size_t>(ein.columns);
    // The column buffers only grow, so smaller planes reuse them; they are indexed by the plane's
    // own column.
    if (SpaltenSumme.size() < breite)
    {
        SpaltenSumme.resize(breite);
        SpaltenAnzahl.resize(breite);
    }
    Mass(r0, c0, r1, c1);
    GlattesMass(r0, c0, r1, c1);
    if (Modus == 0 || Modus == 2)
        FensterMittel(r0, c0, r1, c1);
    else
        Regionenwachstum(r0, c0, r1, c1);
}

void RauschfilterAdaptiv::Mass(int r0, int c0, int r1, int c1)
{
    const I2Matrix& ein = EingabeArbeit;
    const std::ptrdiff_t w = ein.columns;
    const double* t = Tabelle.data();
    const int m = Maximum;
    for (int y = r0 + 1; y <= r1 - 1; ++y)
    {
        const std::uint16_t* p = Zeile(ein, y);
        std::uint16_t* mass = Zeile(MassBild, y);
        std::uint16_t* flach = Zeile(FlachMaske, y);
        for (int x = c0 + 1; x <= c1 - 1; ++x)
        {
            const std::uint16_t* e = p + x;
            const int ol = e[-w - 1], om = e[-w], or_ = e[-w + 1], l = e[-1], c = e[0], r = e[1];
            const int ul = e[w - 1], um = e[w], ur = e[w + 1];
            // Pixels above Maximum use the last entry, as the table ends there.
            const double g = t[std::min<int>(c, m)];
            int summe = Term(std::abs((ol + 2 * om + or_) - (ul + 2 * um + ur)), g) +
                        Term(std::abs((ol + 2 * l + ul) - (or_ + 2 * r + ur)), g);
            if (VierRichtungen)
                summe += Term(std::abs((l + c + 2 * ol) - (r + 2 * ur + um)), g) +
                         Term(std::abs((om + 2 * or_ + r) - (l + 2 * ul + um)), g);
            mass[x] = static_cast<std::uint16_t>(summe);
            flach[x] = summe == 0 ? 1 : 0;
        }
    }
}

// Forms the 5 x 5 mean of the measure from column sums and a window moving along the row. It
// begins 3 pixels inside, because the measure itself exists only from 1 pixel inside.
void RauschfilterAdaptiv::GlattesMass(int r0, int c0, int r1, int c1)
{
    std::int64_t* s = SpaltenSumme.data();
    for (int y = r0 + 3; y <= r1 - 3; ++y)
    {
        for (int x = c0 + 1; x <= c1 - 1; ++x)
        {
            std::int64_t summe = 0;
            for (int dy = -2; dy <= 2; ++dy)
                summe += Zeile(MassBild, y + dy)[x];
            s[x] = summe;
        }
        std::uint16_t* glatt = Zeile(GlattMassBild, y);
        std::int64_t fenster = 0;
        // Loads the first four columns; the loop below adds the fifth before it uses the sum and
        // drops the leftmost afterwards. The second condition keeps narrow planes within range.
        for (int x = c0 + 1; x <= c0 + 4 && x <= c1 - 1; ++x)
            fenster += s[x];
        for (int x = c0 + 3; x <= c1 - 3; ++x)
        {
            fenster += s[x + 2];
            // The factor is 1 / 25 and the cast truncates, so a window sum of up to 24 still gives
            // 0, the value the later steps take as smooth.
            glatt[x] = static_cast<std::uint16_t>(0.04 * static_cast<double>(fenster));
            fenster -= s[x - 2];
        }
    }
}

// Means the input pixels that are connected to the centre within the window through up, down, left
// and right neighbours whose flag matches flach. The centre is counted without a test, so the
// divisor is at least 1.
int RauschfilterAdaptiv::FlickenMittel(int y, int x, const I2Matrix& maske, bool flach)
{
    const int h = Fenster / 2;
    // A frame of zeros around the window of at most 7 x 7 stops the growth at its edge without
    // bounds tests.
    std::uint8_t gitter[9][9] = {};
    for (int i = 0; i < Fenster; ++i)
    {
        const std::uint16_t* z = Zeile(maske, y - h + i) + x - h;
        for (int j = 0; j < Fenster; ++j)
            gitter[i + 1][j + 1] = ((z[j] != 0) == flach) ? 1 : 0;
    }
    std::int64_t summe = 0;
    std::int64_t anzahl = 0;
    int stapel[81][2];
    int oben = 0;
    stapel[oben][0] = h + 1;
    stapel[oben][1] = h + 1;
    ++oben;
    gitter[h + 1][h + 1] = 0;
    while (oben > 0)
    {
        --oben;
        const int i = stapel[oben][0], j = stapel[oben][1];
        // The extra -1 takes the frame back out of the grid indexes.
        summe += Zeile(EingabeArbeit, y - h + i - 1)[x - h + j - 1];
        ++anzahl;
        const int nachbarn[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (const auto& n : nachbarn)
            if (gitter[n[0]][n[1]])
            {
                // Cleared when pushed, not when popped, so no cell is stacked or counted twice.
                gitter[n[0]][n[1]] = 0;
                stapel[oben][0] = n[0];
                stapel[oben][1] = n[1];
                ++oben;
            }
    }
    // Integer division: the quotient of two integers truncates as the double mean would.
    return static_cast<int>(summe / anzahl);
}

// Where the smoothed measure is 0, the output is the mean of the window pixels whose smoothed
// measure is 0 too. Elsewhere Modus 2 takes the connected patch for flat pixels, and the remaining
// pixels keep their input. Six such pixels summing to 6030 give 1005.
void RauschfilterAdaptiv::FensterMittel(int r0, int c0, int r1, int c1)
{
    const I2Matrix& ein = EingabeArbeit;
    const int h = Fenster / 2;
    // These limits keep the whole window where GlattesMass has written results.
    const int ya = r0 + 3 + h, yb = r1 - 3 - h, xa = c0 + 3 + h, xb = c1 - 3 - h;
    std::int64_t* s = SpaltenSumme.data();
    std::int32_t* n = SpaltenAnzahl.data();
    for (int y = ya; y <= yb; ++y)
    {
        // Column sums of I over S = 0 for the row's windows.
        for (int x = xa - h; x <= xb + h; ++x)
        {
            std::int64_t summe = 0;
            std::int32_t anzahl = 0;
            for (int dy = -h; dy <= h; ++dy)
                if (Zeile(GlattMassBild, y + dy)[x] == 0)
                {
                    summe += Zeile(ein, y + dy)[x];
                    ++anzahl;
                }
            s[x] = summe;
            n[x] = anzahl;
        }
        std::int64_t summe = 0;
        std::int32_t anzahl = 0;
        // Loads all window columns but the rightmost, which the loop adds for each pixel before
        // the leftmost is taken away.
        for (int x = xa - h; x < xa + h; ++x)
        {
            summe += s[x];
            anzahl += n[x];
        }
        const std::uint16_t* glatt = Zeile(GlattMassBild, y);
        const std::uint16_t* flach = Zeile(FlachMaske, y);
        const std::uint16_t* e = Zeile(ein, y);
        std::uint16_t* a = Zeile(AusgabeArbeit, y);
        for (int x = xa; x <= xb; ++x)
        {
            summe += s[x + h];
            anzahl += n[x + h];
            // The centre itself is among the counted pixels here, so anzahl is at least 1.
            if (glatt[x] == 0)
                a[x] = static_cast<std::uint16_t>(summe / anzahl);
            else if (Modus != 0 && flach[x] == 1)
                a[x] = static_cast<std::uint16_t>(FlickenMittel(y, x, FlachMaske, true));
            else
                a[x] = e[x];
            summe -= s[x - h];
            anzahl -= n[x - h];
        }
    }
}

// Replaces each pixel by the weighted mean of the region grown from it. Smooth pixels grow over a
// smoothed measure of 0, flat ones over the flat mask, and others stand alone. Inputs are read
// from the work copy and results go to a separate plane, so filtered values never feed into a
// neighbour.
void RauschfilterAdaptiv::Regionenwachstum(int r0, int c0, int r1, int c1)
{
    const I2Matrix& ein = EingabeArbeit;
    const int f = Fenster, h = f / 2;
    const int ya = r0 + 3 + h, yb = r1 - 3 - h, xa = c0 + 3 + h, xb = c1 - 3 - h;
    bool auswahl[7][7] = {};
    // Breadth-first from the centre over the cells whose flag test holds.
    auto wachse = [&](int y, int x, auto gehoert) {
        std::memset(auswahl, 0, sizeof auswahl);
        // Cells are marked as they enter, so each enters once and 49 places suffice for a 7 x 7
        // window.
        int schlange[49][2];
        int kopf = 0, ende = 0;
        auswahl[h][h] = true;
        schlange[ende][0] = h;
        schlange[ende][1] = h;
        ++ende;
        while (kopf < ende)
        {
            const int i = schlange[kopf][0], j = schlange[kopf][1];
            ++kopf;
            const int nachbarn[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& nb : nachbarn)
            {
                const int ni = nb[0], nj = nb[1];
                // The bounds come first, as the selection and the flag test must not be asked
                // outside the window.
                if (ni < 0 || nj < 0 || ni >= f || nj >= f || auswahl[ni][nj] || !gehoert(y - h + ni, x - h + nj))
                    continue;
                auswahl[ni][nj] = true;
                schlange[ende][0] = ni;
                schlange[ende][1] = nj;
                ++ende;
            }
        }
    };
    auto sGleichNull = [&](int yy, int xx) { return Zeile(GlattMassBild, yy)[xx] == 0; };
    auto flach = [&](int yy, int xx) { return Zeile(FlachMaske, yy)[xx] == 1; };
    for (int y = ya; y <= yb; ++y)
    {
        for (int x = xa; x <= xb; ++x)
        {
            const bool sNull = sGleichNull(y, x);
            // The selection of the row's previous pixel can be reused only if that pixel was
            // smooth as well; the first pixel of a row has none. This ties the loop to running
            // from left to right.
            if (sNull && (x == xa || !sGleichNull(y, x - 1)))
                wachse(y, x, sGleichNull);
            else if (sNull)
            {
                // The previous selection moved one column; the new right column grows from
                // its left neighbours, then up and down within the column.
                bool links[7];
                for (int i = 0; i < f; ++i)
                {
                    // The old right column becomes the left neighbour of the new one. It is kept
                    // apart because a window of 1 has no column f - 2 to read it from.
                    links[i] = auswahl[i][f - 1];
                    for (int j = 0; j + 1 < f; ++j)
                        auswahl[i][j] = auswahl[i][j + 1];
                }
                const int xn = x + h;
                for (int i = 0; i < f; ++i)
                    auswahl[i][f - 1] = links[i] && sGleichNull(y - h + i, xn);
                // One downward pass carries a selection down the whole column but only one cell
                // up, so passes repeat until nothing changes.
                for (bool geaendert = true; geaendert;)
                {
                    geaendert = false;
                    for (int i = 0; i < f; ++i)
                        if (!auswahl[i][f - 1] && sGleichNull(y - h + i, xn) &&
                            ((i > 0 && auswahl[i - 1][f - 1]) || (i + 1 < f && auswahl[i + 1][f - 1])))
                            auswahl[i][f - 1] = geaendert = true;
                }
            }
            else if (flach(y, x))
                wachse(y, x, flach);
            else
            {
                // Only the centre is left, so the weighted mean returns the pixel's own value,
                // provided its weight is not 0.
                std::memset(auswahl, 0, sizeof auswahl);
                auswahl[h][h] = true;
            }
            std::int64_t summe = 0, gewichte = 0;
            for (int i = 0; i < f; ++i)
            {
                const std::uint16_t* z = Zeile(ein, y - h + i) + x - h;
                for (int j = 0; j < f; ++j)
                    if (auswahl[i][j])
                    {
                        summe += static_cast<std::int64_t>(GewichtsMaske[i][j]) * z[j];
                        gewichte += GewichtsMaske[i][j];
                    }
            }
            // Values 1000 with weight 2 and 1300 with weight 1 give 3300 / 3 = 1100. Weights that
            // sum to 0 give 0 instead of a division.
            Zeile(AusgabeArbeit, y)[x] = static_cast<std::uint16_t>(gewichte != 0 ? summe / gewichte : 0);
        }
    }
}
