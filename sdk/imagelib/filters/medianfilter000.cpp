/*
 * Replaces each interior pixel of a 16-bit image by the median of the square window around it and
 * copies the rest unchanged. Start drives a frame: it stores the images and n, lets Init check
 * sizes and allocate, walks the rows and ends with Freigabe. For n of 1 or 2 a free function
 * handles a whole row with scratch space local to Start; otherwise members carry the window from
 * step to step. There slotAufRang and rangVonSlot must stay inverse permutations: the median is
 * read through the first, and insertion starts from the second.
 */
#include "medianfilter000.h"

#include "core/vektorklone.h"
#include "rangfenster.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace
{

// Compare-exchange: a gets the smaller value. Branch-free so the pixel loops vectorise.
KESTRIX_IMMER_INLINE inline void S(std::uint16_t& a, std::uint16_t& b)
{
    // The minimum waits in a temporary because a must keep its old value until b has taken the
    // maximum.
    const std::uint16_t kleiner = std::min(a, b);
    b = std::max(a, b);
    a = kleiner;
}

KESTRIX_IMMER_INLINE inline std::uint16_t Median3(std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    // With 7, 2 and 5: min(7, 2) is 2, min(7, 5) is 5, and the larger of these, 5, is the median.
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// 3 x 3: each column of three is sorted once per row and shared by three windows; the median
// is then the median of the largest minimum, the median of the medians and the smallest maximum.
KESTRIX_VEKTORKLONE void Median3x3Zeile(const std::uint16_t* __restrict oben, std::ptrdiff_t spalten, std::uint16_t* __restrict ziel,
                    std::uint16_t* __restrict klein, std::uint16_t* __restrict mitte, std::uint16_t* __restrict gross)
{
    // The __restrict pointers are a promise that the target row and the three scratch rows do not
    // overlap the input rows.
    const std::uint16_t* __restrict m = oben + spalten;
    const std::uint16_t* __restrict u = m + spalten;
    for (std::ptrdiff_t x = 0; x < spalten; ++x)
    {
        std::uint16_t a = oben[x], b = m[x], c = u[x];
        // The first two exchanges bring the largest value into c, the third orders the remaining
        // two.
        S(a, b);
        S(b, c);
        S(a, b);
        klein[x] = a;
        mitte[x] = b;
        gross[x] = c;
    }
    // The first and last column lack a neighbour on one side; Start fills them by copying.
    for (std::ptrdiff_t x = 1; x < spalten - 1; ++x)
    {
        // For the sorted columns (1, 5, 9), (2, 3, 4) and (6, 7, 8) the three candidates are 6, 5
        // and 4, and their median 5 is also the median of all nine values.
        const std::uint16_t hoechstesMinimum = std::max(std::max(klein[x - 1], klein[x]), klein[x + 1]);
        const std::uint16_t mittlererMedian = Median3(mitte[x - 1], mitte[x], mitte[x + 1]);
        const std::uint16_t kleinstesMaximum = std::min(std::min(gross[x - 1], gross[x]), gross[x + 1]);
        ziel[x] = Median3(hoechstesMinimum, mittlererMedian, kleinstesMaximum);
    }
}

// 5 x 5: each column of five is sorted once per row (9 comparators) and shared by five
// windows; a 68-comparator network then selects the 13th of the five sorted columns.
KESTRIX_VEKTORKLONE void Median5x5Zeile(const std::uint16_t* __restrict oben, std::ptrdiff_t spalten,
                                        std::uint16_t* __restrict ziel, std::uint16_t* __restrict raenge)
{
    // The scratch block holds five rows of length spalten, k0 with the smallest value of each
    // column up to k4 with the largest. Start sizes it as (2n + 1) * spalten, which is exactly
    // this for n = 2.
    std::uint16_t* __restrict k0 = raenge;
    std::uint16_t* __restrict k1 = k0 + spalten;
    std::uint16_t* __restrict k2 = k1 + spalten;
    std::uint16_t* __restrict k3 = k2 + spalten;
    std::uint16_t* __restrict k4 = k3 + spalten;
    for (std::ptrdiff_t x = 0; x < spalten; ++x)
    {
        std::uint16_t a0 = oben[x], a1 = oben[x + spalten], a2 = oben[x + 2 * spalten], a3 = oben[x + 3 * spalten],
                      a4 = oben[x + 4 * spalten];
        S(a0, a1); S(a3, a4); S(a2, a4); S(a2, a3); S(a0, a3); S(a0, a2); S(a1, a4); S(a1, a3); S(a1, a2);
        k0[x] = a0;
        k1[x] = a1;
        k2[x] = a2;
        k3[x] = a3;
        k4[x] = a4;
    }
    for (std::ptrdiff_t x = 2; x < spalten - 2; ++x)
    {
        // The values are loaded rank by rank, so p0 to p4 are the five column minima and p20 to
        // p24 the maxima. The network below relies on this presorted layout; loading in another
        // order breaks the selection.
        std::uint16_t p0 = k0[x - 2], p1 = k0[x - 1], p2 = k0[x], p3 = k0[x + 1], p4 = k0[x + 2];
        std::uint16_t p5 = k1[x - 2], p6 = k1[x - 1], p7 = k1[x], p8 = k1[x + 1], p9 = k1[x + 2];
        std::uint16_t p10 = k2[x - 2], p11 = k2[x - 1], p12 = k2[x], p13 = k2[x + 1], p14 = k2[x + 2];
        std::uint16_t p15 = k3[x - 2], p16 = k3[x - 1], p17 = k3[x], p18 = k3[x + 1], p19 = k3[x + 2];
        std::uint16_t p20 = k4[x - 2], p21 = k4[x - 1], p22 = k4[x], p23 = k4[x + 1], p24 = k4[x + 2];
        // The exchanges build on each other, so their order is part of the algorithm. Only p12 is
        // read afterwards.
        S(p6, p7); S(p5, p7); S(p9, p10); S(p8, p10); S(p8, p9); S(p12, p13); S(p11, p13); S(p11, p12); S(p15, p16);
        S(p14, p16); S(p14, p15); S(p18, p19); S(p17, p18); S(p20, p21); S(p2, p5); S(p3, p6); S(p0, p6); S(p4, p7);
        S(p1, p4); S(p11, p14); S(p12, p15); S(p9, p15); S(p9, p12); S(p10, p16); S(p10, p13); S(p20, p23);
        S(p17, p20); S(p18, p24); S(p18, p21); S(p19, p22); S(p8, p17); S(p0, p18); S(p0, p9); S(p10, p19);
        S(p2, p11); S(p4, p22); S(p5, p14); S(p15, p24); S(p6, p15); S(p7, p16); S(p7, p19); S(p15, p23); S(p7, p15);
        S(p1, p9); S(p3, p11); S(p5, p17); S(p11, p17); S(p9, p17); S(p4, p10); S(p6, p12); S(p7, p14); S(p4, p6);
        S(p4, p7); S(p12, p14); S(p10, p14); S(p6, p7); S(p10, p12); S(p6, p10); S(p6, p17); S(p12, p17); S(p7, p17);
        S(p7, p10); S(p12, p18); S(p7, p12); S(p10, p18); S(p12, p20); S(p10, p20); S(p10, p12);
        ziel[x] = p12;
    }
}

} // namespace

MedianFilter000::~MedianFilter000()
{
    // A virtual call in a destructor resolves to this class's own version, so an override in a
    // derived class is not reached here.
    Freigabe();
}

int MedianFilter000::Init()
{
    // Passing this check means columns >= 2n + 3, so each processed row has at least three
    // interior pixels and the first window always fits.
    PruefeRangfenster(*eingabe, *ausgabe, n);
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    fensterLaenge = 2 * n + 1;
    fensterGroesse = fensterLaenge * fensterLaenge;
    // Zero-based middle rank, equal to (fensterGroesse - 1) / 2: n = 3 gives 8 * 3 = 24, with 24
    // of the 49 values on either side.
    medianRang = (2 * n + 2) * n;
    const std::size_t anzahl = static_cast<std::size_t>(fensterGroesse);
    fenster = new (std::nothrow) std::uint16_t[anzahl];
    rangVonSlot = new (std::nothrow) std::int32_t[anzahl];
    slotAufRang = new (std::nothrow) std::int32_t[anzahl];
    // Any of the three may have failed; deleting a null pointer does nothing, so Freigabe can
    // clean up a partial allocation.
    if (!fenster || !rangVonSlot || !slotAufRang)
    {
        Freigabe();
        throw 2;
    }
    return 1;
}

int MedianFilter000::Freigabe()
{
    delete[] fenster;
    delete[] rangVonSlot;
    delete[] slotAufRang;
    // Nulling the pointers lets the destructor call this again after Start has already done so.
    fenster = nullptr;
    rangVonSlot = nullptr;
    slotAufRang = nullptr;
    return 1;
}

int MedianFilter000::FensterLaden()
{
    // Top left corner of the window: n rows up and n pixels left of lesen.
    const std::uint16_t* ecke = lesen - static_cast<std::ptrdiff_t>(n) * (spalten + 1);
    // Slots are filled column by column, so fensterLaenge consecutive slots form one image column
    // and slot 0 begins the leftmost, the first to be replaced.
    for (int j = 0; j < fensterLaenge; ++j)
        for (int k = 0; k < fensterLaenge; ++k)
            fenster[j * fensterLaenge + k] = ecke[static_cast<std::ptrdiff_t>(k) * spalten + j];
    ersatzSlot = 0;
    return 0;
}

// Bubble sort of `ordnung` by window value; equal values keep their order.
static void SortiereIndizes(std::int32_t* ordnung, const std::uint16_t* fenster, int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        ordnung[i] = i;
    bool getauscht = true;
    while (getauscht)
    {
        getauscht = false;
        // The strict comparison never swaps equal values, which is also what lets the outer loop
        // end when the window contains duplicates.
        for (int i = 1; i < anzahl; ++i)
            if (fenster[ordnung[i]] < fenster[ordnung[i - 1]])
            {
                const std::int32_t t = ordnung[i];
                ordnung[i] = ordnung[i - 1];
                ordnung[i - 1] = t;
                getauscht = true;
            }
    }
}

int MedianFilter000::SortiereFenster()
{
    SortiereIndizes(slotAufRang, fenster, fensterGroesse);
    return 0;
}

int MedianFilter000::SortiereNachRangAlternativ()
{
    SortiereIndizes(rangVonSlot, fenster, fensterGroesse);
    return 0;
}

int MedianFilter000::RaengeAusPositionen()
{
    // Inverts the permutation left by SortiereFenster, which therefore has to run first.
    for (int i = 0; i < fensterGroesse; ++i)
        rangVonSlot[slotAufRang[i]] = i;
    return 0;
}

int MedianFilter000::RaengeAlternativ()
{
    for (int i = 0; i < fensterGroesse; ++i)
        slotAufRang[rangVonSlot[i]] = i;
    return 0;
}

int MedianFilter000::ErsetzeWert(int slot, std::uint16_t wert)
{
    // The slot's old rank is where the search for the new place begins; an unchanged value skips
    // both loops.
    const std::uint16_t alt = fenster[slot];
    std::int32_t rang = rangVonSlot[slot];
    if (alt < wert)
    {
        // Smaller neighbours move down one rank to close the gap. In 3, 5, 8, 9, replacing 5 by 9
        // moves only the 8, since the equal 9 stops the loop, and the new value lands on rank 2.
        while (rang < fensterGroesse - 1 && fenster[slotAufRang[rang + 1]] < wert)
        {
            const std::int32_t anderer = slotAufRang[rang + 1];
            slotAufRang[rang] = anderer;
            rangVonSlot[anderer] = rang;
            ++rang;
        }
    }
    else if (wert < alt)
    {
        while (rang > 0 && fenster[slotAufRang[rang - 1]] > wert)
        {
            const std::int32_t anderer = slotAufRang[rang - 1];
            slotAufRang[rang] = anderer;
            rangVonSlot[anderer] = rang;
            --rang;
        }
    }
    // Both tables are updated together here, as for each shifted neighbour, so they are inverse
    // again on return.
    slotAufRang[rang] = slot;
    rangVonSlot[slot] = rang;
    fenster[slot] = wert;
    return 0;
}

int MedianFilter000::Start(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    // Init reads the three members set above and supplies zeilen and spalten for everything that
    // follows.
    Init();
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten) * sizeof(std::uint16_t);
    for (int y = 0; y < n; ++y)
        std::memmove(aus.pixels + static_cast<std::size_t>(y) * spalten, ein.pixels + static_cast<std::size_t>(y) * spalten,
                     zeilenBytes);
    // Sorted columns of the 3 x 3 and 5 x 5 paths, sized once per frame.
    std::vector<std::uint16_t> raenge(n <= 2 ? static_cast<std::size_t>(2 * n + 1) * spalten : 0);
    for (int y = n; y < zeilen - n; ++y)
    {
        eingabeZeile = ein.pixels + static_cast<std::size_t>(y) * spalten;
        ausgabeZeile = aus.pixels + static_cast<std::size_t>(y) * spalten;
        for (int x = 0; x < n; ++x)
            ausgabeZeile[x] = eingabeZeile[x];
        // Topmost row of the window, n rows above the current one; y starting at n keeps it inside
        // the image.
        const std::uint16_t* oben = eingabeZeile - static_cast<std::ptrdiff_t>(n) * spalten;
        if (n == 1)
            Median3x3Zeile(oben, spalten, ausgabeZeile, raenge.data(), raenge.data() + spalten,
                           raenge.data() + 2 * static_cast<std::size_t>(spalten));
        else if (n == 2)
            Median5x5Zeile(oben, spalten, ausgabeZeile, raenge.data());
        else
            SchiebeSortiertesFenster();
        for (int x = spalten - n; x < spalten; ++x)
            ausgabeZeile[x] = eingabeZeile[x];
    }
    for (int y = zeilen - n; y < zeilen; ++y)
        std::memmove(aus.pixels + static_cast<std::size_t>(y) * spalten, ein.pixels + static_cast<std::size_t>(y) * spalten,
                     zeilenBytes);
    Freigabe();
    return 1;
}

void MedianFilter000::SchiebeSortiertesFenster()
{
    lesen = eingabeZeile + n;
    schreiben = ausgabeZeile + n;
    FensterLaden();
    SortiereFenster();
    RaengeAusPositionen();
    // The exit test sits in the middle because the last interior pixel is still written but has no
    // further column to its right to load.
    for (int x = n;; ++x)
    {
        *schreiben = fenster[slotAufRang[medianRang]];
        if (x + 1 >= spalten - n)
            break;
        // Top pixel of the column that enters when the window moves on by one, hence n + 1 to the
        // right.
        const std::uint16_t* neu = lesen - static_cast<std::ptrdiff_t>(n) * spalten + n + 1;
        for (int k = 0; k < fensterLaenge; ++k)
        {
            // After fensterLaenge replacements ersatzSlot stands at the next oldest column. The
            // slot count is a multiple of fensterLaenge, so the wrap to 0 falls between two
            // columns.
            ErsetzeWert(ersatzSlot, neu[static_cast<std::ptrdiff_t>(k) * spalten]);
            ersatzSlot = ersatzSlot + 1 == fensterGroesse ? 0 : ersatzSlot + 1;
        }
        ++lesen;
        ++schreiben;
    }
}
