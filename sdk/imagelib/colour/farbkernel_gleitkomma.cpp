/*
 * Applies a 3 x 3 matrix in place to three 16-bit planes, in single precision, in double precision
 * or through tables of products, and also offers a table-driven lift that moves the three channels
 * of a pixel together. The single-precision entry hands over to the vector kernels when they are
 * available and the maximum fits 16 bits. In each loop all three samples of a pixel are read
 * before the first is overwritten.
 */
#include "colour/farbkernel.h"

#include "colour/farbkernel_intern.h"
#include "colour/farbkernel_vektor.h"

#include "core/i2matrix.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {

// Truncated toward zero and held in 0..maximum (NaN gives 0).
// Selects rather than branches, so that the loops vectorise.
template <class T>
inline std::uint16_t Begrenze(T y, int maximum)
{
    const T m = static_cast<T>(maximum);
    // With maximum 4095, 17.9 gives 17, -3 gives 0 and 5000 gives 4095. The hold comes before the
    // cast because converting an out-of-range value to an integer is undefined.
    T v = y > T(0) ? y : T(0);
    v = v < m ? v : m;
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(v));
}

// Samples held at the maximum, each output (x0 m0 + x1 m1) + x2 m2 in T.
template <class T>
KESTRIX_VEKTORKLONE int Gleitkomma(int maximum, const double* matrix, int spalten, int zeilen,
                                   std::uint16_t* __restrict p0, std::uint16_t* __restrict p1,
                                   std::uint16_t* __restrict p2)
{
    const std::int64_t n = static_cast<std::int64_t>(spalten) * zeilen;
    T m[9];
    for (int i = 0; i < 9; ++i)
        m[i] = static_cast<T>(matrix[i]);
    // The three planes must not overlap, as __restrict promises the compiler.
    for (std::int64_t i = 0; i < n; ++i) {
        const T x0 = static_cast<T>(std::min<int>(p0[i], maximum));
        const T x1 = static_cast<T>(std::min<int>(p1[i], maximum));
        const T x2 = static_cast<T>(std::min<int>(p2[i], maximum));
        // The grouping is part of the result: floating-point addition is not associative, and the
        // vector entry adds in this same order.
        const T y0 = (x0 * m[0] + x1 * m[1]) + x2 * m[2];
        const T y1 = (x0 * m[3] + x1 * m[4]) + x2 * m[5];
        const T y2 = (x0 * m[6] + x1 * m[7]) + x2 * m[8];
        p0[i] = Begrenze(y0, maximum);
        p1[i] = Begrenze(y1, maximum);
        p2[i] = Begrenze(y2, maximum);
    }
    return 0;
}

}  // namespace

int WendeFarbtransformationFloatAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                   std::uint16_t* p1, std::uint16_t* p2)
{
    // The vector form holds samples and outputs in 16-bit lanes.
    const farbkernel::FarbKerne* kerne = farbkernel::SchnelleFarbKerne();
    if (kerne && maximum >= 0 && maximum <= 65535) {
        // Narrowed just as Gleitkomma<float> does it, so both paths start from the same
        // coefficients.
        float m[9];
        for (int i = 0; i < 9; ++i)
            m[i] = static_cast<float>(matrix[i]);
        std::uint16_t* const ebenen[3] = {p0, p1, p2};
        kerne->gleitkomma(m, maximum, static_cast<std::int64_t>(spalten) * zeilen, ebenen);
        return 0;
    }
    return Gleitkomma<float>(maximum, matrix, spalten, zeilen, p0, p1, p2);
}

int WendeFarbtransformationDoubleAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                    std::uint16_t* p1, std::uint16_t* p2)
{
    return Gleitkomma<double>(maximum, matrix, spalten, zeilen, p0, p1, p2);
}

// Returns -1 for a maximum out of range or a failed allocation, with the planes untouched.
int WendeFarbtransformationEinfachAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                     std::uint16_t* p1, std::uint16_t* p2)
{
    // A negative maximum would index below the tables.
    if (maximum > 65525 || maximum < 0)
        return -1;
    // Samples are held at maximum before the look-up, so indices stay within 0 .. maximum.
    const std::int64_t laenge = static_cast<std::int64_t>(maximum) + 10;
    // One allocation holds all nine tables back to back; for maximum 1023 that is 9 * 1033 = 9297
    // doubles.
    std::unique_ptr<double[]> speicher(new (std::nothrow) double[9 * laenge]);
    if (!speicher)
        return -1;
    const double* t[9];
    for (int rc = 0; rc < 9; ++rc) {
        double* tabelle = speicher.get() + rc * laenge;
        for (std::int64_t v = 0; v < laenge; ++v)
            tabelle[v] = static_cast<double>(v) * matrix[rc];
        t[rc] = tabelle;
    }
    const std::int64_t n = static_cast<std::int64_t>(spalten) * zeilen;
    for (std::int64_t i = 0; i < n; ++i) {
        const int x0 = std::min<int>(p0[i], maximum);
        const int x1 = std::min<int>(p1[i], maximum);
        const int x2 = std::min<int>(p2[i], maximum);
        const double y0 = t[0][x0] + t[1][x1] + t[2][x2];
        const double y1 = t[3][x0] + t[4][x1] + t[5][x2];
        const double y2 = t[6][x0] + t[7][x1] + t[8][x2];
        p0[i] = Begrenze(y0, maximum);
        p1[i] = Begrenze(y1, maximum);
        p2[i] = Begrenze(y2, maximum);
    }
    return 0;
}

// All three planes need at least as many samples as rot's size gives, and the table needs maximum
// + 1 entries.
int WendeFarbGamutKorrekturAn(I2Matrix* rot, I2Matrix* gruen, I2Matrix* blau, int maximum,
                              const std::uint16_t* tabelle)
{
    if (maximum < 0 || maximum > 65535)
        return 0;
    const std::int64_t n = static_cast<std::int64_t>(rot->rows) * rot->columns;
    std::uint16_t* p[3] = {rot->pixels, gruen->pixels, blau->pixels};
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int32_t v[3] = {p[0][i], p[1][i], p[2][i]};
        // The largest table step of the three channels is added to all of them. Samples 100, 200,
        // 300 with table values 110, 190, 305 give steps 10, -10, 5, so the pixel becomes 110,
        // 210, 310. No sum falls below its channel's table value, so only the upper end needs a
        // hold.
        std::int32_t d = tabelle[std::min(v[0], maximum)] - v[0];
        d = std::max(d, tabelle[std::min(v[1], maximum)] - v[1]);
        d = std::max(d, tabelle[std::min(v[2], maximum)] - v[2]);
        for (int k = 0; k < 3; ++k)
            p[k][i] = static_cast<std::uint16_t>(std::min(v[k] + d, maximum));
    }
    return 0;
}
