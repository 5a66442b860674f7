/*
 * Replaces pixels that are darker than their neighbours by the neighbours' median, for whole
 * images, row ranges or single rows. The template parameter d is the neighbour distance, 1 for
 * grey and 2 for Bayer data, and the public functions merely choose d and the test. Lauf splits an
 * image into strips, Bereich picks the three source rows for each row, and Zeile handles the end
 * columns and the inner pixels. Where the source rows come from is decided by Bildzeilen or
 * Streifenzeilen. Zeile compares the destination pointer with the centre row to choose between the
 * in-place and the separate inner loop.
 */
#include "filters/dunkelpixelkorrektur.h"

#include "filters/zweidrittelskalierung.h"
#include "core/streifenlauf.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace
{

// Pixels screened together: a stack block, so that no row allocates.
constexpr int kBlock = 256;

// Darker-than counts needed with 8 and 5 neighbours.
struct Test
{
    // Reaching the full neighbour count means darker than all of them; an equal neighbour does not
    // count as brighter.
    int acht, fuenf;
};
constexpr Test kStreng{8, 5};
constexpr Test kMehrheit{6, 3};

int Median5(const int (&nachbarn)[5])
{
    int feld[5];
    int anzahl = 0;
    SortierteListeStarten(nachbarn[0], feld, anzahl);
    for (int k = 1; k < 5; ++k)
        SortiertEinfuegen(nachbarn[k], feld, anzahl);
    return feld[2];
}

// (s4 + s5) >> 1 of eight values through Batcher's 19-comparator network, branch-free (the
// majority test corrects about a third of a noisy frame); the mean cannot overflow T.
template <class T>
__attribute__((always_inline)) inline T Median8(T (&s)[8])
{
    const auto paar = [&s](int i, int j) {
        const T a = s[i], b = s[j];
        s[i] = std::min(a, b);
        s[j] = std::max(a, b);
    };
    paar(0, 1), paar(2, 3), paar(4, 5), paar(6, 7);
    paar(0, 2), paar(1, 3), paar(4, 6), paar(5, 7);
    paar(1, 2), paar(5, 6);
    paar(0, 4), paar(1, 5), paar(2, 6), paar(3, 7);
    paar(2, 4), paar(3, 5);
    paar(3, 4);
    // Floor of the mean without forming the sum: the common bits plus half of the differing ones.
    // For 5 and 8 that is 0 + (13 >> 1) = 6. The array is left sorted, so a caller that needs the
    // neighbours by position has to use them first.
    return static_cast<T>((s[3] & s[4]) + ((s[3] ^ s[4]) >> 1));
}

// End column x with the five neighbours of its inner column.
void Randpixel(const std::uint16_t* o, const std::uint16_t* m, const std::uint16_t* u, std::uint16_t* z, int x,
               int innen, int schwelle, int noetig)
{
    const int v = m[x];
    if (v < schwelle)
        return;
    // Own column above and below, then the three pixels of the inner column. For v = 10 and
    // neighbours 20, 10, 30, 40, 50 the count is 4: the strict test (5) keeps the pixel, the
    // majority test (3) writes the median 30.
    const int nachbarn[5] = {o[x], u[x], o[innen], m[innen], u[innen]};
    int dunkler = 0;
    for (int n : nachbarn)
        dunkler += v < n;
    if (dunkler >= noetig)
        z[x] = static_cast<std::uint16_t>(Median5(nachbarn));
}

// Inner pixels when the destination is another row than the centre row: no pixel sees another's
// correction, so every pixel is tested and its median formed at once, without branches.
template <int d>
void InnenGetrennt(const std::uint16_t* o, const std::uint16_t* m, const std::uint16_t* u, std::uint16_t* z, int W,
                   int schwelle, int noetig)
{
    // No 16-bit pixel reaches such a threshold, and the row has already been copied by Zeile.
    // Without this exit the narrowing below would wrap: 65536 would become 0 and let every pixel
    // through.
    if (schwelle > 0xFFFF)
        return;
    const std::uint16_t t = static_cast<std::uint16_t>(std::max(schwelle, 0));
    const std::uint16_t k = static_cast<std::uint16_t>(noetig);
    for (int x = d; x < W - d; ++x)
    {
        const std::uint16_t v = m[x];
        std::uint16_t s[8] = {o[x - d], o[x], o[x + d], m[x - d], m[x + d], u[x - d], u[x], u[x + d]};
        // Has to be counted before Median8 reorders s. The comparisons are strict, so equal
        // neighbours add nothing.
        const std::uint16_t c = static_cast<std::uint16_t>((v < s[0]) + (v < s[1]) + (v < s[2]) + (v < s[3]) +
                                                           (v < s[4]) + (v < s[5]) + (v < s[6]) + (v < s[7]));
        const std::uint16_t median = Median8(s);
        z[x] = (v >= t && c >= k) ? median : v;
    }
}

// Inner pixels in place: screened a block at a time on every neighbour but the left one in the
// centre row, which may just have been corrected; only the few that pass are tested on it and
// corrected, left to right.
template <int d>
void InnenAmOrt(const std::uint16_t* o, std::uint16_t* m, const std::uint16_t* u, int W, int schwelle, int noetig)
{
    unsigned char anzahl[kBlock];
    for (int x0 = d; x0 < W - d; x0 += kBlock)
    {
        const int n = std::min(kBlock, W - d - x0);
        for (int i = 0; i < n; ++i)
        {
            const int x = x0 + i;
            const unsigned v = m[x];
            // Seven neighbours are counted here. They cannot change before x is handled, because
            // corrections in this row run left to right and x + d comes later, even when it lies
            // in the next block.
            const unsigned c = (v < o[x - d]) + (v < o[x]) + (v < o[x + d]) + (v < m[x + d]) + (v < u[x - d]) +
                               (v < u[x]) + (v < u[x + d]);
            // A pixel below the threshold gets count 0, which drops out in the next loop because
            // at least 6 darker-than results are needed here.
            anzahl[i] = static_cast<unsigned char>(static_cast<int>(v) >= schwelle ? c : 0);
        }
        for (int i = 0; i < n; ++i)
        {
            // The left neighbour can add at most 1. In the strict test a pixel therefore needs all
            // seven counts to get past this line, in the majority test five.
            if (anzahl[i] + 1 < noetig)
                continue;
            const int x = x0 + i;
            const int v = m[x];
            // Reads the left neighbour as it stands now. A correction there can change the outcome
            // for this pixel, so this loop has to keep its order.
            if (anzahl[i] + (v < m[x - d]) < noetig)
                continue;
            int nachbarn[8] = {o[x - d], o[x], o[x + d], m[x - d], m[x + d], u[x - d], u[x], u[x + d]};
            m[x] = static_cast<std::uint16_t>(Median8(nachbarn));
        }
    }
}

// Row kernel with neighbours d columns (and rows) away.
template <int d>
void Zeile(const std::uint16_t* o, const std::uint16_t* m, const std::uint16_t* u, std::uint16_t* z, int W,
           int schwelle, Test test)
{
    // The copy comes first because the end columns write corrected pixels only. It also means that
    // a row too narrow for the neighbour distance still arrives in z unchanged.
    if (z != m)
        std::memcpy(z, m, static_cast<std::size_t>(W) * sizeof(std::uint16_t));
    if (W < 2 * d)
        return;
    for (int x = 0; x < d; ++x)
        Randpixel(o, m, u, z, x, x + d, schwelle, test.fuenf);
    // In place, the left end columns are already corrected when the inner pixels read them, and
    // the right end columns later see corrected inner pixels.
    if (z == m)
        InnenAmOrt<d>(o, z, u, W, schwelle, test.acht);
    else
        InnenGetrennt<d>(o, m, u, z, W, schwelle, test.acht);
    for (int x = std::max(W - d, d); x < W; ++x)
        Randpixel(o, m, u, z, x, x - d, schwelle, test.fuenf);
}

// Rows of the source image, straight from one buffer.
struct Bildzeilen
{
    const std::uint16_t* bild;
    int W;
    const std::uint16_t* operator()(int q) const { return bild + static_cast<std::ptrdiff_t>(q) * W; }
};

// Rows of one in-place strip [erste, ende): its own from the image, its neighbours' from the
// seam copy taken before the pass (seam k holds rows b - d .. b + d - 1 around the start b of
// strip k + 1).
struct Streifenzeilen
{
    const std::uint16_t* bild;
    const std::uint16_t* naht;
    int W, d, streifen, erste, ende;
    const std::uint16_t* operator()(int q) const
    {
        std::ptrdiff_t index;
        // Row above the strip, held by the seam at its start. Example with d = 1, strip 2 and
        // erste = 100: row 99 has index (2 - 1) * 2 + (99 - 99) = 2, the first row of seam 1.
        if (q < erste)
            index = static_cast<std::ptrdiff_t>(streifen - 1) * 2 * d + (q - (erste - d));
        else if (q >= ende)
            index = static_cast<std::ptrdiff_t>(streifen) * 2 * d + d + (q - ende);
        else
            return bild + static_cast<std::ptrdiff_t>(q) * W;
        return naht + index * W;
    }
};

template <int d, class Quelle>
void Bereich(int erste, int ende, Quelle zeile, std::uint16_t* ziel, int W, int H, int schwelle, Test test)
{
    for (int r = std::max(erste, 0); r < std::min(ende, H); ++r)
    {
        // Mirroring by d rather than to the nearest row keeps the row parity, and with it the
        // Bayer colour. With d = 2 and H = 10, row 1 uses row 3 above and row 8 uses row 6 below.
        // The mirrored rows exist because ZuKlein has ruled out images with fewer than 2 * d rows.
        const int oben = r < d ? r + d : r - d;
        const int unten = r >= H - d ? r - d : r + d;
        Zeile<d>(zeile(oben), zeile(r), zeile(unten), ziel + static_cast<std::ptrdiff_t>(r) * W, W, schwelle, test);
    }
}

Test Auswahl(int test) { return test == 1 ? kMehrheit : kStreng; }

bool ZuKlein(int d, int W, int H) { return W < 2 * d || H < 2 * d; }

template <int d>
void Zeilen(int erste, int ende, const std::uint16_t* quelle, std::uint16_t* ziel, int W, int H, int schwelle,
            int test)
{
    if (!quelle || !ziel || ZuKlein(d, W, H))
        return;
    Bereich<d>(erste, ende, Bildzeilen{quelle, W}, ziel, W, H, schwelle, Auswahl(test));
}

// Strip s covers Beginn(s) to Beginn(s + 1) - 1, so neighbouring strips meet without gap or
// overlap and the last ends at H. For H = 1000 and T = 3 the bounds are 0, 333, 666 and 1000. The
// product is formed in 64 bits so that s * H cannot overflow.
int Beginn(int s, int T, int H) { return static_cast<int>(static_cast<std::int64_t>(s) * H / T); }

template <int d>
void Lauf(std::uint16_t* bild, int W, int H, int schwelle, int zweiPass, int angefordert)
{
    if (!bild || ZuKlein(d, W, H))
        return;
    int T = BerechneStreifenAnzahl(angefordert, W, H);
    const std::size_t zeile = static_cast<std::size_t>(W);
    if (zweiPass)
    {
        // The array starts uninitialised, but the first pass fills it completely because Zeile
        // copies each row before correcting it. If the allocation fails, the image stays as it
        // was.
        const std::unique_ptr<std::uint16_t[]> temp(new (std::nothrow) std::uint16_t[zeile * H]);
        if (!temp)
            return;
        std::uint16_t* zwischen = temp.get();
        auto durchlauf = [&](const std::uint16_t* quelle, std::uint16_t* ziel, Test test) {
            auto streifen = [&](int s) {
                Bereich<d>(Beginn(s, T, H), Beginn(s + 1, T, H), Bildzeilen{quelle, W}, ziel, W, H, schwelle, test);
            };
            StreifenLauf(T, false, streifen, false, 0, {std::int64_t(W) * H, kNsStufe});
        };
        durchlauf(bild, zwischen, kMehrheit);
        // Reads the finished result of the majority pass, so the two passes must not overlap in
        // time. Source and destination differ in both, which keeps each pixel independent of other
        // corrections in the same pass.
        durchlauf(zwischen, bild, kStreng);
        return;
    }
    // Seams need strips of at least d rows (always so for the counts of BerechneStreifenAnzahl).
    for (int s = 0; s < T && T > 1; ++s)
        if (Beginn(s + 1, T, H) - Beginn(s, T, H) < d)
            T = 1;
    std::unique_ptr<std::uint16_t[]> naht;
    if (T > 1)
    {
        // Each of the T - 1 inner boundaries needs 2 * d rows. If the memory is missing, a single
        // strip does the work; it has no neighbour strips and never reads naht.
        naht.reset(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(T - 1) * 2 * d * zeile]);
        if (!naht)
            T = 1;
    }
    // All seams must be saved before any strip starts, since the strips overwrite the image. With
    // at least d rows in every strip, the copied rows b - d to b + d - 1 stay inside the image; a
    // one-row first strip with d = 2 would start at row -1.
    for (int k = 0; k + 1 < T; ++k)
        std::memcpy(naht.get() + static_cast<std::size_t>(k) * 2 * d * zeile,
                    bild + static_cast<std::size_t>(Beginn(k + 1, T, H) - d) * zeile, 2 * d * zeile * sizeof(std::uint16_t));
    auto streifen = [&](int s) {
        const int erste = Beginn(s, T, H), ende = Beginn(s + 1, T, H);
        // For the strip's own rows Streifenzeilen returns the same address as the destination, so
        // Zeile works in place. A strip's first row sees the rows above uncorrected, while a
        // single strip sees them corrected, so the result can depend on T.
        Bereich<d>(erste, ende, Streifenzeilen{bild, naht.get(), W, d, s, erste, ende}, bild, W, H, schwelle, kStreng);
    };
    StreifenLauf(T, false, streifen, false, 0, {std::int64_t(W) * H, kNsStufe});
}

}  // namespace

void SortierteListeStarten(int wert, int* feld, int& anzahl)
{
    feld[0] = wert;
    anzahl = 1;
}

int SortiertEinfuegen(int wert, int* feld, int& anzahl)
{
    int k = anzahl;
    // Shifts larger entries up by one, so feld needs room for one more value. Inserting 5 into 3,
    // 7 moves the 7 and gives 3, 5, 7 with anzahl 3.
    while (k > 0 && feld[k - 1] > wert)
    {
        feld[k] = feld[k - 1];
        --k;
    }
    feld[k] = wert;
    return ++anzahl;
}

// The row functions do no mirroring and do not check their pointers: for the first or last image
// row the caller passes the mirrored row as oben or unten.
void DunkelPixelZeileStreng(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                            std::uint16_t* ziel, int W, int schwelle)
{
    Zeile<1>(oben, mitte, unten, ziel, W, schwelle, kStreng);
}

void DunkelPixelZeileMehrheit(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                              std::uint16_t* ziel, int W, int schwelle)
{
    Zeile<1>(oben, mitte, unten, ziel, W, schwelle, kMehrheit);
}

void DunkelPixelZeileBayerStreng(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                                 std::uint16_t* ziel, int W, int schwelle)
{
    Zeile<2>(oben, mitte, unten, ziel, W, schwelle, kStreng);
}

void DunkelPixelZeileBayerMehrheit(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                                   std::uint16_t* ziel, int W, int schwelle)
{
    Zeile<2>(oben, mitte, unten, ziel, W, schwelle, kMehrheit);
}

// The range is cut to the image, and rows outside it are left untouched in ziel. When ziel is
// quelle, each row after the first sees the corrections already made above it.
void DunkelPixelKorrekturZeilen(int erste, int ende, const std::uint16_t* quelle, std::uint16_t* ziel, int W, int H,
                                int schwelle, int test)
{
    Zeilen<1>(erste, ende, quelle, ziel, W, H, schwelle, test);
}

void DunkelPixelKorrekturZeilenBayer(int erste, int ende, const std::uint16_t* quelle, std::uint16_t* ziel, int W,
                                     int H, int schwelle, int test)
{
    Zeilen<2>(erste, ende, quelle, ziel, W, H, schwelle, test);
}

void DunkelPixelKorrekturParallel(std::uint16_t* bild, int W, int H, int schwelle, int zweiPass, int angefordert)
{
    Lauf<1>(bild, W, H, schwelle, zweiPass, angefordert);
}

void DunkelPixelKorrekturBayerParallel(std::uint16_t* bild, int W, int H, int schwelle, int zweiPass,
                                       int angefordert)
{
    Lauf<2>(bild, W, H, schwelle, zweiPass, angefordert);
}
