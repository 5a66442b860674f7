// Point operations on 16-bit images and three-plane images, in place.
#include "pixelarithmetik.h"

#include "core/pixelhilfen.h"

#include <algorithm>
#include <cmath>

using namespace pixelhilfen;

namespace
{

std::size_t EbenenPixel(const C3I2Matrizen& ebenen)
{
    return PixelAnzahl(ebenen.planeRows, ebenen.planeColumns);
}

template <class F>
void JedeEbene(C3I2Matrizen& ebenen, F f)
{
    // The pixel count is taken once from planeRows and planeColumns, so every plane must hold that
    // many pixels.
    const std::size_t n = EbenenPixel(ebenen);
    for (std::uint16_t* ebene : ebenen.planes)
        Punktweise(ebene, n, f);
}

// Range adaptation: p = min(h, (max(p - l, 0) x F + rundung) >> n) with 2^n >= h and
// F = trunc(h / (h - l) x 2^n).
struct Dynamik
{
    std::int64_t l;
    std::int64_t h;
    std::int64_t f;
    int n;
    std::int64_t rundung;

    Dynamik(int unten, int oben, bool runden) : l(unten), h(oben)
    {
        n = Bits(h);
        const double q = static_cast<double>(h) / static_cast<double>(h - l);
        // The gain h / (h - l) becomes an integer with n fractional bits, so each pixel needs just
        // a multiplication and a shift. For l = 200, h = 1000 and n = 10 the gain 1.25 gives f =
        // 1280.
        f = static_cast<std::int64_t>(q * static_cast<double>(std::int64_t{1} << n));
        // Adding half of 2^n rounds to nearest instead of down; the n > 0 test keeps the shift
        // count from becoming -1.
        rundung = runden && n > 0 ? (std::int64_t{1} << (n - 1)) : 0;
    }

    std::uint16_t operator()(std::int64_t p) const
    {
        // Pixels below l count as 0. With l = 200, f = 1280 and n = 10, p = 602 gives 402 x 1280 =
        // 514560, or 502.5 x 1024: 502 without rundung, 503 with 512 added.
        const std::int64_t wert = (std::max<std::int64_t>(p - l, 0) * f + rundung) >> n;
        return Low16(std::min(h, wert));
    }
};

} // namespace

int DynamikAnpassungI2(int unten, int oben, I2Matrix& bild)
{
    // Equal limits would divide by zero in the constructor of Dynamik, so they are refused before
    // it runs and the image stays unchanged.
    if (unten >= oben)
        return 1;
    Punktweise(bild.pixels, PixelAnzahl(bild), Dynamik(unten, oben, false));
    return 0;
}

int DynamikAnpassungC3I2(int unten, int oben, C3I2Matrizen& ebenen)
{
    if (unten >= oben)
        return 1;
    JedeEbene(ebenen, Dynamik(unten, oben, true));
    return 0;
}

int KehrwertI2(int a, int bits, I2Matrix& bild)
{
    const std::int64_t zaehler = static_cast<std::int64_t>(a) * (std::int64_t{1} << std::clamp(bits, 0, 40));
    // A zero pixel cannot be a divisor and takes the numerator itself, as a pixel of 1 does.
    Punktweise(bild.pixels, PixelAnzahl(bild),
               [zaehler](std::int64_t p) { return Low16(p > 0 ? zaehler / p : zaehler); });
    return 0;
}

int SchiebeLinks(int bits, I2Matrix& bild)
{
    if (bits < 0 || bits > 31)
        return 1;
    // p is 64 bits wide here, so even 65535 << 31 fits before Low16.
    Punktweise(bild.pixels, PixelAnzahl(bild), [bits](std::int64_t p) { return Low16(p << bits); });
    return 0;
}

int SchiebeLinksBegrenzt(int bits, int maximum, I2Matrix& bild)
{
    if (bits < 1 || bits > 31)
        return 1;
    Punktweise(bild.pixels, PixelAnzahl(bild),
               [bits, maximum](std::int64_t p) { return Low16(std::min<std::int64_t>(maximum, p << bits)); });
    return 0;
}

int SchiebeRechts(int bits, I2Matrix& bild)
{
    if (bits < 0 || bits > 31)
        return 1;
    Punktweise(bild.pixels, PixelAnzahl(bild), [bits](std::uint32_t p) { return static_cast<std::uint16_t>(p >> bits); });
    return 0;
}

int MultipliziereI2(float faktor, I2Matrix& bild)
{
    Punktweise(bild.pixels, PixelAnzahl(bild), [faktor](std::uint16_t p) -> std::uint16_t {
        const float produkt = static_cast<float>(p) * faktor;
        // The negated comparison also sends NaN to 0, together with negative products and those
        // below 1.
        if (!(produkt >= 1.0f))
            return 0;
        // Converting a float beyond the int64 range is undefined, so huge products, infinity
        // included, are caught before the cast.
        if (produkt >= 9.0e18f)
            return Low16(std::int64_t{9000000000000000000});
        return Low16(static_cast<std::int64_t>(produkt));
    });
    return 0;
}

namespace
{

inline std::uint16_t PlusKonstante(std::int64_t a, std::int64_t p)
{
    // The sum is formed in 64 bits and tested before narrowing: a = -50 and p = 30 give -20,
    // stored as 0.
    const std::int64_t wert = a + p;
    return wert < 1 ? 0 : Low16(wert);
}

} // namespace

int AddiereKonstante(int a, I2Matrix& bild)
{
    Punktweise(bild.pixels, PixelAnzahl(bild), [a](std::int64_t p) { return PlusKonstante(a, p); });
    return 0;
}

int AddiereKonstanteBegrenzt(int a, int maximum, I2Matrix& bild)
{
    Punktweise(bild.pixels, PixelAnzahl(bild),
               [a, maximum](std::int64_t p) { return static_cast<std::uint16_t>(Begrenze(a + p, 0, maximum)); });
    return 0;
}

int AddiereKonstanteC3(int a, C3I2Matrizen& ebenen)
{
    JedeEbene(ebenen, [a](std::int64_t p) { return PlusKonstante(a, p); });
    return 0;
}

int AddiereKonstanteBegrenztC3(int a, int maximum, C3I2Matrizen& ebenen)
{
    JedeEbene(ebenen,
              [a, maximum](std::int64_t p) { return static_cast<std::uint16_t>(Begrenze(a + p, 0, maximum)); });
    return 0;
}
