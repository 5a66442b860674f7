#include "extrema.h"

#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// One line of `laenge` samples at stride `schritt` from index `start`.
void Linie(int a, int b, const std::uint16_t* ein, std::uint16_t* aus, std::ptrdiff_t start, std::ptrdiff_t schritt,
           int laenge)
{
    for (int i = 1; i < laenge - 1; ++i) {
        const std::ptrdiff_t k = start + i * schritt;
        const int l = ein[k - schritt], c = ein[k], r = ein[k + schritt];
        const bool maximum = l < c && c >= r && c > b;
        const bool minimum = l >= c && c < r && c < a;
        if (maximum || minimum)
            aus[k] = static_cast<std::uint16_t>(c);
    }
}

enum class Richtung { Zeilen, Spalten, Haupt, Neben };

int Extrema(int a, int b, const I2Matrix* ein, I2Matrix* aus, Richtung r)
{
    if (ein->rows != aus->rows || ein->columns != aus->columns || ein->rows < 3 || ein->columns < 3)
        return -1;
    const int rows = ein->rows, n = ein->columns;
    std::fill(aus->pixels, aus->pixels + static_cast<std::size_t>(rows) * n, 0);
    const std::uint16_t* e = ein->pixels;
    std::uint16_t* o = aus->pixels;
    switch (r) {
    case Richtung::Zeilen:
        for (int y = 0; y < rows; ++y)
            Linie(a, b, e, o, static_cast<std::ptrdiff_t>(y) * n, 1, n);
        break;
    case Richtung::Spalten:
        for (int x = 0; x < n; ++x)
            Linie(a, b, e, o, x, n, rows);
        break;
    case Richtung::Haupt:
        for (int x = 0; x < n; ++x)
            Linie(a, b, e, o, x, n + 1, std::min(rows, n - x));
        for (int y = 1; y < rows; ++y)
            Linie(a, b, e, o, static_cast<std::ptrdiff_t>(y) * n, n + 1, std::min(rows - y, n));
        break;
    case Richtung::Neben:
        for (int x = 0; x < n; ++x)
            Linie(a, b, e, o, x, n - 1, std::min(rows, x + 1));
        for (int y = 1; y < rows; ++y)
            Linie(a, b, e, o, static_cast<std::ptrdiff_t>(y) * n + n - 1, n - 1, std::min(rows - y, n));
        break;
    }
    return 0;
}

}  // namespace

int ExtremaZeilen(int a, int b, const I2Matrix* ein, I2Matrix* aus)
{
    return Extrema(a, b, ein, aus, Richtung::Zeilen);
}

int ExtremaSpalten(int a, int b, const I2Matrix* ein, I2Matrix* aus)
{
    return Extrema(a, b, ein, aus, Richtung::Spalten);
}

int ExtremaHauptdiagonale(int a, int b, const I2Matrix* ein, I2Matrix* aus)
{
    return Extrema(a, b, ein, aus, Richtung::Haupt);
}

int ExtremaNebendiagonale(int a, int b, const I2Matrix* ein, I2Matrix* aus)
{
    return Extrema(a, b, ein, aus, Richtung::Neben);
}
