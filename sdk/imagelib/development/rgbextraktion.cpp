/*
 * Reduces a Bayer mosaic to separate red, green and blue planes. The three half-size entry points
 * check the sizes and then share Halbiere, whose template argument selects how red and blue are
 * estimated at the green sample of each red row. RGBAbtastung2 works on its own over 4x4 blocks
 * and fits its extent to the output instead of rejecting it. All of them estimate colours mostly
 * as green plus a colour difference, which can fall below zero and is therefore bounded before it
 * is stored.
 */
#include "rgbextraktion.h"

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

enum class Gruenquelle
{
    Mosaik,     // green = M(q), differences from the mosaic alone
    Gruenbild,  // differences against the filtered green plane
    Entkernt    // as Gruenbild, each mean cored by |M(q) - G(q)|
};

// A negative sum would otherwise wrap to a large 16-bit value and show as a bright pixel.
inline std::uint16_t NichtNegativ(int v)
{
    return static_cast<std::uint16_t>(v < 0 ? 0 : v);
}

// Pulls the mean toward zero by k without crossing it: with k = 10, 30 gives 20, -30 gives -20 and
// 5 gives 0.
inline int Entkerne(int mittel, int k)
{
    if (mittel > 0)
        return mittel - k > 0 ? mittel - k : 0;
    return mittel + k < 0 ? mittel + k : 0;
}

// Planes may be larger than needed, since planeColumns also serves as the stride. Null planes pass
// only when there is nothing to write.
bool AusgabePasst(const I2Matrix& mosaik, const C3I2Matrizen& aus, int teiler)
{
    const int zeilen = mosaik.rows > 0 ? mosaik.rows / teiler : 0;
    const int spalten = mosaik.columns > 0 ? mosaik.columns / teiler : 0;
    if (aus.planeRows < zeilen || aus.planeColumns < spalten)
        return false;
    return zeilen == 0 || spalten == 0 || (aus.planes[0] && aus.planes[1] && aus.planes[2]);
}

template <Gruenquelle quelle>
void Halbiere(int phase, const I2Matrix& mosaik, const I2Matrix* gruen, C3I2Matrizen& aus)
{
    // Bit 1 of the phase is the row of red within the 2x2 cell and bit 0 its column. Phase 0 has
    // red at (0, 0), the green used at (0, 1) and blue at (1, 1).
    const int pr = (phase >> 1) & 1;
    const int pc = phase & 1;
    const int H = mosaik.rows / 2;
    const int W = mosaik.columns / 2;
    const std::ptrdiff_t n = mosaik.columns;
    const std::ptrdiff_t stride = aus.planeColumns;
    for (int Y = 0; Y < H; ++Y) {
        const int qr = 2 * Y + pr;
        // With red in the upper row the first cell has no blue row above; with red in the lower
        // row the last cell is treated as having none below.
        const bool einseitig = pr == 0 ? Y == 0 : Y == H - 1;
        const std::uint16_t* m = mosaik.pixels + qr * n;
        const std::uint16_t* g = quelle == Gruenquelle::Mosaik ? m : gruen->pixels + qr * n;
        // The blue rows: above and below, or the single one of a one-sided row.
        const std::ptrdiff_t oben = einseitig && pr == 0 ? n : -n;
        // On a one-sided row both offsets name the same blue row, so nothing outside the mosaic is
        // read.
        const std::ptrdiff_t unten = einseitig ? oben : n;
        std::uint16_t* rot = aus.planes[0] + Y * stride;
        std::uint16_t* gr = aus.planes[1] + Y * stride;
        std::uint16_t* blau = aus.planes[2] + Y * stride;
        for (int X = 0; X < W; ++X) {
            // The green site takes the column of the cell that red does not, so red lies at q - 1
            // and q + 1 and blue in the rows above and below.
            const int q = 2 * X + 1 - pc;
            const bool links = q - 1 >= 0;
            const bool rechts = q + 1 < mosaik.columns;
            const int mq = m[q];
            if (quelle == Gruenquelle::Mosaik) {
                int r;
                int b;
                if (einseitig) {
                    // One-sided rows copy a single red neighbour: the right one in the first cell,
                    // the left one elsewhere, as far as it exists.
                    r = m[(X == 0 && rechts) || !links ? q + 1 : q - 1];
                    b = m[q + oben];
                } else {
                    // Averages two red-minus-green differences along the row, each red paired with
                    // the green to its left, and adds them to the centre. Greens 100 and 110 with
                    // reds 140 and 150 give 110 + ((40 + 40) >> 1) = 150. Without a green at q - 2
                    // the plain mean or the nearest red has to do.
                    if (links && rechts)
                        r = q - 2 >= 0 ? mq + ((m[q - 1] - m[q - 2] + m[q + 1] - mq) >> 1) : (m[q - 1] + m[q + 1]) >> 1;
                    else if (links)
                        r = q - 2 >= 0 ? mq + m[q - 1] - m[q - 2] : m[q - 1];
                    else
                        r = m[q + 1];
                    b = (m[q + oben] + m[q + unten]) >> 1;
                }
                rot[X] = NichtNegativ(r);
                gr[X] = static_cast<std::uint16_t>(mq);
                blau[X] = NichtNegativ(b);
                continue;
            }
            const int gq = g[q];
            // Mosaic minus filtered green at an offset from q: the colour difference at a red or
            // blue site.
            const auto d = [&](std::ptrdiff_t o) { return static_cast<int>(m[q + o]) - static_cast<int>(g[q + o]); };
            int mr;
            int mb;
            if (einseitig) {
                mr = d((X == 0 && rechts) || !links ? 1 : -1);
                mb = d(oben);
            } else {
                mr = links && rechts ? (d(-1) + d(1)) >> 1 : d(links ? -1 : 1);
                mb = (d(oben) + d(unten)) >> 1;
            }
            if (quelle == Gruenquelle::Entkernt) {
                // The amount by which the filter changed green at this site sets the threshold, so
                // differences no larger than that change vanish.
                const int k = std::abs(mq - gq);
                mr = Entkerne(mr, k);
                mb = Entkerne(mb, k);
            }
            rot[X] = NichtNegativ(gq + mr);
            gr[X] = static_cast<std::uint16_t>(gq);
            blau[X] = NichtNegativ(gq + mb);
        }
    }
}

template <Gruenquelle quelle>
int MitGruen(int phase, const I2Matrix& mosaik, const I2Matrix& gruen, C3I2Matrizen& aus)
{
    // The green plane is addressed with the mosaic's offsets and stride, so its size must match
    // exactly.
    if (gruen.rows != mosaik.rows || gruen.columns != mosaik.columns || !AusgabePasst(mosaik, aus, 2))
        return -1;
    Halbiere<quelle>(phase, mosaik, &gruen, aus);
    return 0;
}

}  // namespace

int ExtractRGBAusBayermatrix(int phase, const I2Matrix& mosaik, C3I2Matrizen& aus)
{
    if (!AusgabePasst(mosaik, aus, 2))
        return -1;
    Halbiere<Gruenquelle::Mosaik>(phase, mosaik, nullptr, aus);
    return 0;
}

int ExtractRGBAusBayermatrixMitGruenbild(int phase, const I2Matrix& mosaik, const I2Matrix& gruen,
                                         C3I2Matrizen& aus)
{
    return MitGruen<Gruenquelle::Gruenbild>(phase, mosaik, gruen, aus);
}

int ExtractRGBAusBayermatrixMitGruenbild2(int phase, const I2Matrix& mosaik, const I2Matrix& gruen,
                                          C3I2Matrizen& aus)
{
    return MitGruen<Gruenquelle::Entkernt>(phase, mosaik, gruen, aus);
}

int RGBAbtastung2(int phase, const I2Matrix& mosaik, C3I2Matrizen& aus)
{
    // The smaller of output and mosaic decides; incomplete blocks at the right and lower edges are
    // dropped.
    const int zeilen = std::min(aus.planeRows, mosaik.rows > 0 ? mosaik.rows / 4 : 0);
    const int spalten = std::min(aus.planeColumns, mosaik.columns > 0 ? mosaik.columns / 4 : 0);
    if (zeilen <= 0 || spalten <= 0 || !aus.planes[0] || !aus.planes[1] || !aus.planes[2])
        return 0;
    phase &= 3;
    const bool diagonal = phase == 0 || phase == 3;
    // Phases 0/3: colour "a" at even rows and columns, "b" at odd ones; phases 1/2: "a" at even
    // rows and odd columns, "b" at odd rows and even columns. Red is "a" for phases 0 and 1.
    const bool rotIstA = phase == 0 || phase == 1;
    const std::ptrdiff_t n = mosaik.columns;
    for (int Y = 0; Y < zeilen; ++Y) {
        const std::uint16_t* z0 = mosaik.pixels + 4 * Y * n;
        const std::uint16_t* z1 = z0 + n;
        const std::uint16_t* z2 = z1 + n;
        const std::uint16_t* z3 = z2 + n;
        std::uint16_t* aus0 = aus.planes[0] + Y * static_cast<std::ptrdiff_t>(aus.planeColumns);
        std::uint16_t* aus1 = aus.planes[1] + Y * static_cast<std::ptrdiff_t>(aus.planeColumns);
        std::uint16_t* aus2 = aus.planes[2] + Y * static_cast<std::ptrdiff_t>(aus.planeColumns);
        for (int X = 0; X < spalten; ++X) {
            const int c = 4 * X;
            int J;
            int lone;
            int zentrumA;
            int mittelA;
            int zentrumB;
            int mittelB;
            if (diagonal) {
                // J adds the means of the four greens around each of the two centre colour
                // samples, so it stands for twice the green level. The two greens between the
                // centres count in both means.
                J = ((z0[c + 1] + z1[c] + z1[c + 2] + z2[c + 1]) >> 2) + ((z1[c + 2] + z2[c + 1] + z2[c + 3] + z3[c + 2]) >> 2);
                lone = z0[c + 3];
                zentrumA = z2[c + 2];
                mittelA = (z0[c] + z0[c + 2] + z2[c] + z2[c + 2]) >> 2;
                zentrumB = z1[c + 1];
                mittelB = (z1[c + 1] + z1[c + 3] + z3[c + 1] + z3[c + 3]) >> 2;
            } else {
                J = ((z0[c + 2] + z1[c + 1] + z1[c + 3] + z2[c + 2]) >> 2) + ((z1[c + 1] + z2[c] + z2[c + 2] + z3[c + 1]) >> 2);
                lone = z0[c];
                zentrumA = z2[c + 1];
                mittelA = (z0[c + 1] + z0[c + 3] + z2[c + 1] + z2[c + 3]) >> 2;
                zentrumB = z1[c + 2];
                mittelB = (z1[c] + z1[c + 2] + z3[c] + z3[c + 2]) >> 2;
            }
            // Three quarters come from the greens around the centres and one quarter from the
            // corner sample: J = 200 and lone = 100 give (600 + 200) >> 3 = 100.
            const int gruen = (3 * J + 2 * lone) >> 3;
            // Centre plus mean is twice the colour and J twice the green, so half their difference
            // is the colour difference. With a at 160 and green at 100 this is 100 + ((160 + 160 -
            // 200) >> 1) = 160.
            const int a = gruen + ((zentrumA + mittelA - J) >> 1);
            const int b = gruen + ((zentrumB + mittelB - J) >> 1);
            aus0[X] = NichtNegativ(rotIstA ? a : b);
            aus1[X] = static_cast<std::uint16_t>(gruen);
            aus2[X] = NichtNegativ(rotIstA ? b : a);
        }
    }
    return 0;
}
