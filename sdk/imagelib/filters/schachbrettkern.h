#pragma once
// Tap tables of the checkerboard filters and their border mirrors (internal). A tap is a
// column offset dx and a row offset dy; the working copy is the template mirrored at the
// borders, and the linear offsets dy x columns + dx address the tap pixels.

#include "core/i2matrix.h"
#include "core/streifenlauf.h"

#include <cstdint>

struct SchachbrettKern
{
    static constexpr int kTaps = 40;

    // Loads n taps {dx, dy, weight} as template and working copy.
    void Lade(int n, const int (*taps)[3], int rechtsShift, int summand)
    {
        anzahl = n;
        for (int i = 0; i < n; ++i)
        {
            vorlageDx[i] = dx[i] = taps[i][0];
            vorlageDy[i] = dy[i] = taps[i][1];
            gewicht[i] = taps[i][2];
        }
        shift = rechtsShift;
        addend = summand;
    }

    std::int32_t dx[kTaps] = {};
    std::int32_t dy[kTaps] = {};
    std::int32_t vorlageDx[kTaps] = {};
    std::int32_t vorlageDy[kTaps] = {};
    std::int32_t linear[kTaps] = {};
    std::int32_t anzahl = 0;
    std::int32_t zentrum = 0;
    std::int32_t gewicht[kTaps] = {};
    std::int32_t shift = 0;
    std::int32_t addend = 0;
};

namespace schachbrett
{

// Start mirror: -t where position + t < 0, else t.
inline void SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit, int n)
{
    for (int i = 0; i < n; ++i)
        arbeit[i] = position + vorlage[i] < 0 ? -vorlage[i] : vorlage[i];
}

// End mirror: -t where position + t >= limit, else t.
inline void SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit, int n)
{
    for (int i = 0; i < n; ++i)
        arbeit[i] = position + vorlage[i] >= grenze ? -vorlage[i] : vorlage[i];
}

inline void BerechneOffsets(int n, const std::int32_t* dx, const std::int32_t* dy, std::int32_t* linear, int spalten)
{
    for (int i = 0; i < n; ++i)
        linear[i] = dy[i] * spalten + dx[i];
}

// Column offsets mirrored at the start or the end (limit = columns), linear offsets rebuilt.
inline void SpalteAnfang(SchachbrettKern& k, int spalte, int spalten)
{
    SpiegelAnfang(spalte, k.vorlageDx, k.dx, k.anzahl);
    BerechneOffsets(k.anzahl, k.dx, k.dy, k.linear, spalten);
}

inline void SpalteEnde(SchachbrettKern& k, int spalte, int spalten)
{
    SpiegelEnde(spalte, spalten, k.vorlageDx, k.dx, k.anzahl);
    BerechneOffsets(k.anzahl, k.dx, k.dy, k.linear, spalten);
}

inline void ZeileAnfang(SchachbrettKern& k, int zeile, int spalten)
{
    SpiegelAnfang(zeile, k.vorlageDy, k.dy, k.anzahl);
    BerechneOffsets(k.anzahl, k.dx, k.dy, k.linear, spalten);
}

inline void ZeileEnde(SchachbrettKern& k, int zeile, int zeilen, int spalten)
{
    SpiegelEnde(zeile, zeilen, k.vorlageDy, k.dy, k.anzahl);
    BerechneOffsets(k.anzahl, k.dx, k.dy, k.linear, spalten);
}

// Taps within two rows and columns of the centre: a group of middle pairs then reads inside the
// rows and the columns it walks.
inline bool NaheTaps(const SchachbrettKern& k)
{
    for (int i = 0; i < k.anzahl; ++i)
        if (k.vorlageDx[i] < -2 || k.vorlageDx[i] > 2 || k.vorlageDy[i] < -2 || k.vorlageDy[i] > 2)
            return false;
    return true;
}

// Middle pairs of a row walk without groups: gruppen(x, ende) may take pairs x, x + 2, ... before
// ende at once (the kernels' offsets then plain) and returns the first pair it left.
struct KeineGruppen
{
    int operator()(int x, int) const { return x; }
};

// The middle pairs from x before ende (ende - x even) in groups of sixteen columns whose reads
// stay inside a row of w columns (c + 18 <= w): sechzehn(c) filters columns c .. c + 15. Where
// columns remain, one more group ends at ende over columns already written, which out of place
// (the filters run no lanes in place) gives them the same values again, so that no pair is left
// to the far slower single kernels. Returns the first pair left.
template <class Sechzehn>
[[gnu::always_inline]] inline int Sechzehner(int x, int ende, int w, const Sechzehn& sechzehn)
{
    int c = x;
    for (; c + 16 <= ende && c + 18 <= w; c += 16)
        sechzehn(c);
    const int letzte = ende - 16;
    if (c < ende && letzte >= x && (letzte - x) % 2 == 0 && letzte + 18 <= w) {
        sechzehn(letzte);
        c = ende;
    }
    return c;
}

// One row of the two-kernel filters: kernel A on the checkerboard sites, B on the others,
// each pixel written once; flips the row flags. kernA(p) and kernB(p) give the value at
// pixel address p; gruppen may take middle pairs at once.
template <class KernA, class KernB, class Gruppen = KeineGruppen>
void ZeileAB(const std::uint16_t* ein, std::uint16_t* aus, int w, bool& startAuf, bool& endeAusser,
             SchachbrettKern& a, SchachbrettKern& b, KernA kernA, KernB kernB, Gruppen gruppen = {})
{
    int x;
    if (startAuf)
    {
        SpalteAnfang(a, 0, w);
        aus[0] = kernA(ein);
        SpalteAnfang(b, 1, w);
        aus[1] = kernB(ein + 1);
        SpalteAnfang(a, 2, w);
        SpalteAnfang(b, 2, w);
        x = 2;
    }
    else
    {
        SpalteAnfang(b, 0, w);
        aus[0] = kernB(ein);
        SpalteAnfang(a, 1, w);
        aus[1] = kernA(ein + 1);
        SpalteAnfang(b, 2, w);
        aus[2] = kernB(ein + 2);
        SpalteAnfang(a, 2, w);
        x = 3;
    }
    const int paarEnde = endeAusser ? w - 2 : w - 3;
    x = gruppen(x, paarEnde);
    for (; x < paarEnde; x += 2)
    {
        aus[x] = kernA(ein + x);
        aus[x + 1] = kernB(ein + x + 1);
    }
    if (endeAusser)
    {
        SpalteEnde(a, w - 2, w);
        aus[w - 2] = kernA(ein + w - 2);
        SpalteEnde(b, w - 1, w);
        aus[w - 1] = kernB(ein + w - 1);
    }
    else
    {
        SpalteEnde(a, w - 3, w);
        aus[w - 3] = kernA(ein + w - 3);
        SpalteEnde(b, w - 2, w);
        aus[w - 2] = kernB(ein + w - 2);
        SpalteEnde(a, w - 1, w);
        aus[w - 1] = kernA(ein + w - 1);
    }
    startAuf = !startAuf;
    endeAusser = !endeAusser;
}

// Result of the 12-tap kernels: s >> shift + addend, at least 0, low 16 bits.
inline int Ergebnis12(std::int32_t s, const SchachbrettKern& k)
{
    const std::int32_t r = (s >> k.shift) + k.addend;
    return r <= 0 ? 0 : (r & 0xFFFF);
}

// Kernel A of the 12-tap filters by tap groups: centre p + w0 (taps 0-3) + w4 (taps 4, 6, 8,
// 10) + w5 (taps 5, 7, 9, 11); equal to the tap-by-tap sum when each group has one weight.
inline int GruppenKernA(const SchachbrettKern& k, const std::uint16_t* p)
{
    const std::int32_t* o = k.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t diagonal1 = p[o[4]] + p[o[6]] + p[o[8]] + p[o[10]];
    const std::int32_t diagonal2 = p[o[5]] + p[o[7]] + p[o[9]] + p[o[11]];
    return Ergebnis12(k.zentrum * p[0] + k.gewicht[0] * kreuz + k.gewicht[4] * diagonal1 + k.gewicht[5] * diagonal2,
                      k);
}

// Row flags of the two-kernel filters: the first row starts on the checkerboard for flag 0;
// a row ends off it like it starts for an even width, the other way for an odd one.
inline void ZeilenFlags(int flag, int spalten, bool& startAuf, bool& endeAusser)
{
    startAuf = flag == 0;
    endeAusser = spalten % 2 == 0 ? startAuf : !startAuf;
}

// The rows of the two-kernel filters: row offsets mirrored at the start for rows 0 and 1,
// plain for the middle rows 2 .. zeilen-3, which mitte(2, zeilen - 2) filters, mirrored at the
// end for the last two; rand(y) filters an edge row.
template <class Rand, class Mitte>
void LaufABMit(int zeilen, int spalten, SchachbrettKern& a, SchachbrettKern& b, Rand rand, Mitte mitte)
{
    for (int y = 0; y < 2; ++y)
    {
        ZeileAnfang(a, y, spalten);
        ZeileAnfang(b, y, spalten);
        rand(y);
    }
    ZeileAnfang(a, 2, spalten);
    ZeileAnfang(b, 2, spalten);
    mitte(2, zeilen - 2);
    for (int y = zeilen - 2; y < zeilen; ++y)
    {
        ZeileEnde(a, y, zeilen, spalten);
        ZeileEnde(b, y, zeilen, spalten);
        rand(y);
    }
}

// Every row in order: zeile(y) filters row y.
template <class Zeile>
void LaufAB(int zeilen, int spalten, SchachbrettKern& a, SchachbrettKern& b, Zeile zeile)
{
    LaufABMit(zeilen, spalten, a, b, zeile, [&](int von, int bis) {
        for (int y = von; y < bis; ++y)
            zeile(y);
    });
}

// The middle rows in strips: zeile(y, a, b, startAuf, endeAusser) filters row y with the
// kernels and row flags given, which a strip copies from the middle rows' offsets and the flags
// of its first row (they flip every row). The edge rows run on the caller's kernels and flags,
// which end as after LaufAB.
template <class Zeile>
void LaufABInStreifen(int zeilen, int spalten, SchachbrettKern& a, SchachbrettKern& b, bool& startAuf,
                      bool& endeAusser, Zeile zeile)
{
    const auto rand = [&](int y) { zeile(y, a, b, startAuf, endeAusser); };
    LaufABMit(zeilen, spalten, a, b, rand, [&](int von, int bis) {
        const bool startVon = startAuf, endeVon = endeAusser;  // the flags of row von
        ZeilenStreifenLauf(von, bis, spalten, kNsStufe, [&](int y0, int y1) {
            SchachbrettKern ka = a, kb = b;
            const bool gewechselt = (y0 - von) % 2 != 0;
            bool s = startVon != gewechselt, e = endeVon != gewechselt;
            for (int y = y0; y < y1; ++y)
                zeile(y, ka, kb, s, e);
        });
        if ((bis - von) % 2 != 0)
        {
            startAuf = !startAuf;
            endeAusser = !endeAusser;
        }
    });
}

// One row of the four-kernel filters, with one kernel pair: the site kernel (C on colour rows, C' on the others) and the
// green kernel between; flips the flags; gruppen may take middle pairs at once.
template <class KernOrt, class KernGruen, class Gruppen = KeineGruppen>
void ZeileOrt(const std::uint16_t* ein, std::uint16_t* aus, int w, bool& startOrt, bool& endeOrt,
           SchachbrettKern& ort, SchachbrettKern& gruen, KernOrt kernOrt, KernGruen kernGruen, Gruppen gruppen = {})
{
    int x = 0;
    if (!startOrt)
    {
        SpalteAnfang(gruen, 0, w);
        aus[0] = kernGruen(ein);
        x = 1;
    }
    for (const int kopfEnde = startOrt ? 4 : 3; x < kopfEnde; x += 2)
    {
        SpalteAnfang(ort, x, w);
        aus[x] = kernOrt(ein + x);
        SpalteAnfang(gruen, x + 1, w);
        aus[x + 1] = kernGruen(ein + x + 1);
    }
    SpalteAnfang(ort, x, w);
    SpalteAnfang(gruen, x, w);
    const int mitteEnde = endeOrt ? w - 3 : w - 4;
    x = gruppen(x, mitteEnde);
    for (; x < mitteEnde; x += 2)
    {
        aus[x] = kernOrt(ein + x);
        aus[x + 1] = kernGruen(ein + x + 1);
    }
    for (const int schwanzEnde = endeOrt ? w - 1 : w; x < schwanzEnde; x += 2)
    {
        SpalteEnde(ort, x, w);
        aus[x] = kernOrt(ein + x);
        SpalteEnde(gruen, x + 1, w);
        aus[x + 1] = kernGruen(ein + x + 1);
    }
    if (endeOrt)
    {
        SpalteEnde(ort, w - 1, w);
        aus[w - 1] = kernOrt(ein + w - 1);
    }
    startOrt = !startOrt;
    endeOrt = !endeOrt;
}

}  // namespace schachbrett

// Run state of the two-kernel filters (SchachbrettFilter000, 001, 003) and their whole-image
// run, shared by the unrelated classes.
struct SchachbrettZustand
{
    // 1 when the column counts of the images differ, 2 the row counts; else sets the row
    // flags. 0.
    int Pruefe(int flag)
    {
        zeilen = eingabe->rows;
        spalten = eingabe->columns;
        if (ausgabe->columns != spalten)
            return 1;
        if (ausgabe->rows != zeilen)
            return 2;
        schachbrett::ZeilenFlags(flag, spalten, zeileStartAuf, zeileEndeAusser);
        return 0;
    }

    // Stores the images, checks them through the filter's PruefeBilder and the head and tail
    // zones (4 rows, 6 columns) and filters every row with its FilterZeile. 1 or 0.
    template <class Filter>
    int Lauf(Filter& filter, int flag, const I2Matrix* ein, I2Matrix* aus, SchachbrettKern& a, SchachbrettKern& b)
    {
        eingabe = ein;
        ausgabe = aus;
        if (filter.PruefeBilder(flag) != 0 || zeilen < 4 || spalten < 6)
            return 1;
        const std::int64_t w = spalten;
        schachbrett::LaufAB(zeilen, spalten, a, b,
                            [&](int y) { filter.FilterZeile(ein->pixels + y * w, aus->pixels + y * w); });
        return 0;
    }

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    bool zeileStartAuf = true;
    bool zeileEndeAusser = true;
};
