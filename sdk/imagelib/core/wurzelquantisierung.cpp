/*
 * Reduces samples to 2^k - 1 steps spaced evenly in the square root, and squares such levels back
 * to a linear range. Both directions divide by the same squared step count in integers, so a level
 * maps to the same value either way.
 */
#include "wurzelquantisierung.h"

#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

bool Gueltig(const I2Matrix* bild, int n, int k)
{
    return bild->pixels && n >= 1 && k >= 1 && k <= 15;
}

std::int64_t Stufen(int k)
{
    // For k = 4 this is 15 * 15 = 225.
    const std::int64_t q = (std::int64_t{1} << k) - 1;
    return q * q;
}

}  // namespace

int WurzelQuantisierung(I2Matrix* bild, int n, int k)
{
    if (!Gueltig(bild, n, k))
        return 1;
    const double q = static_cast<double>((1 << k) - 1);
    const std::int64_t teiler = Stufen(k);
    // The squared and rescaled level of every input value, looked up once per pixel.
    std::vector<std::uint16_t> tabelle(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // With n = 1000 and k = 4, input 250 gives 0.5 * 15 + 0.5 = 8, stored as 64 * 1000 / 225 =
        // 284.
        const std::int64_t l = static_cast<std::int64_t>(std::sqrt(static_cast<double>(i) / n) * q + 0.5);
        tabelle[i] = static_cast<std::uint16_t>(l * l * n / teiler);
    }
    const std::size_t anzahl = static_cast<std::size_t>(bild->rows) * bild->columns;
    // Samples above n take the last entry, which keeps the index inside the table.
    for (std::size_t i = 0; i < anzahl; ++i)
        bild->pixels[i] = tabelle[std::min<int>(bild->pixels[i], n)];
    return 0;
}

int WurzelQuantisierung2(I2Matrix* bild, int n, int k)
{
    return WurzelQuantisierung(bild, n, k);
}

int BildQuadrieren(I2Matrix* bild, int a, int k)
{
    if (!Gueltig(bild, a, k))
        return 1;
    const std::int64_t teiler = Stufen(k);
    const std::size_t anzahl = static_cast<std::size_t>(bild->rows) * bild->columns;
    for (std::size_t i = 0; i < anzahl; ++i) {
        // Widened first, because 65535 squared no longer fits an int.
        const std::int64_t p = bild->pixels[i];
        bild->pixels[i] = static_cast<std::uint16_t>(p * p * a / teiler);
    }
    return 0;
}
