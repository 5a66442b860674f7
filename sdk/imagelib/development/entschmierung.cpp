/*
 * Corrects a 16-bit image in place, each column on its own. The recursive entry points walk down
 * the rows with running values per column, so a corrected pixel depends only on the rows above it.
 * The global ones sum each column of the untouched image first, turn the sum into one integer
 * level and subtract that in every row. An empty image is left as it is.
 */
#include "entschmierung.h"

#include "core/i2matrix.h"
#include "ganzzahl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

inline std::uint16_t* Zeile(I2Matrix& bild, int y)
{
    return bild.pixels + static_cast<std::ptrdiff_t>(y) * bild.columns;
}

bool Leer(const I2Matrix& bild)
{
    return bild.rows <= 0 || bild.columns <= 0 || !bild.pixels;
}

// Column sums over all rows, kept in 32 bits.
std::vector<std::int32_t> Spaltensummen(I2Matrix& bild)
{
    // Columns full of 65535 fit the signed result up to 32768 rows.
    std::vector<std::uint32_t> s(static_cast<std::size_t>(bild.columns), 0);
    for (int y = 0; y < bild.rows; ++y) {
        const std::uint16_t* z = Zeile(bild, y);
        for (int x = 0; x < bild.columns; ++x)
            s[x] += z[x];
    }
    return std::vector<std::int32_t>(s.begin(), s.end());
}

// Subtracts level[x] from every pixel of column x (the level in int), clipped to 0..m.
void SubtrahiereStufen(I2Matrix& bild, const std::vector<int>& stufe, int m)
{
    for (int y = 0; y < bild.rows; ++y) {
        std::uint16_t* z = Zeile(bild, y);
        for (int x = 0; x < bild.columns; ++x)
            z[x] = static_cast<std::uint16_t>(Begrenzt(SaettigendGanzzahl(static_cast<double>(z[x]) - stufe[x]), m));
    }
}

// The raw-difference recursion of 003 and 004, in single precision.
template <bool saettigung>
void Rekursiv003(I2Matrix& bild, double t0, double t1, int m)
{
    if (Leer(bild))
        return;
    // R holds the raw row above, A the corrected one. With t0 = 10 and t1 = 1, u is 0.9, and raw
    // 100, 110, 120 give 110 - 100 + 90 = 100, then 120 - 110 + 90 = 100.
    const float u = 1.0f - static_cast<float>(t1) / static_cast<float>(t0);
    const int n = bild.columns;
    std::vector<float> A(static_cast<std::size_t>(n));
    std::vector<float> R(static_cast<std::size_t>(n));
    const std::uint16_t* z0 = Zeile(bild, 0);
    for (int x = 0; x < n; ++x)
        A[x] = R[x] = z0[x];
    for (int y = 1; y < bild.rows; ++y) {
        std::uint16_t* z = Zeile(bild, y);
        // Rows 1 to 3 lack the rows two and four above: their saturated pixels count as unsaturated.
        const bool extrapolierbar = saettigung && y >= 4;
        // Both rows are already corrected, as the image is rewritten from the top. Without
        // saettigung the pointers stay null and the branch reading them is not entered.
        const std::uint16_t* z2 = extrapolierbar ? Zeile(bild, y - 2) : nullptr;
        const std::uint16_t* z4 = extrapolierbar ? Zeile(bild, y - 4) : nullptr;
        for (int x = 0; x < n; ++x) {
            const float p = z[x];
            const float e = p - R[x] + u * A[x];
            if (extrapolierbar && z[x] >= m && e - static_cast<float>(z2[x]) < 8000.0f) {
                // Continues the step between the two rows: 1000 four rows up and 1200 two rows up
                // give 1400. A step of 8000 or more is not added.
                float o = z2[x];
                const int schritt = static_cast<int>(z2[x]) - static_cast<int>(z4[x]);
                if (schritt < 8000)
                    o += static_cast<float>(schritt);
                z[x] = static_cast<std::uint16_t>(Begrenzt(SaettigendGerundet(o), m));
                // The raw value that would have given o, from o = p - R + u A solved for p. It
                // needs the old A, so A is set afterwards.
                R[x] = o + R[x] - u * A[x];
                A[x] = o;
                continue;
            }
            R[x] = p;
            z[x] = static_cast<std::uint16_t>(Begrenzt(SaettigendGerundet(e), m));
            // Kept unrounded and unclipped, so that rounding does not build up down the column.
            A[x] = e;
        }
    }
}

// e = p l - k A, A += e, rows from 1 on; row 0 runs its own start.
template <class Start>
void RekursivSumme(I2Matrix& bild, double l, double k, int m, Start start)
{
    if (Leer(bild))
        return;
    const int n = bild.columns;
    std::vector<double> A(static_cast<std::size_t>(n));
    std::uint16_t* z0 = Zeile(bild, 0);
    for (int x = 0; x < n; ++x)
        start(z0[x], A[x]);
    for (int y = 1; y < bild.rows; ++y) {
        std::uint16_t* z = Zeile(bild, y);
        for (int x = 0; x < n; ++x) {
            // A is the sum of the corrected values above. With l = 1 and k = 0.1, raw 100, 110,
            // 120 give 110 - 10 = 100, then 120 - 20 = 100.
            const double e = z[x] * l - k * A[x];
            z[x] = static_cast<std::uint16_t>(Begrenzt(SaettigendGerundet(e), m));
            A[x] += e;
        }
    }
}

}  // namespace

int Entschmierung002(I2Matrix& bild, double t0, double t1, int m)
{
    RekursivSumme(bild, 1.0, t1 / t0, m, [](std::uint16_t& p, double& a) { a = p; });
    return 0;
}

int EntschmierungB002(I2Matrix& bild, double t0, double t1, double t2, int n, int m)
{
    // For n = 1 this leaves l = 1 and k = t1 / t0, as in 002. With t0 = 8, t1 = 1, t2 = 2, n = 3:
    // h = 0.1, l = 0.8, k = 0.5.
    const double h = 1.0 / ((n - 1.0) * 0.5 * t2 + t0);
    const double l = h * t0;
    const double k = ((n - 1.0) * t2 + t1) * h;
    // Row 0 is scaled but not clipped: the low 16 bits are kept.
    RekursivSumme(bild, l, k, m, [l](std::uint16_t& p, double& a) {
        a = p * l;
        p = static_cast<std::uint16_t>(static_cast<unsigned>(SaettigendGerundet(a)));
    });
    return 0;
}

int Entschmierung003(I2Matrix& bild, double t0, double t1, int m)
{
    Rekursiv003<false>(bild, t0, t1, m);
    return 0;
}

int Entschmierung004(I2Matrix& bild, double t0, double t1, int m)
{
    Rekursiv003<true>(bild, t0, t1, m);
    return 0;
}

int Entschmierung005(I2Matrix& bild, double t0, double t1, int m)
{
    if (Leer(bild))
        return 0;
    // t0 and t1 must differ. With t0 = 10, t1 = 1 and three rows of 120, the sum is 360 and the
    // level 400 / 12, about 33; each pixel becomes 133.3 - 33, stored as 100.
    const double h = t0 / (t0 - t1);
    const std::vector<std::int32_t> S = Spaltensummen(bild);
    std::vector<int> stufe(S.size());
    for (std::size_t x = 0; x < S.size(); ++x)
        stufe[x] = SaettigendGanzzahl(S[x] * h * t1 / (bild.rows * t1 + t0 - t1));
    for (int y = 0; y < bild.rows; ++y) {
        std::uint16_t* z = Zeile(bild, y);
        for (int x = 0; x < bild.columns; ++x)
            z[x] = static_cast<std::uint16_t>(Begrenzt(SaettigendGanzzahl(z[x] * h - stufe[x]), m));
    }
    return 0;
}

int EntschmierungC(I2Matrix& bild, double t0, double t1, double t2, int n, int m)
{
    if (Leer(bild))
        return 0;
    // With n = 1, t0 = 10, t1 = 1 and three rows of 130, the divisor is 13, the sum 390 and the
    // level 30, which leaves 100.
    const double teiler = t0 / ((n - 1.0) * t2 + t1) + bild.rows;
    const std::vector<std::int32_t> S = Spaltensummen(bild);
    std::vector<int> stufe(S.size());
    for (std::size_t x = 0; x < S.size(); ++x)
        stufe[x] = SaettigendGanzzahl(S[x] / teiler);
    SubtrahiereStufen(bild, stufe, m);
    return 0;
}

int EntschmierungB003(I2Matrix& bild, double t0, double t1, double t2, int n, int m)
{
    return EntschmierungC(bild, t0, t1, t2, n, m);
}
