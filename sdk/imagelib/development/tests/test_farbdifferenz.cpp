/*
 * Checks the chessboard colour difference kernels against a slow reference that works out each
 * expected value on its own. Eingabe supplies matching planes D and G, a kernel turns them into
 * colour planes or bytes, and the tests compare the result with the reference difference plus G
 * minus M, clipped to 0..M or looked up in a table. In the margin and strip tests the outputs
 * start with a fill value that the kernels cannot produce there, so the same buffers also show
 * which rows were left alone. Later tests compare kernels with each other across phases, margins
 * and strips.
 */
#include "colour/farbtransformationskoeffizienten.h"
#include "core/c3i2matrizen.h"
#include "development/farbdifferenzfamilie.h"
#include "development/schachbrettfarbdifferenz.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace development_farbdifferenz {

// The rules written out pixel by pixel, neighbours outside the picture left out.
int RefD(Mosaik& d, int y, int x, int r, int c, bool zellen)
{
    // r and c are the parities of the rows and columns that carry the colour. With r = c = 0,
    // pixel (3, 2) has zs false and ss true, so it is averaged from the sites above and below it.
    const int rows = d.bild.rows, cols = d.bild.columns;
    const bool zs = y % 2 == r, ss = x % 2 == c;
    if (zellen) {
        // Steps back to the carrying site at the top left of the pixel's 2x2 cell. With r = c = 1,
        // pixel (4, 6) belongs to site (3, 5).
        const int ay = zs ? y : y - 1, ax = ss ? x : x - 1;
        // The cell rule holds only for sites with two rows above them and two rows and two columns
        // after them, in a 10 x 12 picture rows 2..7 and columns 0..9. Pixels of other cells fall
        // through to the averages below. The test also catches the -1 that stepping back from the
        // first row or column gives.
        if (ay >= 2 && ay <= rows - 3 && ax >= 0 && ax <= cols - 3)
            return d.at(ay, ax);
    }
    // A carrying site keeps its own difference. After this line at least one of zs and ss is
    // false, which the choice of neighbours relies on.
    if (zs && ss)
        return d.at(y, x);
    std::vector<std::pair<int, int>> nb;
    if (zs)
        nb = {{y, x - 1}, {y, x + 1}};
    else if (ss)
        nb = {{y - 1, x}, {y + 1, x}};
    else
        nb = {{y - 1, x - 1}, {y - 1, x + 1}, {y + 1, x - 1}, {y + 1, x + 1}};
    // Neighbours come in pairs or as four diagonals, and an edge cuts the diagonals to two and a
    // corner to one, so n is never 3 and the shifts below are enough.
    int summe = 0, n = 0;
    for (auto [yy, xx] : nb)
        if (yy >= 0 && yy < rows && xx >= 0 && xx < cols)
            summe += d.at(yy, xx), ++n;
    // The shifts round down, as the kernels must: differences 5 and 8 give 13 >> 1 = 6. A single
    // neighbour is taken as it is.
    return n == 4 ? summe >> 2 : (n == 2 ? summe >> 1 : summe);
}

// Owns three planes and a header that points into them, so what a kernel writes through bild is
// read back through a, g and b. The default fill 0xFFFF lies above every M used here and therefore
// marks samples that were not written.
struct Ebenen
{
    Ebenen(int rows, int cols, std::uint16_t fuell = 0xFFFF) : a(rows, cols, fuell), g(rows, cols, fuell), b(rows, cols, fuell)
    {
        bild.SetzeDaten(rows, cols, a.daten.data(), g.daten.data(), b.daten.data());
    }
    Mosaik a, g, b;
    C3I2Matrizen bild;
    // Any index other than 0 and 1 gives b; the tests pass 0..2.
    Mosaik& operator[](int k) { return k == 0 ? a : (k == 1 ? g : b); }
};

// Three-part table around an 8-bit table with values 0..127 (so 0xFF marks unwritten bytes).
struct Dreiteilig
{
    // Holds m + 1 entries each for values below 0, within 0..m and above m. The outer thirds
    // repeat the end values, so a lookup clips by itself.
    explicit Dreiteilig(int m) : werte(3 * static_cast<std::size_t>(m + 1))
    {
        for (int i = 0; i < 3 * (m + 1); ++i) {
            const int j = std::min(std::max(i - (m + 1), 0), m);
            // Scales 0..m to 0..127, rounding down: for m = 1000, entry 500 becomes 63500 / 1000 =
            // 63.
            werte[i] = static_cast<std::uint16_t>((j * 127) / m);
        }
    }
    // Points at the entry for value 0, so negative indices are valid: the range is -(m + 1)..2m +
    // 1. D + G - M with D in 0..2M and G in 0..M stays within -M..2M and fits.
    const std::uint16_t* mitte(int m) const { return werte.data() + m + 1; }
    std::vector<std::uint16_t> werte;
};

// D and G as a development would form them: D = mosaic - G + M at every site.
struct Eingabe
{
    // The mosaic and G use different seeds, so their differences vary in sign and size.
    Eingabe(int rows, int cols, int m, unsigned seed) : d(rows, cols), g(rows, cols)
    {
        Mosaik mos(rows, cols);
        mos.Zufall(seed, m);
        g.Zufall(seed + 1, m);
        // Adding m keeps the stored difference from going negative, since an unsigned sample could
        // not hold it. With m = 1000, a mosaic value of 200 and a green value of 700 are stored as
        // 500, and 500 + 700 - 1000 gives 200 back.
        for (std::size_t i = 0; i < d.daten.size(); ++i)
            d.daten[i] = static_cast<std::uint16_t>(mos.daten[i] + m - g.daten[i]);
    }
    Mosaik d, g;
};


// A type packs the site parities into two bits: t / 2 is the row parity and t % 2 the column
// parity, so type 2 has its sites at odd rows and even columns. The difference is interpolated
// first, and the pixel's own green is added only afterwards.
TEST(FarbDifferenzEbene, WieDieRegelnFuerJedenTyp)
{
    const int m = 1000;
    Eingabe e(10, 12, m, 1);
    for (int t = 0; t < 4; ++t) {
        Mosaik aus(10, 12);
        ASSERT_EQ(SchachbrettFarbDifferenzInterpolationEbene(&e.d.bild, &e.g.bild, &aus.bild, t, m), 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const int v = RefD(e.d, y, x, t / 2, t % 2, false) + e.g.at(y, x) - m;
                // Away from the sites a borrowed difference plus the local green can leave 0..m,
                // so the expected value is clipped here and not inside RefD.
                ASSERT_EQ(aus.at(y, x), std::min(std::max(v, 0), m)) << t << " " << y << " " << x;
            }
    }
    // The named pixels of type 0 and type 3.
    EXPECT_EQ(RefD(e.d, 9, 11, 0, 0, false), e.d.at(8, 10));
    // In the last row the two lower diagonals fall outside, which leaves two neighbours and a
    // shift by one.
    EXPECT_EQ(RefD(e.d, 9, 1, 0, 0, false), (e.d.at(8, 0) + e.d.at(8, 2)) >> 1);
    EXPECT_EQ(RefD(e.d, 3, 11, 0, 0, false), (e.d.at(2, 10) + e.d.at(4, 10)) >> 1);
    // For type 3 the first row and column carry no sites, so corner (0, 0) has just the diagonal
    // (1, 1).
    EXPECT_EQ(RefD(e.d, 0, 0, 1, 1, false), e.d.at(1, 1));
    EXPECT_EQ(RefD(e.d, 4, 0, 1, 1, false), (e.d.at(3, 1) + e.d.at(5, 1)) >> 1);
    // Row 3 carries type 3 sites, so the neighbours are left and right; the left one would be
    // column -1 and drops out.
    EXPECT_EQ(RefD(e.d, 3, 0, 1, 1, false), e.d.at(3, 1));
}

// Compares the block kernel with the cell rule for red at (even, even) and blue at (odd, odd),
// including the change to averages near the border. The expected values contain no table step
// because the LUT leaves values unchanged.
TEST(FarbDifferenzBlock, ZellenInnenBilinearAmRand)
{
    const int m = 1000;
    Eingabe e(10, 12, m, 2);
    std::vector<std::uint16_t> lut = Einheitslut(m);
    Ebenen aus(10, 12);
    ASSERT_EQ(SchachbrettFarbDifferenzBlockInterpolationLut16(&e.d.bild, &e.g.bild, &aus.bild, 0, m, lut.data()), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const int va = RefD(e.d, y, x, 0, 0, true) + e.g.at(y, x) - m;
            const int vb = RefD(e.d, y, x, 1, 1, true) + e.g.at(y, x) - m;
            ASSERT_EQ(aus.a.at(y, x), std::min(std::max(va, 0), m)) << y << " " << x;
            ASSERT_EQ(aus.g.at(y, x), e.g.at(y, x));
            ASSERT_EQ(aus.b.at(y, x), std::min(std::max(vb, 0), m)) << y << " " << x;
        }
    // The three pixels beside site (2, 0) all take its difference without averaging.
    EXPECT_EQ(RefD(e.d, 3, 1, 0, 0, true), e.d.at(2, 0));
    EXPECT_EQ(RefD(e.d, 2, 1, 0, 0, true), e.d.at(2, 0));
    EXPECT_EQ(RefD(e.d, 3, 0, 0, 0, true), e.d.at(2, 0));
    // Column 11 would belong to the site in column 10, but the last column allowed for a cell is
    // 12 - 3 = 9, so the average of the sites above and below applies.
    EXPECT_EQ(RefD(e.d, 3, 11, 0, 0, true), (e.d.at(2, 10) + e.d.at(4, 10)) >> 1);
    // Row 9 belongs to the site in row 8, past the last cell row 10 - 3 = 7, so both rule sets
    // must agree here.
    EXPECT_EQ(RefD(e.d, 9, 5, 0, 0, true), RefD(e.d, 9, 5, 0, 0, false));
}

// Margins of 3 and 2 rows are widened to even numbers, here 4 and 2, so that the row pattern keeps
// its phase. Red and green then fill rows 4..9 of 12, while blue, whose sites lie on odd rows,
// fills rows 5..10.
TEST(FarbDifferenzRand, RaenderBleibenUnberuehrt)
{
    const int m = 1000;
    Eingabe e(12, 8, m, 3);
    std::vector<std::uint16_t> lut = Einheitslut(m);
    Ebenen aus(12, 8);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolationRandLut16(&e.d.bild, &e.g.bild, &aus.bild, 0, m, lut.data(), 3, 2), 0);
    // True only if the whole row still holds the fill value; one written sample is enough to make
    // it false.
    const auto unberuehrt = [&](Mosaik& p, int y) {
        for (int x = 0; x < 8; ++x)
            if (p.at(y, x) != 0xFFFF)
                return false;
        return true;
    };
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(unberuehrt(aus.a, y), y <= 3 || y >= 10) << y;
        EXPECT_EQ(unberuehrt(aus.g, y), y <= 3 || y >= 10) << y;
        EXPECT_EQ(unberuehrt(aus.b, y), y <= 4 || y == 11) << y;
    }
    // Rows beside the margins take their neighbours from the margin rows.
    const auto clip = [m](int v) { return std::min(std::max(v, 0), m); };
    // Row 9 averages the red sites of rows 8 and 10, and row 10 is not written for red. Margin
    // rows must therefore hold valid input even though no output appears there.
    EXPECT_EQ(aus.a.at(9, 2), clip(RefD(e.d, 9, 2, 0, 0, false) + e.g.at(9, 2) - m));
    EXPECT_EQ(aus.b.at(10, 1), clip(RefD(e.d, 10, 1, 1, 1, false) + e.g.at(10, 1) - m));
}

// Covers the plain RGB kernels: the reduction to bytes, the phases, the border of the 16-bit form
// and the refusals.
TEST(FarbDifferenzRGB, AchtBitVerschiebungUndFehler)
{
    for (int m : {16383, 255}) {
        Eingabe e(4, 6, m, 4);
        Farbbild aus(4, 6);
        ASSERT_EQ(SchachbrettFarbDifferenzInterpolationRGB8(&e.d.bild, &e.g.bild, &aus.bild, 0, m), 0);
        // 16383 >> 6 is 255, so fourteen bits shrink to a byte, while a maximum of 255 needs no
        // shift. Clipping comes before the shift, otherwise a value above m would overflow the
        // byte.
        const int s = m == 16383 ? 6 : 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const int v = RefD(e.d, y, x, 0, 0, false) + e.g.at(y, x) - m;
                ASSERT_EQ(aus.at(y, x)[0], std::min(std::max(v, 0), m) >> s);
                ASSERT_EQ(aus.at(y, x)[1], e.g.at(y, x) >> s);
            }
    }
    Eingabe e(4, 6, 1000, 5);
    Ebenen ebenen(4, 6);
    // Phases 1 and 2 return 0 but leave the planes at their fill value, so a result of 0 does not
    // tell a caller that pixels were written.
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRGB16(&e.d.bild, &e.g.bild, &ebenen.bild, 1, 1000), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRGB16(&e.d.bild, &e.g.bild, &ebenen.bild, 2, 1000), 0);
    for (int k = 0; k < 3; ++k)
        for (auto v : ebenen[k].daten)
            ASSERT_EQ(v, 0xFFFF);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolationRGB16(&e.d.bild, &e.g.bild, &ebenen.bild, 0, 1000), 0);
    // At the border this kernel repeats finished blue values from the next row or column. That
    // differs from RefD, which borrows only the difference and adds the green of the pixel itself.
    EXPECT_EQ(ebenen.b.at(0, 0), ebenen.b.at(1, 1));
    EXPECT_EQ(ebenen.b.at(0, 3), ebenen.b.at(1, 3));
    EXPECT_EQ(ebenen.b.at(2, 0), ebenen.b.at(2, 1));
    Farbbild falsch(4, 8);
    // A size mismatch, an unknown format and an odd row count each give 1, and the check on the
    // format image shows that the refusal comes before any write.
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRGB8(&e.d.bild, &e.g.bild, &falsch.bild, 0, 1000), 1);
    Farbbild format(4, 6);
    format.bild.format = 2;
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRGB8(&e.d.bild, &e.g.bild, &format.bild, 0, 1000), 1);
    for (auto v : format.daten)
        ASSERT_EQ(v, 0xA5);
    Mosaik ungerade(5, 6), gu(5, 6), au(5, 6);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationEbene(&ungerade.bild, &gu.bild, &au.bild, 0, 1000), 1);
}

TEST(FarbDifferenzFamilie, FlachesBildGibtTabellenwert)
{
    const int m = 16383;
    Dreiteilig t(m);
    // D equal to m means a difference of zero, so each colour becomes the green value 5000 and
    // each byte the table entry 5000 * 127 / 16383 = 38.
    Mosaik d(4, 4, m), g(4, 4, 5000);
    Farbbild aus(4, 4);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation00_8Bit(&d.bild, &g.bild, &aus.bild, 1, m, t.mitte(m)), 0);
    for (auto v : aus.daten)
        ASSERT_EQ(v, t.mitte(m)[5000]);
}

// Phases 0 and 3 differ only in which colour sits on the (even, even) sites, so the same input
// must give the same bytes with the first and third swapped. Format 1 swaps the same two bytes,
// and the middle green byte stays.
TEST(FarbDifferenzFamilie, PhasenUndFormatTauschenRotUndBlau)
{
    const int m = 1000;
    Dreiteilig t(m);
    Eingabe e(8, 10, m, 6);
    Farbbild p0(8, 10), p3(8, 10), f1(8, 10);
    f1.bild.format = 1;
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation00_8Bit(&e.d.bild, &e.g.bild, &p0.bild, 0, m, t.mitte(m)), 0);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation00_8Bit(&e.d.bild, &e.g.bild, &p3.bild, 3, m, t.mitte(m)), 0);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation00_8Bit(&e.d.bild, &e.g.bild, &f1.bild, 0, m, t.mitte(m)), 0);
    for (std::size_t i = 0; i < p0.daten.size(); i += 3) {
        ASSERT_EQ(p0.daten[i], p3.daten[i + 2]);
        ASSERT_EQ(p0.daten[i + 2], p3.daten[i]);
        ASSERT_EQ(p0.daten[i], f1.daten[i + 2]);
        ASSERT_EQ(p0.daten[i + 1], f1.daten[i + 1]);
    }
    // The 03 pair serves its own phases only.
    Farbbild x(8, 10);
    // The name states which sites start the first row: GruenZuerst takes phases 1 and 2,
    // FarbeZuerst phases 0 and 3. A wrong phase is refused with 1.
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation03_8BitGruenZuerst(&e.d.bild, &e.g.bild, &x.bild, 0, m, t.mitte(m)), 1);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation03_8BitFarbeZuerst(&e.d.bild, &e.g.bild, &x.bild, 0, m, t.mitte(m)), 0);
    EXPECT_EQ(x.daten, p0.daten);
}

TEST(FarbDifferenzFamilie, ZellregelDer02)
{
    const int m = 1000;
    Eingabe e(12, 12, m, 7);
    Ebenen ref(12, 12);
    std::vector<std::uint16_t> lut = Einheitslut(m);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation00Plus_16Bit(&e.d.bild, &e.g.bild, &ref.bild, 1, m, lut.data(), 0, 0), 0);
    // Phase 1: red at (even, odd). The cell at red site (4, 5) carries D(4, 5).
    for (auto [y, x] : {std::pair{4, 5}, {4, 6}, {5, 5}, {5, 6}})
        EXPECT_EQ(ref.a.at(y, x), std::min(std::max(e.d.at(4, 5) + e.g.at(y, x) - m, 0), m));
    // Row 1 belongs to cells whose sites lie in row 0, above the first cell row 2, so the averages
    // apply.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(ref.a.at(1, x), std::min(std::max(RefD(e.d, 1, x, 0, 1, false) + e.g.at(1, x) - m, 0), m));
    // The 8-bit form picks the same differences.
    Dreiteilig t(m);
    Farbbild acht(12, 12);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation02Plus_8Bit(&e.d.bild, &e.g.bild, &acht.bild, 1, m, t.mitte(m), 0, 0), 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int v = RefD(e.d, y, x, 0, 1, true) + e.g.at(y, x) - m;
            // v is not clipped first, because a negative v reads the lower third of the table and
            // one above m the upper third.
            ASSERT_EQ(acht.at(y, x)[0], t.mitte(m)[v]) << y << " " << x;
        }
}

// Shows which rows each Plus form writes for given margins, and that margins of zero change
// nothing. Margins 3 and 1 are widened to 4 and 2, which leaves rows 4..9 of 12.
TEST(FarbDifferenzFamilie, PlusRaender)
{
    const int m = 1000;
    Dreiteilig t(m);
    Eingabe e(12, 10, m, 8);
    Farbbild ohne(12, 10), plus0(12, 10), plus31(12, 10), zwei(12, 10);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03_8BitFarbeZuerst(&e.d.bild, &e.g.bild, &ohne.bild, 3, m, t.mitte(m)), 0);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst(&e.d.bild, &e.g.bild, &plus0.bild, 3, m, t.mitte(m), 0, 0), 0);
    EXPECT_EQ(ohne.daten, plus0.daten);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst(&e.d.bild, &e.g.bild, &plus31.bild, 3, m, t.mitte(m), 3, 1), 0);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation02Plus_8Bit(&e.d.bild, &e.g.bild, &zwei.bild, 2, m, t.mitte(m), 3, 1), 0);
    for (int y = 0; y < 12; ++y)
        for (int c = 0; c < 3; ++c) {
            // Table values end at 127, so the fill byte 0xA5 (165) cannot be a result.
            const bool geschrieben = plus31.at(y, 0)[c] != 0xA5;
            EXPECT_EQ(geschrieben, y >= 4 && y <= 9) << y;
            if (geschrieben) {
                EXPECT_EQ(plus31.at(y, 3)[c], ohne.at(y, 3)[c]);
            }
            // Phase 2: blue is the even-row colour (byte 2), red the odd-row colour (byte 0).
            const bool zweiGeschrieben = zwei.at(y, 1)[c] != 0xA5;
            // 03Plus writes all three bytes of a pixel for the same rows, but 02Plus moves the
            // odd-row colour down by one, here to rows 5..10.
            EXPECT_EQ(zweiGeschrieben, c == 0 ? (y >= 5 && y <= 10) : (y >= 4 && y <= 9)) << y << " " << c;
        }
}

// With an identity matrix and limits out of reach, the matrix form must match the plain 03Plus
// form byte for byte. This works because 1024 on the diagonal acts as a factor of one, with
// Kappgrenze scaled by the same 1024.
TEST(FarbDifferenzFamilie, MatrixEinheitGleich03Plus)
{
    const int m = 1000;
    Dreiteilig t(m);
    Eingabe e(8, 10, m, 9);
    FarbtransformationsKoeffizienten000 k;
    const std::int32_t c[9] = {1024, 0, 0, 0, 1024, 0, 0, 0, 1024};
    std::copy(c, c + 9, k.Koeffizienten);
    k.Weissgrenzen[0] = k.Weissgrenzen[1] = k.Weissgrenzen[2] = 1 << 20;
    k.Kappgrenze = 1024 * m;
    k.Schwarzwert = 0;
    for (int phase : {1, 2}) {
        Farbbild a(8, 10), b(8, 10);
        ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitGruenZuerst(&e.d.bild, &e.g.bild, &a.bild, phase, m, t.mitte(m), 0, 0, &k), 0);
        ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03Plus_8BitGruenZuerst(&e.d.bild, &e.g.bild, &b.bild, phase, m, t.mitte(m), 0, 0), 0);
        EXPECT_EQ(a.daten, b.daten);
    }
    // A red limit of 0 pulls each non-negative red down to 0 before the table is read. The loop
    // skips pixels whose unclipped red is negative, since the limit does not touch those.
    k.Weissgrenzen[0] = 0;
    Farbbild a(8, 10);
    ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitFarbeZuerst(&e.d.bild, &e.g.bild, &a.bild, 0, m, t.mitte(m), 0, 0, &k), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            if (RefD(e.d, y, x, 0, 0, false) + e.g.at(y, x) - m >= 0) {
                ASSERT_EQ(a.at(y, x)[0], t.mitte(m)[0]);
            }
}

// Two strips that share one output and hand each other their margin rows fill every row once.
TEST(FarbDifferenzFamilie, StreifenFuellenJedeZeileEinmal)
{
    const int m = 1000, rows = 16, cols = 10, h = 8;
    Dreiteilig t(m);
    std::vector<std::uint16_t> lut = Einheitslut(m);
    Eingabe e(rows, cols, m, 10);
    // Copies the header only: the view shares the samples of the picture, starts at row von and
    // expects rows to follow each other without padding.
    const auto sicht = [&](Mosaik& bild, int von, int anzahl) {
        I2Matrix v = bild.bild;
        v.rows = anzahl;
        v.pixels = bild.daten.data() + static_cast<std::size_t>(von) * cols;
        return v;
    };
    // Each strip reaches two rows past the seam at row 8: the upper one covers rows 0..9 and the
    // lower one rows 6..15. The shared rows 6..9 supply neighbours, and the margins of 2 keep them
    // from being written twice.
    const int obenZeilen = h + 2, untenVon = h - 2, untenZeilen = rows - untenVon;
    I2Matrix dO = sicht(e.d, 0, obenZeilen), gO = sicht(e.g, 0, obenZeilen);
    I2Matrix dU = sicht(e.d, untenVon, untenZeilen), gU = sicht(e.g, untenVon, untenZeilen);
    using Acht = int (*)(const I2Matrix*, const I2Matrix*, C3I1Matrix*, int, int, const std::uint16_t*, int, int);
    for (Acht f : {Acht{&SchachbrettFarbDifferenzInterpolation02Plus_8Bit},
                   Acht{&SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst}}) {
        // Each strip gets its own full-size buffer and writes at its true rows. In one common
        // buffer a second write to a row would go unnoticed.
        Farbbild oben(rows, cols, 0xFF), unten(rows, cols, 0xFF), ganz(rows, cols);
        C3I1Matrix o = oben.bild, u = unten.bild;
        o.rows = obenZeilen;
        u.rows = untenZeilen;
        u.pixels += static_cast<std::size_t>(untenVon) * cols * 3;
        ASSERT_EQ(f(&dO, &gO, &o, 0, m, t.mitte(m), 0, 2), 0);
        ASSERT_EQ(f(&dU, &gU, &u, 0, m, t.mitte(m), 2, 0), 0);
        for (int y = 0; y < rows; ++y)
            for (int c = 0; c < 3; ++c) {
                // 0 means a gap at the seam and 2 an overlap. Colours may change strips at
                // different rows, so each byte is counted on its own.
                const int n = (oben.at(y, 4)[c] != 0xFF) + (unten.at(y, 4)[c] != 0xFF);
                ASSERT_EQ(n, 1) << y << " " << c;
            }
        if (f == &SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst) {
            ASSERT_EQ(SchachbrettFarbDifferenzInterpolation03_8BitFarbeZuerst(&e.d.bild, &e.g.bild, &ganz.bild, 0, m, t.mitte(m)), 0);
            for (std::size_t i = 0; i < ganz.daten.size(); ++i) {
                // The joined strips must equal a run over the whole picture, also beside the seam:
                // red in row 7 needs the site row 8, which the upper strip sees only as a margin
                // row.
                ASSERT_EQ(ganz.daten[i], oben.daten[i] != 0xFF ? oben.daten[i] : unten.daten[i]) << i;
            }
        }
    }
    using Sechzehn = int (*)(const I2Matrix*, const I2Matrix*, C3I2Matrizen*, int, int, const std::uint16_t*, int, int);
    for (Sechzehn f : {Sechzehn{&SchachbrettFarbDifferenzInterpolation00Plus_16Bit},
                       Sechzehn{&SchachbrettFarbDifferenzInterpolation03aPlus_16BitGruenZuerst}}) {
        Ebenen oben(rows, cols), unten(rows, cols);
        C3I2Matrizen o = oben.bild, u = unten.bild;
        o.rows = obenZeilen;
        u.rows = untenZeilen;
        // The planes are separate buffers, so each pointer moves by the same number of samples,
        // without the factor 3 of the interleaved bytes.
        for (auto& p : u.planes)
            p += static_cast<std::size_t>(untenVon) * cols;
        ASSERT_EQ(f(&dO, &gO, &o, 1, m, lut.data(), 0, 2), 0);
        ASSERT_EQ(f(&dU, &gU, &u, 1, m, lut.data(), 2, 0), 0);
        for (int y = 0; y < rows; ++y)
            for (int k = 0; k < 3; ++k) {
                const int n = (oben[k].at(y, 3) != 0xFFFF) + (unten[k].at(y, 3) != 0xFFFF);
                ASSERT_EQ(n, 1) << y << " " << k;
            }
    }
}

// Samples far outside 0..M: every lookup stays inside its table (checked by the sanitizer build).
TEST(FarbDifferenzFamilie, WerteAusserhalbBleibenInDerTabelle)
{
    const int m = 16383;
    Mosaik d(8, 8), g(8, 8);
    // With both samples at 65535, D + G - M is 114687, far beyond 32767, the last index of the
    // three-part table. The kernels have to limit the index themselves, and the test looks only at
    // their return values.
    d.Zufall(11, 65535);
    g.Zufall(12, 65535);
    Dreiteilig t(m);
    std::vector<std::uint16_t> lut = Einheitslut(m);
    FarbtransformationsKoeffizienten000 k;
    // Off-diagonal, negative and larger-than-one entries push the matrix results below 0 and above
    // M, so the lookup after the matrix is strained as well.
    const double einheit[9] = {1, 0.2, 0, 0, 1, 0, -0.3, 0, 1.5};
    const std::int32_t weiss[3] = {m, m, m};
    k.BerechneMitWeissgrenzen(100, weiss, einheit);
    Farbbild a(8, 8);
    Ebenen p(8, 8);
    Mosaik eb(8, 8);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationEbene(&d.bild, &g.bild, &eb.bild, 0, m), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRGB16(&d.bild, &g.bild, &p.bild, 0, m), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRGB8(&d.bild, &g.bild, &a.bild, 0, m), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzBlockInterpolationLut16(&d.bild, &g.bild, &p.bild, 0, m, lut.data()), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzBlockInterpolationLut8(&d.bild, &g.bild, &a.bild, 0, m, t.mitte(m)), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRandLut16(&d.bild, &g.bild, &p.bild, 0, m, lut.data(), 1, 1), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolationRandLut8(&d.bild, &g.bild, &a.bild, 0, m, t.mitte(m), 1, 1), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation00Begrenzt_8Bit(&d.bild, &g.bild, &a.bild, 0, m, lut.data()), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation00_8Bit(&d.bild, &g.bild, &a.bild, 0, m, t.mitte(m)), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation00_16Bit(&d.bild, &g.bild, &p.bild, 0, m, lut.data()), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation00Plus_16Bit(&d.bild, &g.bild, &p.bild, 0, m, lut.data(), 0, 0), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation02Plus_8Bit(&d.bild, &g.bild, &a.bild, 0, m, t.mitte(m), 0, 0), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation03_8BitGruenZuerst(&d.bild, &g.bild, &a.bild, 1, m, t.mitte(m)), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst(&d.bild, &g.bild, &a.bild, 3, m, t.mitte(m), 0, 0), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation03aPlus_16BitFarbeZuerst(&d.bild, &g.bild, &p.bild, 0, m, lut.data(), 0, 0), 0);
    EXPECT_EQ(SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitGruenZuerst(&d.bild, &g.bild, &a.bild, 2, m, t.mitte(m), 0, 0, &k), 0);
}

} // namespace development_farbdifferenz
