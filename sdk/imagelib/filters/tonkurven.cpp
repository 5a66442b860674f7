/*
 * Applies sRGB or gamma curves in place to three image planes of 16-bit samples, and can also
 * write the sRGB curve into a caller's table. The public functions choose a curve and two options
 * for zero and oversized pixels; Anwenden then tabulates the curve once and replaces each pixel by
 * a lookup.
 */
#include "tonkurven.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>

namespace
{

constexpr int kEncodingEintraege = 65536;

float SrgbKodierung(float x)
{
    return x < 0.00304f ? 12.92f * x : 1.055f * std::pow(x, 0.416666666667f) - 0.055f;
}

float SrgbDekodierung(float x)
{
    // The linear factor is 1 / 12.92, and the limit matches the encoder's: 0.00304 * 12.92 is
    // about 0.03928.
    return x < 0.03928f ? 0.077399380805f * x : std::pow(0.9478672985781991f * x + 0.05213270142180095f, 2.4f);
}

// Entries 0..m of the curve y(x).
template <class Kurve>
void FuelleTabelle(int m, std::uint16_t* tabelle, Kurve kurve)
{
    // Needs m of at least 1. Adding 0.5 rounds to nearest: sRGB encoding with m = 255 turns entry
    // 128 into 187.85 and stores 188.
    const float schritt = 1.0f / static_cast<float>(m);
    for (int i = 0; i <= m; ++i)
        tabelle[i] = static_cast<std::uint16_t>(static_cast<float>(m) * kurve(static_cast<float>(i) * schritt) + 0.5f);
}

// Builds the table (65536 zero-filled entries, or m + 1 with `begrenzt`, where pixels above
// m then read entry m) and replaces every pixel of the three planes.
template <class Kurve>
int Anwenden(int m, bool begrenzt, bool nullAlsEins, I2Matrix& e1, I2Matrix& e2, I2Matrix& e3, Kurve kurve)
{
    if (m < 1)
        return 1;
    if (m > 65535)
        return 2;
    for (const I2Matrix* e : {&e2, &e3})
        if (e->rows != e1.rows || e->columns != e1.columns)
            return 1;
    // The full table leaves entries above m at zero. With m = 1023, a pixel of 2000 becomes 0
    // there but reads entry 1023 in the limited table.
    const int eintraege = begrenzt ? m + 1 : kEncodingEintraege;
    auto* tabelle = static_cast<std::uint16_t*>(std::calloc(static_cast<std::size_t>(eintraege), sizeof(std::uint16_t)));
    if (!tabelle)
        return 2;
    FuelleTabelle(m, tabelle, kurve);
    // Each plane is walked as one contiguous run of rows * columns samples, with the product
    // formed in 64 bits.
    const std::int64_t n = e1.rows > 0 && e1.columns > 0 ? static_cast<std::int64_t>(e1.rows) * e1.columns : 0;
    const std::uint16_t grenze = static_cast<std::uint16_t>(eintraege - 1);
    for (I2Matrix* e : {&e1, &e2, &e3})
    {
        std::uint16_t* p = e->pixels;
        for (std::int64_t i = 0; i < n; ++i)
        {
            std::uint16_t v = p[i];
            // Zero then reads entry 1; sRGB encoding with m = 255 turns it into 13.
            if (v == 0 && nullAlsEins)
                v = 1;
            p[i] = tabelle[v > grenze ? grenze : v];
        }
    }
    std::free(tabelle);
    return 1;
}

float GammaWert(double gamma)
{
    // Zero, negative and NaN gammas fall back to 1, which leaves the curve linear.
    return gamma > 0 ? static_cast<float>(gamma) : 1.0f;
}

}  // namespace

int SrgbKodierungDreiEbenen(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Anwenden(maximum, false, false, ebene1, ebene2, ebene3, SrgbKodierung);
}

int SrgbKodierungDreiEbenenOhneNull(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Anwenden(maximum, false, true, ebene1, ebene2, ebene3, SrgbKodierung);
}

int SrgbDekodierungDreiEbenen(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Anwenden(maximum, true, false, ebene1, ebene2, ebene3, SrgbDekodierung);
}

int SrgbDekodierungDreiEbenenOhneNull(int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Anwenden(maximum, true, true, ebene1, ebene2, ebene3, SrgbDekodierung);
}

int GammaKodierungDreiEbenen(double gamma, int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3)
{
    // Encoding uses the reciprocal: gamma 2 with maximum 255 maps 64 to 128, and decoding maps 128
    // back to 64.
    const float exponent = 1.0f / GammaWert(gamma);
    return Anwenden(maximum, false, true, ebene1, ebene2, ebene3, [exponent](float x) { return std::pow(x, exponent); });
}

int GammaDekodierungDreiEbenen(double gamma, int maximum, I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3)
{
    const float exponent = GammaWert(gamma);
    return Anwenden(maximum, false, true, ebene1, ebene2, ebene3, [exponent](float x) { return std::pow(x, exponent); });
}

int ErzeugeSrgbLut(int anzahl, std::uint16_t* tabelle)
{
    if (anzahl < 1)
        return 1;
    if (anzahl > 65535)
        return 2;
    for (int i = 0; i <= anzahl; ++i)
        tabelle[i] = 0;
    FuelleTabelle(anzahl, tabelle, SrgbKodierung);
    return 0;
}
