/*
 * Reduces or unmixes 16-bit Bayer images into a Bayer mosaic or into blue, green and red planes.
 * The binning calls end in BayerPaare, RGBBloecke or RGBPixel, which check all sizes, walk along
 * the input rows by a Spaltenfolge and write clamped values. MitKern picks the three-colour kernel
 * for n_ once per run. The calls with column skipping first select their table mode, which may
 * rebuild the shared tabelle_. An image call returns 1 before it writes a pixel when it refuses
 * its input, and 0 otherwise.
 */
#include "bmbinning.h"

#include "core/i2matrix.h"

#include <algorithm>

namespace {

// The 64-bit argument takes products of factor and pixel without overflow. The maximum must not
// exceed 65535, or the cast would cut it.
inline std::uint16_t Begrenzt(std::int64_t v, int maximum)
{
    return static_cast<std::uint16_t>(v < 0 ? 0 : (v > maximum ? maximum : v));
}

// A null pixel pointer in any plane also gives false, so after a true result one index serves all
// three planes.
bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c)
{
    return a.rows == b.rows && a.rows == c.rows && a.columns == b.columns && a.columns == c.columns && a.pixels &&
           b.pixels && c.pixels;
}

// Sample indices of a 2 x 2 block (top left 0, top right 1, bottom left 2, bottom right 3)
// for red at index q: blue 3 - q, G_R q ^ 1, G_B q ^ 2.
struct Block
{
    int s[4];
};

}  // namespace

// First columns of the input blocks of one block row: block 0 at 0, block k at block k - 1
// plus entry k of the step table, or plus the regular step.
struct BMBinning::Spaltenfolge
{
    // Borrowed from tabelle_, so the table must not be rebuilt while a sequence is in use. Null
    // means the regular step; entry 0 is never read because block 0 starts at column 0.
    const std::int16_t* tabelle;
    int schritt;

    int Schritt(int k) const { return tabelle ? tabelle[k] : schritt; }

    // Whether blocks 0..bloecke-1, each `breite` columns wide, lie within `spalten` columns.
    bool Passt(std::int64_t bloecke, std::int64_t breite, int spalten) const
    {
        if (bloecke <= 0)
            return true;
        if (tabelle && bloecke > TabellenLaenge)
            return false;
        // The last block decides here: 100 blocks of width 2 at step 6 need 99 * 6 + 2 = 596
        // columns. A step of 0 is refused, which is how an invalid factor from ZweiN ends.
        if (!tabelle)
            return schritt >= 1 && (bloecke - 1) * static_cast<std::int64_t>(schritt) + breite <= spalten;
        // Table steps vary, so the last block need not lie furthest right; the smallest and
        // largest start column are tracked instead.
        std::int64_t x = 0, groesster = 0, kleinster = 0;
        for (std::int64_t k = 1; k < bloecke; ++k) {
            x += tabelle[k];
            groesster = std::max(groesster, x);
            kleinster = std::min(kleinster, x);
        }
        return kleinster >= 0 && groesster + breite <= spalten;
    }
};

// Separates two vertically adjacent samples by enlarging their difference (2k + 1)-fold while
// keeping their sum, as long as nothing is clamped. For n = 3, k is 1, and 100 over 60 becomes 140
// over 20. The inputs are taken by value, so writing the first result cannot disturb the second.
void BMBinning::EntmischePaar(int oben, int unten, std::uint16_t& obenAus, std::uint16_t& untenAus) const
{
    const std::int64_t k = n_ / 2;
    obenAus = Begrenzt((k + 1) * oben - k * unten, maximum);
    untenAus = Begrenzt((k + 1) * unten - k * oben, maximum);
}

namespace {

// Three-colour unmixing for one n, the divisors known to the compiler.
template <int N>
struct DreiFarben
{
    int maximum;
    void operator()(int a, int b, int c, int d, int& gruen, int& blau, int& rot) const
    {
        // For n = 9 the ninefold coefficients give the same quotients, so one form serves all.
        constexpr int k = (N - 1) / 2, k1 = k + 1;
        // The colour coefficients add up to k1 * k1 + k * k, and D is N times that, so an even
        // area keeps its level after the final factor N. For N = 3 they are 8, 2, -4 and -1 with D
        // = 15.
        constexpr int D = k1 * k1 * k1 * k1 - k * k * k * k;
        // Here a and d are the two greens, b is blue and c is red. The division truncates before
        // the multiplication by N, so an unclamped result is a multiple of N: with N = 3, four
        // samples of 300 stay 300, but four of 100 give 33 and then 99.
        const int l = (k1 * (a + d) - k * (b + c)) / (2 * N);
        const int o = (k1 * k1 * k1 * b + k1 * k * k * c - k1 * k1 * k * a - k * k * k * d) / D;
        const int m = (k1 * k1 * k1 * c + k1 * k * k * b - k1 * k1 * k * d - k * k * k * a) / D;
        gruen = Begrenzt(N * l, maximum);
        blau = Begrenzt(N * o, maximum);
        rot = Begrenzt(N * m, maximum);
    }
};

// Any other n: n x n in every colour.
struct Konstant
{
    int wert;
    void operator()(int, int, int, int, int& gruen, int& blau, int& rot) const { gruen = blau = rot = wert; }
};

}  // namespace

// Calls lauf with the kernel for n_ and returns its result. The choice is made outside the pixel
// loops, and lauf must accept different kernel types, hence the generic lambdas at the callers.
template <class Lauf>
int BMBinning::MitKern(Lauf lauf) const
{
    switch (n_) {
    case 3:
        return lauf(DreiFarben<3>{maximum});
    case 5:
        return lauf(DreiFarben<5>{maximum});
    case 7:
        return lauf(DreiFarben<7>{maximum});
    case 9:
        return lauf(DreiFarben<9>{maximum});
    case 11:
        return lauf(DreiFarben<11>{maximum});
    case 15:
        return lauf(DreiFarben<15>{maximum});
    default:
        // A factor without a kernel of its own fills all colours with n * n whatever the image
        // holds, for example 16 for n = 4.
        return lauf(Konstant{Begrenzt(std::int64_t(n_) * n_, maximum)});
    }
}

// Unmixes a single sample group with the kernel the image runs use; the returned 0 merely
// satisfies MitKern.
void BMBinning::EntmischeDreiFarben(int a, int b, int c, int d, int& gruen, int& blau, int& rot) const
{
    MitKern([&](const auto& kern) {
        kern(a, b, c, d, gruen, blau, rot);
        return 0;
    });
}

void BMBinning::SetzeBinning(int n)
{
    n_ = n;
    Neuaufbau();
}

void BMBinning::SetzeTabellenModus(int modus)
{
    tabellenModus_ = modus;
    Neuaufbau();
}

// An empty list also counts as set: the table is then built with regular steps throughout.
void BMBinning::SetzeSpalten(const std::vector<std::int32_t>& spalten)
{
    spalten_ = spalten;
    spaltenGesetzt_ = true;
    Neuaufbau();
}

void BMBinning::Neuaufbau()
{
    // Modes 3 and 6 place blocks 2n columns apart, mode 4 places them n apart. In any other mode
    // the table stays as it is until one of these is chosen.
    if (tabellenModus_ == 3 || tabellenModus_ == 6)
        ErstelleSchrittTabelle(ZweiN());
    else if (tabellenModus_ == 4)
        ErstelleSchrittTabelle(n_);
}

void BMBinning::WaehleModus(int modus)
{
    // Rebuilding is needed only on a change of mode, because the setters for factor and columns
    // already rebuild the table for the current one.
    if (tabellenModus_ != modus)
        SetzeTabellenModus(modus);
}

// Builds the steps so that blocks avoid the listed columns. Without a column list the table is not
// built, and Folge then falls back to the regular step while it is empty.
void BMBinning::ErstelleSchrittTabelle(int s)
{
    if (!spaltenGesetzt_)
        return;
    tabelle_.assign(TabellenLaenge, static_cast<std::int16_t>(s));
    // Columns 0 and 1 are never stepped around; a shift of the last block would have to be
    // taken back from an entry beyond the table.
    const std::int64_t grenze = static_cast<std::int64_t>(TabellenLaenge - 1) * s;
    std::vector<std::int32_t> liste;
    for (std::int32_t c : spalten_)
        if (c > 1 && c < grenze)
            liste.push_back(c);
    if (liste.empty())
        return;
    // The index p only moves forward, so the column list must be in ascending order.
    std::size_t p = 0;
    for (int k = 1; k < TabellenLaenge; ++k) {
        std::int64_t x = static_cast<std::int64_t>(k) * s;
        const std::int64_t nominal = x;
        while (p < liste.size() && liste[p] < x)
            ++p;
        // A block reads columns x and x + 1, so a hit on either moves it on by 2, which keeps its
        // place in the Bayer pattern. The loop repeats if the new place is listed too: from 12,
        // with 12 and 14 listed, the block goes to 16.
        while (p < liste.size() && (liste[p] == x || liste[p] == x + 1)) {
            x += 2;
            while (p < liste.size() && liste[p] < x)
                ++p;
        }
        const int t = static_cast<int>(x - nominal);
        // The shift is added to this step and taken back from the next, so later blocks return to
        // their regular places. With s = 6 and column 12 listed, entries 2 and 3 become 8 and 4:
        // block 2 starts at 14 and block 3 at 18 again.
        if (t != 0) {
            tabelle_[k] = static_cast<std::int16_t>(tabelle_[k] + t);
            tabelle_[k + 1] = static_cast<std::int16_t>(tabelle_[k + 1] - t);
        }
    }
}

// 2n, or 0 (no step, refused) for a factor outside 1..16383.
int BMBinning::ZweiN() const
{
    // 16383 is the largest factor whose double, 32766, still fits a 16-bit table entry.
    return n_ >= 1 && n_ <= 16383 ? 2 * n_ : 0;
}

BMBinning::Spaltenfolge BMBinning::Folge(int schritt, bool mitTabelle) const
{
    return Spaltenfolge{mitTabelle && !tabelle_.empty() ? tabelle_.data() : nullptr, schritt};
}

// Keeps one pixel out of sx columns and sy rows without averaging. At least one factor must exceed
// 1, and columns or rows left over at the end are dropped: 1000 columns at sx = 3 give 333.
int BMBinning::Abtasten(const I2Matrix& ein, I2Matrix& aus, int sx, int sy)
{
    if ((sx <= 1 && sy <= 1) || sx < 1 || sy < 1 || !ein.pixels || !aus.pixels)
        return 1;
    const int zeilen = ein.rows / sy, spalten = ein.columns / sx;
    // Only the total pixel count is compared, since the result is stored row after row with a
    // width of spalten, not aus.columns.
    if (static_cast<std::int64_t>(zeilen) * spalten > static_cast<std::int64_t>(aus.rows) * aus.columns)
        return 1;
    for (int i = 0; i < zeilen; ++i) {
        const std::uint16_t* q = ein.pixels + static_cast<std::int64_t>(i) * sy * ein.columns;
        std::uint16_t* z = aus.pixels + static_cast<std::int64_t>(i) * spalten;
        for (int j = 0; j < spalten; ++j)
            z[j] = q[static_cast<std::int64_t>(j) * sx];
    }
    return 0;
}

// Averages m consecutive input rows column by column for an odd m of at least 3. The output size
// sets how much is read; surplus input rows and columns are ignored.
int BMBinning::ZeilenMittelung(const I2Matrix& ein, I2Matrix& aus, int m)
{
    if (m < 2 || m % 2 == 0 || !ein.pixels || !aus.pixels)
        return 1;
    if (static_cast<std::int64_t>(aus.rows) * m > ein.rows || aus.columns > ein.columns)
        return 1;
    for (int i = 0; i < aus.rows; ++i) {
        std::uint16_t* z = aus.pixels + static_cast<std::int64_t>(i) * aus.columns;
        const std::uint16_t* q = ein.pixels + static_cast<std::int64_t>(i) * m * ein.columns;
        for (int j = 0; j < aus.columns; ++j) {
            std::int64_t summe = 0;
            for (int r = 0; r < m; ++r)
                summe += q[static_cast<std::int64_t>(r) * ein.columns + j];
            // The mean is truncated: 10, 11 and 13 give 34 / 3 = 11.
            z[j] = static_cast<std::uint16_t>(summe / m);
        }
    }
    return 0;
}

// Unmixes blocks that start 2n columns apart and packs them into neighbouring 2 x 2 blocks of the
// output; rows are taken one to one. An odd last row or column of the output is left unwritten.
int BMBinning::EntmischungBayer(const I2Matrix& ein, I2Matrix& aus, int phase)
{
    const int modus = entmischungsModus;
    if (phase < 0 || phase > 3 || modus < 1 || modus > 3 || !ein.pixels || !aus.pixels)
        return 1;
    // Mode 1 takes the right column of a block n columns away, the other modes the adjacent one.
    // For n = 3, block j reads columns 6j and 6j + 3, or 6j and 6j + 1.
    const int rechts = modus == 1 ? n_ : 1;
    const Spaltenfolge folge = Folge(ZweiN(), false);
    const int bloecke = aus.columns / 2, blockZeilen = aus.rows / 2;
    if (2 * blockZeilen > ein.rows || !folge.Passt(bloecke, std::int64_t(rechts) + 1, ein.columns))
        return 1;
    const int q = phase;
    return MitKern([&](const auto& kern) {
        for (int i = 0; i < blockZeilen; ++i) {
            const std::uint16_t* o = ein.pixels + static_cast<std::int64_t>(2 * i) * ein.columns;
            const std::uint16_t* u = o + ein.columns;
            std::uint16_t* zo = aus.pixels + static_cast<std::int64_t>(2 * i) * aus.columns;
            std::uint16_t* zu = zo + aus.columns;
            for (int j = 0; j < bloecke; ++j) {
                const std::int64_t x = static_cast<std::int64_t>(2) * n_ * j;
                std::uint16_t w[4];
                if (modus == 3) {
                    // Mode 3 solves for three colours at once and writes the same green to both
                    // green places.
                    const int s[4] = {o[x], o[x + rechts], u[x], u[x + rechts]};
                    int g, b, r;
                    kern(s[q ^ 2], s[3 - q], s[q], s[q ^ 1], g, b, r);
                    w[q] = static_cast<std::uint16_t>(r);
                    w[3 - q] = static_cast<std::uint16_t>(b);
                    w[q ^ 1] = w[q ^ 2] = static_cast<std::uint16_t>(g);
                } else {
                    EntmischePaar(o[x], u[x], w[0], w[2]);
                    EntmischePaar(o[x + rechts], u[x + rechts], w[1], w[3]);
                    // Mode 2 evens out the two greens. Both are halved before adding, so two
                    // greens of 101 give 100.
                    if (modus == 2)
                        w[q ^ 1] = w[q ^ 2] = static_cast<std::uint16_t>(w[q ^ 2] / 2 + w[q ^ 1] / 2);
                }
                zo[2 * j] = w[0];
                zo[2 * j + 1] = w[1];
                zu[2 * j] = w[2];
                zu[2 * j + 1] = w[3];
            }
        }
        return 0;
    });
}

int BMBinning::BinningBayer(const I2Matrix& ein, I2Matrix& aus, int phase)
{
    return BayerPaare(ein, aus, phase, false);
}

int BMBinning::BinningBayerMitSpalten(const I2Matrix& ein, I2Matrix& aus, int phase)
{
    WaehleModus(6);
    return BayerPaare(ein, aus, phase, true);
}

// Unmixes vertical pairs, which hold for any phase; the phase is therefore checked but not used
// further.
int BMBinning::BayerPaare(const I2Matrix& ein, I2Matrix& aus, int phase, bool mitTabelle)
{
    // A single output row is refused because the odd-row case below would start at input row -1.
    if (phase < 0 || phase > 3 || !ein.pixels || !aus.pixels || aus.rows == 1)
        return 1;
    const Spaltenfolge folge = Folge(ZweiN(), mitTabelle);
    const int bloecke = aus.columns / 2;
    const bool extraSpalte = aus.columns % 2 != 0, extraZeile = aus.rows % 2 != 0;
    // An odd column count reads the left column of the next block, an odd row count the
    // block that ends on the last output row.
    if (aus.rows > ein.rows || !folge.Passt(bloecke, 2, ein.columns) ||
        (extraSpalte && !folge.Passt(bloecke + 1, 1, ein.columns)))
        return 1;
    auto zeilenpaar = [&](int zeile, std::uint16_t* zo, std::uint16_t* zu) {
        const std::uint16_t* o = ein.pixels + static_cast<std::int64_t>(zeile) * ein.columns;
        const std::uint16_t* u = o + ein.columns;
        // Takes the upper results that are not wanted when zo is null.
        std::uint16_t dummy[2];
        std::int64_t x = 0;
        for (int j = 0; j < bloecke; ++j) {
            if (j > 0)
                x += folge.Schritt(j);
            EntmischePaar(o[x], u[x], zo ? zo[2 * j] : dummy[0], zu[2 * j]);
            EntmischePaar(o[x + 1], u[x + 1], zo ? zo[2 * j + 1] : dummy[0], zu[2 * j + 1]);
        }
        if (extraSpalte) {
            // The additional column continues the step sequence. With no full block it is block 0
            // and stays at column 0.
            if (bloecke > 0)
                x += folge.Schritt(bloecke);
            EntmischePaar(o[x], u[x], zo ? zo[2 * bloecke] : dummy[1], zu[2 * bloecke]);
        }
    };
    for (int i = 0; i < aus.rows / 2; ++i) {
        std::uint16_t* zo = aus.pixels + static_cast<std::int64_t>(2 * i) * aus.columns;
        zeilenpaar(2 * i, zo, zo + aus.columns);
    }
    // With five rows, the pairs 0-1 and 2-3 are done above; rows 3 and 4 are then read together
    // and only row 4 is written, so row 3 keeps its earlier result.
    if (extraZeile)
        zeilenpaar(aus.rows - 2, nullptr, aus.pixels + static_cast<std::int64_t>(aus.rows - 1) * aus.columns);
    return 0;
}

int BMBinning::BinningRGBBlock(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase)
{
    return RGBBloecke(ein, blau, gruen, rot, phase, false);
}

int BMBinning::BinningRGBBlockMitSpalten(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot,
                                         int phase)
{
    WaehleModus(3);
    return RGBBloecke(ein, blau, gruen, rot, phase, true);
}

// Gives a whole 2 x 2 output block one colour per plane. The planes must share one size, and an
// odd last row or column stays unwritten.
int BMBinning::RGBBloecke(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase,
                          bool mitTabelle)
{
    if (phase < 0 || phase > 3 || !ein.pixels || !GleicheGroesse(blau, gruen, rot))
        return 1;
    const Spaltenfolge folge = Folge(ZweiN(), mitTabelle);
    const int bloecke = blau.columns / 2, blockZeilen = blau.rows / 2;
    if (2 * blockZeilen > ein.rows || !folge.Passt(bloecke, 2, ein.columns))
        return 1;
    const int q = phase;
    const int W = blau.columns;
    return MitKern([&](const auto& kern) {
        for (int i = 0; i < blockZeilen; ++i) {
            const std::uint16_t* o = ein.pixels + static_cast<std::int64_t>(2 * i) * ein.columns;
            const std::uint16_t* u = o + ein.columns;
            const std::int64_t z = static_cast<std::int64_t>(2 * i) * W;
            std::int64_t x = 0;
            for (int j = 0; j < bloecke; ++j) {
                if (j > 0)
                    x += folge.Schritt(j);
                const int s[4] = {o[x], o[x + 1], u[x], u[x + 1]};
                int g, b, r;
                // The samples are passed as green beside blue, blue, red and green beside red,
                // found from the red index q. For q = 0 that is s[2], s[3], s[0] and s[1].
                kern(s[q ^ 2], s[3 - q], s[q], s[q ^ 1], g, b, r);
                for (std::int64_t p : {z + 2 * j, z + 2 * j + 1, z + W + 2 * j, z + W + 2 * j + 1}) {
                    blau.pixels[p] = static_cast<std::uint16_t>(b);
                    gruen.pixels[p] = static_cast<std::uint16_t>(g);
                    rot.pixels[p] = static_cast<std::uint16_t>(r);
                }
            }
        }
        return 0;
    });
}

int BMBinning::BinningRGB(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase)
{
    return RGBPixel(ein, blau, gruen, rot, phase, false, n_);
}

int BMBinning::BinningRGBMitSpalten(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase)
{
    WaehleModus(4);
    return RGBPixel(ein, blau, gruen, rot, phase, true, n_);
}

int BMBinning::EntmischungRGB(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase)
{
    return RGBPixel(ein, blau, gruen, rot, phase, false, 1);
}

// Computes a separate colour for each output pixel from the 2 x 2 window at its place in the
// input. Windows of successive rows overlap by one row, and at least two rows are needed because
// the last one is a copy.
int BMBinning::RGBPixel(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase,
                        bool mitTabelle, int schritt)
{
    if (phase < 0 || phase > 3 || !ein.pixels || !GleicheGroesse(blau, gruen, rot) || blau.rows < 2)
        return 1;
    // Full-size unmixing copies the last column, binning reads a block for every column.
    const bool letzteSpalteKopiert = schritt == 1 && !mitTabelle;
    // A plane one column wide leaves nothing to compute in the copying case and is refused below.
    const int spalten = blau.columns - (letzteSpalteKopiert ? 1 : 0);
    if (spalten < 1)
        return 1;
    const Spaltenfolge folge = Folge(schritt, mitTabelle);
    if (blau.rows > ein.rows || !folge.Passt(spalten, 2, ein.columns))
        return 1;
    const int W = blau.columns;
    I2Matrix* ebenen[3] = {&blau, &gruen, &rot};
    MitKern([&](const auto& kern) {
        for (int y = 0; y + 1 < blau.rows; ++y) {
            const std::uint16_t* o = ein.pixels + static_cast<std::int64_t>(y) * ein.columns;
            const std::uint16_t* u = o + ein.columns;
            const std::int64_t z = static_cast<std::int64_t>(y) * W;
            // Going down one row swaps top and bottom in the pattern, which flips bit 1 of the red
            // index.
            const int zeilenPhase = phase ^ ((y & 1) << 1);
            std::int64_t x = 0;
            for (int j = 0; j < spalten; ++j) {
                if (j > 0)
                    x += folge.Schritt(j);
                // An odd start column swaps left and right, which flips bit 0. With phase 0, the
                // window at row 1 and column 3 gets q = 3: red lies at its bottom right, at row 2
                // and column 4. The real x is used, so skipped columns are accounted for.
                const int q = zeilenPhase ^ static_cast<int>(x & 1);
                const int s[4] = {o[x], o[x + 1], u[x], u[x + 1]};
                int g, b, r;
                kern(s[q ^ 2], s[3 - q], s[q], s[q ^ 1], g, b, r);
                blau.pixels[z + j] = static_cast<std::uint16_t>(b);
                gruen.pixels[z + j] = static_cast<std::uint16_t>(g);
                rot.pixels[z + j] = static_cast<std::uint16_t>(r);
            }
            if (letzteSpalteKopiert)
                for (I2Matrix* e : ebenen)
                    e->pixels[z + W - 1] = e->pixels[z + W - 2];
        }
        return 0;
    });
    // The last row has no row below it to form a window, so it repeats the finished row above.
    // This must follow the main loop.
    const std::int64_t letzte = static_cast<std::int64_t>(blau.rows - 1) * W;
    for (I2Matrix* e : ebenen)
        std::copy(e->pixels + letzte - W, e->pixels + letzte, e->pixels + letzte);
    return 0;
}
