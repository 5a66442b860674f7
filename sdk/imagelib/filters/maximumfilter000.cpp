/*
 * Slides a maximum or minimum window over a 16-bit image. A run stores its arguments in the
 * members, lets Init check the sizes and allocate, and then makes a row pass, a column pass, or
 * both with a temporary image between them. The passes are templates over the fold operation, so
 * one body serves maximum and minimum. Init comes before any use of the sorted window, and
 * Freigabe ends each run; the image pointers are borrowed and stay set afterwards.
 */
#include "maximumfilter000.h"

#include "core/vektorklone.h"
#include "rangfenster.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

MaximumFilter000::~MaximumFilter000()
{
    Freigabe();
}

int MaximumFilter000::Init()
{
    // Checked first, so that a size error leaves the buffer and the output as they were.
    PruefeRangfenster(*eingabe, *ausgabe, n);
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    fensterLaenge = 2 * n + 1;
    // Releases a window left by an earlier Init, which the new allocation would otherwise leak.
    Freigabe();
    // One entry more than the 2n + 1 of a full window, so a new value can be inserted before the
    // old one is removed.
    sortiert = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(2 * n + 2)];
    if (!sortiert)
        throw 2;
    // letzter is the index of the last valid entry; -1 means empty.
    letzter = -1;
    return 0;
}

int MaximumFilter000::Freigabe()
{
    delete[] sortiert;
    // The null pointer makes a second call, such as the one from the destructor, harmless.
    sortiert = nullptr;
    return 1;
}

// Finds the place by testing both ends and then by binary search, and shifts the tail up by one.
// Capacity is not checked: the caller must hold at most 2n + 1 values beforehand.
int MaximumFilter000::Einfuegen(std::uint16_t wert)
{
    int stelle;
    if (letzter < 0 || sortiert[0] >= wert)
        stelle = 0;
    else if (wert >= sortiert[letzter])
        stelle = letzter + 1;
    else
    {
        int links = 0, rechts = letzter;
        stelle = (links + rechts) / 2;
        while (links <= rechts)
        {
            stelle = (links + rechts) / 2;
            if (wert > sortiert[stelle])
                links = stelle + 1;
            else if (wert < sortiert[stelle])
                rechts = stelle - 1;
            else
                break;
        }
        // Without an equal value, links ends on the first larger entry. Inserting 6 into {3, 5, 9}
        // ends with links = 2, giving {3, 5, 6, 9}.
        if (links > rechts)
            stelle = links;
    }
    std::memmove(sortiert + stelle + 1, sortiert + stelle, static_cast<std::size_t>(letzter + 1 - stelle) * sizeof(std::uint16_t));
    sortiert[stelle] = wert;
    ++letzter;
    return 0;
}

// Removes a single copy of the value, so duplicates keep their remaining copies.
int MaximumFilter000::Entfernen(std::uint16_t wert)
{
    int stelle;
    if (letzter < 0)
        return 1;
    if (sortiert[0] == wert)
        stelle = 0;
    else if (sortiert[letzter] == wert)
    {
        // The last entry needs no shift; shortening the valid range drops it.
        --letzter;
        return 0;
    }
    else if (letzter < 2)
        return 1;
    else
    {
        int links = 0, rechts = letzter;
        stelle = -1;
        while (links <= rechts)
        {
            const int mitte = (links + rechts) / 2;
            if (wert > sortiert[mitte])
                links = mitte + 1;
            else if (wert < sortiert[mitte])
                rechts = mitte - 1;
            else
            {
                stelle = mitte;
                break;
            }
        }
        if (stelle < 0)
            return 1;
    }
    // The ranges overlap, so memmove is required; for a lone entry it moves nothing and letzter
    // returns to -1.
    std::memmove(sortiert + stelle, sortiert + stelle + 1, static_cast<std::size_t>(letzter - stelle) * sizeof(std::uint16_t));
    --letzter;
    return 0;
}

namespace
{

struct Groesser
{
    KESTRIX_IMMER_INLINE std::uint16_t operator()(std::uint16_t a, std::uint16_t b) const { return std::max(a, b); }
};

struct Kleiner
{
    KESTRIX_IMMER_INLINE std::uint16_t operator()(std::uint16_t a, std::uint16_t b) const { return std::min(a, b); }
};

// One row; the window shrinks symmetrically at both ends, so the border values are running
// extrema that grow by two samples per step. The interior folds the 2n + 1 shifted rows in.
template <class Op>
KESTRIX_IMMER_INLINE inline void ZeilenLauf(const std::uint16_t* s, std::uint16_t* o, int laenge, int n, Op op)
{
    // On the left, position x covers samples 0..2x, so each step adds 2x - 1 and 2x. With laenge 8
    // and n 2, o[1] covers samples 0..2.
    std::uint16_t rand = s[0];
    o[0] = rand;
    for (int x = 1; x < n; ++x)
    {
        rand = op(rand, op(s[2 * x - 1], s[2 * x]));
        o[x] = rand;
    }
    rand = s[laenge - 1];
    o[laenge - 1] = rand;
    // Mirrored from the right end: position x covers 2x - laenge + 1 up to laenge - 1. With laenge
    // 8 and n 2, x = 6 adds samples 5 and 6 to sample 7.
    for (int x = laenge - 2; x >= laenge - n; --x)
    {
        rand = op(rand, op(s[2 * x - laenge + 1], s[2 * x - laenge + 2]));
        o[x] = rand;
    }
    const int ende = laenge - n;
    for (int x = n; x < ende; ++x)
        o[x] = s[x - n];
    // The shift k is the outer loop, so the inner one is a plain pass along the row. Samples of s
    // are still needed after o is written, so the two must not overlap.
    for (int k = 1; k <= 2 * n; ++k)
        for (int x = n; x < ende; ++x)
            o[x] = op(o[x], s[x - n + k]);
}

// All columns at once: the same shrinking window over whole rows, so every loop runs along a row.
template <class Op>
KESTRIX_IMMER_INLINE inline void SpaltenLauf(const std::uint16_t* s, std::uint16_t* o, int zeilen, int spalten, int n, Op op)
{
    // The widened product keeps the row offset from overflowing int on large images.
    const auto zeile = [spalten](auto* bild, int y) { return bild + static_cast<std::ptrdiff_t>(y) * spalten; };
    const auto falte = [spalten, op](std::uint16_t* ziel, const std::uint16_t* a, const std::uint16_t* b) {
        for (int x = 0; x < spalten; ++x)
            ziel[x] = op(ziel[x], op(a[x], b[x]));
    };
    std::memcpy(zeile(o, 0), zeile(s, 0), static_cast<std::size_t>(spalten) * sizeof(std::uint16_t));
    for (int y = 1; y < n; ++y)
    {
        // The output row above already holds the extremum of input rows 0..2y - 2; rows 2y - 1 and
        // 2y complete this window.
        std::memcpy(zeile(o, y), zeile(o, y - 1), static_cast<std::size_t>(spalten) * sizeof(std::uint16_t));
        falte(zeile(o, y), zeile(s, 2 * y - 1), zeile(s, 2 * y));
    }
    std::memcpy(zeile(o, zeilen - 1), zeile(s, zeilen - 1), static_cast<std::size_t>(spalten) * sizeof(std::uint16_t));
    for (int y = zeilen - 2; y >= zeilen - n; --y)
    {
        std::memcpy(zeile(o, y), zeile(o, y + 1), static_cast<std::size_t>(spalten) * sizeof(std::uint16_t));
        falte(zeile(o, y), zeile(s, 2 * y - zeilen + 1), zeile(s, 2 * y - zeilen + 2));
    }
    for (int y = n; y < zeilen - n; ++y)
    {
        std::uint16_t* ziel = zeile(o, y);
        std::memcpy(ziel, zeile(s, y - n), static_cast<std::size_t>(spalten) * sizeof(std::uint16_t));
        // After the copied row y - n exactly 2n rows remain, an even number, so taking them in
        // pairs never runs past y + n. For n = 2 the pairs are k = 1, 2 and 3, 4.
        for (int k = 1; k <= 2 * n; k += 2)
            falte(ziel, zeile(s, y - n + k), zeile(s, y - n + k + 1));
    }
}

// Chooses the operation once per image, which keeps the branch out of the sample loops.
KESTRIX_VEKTORKLONE void SpaltenLaeufe(const std::uint16_t* s, std::uint16_t* o, int zeilen, int spalten, int n, bool minimum)
{
    if (minimum)
        SpaltenLauf(s, o, zeilen, spalten, n, Kleiner{});
    else
        SpaltenLauf(s, o, zeilen, spalten, n, Groesser{});
}

} // namespace

// Checks no sizes itself; the members call it after Init has done so.
KESTRIX_VEKTORKLONE void FensterZeilen(const std::uint16_t* s, std::uint16_t* o, int zeilen, int spalten, int n, bool minimum)
{
    for (int y = 0; y < zeilen; ++y)
    {
        const std::uint16_t* quelle = s + static_cast<std::ptrdiff_t>(y) * spalten;
        std::uint16_t* ziel = o + static_cast<std::ptrdiff_t>(y) * spalten;
        if (minimum)
            ZeilenLauf(quelle, ziel, spalten, n, Kleiner{});
        else
            ZeilenLauf(quelle, ziel, spalten, n, Groesser{});
    }
}


// The extremum of a rectangle is the extremum of its row extrema, so two line passes replace the
// square window. All of ein is read into temp before aus is first written.
int MaximumFilter000::Zweipass(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus, bool minimum)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    auto* temp = static_cast<std::uint16_t*>(
        std::malloc(static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten) * sizeof(std::uint16_t)));
    if (!temp)
    {
        // Thrown before aus is touched; the window from Init is released first.
        Freigabe();
        throw 2;
    }
    FensterZeilen(ein.pixels, temp, zeilen, spalten, n, minimum);
    SpaltenLaeufe(temp, aus.pixels, zeilen, spalten, n, minimum);
    std::free(temp);
    Freigabe();
    return 0;
}

int MaximumFilter000::StartMaximum(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return Zweipass(n, ein, aus, false);
}

int MaximumFilter000::StartMinimum(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return Zweipass(n, ein, aus, true);
}

// Horizontal window only, written straight into aus, which therefore must not share pixels with
// ein.
int MaximumFilter000::StartMaximumZeilen(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    FensterZeilen(ein.pixels, aus.pixels, zeilen, spalten, n, false);
    Freigabe();
    return 0;
}

int MaximumFilter000::StartMaximumSpalten(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    Init();
    // Reads ein directly instead of a row result, so the window is one column wide; ein and aus
    // must again be separate.
    SpaltenLaeufe(ein.pixels, aus.pixels, zeilen, spalten, n, false);
    Freigabe();
    return 0;
}
