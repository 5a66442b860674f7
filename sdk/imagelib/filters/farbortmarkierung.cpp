/*
 * Toggles mask bits in pixels whose colour shares lie close to those of a reference colour, either
 * across three planes or in the 2 x 2 cells of a mosaic. Marking and unmarking share one loop
 * each: the flag zurueck only decides whether the mask is taken off before the shares are tested.
 * Unmarking therefore needs the same reference, tolerance and mask as marking. The public
 * functions return 1 even when nothing was changed.
 */
#include "farbortmarkierung.h"

#include "core/i2matrix.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

// Reference shares in thousandths; false when the reference sums to 0 or less.
bool Referenz(const double* farbe, std::int64_t* tausendstel)
{
    // A reference of (1, 1, 2) becomes 250, 250, 500. The negated comparison also turns away a NaN
    // sum.
    const double summe = farbe[0] + farbe[1] + farbe[2];
    if (!(summe > 0))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        const double t = std::trunc(farbe[i] * 1000.0 / summe);
        // Casting a NaN or an oversized double to an integer is undefined, so such a share becomes
        // 0.
        tausendstel[i] = std::isfinite(t) && std::fabs(t) < 1e15 ? static_cast<std::int64_t>(t) : 0;
    }
    return true;
}

// Compares the truncated share in thousandths, both limits included: 100 of 300 gives 333, which
// passes for reference 333 and tolerance 5 from 328 to 338. summe must not be 0.
bool Nah(std::int64_t wert, std::int64_t summe, std::int64_t referenz, int toleranz)
{
    const std::int64_t anteil = wert * 1000 / summe;
    return referenz - toleranz <= anteil && anteil <= referenz + toleranz;
}

int Ebenen(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, const double* farbe, int toleranz, int maske, bool zurueck)
{
    std::int64_t ref[3];
    if (!Referenz(farbe, ref))
        return 1;
    // p1 sets the pixel count and the planes are read by one running index, so the others may be
    // larger but not smaller.
    const std::size_t n = p1.rows > 0 && p1.columns > 0 ? static_cast<std::size_t>(p1.rows) * p1.columns : 0;
    auto pixel = [](const I2Matrix& m) {
        return m.rows > 0 && m.columns > 0 ? static_cast<std::size_t>(m.rows) * m.columns : std::size_t{0};
    };
    if (pixel(p2) < n || pixel(p3) < n)
        return 1;
    const std::uint16_t umschalten = static_cast<std::uint16_t>(maske);
    // With mask 0x8000 a marked 100 is stored as 32868; removing the mask for the test gives 100
    // again, so the pixel matches exactly as it did when it was marked.
    const std::uint16_t test = zurueck ? umschalten : 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::int64_t v1 = p1.pixels[i] ^ test, v2 = p2.pixels[i] ^ test, v3 = p3.pixels[i] ^ test;
        const std::int64_t summe = v1 + v2 + v3;
        // A black pixel has no shares, and Nah would divide by 0.
        if (summe == 0)
            continue;
        if (Nah(v1, summe, ref[0], toleranz) && Nah(v2, summe, ref[1], toleranz) && Nah(v3, summe, ref[2], toleranz))
        {
            p1.pixels[i] ^= umschalten;
            p2.pixels[i] ^= umschalten;
            p3.pixels[i] ^= umschalten;
        }
    }
    return 1;
}

int Mosaik(int phasentyp, I2Matrix& bild, const double* farbe, int toleranz, int maske, bool zurueck)
{
    std::int64_t ref[3];
    if (bild.rows <= 0 || bild.columns <= 0 || (bild.rows & 1) || (bild.columns & 1) || !Referenz(farbe, ref))
        return 1;
    // Cell positions (top left, top right, bottom left, bottom right) of X, Y1, Y2, Z.
    static const int kLage[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 0, 3, 1}, {3, 1, 2, 0}};
    // Each row lists where X, Y1, Y2 and Z sit in the cell; row 1 puts X at position 1, the top
    // right.
    const int* lage = kLage[phasentyp >= 1 && phasentyp <= 3 ? phasentyp : 0];
    const std::uint16_t umschalten = static_cast<std::uint16_t>(maske);
    const std::uint16_t test = zurueck ? umschalten : 0;
    const std::size_t s = static_cast<std::size_t>(bild.columns);
    for (int r = 0; r < bild.rows; r += 2)
        for (int c = 0; c < bild.columns; c += 2)
        {
            std::uint16_t* zelle[4] = {bild.pixels + r * s + c, bild.pixels + r * s + c + 1, bild.pixels + (r + 1) * s + c,
                                       bild.pixels + (r + 1) * s + c + 1};
            const std::int64_t x = *zelle[lage[0]] ^ test, y1 = *zelle[lage[1]] ^ test, y2 = *zelle[lage[2]] ^ test,
                               z = *zelle[lage[3]] ^ test;
            // The two Y values count once, as their mean, but each is tested by itself. X = 100, Y
            // = 200 and 202, Z = 100 give the sum 401 and the shares 249, 498, 503, 249, which
            // match reference (1, 2, 1) at tolerance 5.
            const std::int64_t summe = x + ((y1 + y2) >> 1) + z;
            if (summe == 0)
                continue;
            // A cell is toggled as a whole or not at all, so unmarking finds all four values
            // changed alike.
            if (Nah(x, summe, ref[0], toleranz) && Nah(y1, summe, ref[1], toleranz) && Nah(y2, summe, ref[1], toleranz) &&
                Nah(z, summe, ref[2], toleranz))
                for (std::uint16_t* p : zelle)
                    *p ^= umschalten;
        }
    return 1;
}

} // namespace

int I2Matrix::MarkiereFarbort(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, const double* referenz, int toleranz, int maske)
{
    return Ebenen(p1, p2, p3, referenz, toleranz, maske, false);
}

int I2Matrix::DemarkiereFarbort(I2Matrix& p1, I2Matrix& p2, I2Matrix& p3, const double* referenz, int toleranz,
                                int maske)
{
    return Ebenen(p1, p2, p3, referenz, toleranz, maske, true);
}

int MarkiereFarbortBayer(int phasentyp, I2Matrix& bild, const double* referenz, int toleranz, int maske)
{
    return Mosaik(phasentyp, bild, referenz, toleranz, maske, false);
}

int DemarkiereFarbortBayer(int phasentyp, I2Matrix& bild, const double* referenz, int toleranz, int maske)
{
    return Mosaik(phasentyp, bild, referenz, toleranz, maske, true);
}
