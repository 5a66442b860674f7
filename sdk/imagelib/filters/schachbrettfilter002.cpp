/*
 * Filters an image with four kernels, chosen by a pixel's place in the 2 x 2 cell. An Init method
 * loads all four from one set of tables, and PruefeBilder turns the phase into flags that say
 * which kernel starts and ends a row. Start lets Lauf handle the border rows and supplies the loop
 * for the middle rows. Rows must run in order, since each row walk flips the flags for the next
 * one.
 */
#include "schachbrettfilter002.h"

#include <initializer_list>

namespace
{

// {dx, dy, weight} per tap.
constexpr int kAFarbe[][3] = {{-1, -2, 1},  {1, -2, 1}, {-2, -1, 1}, {0, -1, -10}, {2, -1, 1},
                              {-1, 0, -10}, {0, 0, 32}, {1, 0, -10}, {-2, 1, 1},   {0, 1, -10},
                              {2, 1, 1},    {-1, 2, 1}, {1, 2, 1}};
// In each kernel of set A the taps on C sum to 1 << shift and those on green to the negative of
// that; C' sites are not read. Here that is 4 x 32 = 128 = 1 << 7 against -128. A changed weight
// must keep both sums, or a grey area no longer gives exactly the addend.
constexpr int kAGegen[][3] = {{-2, -3, 1}, {0, -3, 2},   {2, -3, 1},   {-3, -2, 1},  {-1, -2, -9}, {1, -2, -9},
                              {3, -2, 1},  {-2, -1, -9}, {-1, -1, 32}, {0, -1, -18}, {1, -1, 32},  {2, -1, -9},
                              {-3, 0, 2},  {-1, 0, -18}, {1, 0, -18},  {3, 0, 2},    {-2, 1, -9},  {-1, 1, 32},
                              {0, 1, -18}, {1, 1, 32},   {2, 1, -9},   {-3, 2, 1},   {-1, 2, -9},  {1, 2, -9},
                              {3, 2, 1},   {-2, 3, 1},   {0, 3, 2},    {2, 3, 1}};
constexpr int kAVertikal[][3] = {{-1, -3, 1}, {1, -3, 1}, {-2, -2, 1}, {0, -2, -10}, {2, -2, 1},
                                 {-1, -1, -9}, {0, -1, 32}, {1, -1, -9}, {-2, 0, 2},  {0, 0, -20},
                                 {2, 0, 2},   {-1, 1, -9}, {0, 1, 32},  {1, 1, -9},   {-2, 2, 1},
                                 {0, 2, -10}, {2, 2, 1},   {-1, 3, 1},  {1, 3, 1}};
constexpr int kAHorizontal[][3] = {{-2, -2, 1}, {0, -2, 2},  {2, -2, 1}, {-3, -1, 1}, {-1, -1, -9},
                                   {1, -1, -9}, {3, -1, 1},  {-2, 0, -10}, {-1, 0, 32}, {0, 0, -20},
                                   {1, 0, 32},  {2, 0, -10}, {-3, 1, 1},  {-1, 1, -9}, {1, 1, -9},
                                   {3, 1, 1},   {-2, 2, 1},  {0, 2, 2},   {2, 2, 1}};
// The weights of each kernel in sets B and C are positive and sum to 1 << shift, here 16 = 1 << 4.
// The result therefore stays between the smallest and largest tap, and a constant offset in the
// plane passes through unchanged.
constexpr int kBFarbe[][3] = {{-2, -2, 1}, {0, -2, 2}, {2, -2, 1}, {-2, 0, 2}, {0, 0, 4},
                              {2, 0, 2},   {-2, 2, 1}, {0, 2, 2},  {2, 2, 1}};
// Seen from a C' site, the C sites have odd dx and odd dy; the other tables follow the same rule
// for their own place, so sets B and C read nothing but C sites.
constexpr int kBGegen[][3] = {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
constexpr int kBVertikal[][3] = {{-2, -1, 1}, {0, -1, 2}, {2, -1, 1}, {-2, 1, 1}, {0, 1, 2}, {2, 1, 1}};
constexpr int kBHorizontal[][3] = {{-1, -2, 1}, {1, -2, 1}, {-1, 0, 2}, {1, 0, 2}, {-1, 2, 1}, {1, 2, 1}};
constexpr int kCGegen[][3] = {{-1, -3, 1}, {1, -3, 1}, {-3, -1, 1}, {-1, -1, 2}, {1, -1, 2}, {3, -1, 1},
                              {-3, 1, 1},  {-1, 1, 2}, {1, 1, 2},   {3, 1, 1},   {-1, 3, 1}, {1, 3, 1}};
constexpr int kCVertikal[][3] = {{0, -3, 1}, {-2, -1, 2}, {0, -1, 3}, {2, -1, 2},
                                 {-2, 1, 2}, {0, 1, 3},   {2, 1, 2},  {0, 3, 1}};
constexpr int kCHorizontal[][3] = {{-1, -2, 2}, {1, -2, 2}, {-3, 0, 1}, {-1, 0, 3},
                                   {1, 0, 3},   {3, 0, 1},  {-1, 2, 2}, {1, 2, 2}};

// N comes from the table, so the tap count follows its length; the longest, kAGegen, has 28 taps,
// which SchachbrettKern must be able to hold.
template <std::size_t N>
void Lade(SchachbrettKern& k, const int (&taps)[N][3], int shift, int addend)
{
    k.Lade(static_cast<int>(N), taps, shift, addend);
}

inline int Summe(const SchachbrettKern& k, const std::uint16_t* p)
{
    std::int32_t s = 0;
    for (int i = 0; i < k.anzahl; ++i)
        s += k.gewicht[i] * p[k.linear[i]];
    // The shift acts on the signed sum and rounds down; the addend then lifts negative
    // differences. With set A, C = 3000 and green = 2000 give 1000 + 8192 = 9192. Differences from
    // -8192 to 57343 fit into 16 bits, others wrap.
    return ((s >> k.shift) + k.addend) & 0xFFFF;
}

}  // namespace

SchachbrettFilter002::SchachbrettFilter002()
{
    InitKernA();
}

int SchachbrettFilter002::InitKernA()
{
    Lade(farbe, kAFarbe, 5, 8192);
    Lade(gegenfarbe, kAGegen, 7, 8192);
    Lade(gruenVertikal, kAVertikal, 6, 8192);
    Lade(gruenHorizontal, kAHorizontal, 6, 8192);
    return 0;
}

int SchachbrettFilter002::InitKernB()
{
    Lade(farbe, kBFarbe, 4, 0);
    Lade(gegenfarbe, kBGegen, 2, 0);
    Lade(gruenVertikal, kBVertikal, 3, 0);
    Lade(gruenHorizontal, kBHorizontal, 3, 0);
    return 0;
}

int SchachbrettFilter002::InitKernC()
{
    // Set C shares the colour kernel of set B; its other three kernels reach one ring of C sites
    // further and all use shift 4.
    Lade(farbe, kBFarbe, 4, 0);
    Lade(gegenfarbe, kCGegen, 4, 0);
    Lade(gruenVertikal, kCVertikal, 4, 0);
    Lade(gruenHorizontal, kCHorizontal, 4, 0);
    return 0;
}

int SchachbrettFilter002::SetzeKernsatz(int nummer)
{
    if (nummer == 1)
        return InitKernB();
    if (nummer == 2)
        return InitKernC();
    return InitKernA();
}

int SchachbrettFilter002::PruefeBilder(int phase, const I2Matrix* ein, const I2Matrix* aus)
{
    // The size is stored before the comparison, so it changes even when 1 or 2 is returned.
    zeilen = ein->rows;
    spalten = ein->columns;
    if (aus->columns != spalten)
        return 1;
    if (aus->rows != zeilen)
        return 2;
    const int zeile = phase / 2, spalte = phase % 2;
    ersteZeileFarbe = zeile == 0;
    // True when row 0 starts with a C or C' site rather than a green one. Phase 3 puts C at (1,
    // 1), so C' is at (0, 0) and the flag is true.
    zeileStartFarbe = spalte == zeile;
    // An even count makes the last row the other kind than the first, an odd count the same kind;
    // the columns below work alike. Phase 2 with 9 rows and 10 columns: the last row is a C' row,
    // and row 0 ends on a C' site.
    letzteZeileFarbe = zeilen % 2 == 0 ? zeile != 0 : zeile == 0;
    zeileEndeFarbe = spalten % 2 == 0 ? !zeileStartFarbe : zeileStartFarbe;
    return 0;
}

int SchachbrettFilter002::Start(int phase, const I2Matrix* ein, I2Matrix* aus)
{
    return Lauf(phase, ein, aus, [&](int von, int bis) {
        const std::int64_t w = spalten;  // known once the run has checked the images
        // Lauf passes an even number of rows beginning with a C row, so y + 1 stays below bis.
        for (int y = von; y < bis; y += 2)
        {
            // These are virtual calls, so a derived class can replace the row filters for the
            // middle rows too; w is 64 bits wide so that y * w can't overflow an int.
            FilterFarbzeile(ein->pixels + y * w, aus->pixels + y * w);
            FilterGegenfarbzeile(ein->pixels + (y + 1) * w, aus->pixels + (y + 1) * w);
        }
    });
}

int SchachbrettFilter002::Erweiterung()
{
    return 0;
}

int SchachbrettFilter002::SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit,
                                      int n)
{
    schachbrett::SpiegelEnde(position, grenze, vorlage, arbeit, n);
    return 0;
}

int SchachbrettFilter002::SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit, int n)
{
    schachbrett::SpiegelAnfang(position, vorlage, arbeit, n);
    return 0;
}

// The linear offsets depend on spalten, so they hold for one image width only.
int SchachbrettFilter002::BerechneOffsets(int n, const std::int32_t* dx, const std::int32_t* dy,
                                          std::int32_t* linear)
{
    schachbrett::BerechneOffsets(n, dx, dy, linear, spalten);
    return 0;
}

int SchachbrettFilter002::KernFarbe(const std::uint16_t* p)
{
    return Summe(farbe, p);
}

int SchachbrettFilter002::KernGegenfarbe(const std::uint16_t* p)
{
    return Summe(gegenfarbe, p);
}

int SchachbrettFilter002::KernGruenHorizontal(const std::uint16_t* p)
{
    return Summe(gruenHorizontal, p);
}

int SchachbrettFilter002::KernGruenVertikal(const std::uint16_t* p)
{
    return Summe(gruenVertikal, p);
}

int SchachbrettFilter002::FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    // Binds the kernels of this class; a derived class that overrides KernFarbe or
    // KernGruenHorizontal must also override this method and pass its own type.
    return FarbzeileMit<SchachbrettFilter002>(ein, aus);
}

int SchachbrettFilter002::FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    // The same binding applies here to KernGegenfarbe and KernGruenVertikal.
    return GegenfarbzeileMit<SchachbrettFilter002>(ein, aus);
}
