#include "bmbildentwicklungb.h"

#include "core/c3i1matrix.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cstring>

namespace {

using Zeile = const std::uint16_t*;

// Matrix, clip to 0..maximum, LUT, shift: one output pixel.
inline void Pixel(const BKontext& k, std::int32_t r, std::int32_t g, std::int32_t b, std::uint8_t* o)
{
    for (int c = 0; c < 3; ++c) {
        std::int64_t v = (static_cast<std::int64_t>(k.k[3 * c]) * r + static_cast<std::int64_t>(k.k[3 * c + 1]) * g +
                          static_cast<std::int64_t>(k.k[3 * c + 2]) * b) >> 10;
        v = std::min<std::int64_t>(std::max<std::int64_t>(v, 0), k.maximum);
        o[c] = static_cast<std::uint8_t>(k.lut[v] >> k.shift);
    }
}

inline std::int32_t Faktor(std::int32_t v, std::int32_t f)
{
    return static_cast<std::int32_t>((static_cast<std::int64_t>(v) * f) >> 10);
}

inline void Kopiere(std::uint8_t* zeile, int nach, int von)
{
    std::memcpy(zeile + 3 * nach, zeile + 3 * von, 3);
}

// Pixels n .. columns-1 mirror the ones before n: (n + i) = (n - 1 - i).
inline void RechtsSpiegeln(std::uint8_t* zeile, int n, int spalten)
{
    for (int i = 0; n + i < spalten; ++i)
        Kopiere(zeile, n + i, n - 1 - i);
}

// Pixels 0 .. w-1 mirror the next w: (i) = (2w - 1 - i).
inline void LinksSpiegeln(std::uint8_t* zeile, int w)
{
    for (int i = 0; i < w; ++i)
        Kopiere(zeile, i, 2 * w - 1 - i);
}

// Rows n .. rows-1 mirror the rows before n, then rows 0 .. w-1 the next w.
void ZeilenSpiegeln(C3I1Matrix& aus, int n, int w)
{
    const std::size_t st = static_cast<std::size_t>(aus.columns) * 3;
    for (int i = 0; n + i < aus.rows; ++i)
        std::memcpy(aus.pixels + (n + i) * st, aus.pixels + (n - 1 - i) * st, st);
    for (int i = 0; i < w; ++i)
        std::memcpy(aus.pixels + i * st, aus.pixels + (2 * w - 1 - i) * st, st);
}

inline std::int32_t Diagonal4(Zeile a, Zeile b, int x)
{
    return a[x - 1] + a[x + 1] + b[x - 1] + b[x + 1];
}

inline std::int32_t Direkt4(Zeile a, Zeile z, Zeile b, int x)
{
    return a[x] + b[x] + z[x - 1] + z[x + 1];
}

// Colour v pulled toward green g by at most t, never past it.
inline std::int32_t Entsaettige(std::int32_t v, std::int32_t g, std::int32_t t)
{
    return v > g ? std::max(v - t, g) : std::min(v + t, g);
}

// Colour-minus-green difference shrunk toward zero by t.
inline std::int32_t Schrumpfe(std::int32_t d, std::int32_t t)
{
    return d > 0 ? std::max(d - t, 0) : std::min(d + t, 0);
}

}  // namespace

void BEntwicklungBlockfarben(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, bool weissgrenzen)
{
    const int rows = ein.rows, cols = ein.columns;
    const std::size_t st = static_cast<std::size_t>(cols) * 3;
    const int ry = k.phase / 2, rx = k.phase % 2;
    const std::int32_t schwarz = k.schwarz;
    const std::int32_t lr = weissgrenzen ? k.grenze[0] : INT32_MAX;
    const std::int32_t lg = weissgrenzen ? k.grenze[1] : INT32_MAX;
    const std::int32_t lb = weissgrenzen ? k.grenze[2] : INT32_MAX;
    std::memset(aus.pixels, 0, st);
    int letzteZeile = 2;
    for (int y = 2; y < rows - 2; y += 2) {
        Zeile z0 = ein.pixels + static_cast<std::size_t>(y) * cols;
        Zeile zr = ry ? z0 + cols : z0;
        Zeile zb = ry ? z0 : z0 + cols;
        std::uint8_t* o = aus.pixels + y * st;
        std::uint8_t* oo = o - st;   // row y - 1
        std::uint8_t* ooo = oo - st; // row y - 2
        std::memset(o, 0, 3);
        std::memset(oo, 0, 3);
        int letzte = 2;
        for (int x = 2; x < cols - 2; x += 2) {
            const std::int32_t r = std::min(zr[x + rx] - schwarz, lr);
            const std::int32_t b = std::min(zb[x + 1 - rx] - schwarz, lb);
            const std::int32_t g = std::min((zr[x + 1 - rx] + zb[x + rx] - 2 * schwarz) >> 1, lg);
            std::uint8_t* p = o + 3 * x;
            Pixel(k, r, g, b, p);
            for (int c = 0; c < 3; ++c) {
                p[c - 3] = static_cast<std::uint8_t>((p[c - 6] + p[c]) >> 1);
                oo[3 * x + c] = static_cast<std::uint8_t>((ooo[3 * x + c] + p[c]) >> 1);
                oo[3 * x + c - 3] = static_cast<std::uint8_t>((ooo[3 * x + c - 3] + p[c - 3]) >> 1);
            }
            letzte = x;
        }
        RechtsSpiegeln(o, letzte + 1, cols);
        RechtsSpiegeln(oo, letzte + 1, cols);
        LinksSpiegeln(o, 2);
        LinksSpiegeln(oo, 2);
        letzteZeile = y;
    }
    ZeilenSpiegeln(aus, letzteZeile + 1, 2);
}

void BEntwicklungBilinear(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, bool gruenMitteln)
{
    const int rows = ein.rows, cols = ein.columns;
    const std::size_t st = static_cast<std::size_t>(cols) * 3;
    const int flag = (k.phase % 2 == k.phase / 2) ? 1 : 0;
    const std::int32_t schwarz = k.schwarz;
    std::memset(aus.pixels, 0, st);
    for (int y = 1; y < rows - 1; ++y) {
        Zeile z = ein.pixels + static_cast<std::size_t>(y) * cols;
        Zeile a = z - cols;
        Zeile b = z + cols;
        std::uint8_t* o = aus.pixels + y * st;
        const bool gruenGerade = flag ? (y % 2 == 1) : (y % 2 == 0);
        const bool zeileRot = (y % 2) == k.phase / 2;
        const int start = gruenGerade ? 2 : 1;
        const int ende = start == 1 ? cols - 1 : cols - 2;
        // Channel slots: the row's colour goes to red in a red row, else to blue.
        const int iz = zeileRot ? 0 : 2, is = 2 - iz;
        std::int32_t v[3];
        int x = start;
        for (; x < ende; x += 2) {
            // green site
            const std::uint32_t g = z[x];
            v[1] = gruenMitteln ? static_cast<std::int32_t>((4 * g + Diagonal4(a, b, x)) >> 3) - schwarz
                                : static_cast<std::int32_t>(g) - schwarz;
            v[iz] = static_cast<std::int32_t>((static_cast<std::uint32_t>(z[x - 1]) + z[x + 1]) >> 1) - schwarz;
            v[is] = static_cast<std::int32_t>((static_cast<std::uint32_t>(a[x]) + b[x]) >> 1) - schwarz;
            Pixel(k, std::min(v[0], k.grenze[0]), std::min(v[1], k.grenze[1]), std::min(v[2], k.grenze[2]),
                  o + 3 * x);
            // colour site
            const int c = x + 1;
            v[iz] = z[c] - schwarz;
            v[1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(Direkt4(a, z, b, c)) >> 2) - schwarz;
            v[is] = static_cast<std::int32_t>(static_cast<std::uint32_t>(Diagonal4(a, b, c)) >> 2) - schwarz;
            Pixel(k, std::min(v[0], k.grenze[0]), std::min(v[1], k.grenze[1]), std::min(v[2], k.grenze[2]),
                  o + 3 * c);
        }
        RechtsSpiegeln(o, x, cols);
        LinksSpiegeln(o, start);
    }
    ZeilenSpiegeln(aus, rows - 1, 1);
}

namespace {

// Green-green difference of a green site against its diagonal mean.
inline std::int32_t GruenDifferenz(Zeile a, Zeile z, Zeile b, int x)
{
    return std::abs((Diagonal4(a, b, x) - 4 * static_cast<std::int32_t>(z[x])) >> 3);
}

}  // namespace

void BEntwicklungEntsaettigt(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, BEntsaettigung art)
{
    const int rows = ein.rows, cols = ein.columns;
    const std::size_t st = static_cast<std::size_t>(cols) * 3;
    const int flag = (k.phase % 2 == k.phase / 2) ? 1 : 0;
    const std::int32_t schwarz = k.schwarz, maximum = k.maximum;
    const std::int32_t fg = k.f[1];
    const bool zeilenweise = art == BEntsaettigung::Zeile;
    const bool differenzen = art == BEntsaettigung::Differenzen || art == BEntsaettigung::DifferenzenErweitert;
    const bool erweitert = art == BEntsaettigung::DifferenzenErweitert;
    const int rand = zeilenweise ? 1 : 3;  // rows and the odd first colour column
    const int startUngerade = erweitert ? 5 : rand;
    for (int y = 0; y < rand; ++y)
        std::memset(aus.pixels + y * st, 0, st);
    const auto clip = [maximum](std::int32_t v) { return std::min(std::max(v, 0), maximum); };
    for (int y = rand; y < rows - rand; ++y) {
        const std::size_t zo = static_cast<std::size_t>(y) * cols;
        Zeile z = ein.pixels + zo;
        Zeile a = z - cols;
        Zeile b = z + cols;
        Zeile a2 = zeilenweise ? a : a - cols;
        Zeile b2 = zeilenweise ? b : b + cols;
        std::uint8_t* o = aus.pixels + y * st;
        // colours at odd columns of this row?
        const bool farbeUngerade = flag ? (y % 2 == 1) : (y % 2 == 0);
        const bool zeileRot = (y % 2) == k.phase / 2;
        const int start = farbeUngerade ? startUngerade : startUngerade + 1;
        const int ende = farbeUngerade ? cols - 3 : cols - 4;
        const int iz = zeileRot ? 0 : 2, is = 2 - iz;
        const std::int32_t fz = k.f[iz], fs = k.f[is];
        // Green interpolated at a colour site (white-balanced).
        const auto gruenFarbe = [&](Zeile za, Zeile zz, Zeile zb, Zeile zaa, Zeile zbb, int x) {
            if (erweitert) {
                const std::int32_t s4 = Direkt4(za, zz, zb, x);
                const std::int32_t k8 = za[x - 2] + za[x + 2] + zb[x - 2] + zb[x + 2] + zaa[x - 1] + zaa[x + 1] +
                                        zbb[x - 1] + zbb[x + 1];
                return Faktor(clip(((10 * s4 - k8) >> 5) - schwarz), fg);
            }
            return Faktor(static_cast<std::int32_t>(static_cast<std::uint32_t>(Direkt4(za, zz, zb, x)) >> 2) - schwarz,
                          fg);
        };
        std::int32_t dPrev = 0;                       // B005
        std::int32_t dOben = 0, dUnten = 0, dLinks = 0, dLinks2 = 0;  // kept green differences
        std::int32_t v[3];
        int x = start;
        for (; x < ende; x += 2) {
            const int gx = x + 1;
            const std::uint32_t g = z[gx];
            const std::int32_t dia = Diagonal4(a, b, gx);
            std::int32_t sGruen;  // smoothed green of the green site, black subtracted
            if (erweitert) {
                const std::int32_t a4 = z[gx - 2] + z[gx + 2] + a2[gx] + b2[gx];
                const std::int32_t d4 = a2[gx - 2] + a2[gx + 2] + b2[gx - 2] + b2[gx + 2];
                sGruen = clip(((44 * static_cast<std::int32_t>(g) + 8 * dia - 2 * a4 - d4) >> 6) - schwarz);
            } else {
                sGruen = static_cast<std::int32_t>((4 * g + static_cast<std::uint32_t>(dia)) >> 3) - schwarz;
            }
            std::int32_t tFarbe = 0, tGruen = 0;
            std::int32_t dAkt = 0, dObenN = 0, dUntenN = 0;
            if (art == BEntsaettigung::Zeile) {
                const std::int32_t d = std::abs(sGruen - (static_cast<std::int32_t>(g) - schwarz));
                tFarbe = Faktor((dPrev + d) >> 1, fg);
                tGruen = Faktor((dPrev + 3 * d) >> 2, fg);
                dPrev = d;
            } else if (art == BEntsaettigung::Umgebung) {
                const std::int32_t s4 = Direkt4(a, z, b, x);
                const std::int32_t k8 = a[x - 2] + a[x + 2] + b[x - 2] + b[x + 2] + a2[x - 1] + a2[x + 1] +
                                        b2[x - 1] + b2[x + 1];
                tFarbe = Faktor(std::abs((2 * s4 - k8) >> 5), fg);
                const std::int32_t a4 = z[gx - 2] + z[gx + 2] + a2[gx] + b2[gx];
                const std::int32_t d4 = a2[gx - 2] + a2[gx + 2] + b2[gx - 2] + b2[gx + 2];
                tGruen = Faktor(std::abs((12 * static_cast<std::int32_t>(g) - 2 * a4 - d4) >> 6), fg);
            } else {
                dAkt = GruenDifferenz(a, z, b, gx);
                dObenN = GruenDifferenz(a2, a, z, gx + 1);
                dUntenN = GruenDifferenz(z, b, b2, gx + 1);
                if (art == BEntsaettigung::GruenNachbarn) {
                    tFarbe = Faktor((dOben + dUnten + dLinks + dAkt) >> 2, fg);
                    tGruen = Faktor((4 * dAkt + dOben + dObenN + dUnten + dUntenN) >> 3, fg);
                } else if (art == BEntsaettigung::Differenzen) {
                    tFarbe = Faktor((dOben + dUnten + dLinks + dAkt) >> 2, fg);
                    tGruen = Faktor((dOben + dObenN + dUnten + dUntenN) >> 2, fg);
                } else {
                    tFarbe = Faktor((dOben + 4 * dAkt + dUnten + dLinks + dLinks2) >> 3, fg);
                    tGruen = Faktor((dObenN + 4 * dAkt + dUntenN + dOben + dUnten) >> 3, fg);
                }
                dLinks2 = dLinks;
                dLinks = dAkt;
                dOben = dObenN;
                dUnten = dUntenN;
            }
            if (!differenzen) {
                // colour site x
                const std::int32_t gc = static_cast<std::int32_t>(static_cast<std::uint32_t>(Direkt4(a, z, b, x)) >> 2) -
                                        schwarz;
                v[1] = Faktor(gc, fg);
                v[iz] = Entsaettige(Faktor(z[x] - schwarz, fz), v[1], tFarbe);
                v[is] = Entsaettige(
                    Faktor(static_cast<std::int32_t>(static_cast<std::uint32_t>(Diagonal4(a, b, x)) >> 2) - schwarz, fs),
                    v[1], tFarbe);
                if (art == BEntsaettigung::GruenNachbarn)
                    for (int c = 0; c < 3; ++c)
                        v[c] = std::min(v[c], maximum);
                Pixel(k, v[0], v[1], v[2], o + 3 * x);
                // green site x + 1
                v[1] = Faktor(sGruen, fg);
                v[iz] = Entsaettige(
                    Faktor(static_cast<std::int32_t>((static_cast<std::uint32_t>(z[x]) + z[x + 2]) >> 1) - schwarz, fz),
                    v[1], tGruen);
                v[is] = Entsaettige(
                    Faktor(static_cast<std::int32_t>((static_cast<std::uint32_t>(a[gx]) + b[gx]) >> 1) - schwarz, fs),
                    v[1], tGruen);
                if (art == BEntsaettigung::GruenNachbarn)
                    for (int c = 0; c < 3; ++c)
                        v[c] = std::min(v[c], maximum);
                Pixel(k, v[0], v[1], v[2], o + 3 * gx);
                continue;
            }
            // Colour-minus-green differences of white-balanced values.
            Zeile a3 = a2 - cols;
            Zeile b3 = b2 + cols;
            const std::int32_t gHier = gruenFarbe(a, z, b, a2, b2, x);
            const std::int32_t dEigen = Faktor(z[x] - schwarz, fz) - gHier;
            const std::int32_t dAnders =
                ((Faktor(a[x - 1] - schwarz, fs) - gruenFarbe(a2, a, z, a3, b, x - 1)) +
                 (Faktor(a[x + 1] - schwarz, fs) - gruenFarbe(a2, a, z, a3, b, x + 1)) +
                 (Faktor(b[x - 1] - schwarz, fs) - gruenFarbe(z, b, b2, a, b3, x - 1)) +
                 (Faktor(b[x + 1] - schwarz, fs) - gruenFarbe(z, b, b2, a, b3, x + 1))) >> 2;
            const std::int32_t gc = std::min(gHier, maximum);
            v[1] = gc;
            v[iz] = std::min(gHier + Schrumpfe(dEigen, tFarbe), maximum);
            v[is] = std::min(gHier + Schrumpfe(dAnders, tFarbe), maximum);
            Pixel(k, v[0], v[1], v[2], o + 3 * x);
            const std::int32_t gGruen = Faktor(sGruen, fg);
            const std::int32_t dZeile = ((Faktor(z[x] - schwarz, fz) - gHier) +
                                         (Faktor(z[x + 2] - schwarz, fz) - gruenFarbe(a, z, b, a2, b2, x + 2))) >> 1;
            const std::int32_t dSpalte = ((Faktor(a[gx] - schwarz, fs) - gruenFarbe(a2, a, z, a3, b, gx)) +
                                          (Faktor(b[gx] - schwarz, fs) - gruenFarbe(z, b, b2, a, b3, gx))) >> 1;
            v[1] = std::min(gGruen, maximum);
            v[iz] = std::min(gGruen + Schrumpfe(dZeile, tGruen), maximum);
            v[is] = std::min(gGruen + Schrumpfe(dSpalte, tGruen), maximum);
            Pixel(k, v[0], v[1], v[2], o + 3 * gx);
        }
        RechtsSpiegeln(o, x, cols);
        LinksSpiegeln(o, start);
    }
    ZeilenSpiegeln(aus, rows - rand, rand);
}
