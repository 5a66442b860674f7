#include "bmbildentwicklungb.h"

#include "bentsaettigungsspuren.h"
#include "core/c3i1matrix.h"
#include "core/i2matrix.h"
#include "core/befehlssatz.h"
#include "core/streifenlauf.h"

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <vector>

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

// The colour-minus-green differences one step of the difference kinds reads around the colour
// site x of row y and the green site x + 1 beside it.
struct Farbdifferenzen
{
    std::int32_t gruen;   // white-balanced green at x
    std::int32_t eigen;   // the row's colour at x
    std::int32_t anders;  // the other colour: the four diagonal sites
    std::int32_t zeile;   // at x + 1: the row's colour left and right
    std::int32_t spalte;  // at x + 1: the other colour above and below
};

// One call of BEntwicklungEntsaettigt: its constants and its rows.
class Entsaettigungslauf
{
public:
    Entsaettigungslauf(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, BEntsaettigung art)
        : ein_(ein), aus_(aus), k_(k), art_(art), cols_(ein.columns), st_(static_cast<std::size_t>(ein.columns) * 3),
          flag_((k.phase % 2 == k.phase / 2) ? 1 : 0), differenzen_(art == BEntsaettigung::Differenzen ||
                                                                     art == BEntsaettigung::DifferenzenErweitert),
          erweitert_(art == BEntsaettigung::DifferenzenErweitert), rand_(art == BEntsaettigung::Zeile ? 1 : 3),
          startUngerade_(erweitert_ ? 5 : rand_), spuren_(differenzen_ && BDifferenzenInSpuren(k))
    {
    }

    int Rand() const { return rand_; }
    // Green and difference of three rows, one entry a colour site (column c at c / 2).
    std::size_t PufferGroesse() const { return 6 * Stellen(); }
    bool Differenzen() const { return differenzen_; }

    // Rows y0 .. y1-1, the differences of each step computed where they are read.
    void Zeilen(int y0, int y1) const
    {
        for (int y = y0; y < y1; ++y) {
            Zeile z = Reihe(y);
            Zeile a = z - cols_, b = z + cols_, a2 = a - cols_, b2 = b + cols_, a3 = a2 - cols_, b3 = b2 + cols_;
            const std::int32_t fz = FarbFaktor(y), fs = FarbFaktor(y + 1);
            Entwickle(y, [&](int x) {
                const int gx = x + 1;
                Farbdifferenzen d;
                d.gruen = GruenFarbe(a, z, b, a2, b2, x);
                d.eigen = Faktor(z[x] - k_.schwarz, fz) - d.gruen;
                d.anders = ((Faktor(a[x - 1] - k_.schwarz, fs) - GruenFarbe(a2, a, z, a3, b, x - 1)) +
                            (Faktor(a[x + 1] - k_.schwarz, fs) - GruenFarbe(a2, a, z, a3, b, x + 1)) +
                            (Faktor(b[x - 1] - k_.schwarz, fs) - GruenFarbe(z, b, b2, a, b3, x - 1)) +
                            (Faktor(b[x + 1] - k_.schwarz, fs) - GruenFarbe(z, b, b2, a, b3, x + 1))) >> 2;
                d.zeile = (d.eigen + (Faktor(z[x + 2] - k_.schwarz, fz) - GruenFarbe(a, z, b, a2, b2, x + 2))) >> 1;
                d.spalte = ((Faktor(a[gx] - k_.schwarz, fs) - GruenFarbe(a2, a, z, a3, b, gx)) +
                            (Faktor(b[gx] - k_.schwarz, fs) - GruenFarbe(z, b, b2, a, b3, gx))) >> 1;
                return d;
            });
        }
    }

    // The difference kinds' rows y0 .. y1-1 with each colour site's green and difference
    // computed once a row and kept for the rows above and below: the same values as Zeilen,
    // a third of the green estimates; the rest of a row in vector lanes where they are exact.
    // puffer: PufferGroesse() entries.
    void DifferenzZeilen(int y0, int y1, std::int32_t* puffer) const
    {
        // Rows y - 1, y and y + 1: green, then difference, one entry a colour site.
        std::int32_t* gruen[3];
        std::int32_t* differenz[3];
        const std::size_t stellen = Stellen();
        for (int i = 0; i < 3; ++i) {
            gruen[i] = puffer + 2 * i * stellen;
            differenz[i] = gruen[i] + stellen;
        }
        FarbzeileVorbereiten(y0 - 1, gruen[0], differenz[0]);
        FarbzeileVorbereiten(y0, gruen[1], differenz[1]);
        for (int y = y0; y < y1; ++y) {
            FarbzeileVorbereiten(y + 1, gruen[2], differenz[2]);
            const std::int32_t* g0 = gruen[1];
            const std::int32_t *da = differenz[0], *d0 = differenz[1], *db = differenz[2];
            if (spuren_) {
                int start = 0, ende = 0;
                Bereich(y, start, ende);
                const int schritte = ende > start ? (ende - start + 1) / 2 : 0;
                const BDifferenzZeile zeile{Reihe(y), cols_, start, schritte, erweitert_, (y % 2) == k_.phase / 2,
                                            g0, {da, d0, db}};
                std::uint8_t* o = aus_.pixels + y * st_;
                BDifferenzZeileInSpuren(k_, zeile, o);
                RechtsSpiegeln(o, start + 2 * schritte, cols_);
                LinksSpiegeln(o, start);
            } else {
                Entwickle(y, [&](int x) {
                    // Site c at c / 2: the row's own at x and x + 2, the other rows' at x - 1 and x + 1.
                    const int jx = x >> 1, lo = (x - 1) >> 1, hi = lo + 1;
                    Farbdifferenzen d;
                    d.gruen = g0[jx];
                    d.eigen = d0[jx];
                    d.anders = (da[lo] + da[hi] + db[lo] + db[hi]) >> 2;
                    d.zeile = (d0[jx] + d0[jx + 1]) >> 1;
                    d.spalte = (da[hi] + db[hi]) >> 1;
                    return d;
                });
            }
            std::rotate(gruen, gruen + 1, gruen + 3);
            std::rotate(differenz, differenz + 1, differenz + 3);
        }
    }

private:
    std::size_t Stellen() const { return static_cast<std::size_t>(cols_) / 2 + 1; }

    Zeile Reihe(int y) const { return ein_.pixels + static_cast<std::size_t>(y) * cols_; }

    // Colours at odd columns of row y?
    bool FarbeUngerade(int y) const { return flag_ ? (y % 2 == 1) : (y % 2 == 0); }

    // The white factor of row y's colour.
    std::int32_t FarbFaktor(int y) const { return k_.f[(y % 2) == k_.phase / 2 ? 0 : 2]; }

    // The colour sites start, start + 2, ... below ende of row y.
    void Bereich(int y, int& start, int& ende) const
    {
        const bool farbeUngerade = FarbeUngerade(y);
        start = farbeUngerade ? startUngerade_ : startUngerade_ + 1;
        ende = farbeUngerade ? cols_ - 3 : cols_ - 4;
    }

    std::int32_t Clip(std::int32_t v) const { return std::min(std::max(v, 0), k_.maximum); }

    // Green interpolated at a colour site (white-balanced).
    std::int32_t GruenFarbe(Zeile za, Zeile zz, Zeile zb, Zeile zaa, Zeile zbb, int x) const
    {
        const std::int32_t fg = k_.f[1];
        if (erweitert_) {
            const std::int32_t s4 = Direkt4(za, zz, zb, x);
            const std::int32_t k8 =
                za[x - 2] + za[x + 2] + zb[x - 2] + zb[x + 2] + zaa[x - 1] + zaa[x + 1] + zbb[x - 1] + zbb[x + 1];
            return Faktor(Clip(((10 * s4 - k8) >> 5) - k_.schwarz), fg);
        }
        return Faktor(static_cast<std::int32_t>(static_cast<std::uint32_t>(Direkt4(za, zz, zb, x)) >> 2) - k_.schwarz,
                      fg);
    }

    // Green and colour-minus-green difference at every colour site c = 2 .. columns-3 of row r,
    // at c / 2.
    void FarbzeileVorbereiten(int r, std::int32_t* gruen, std::int32_t* differenz) const
    {
        Zeile z = Reihe(r);
        Zeile a = z - cols_, b = z + cols_, a2 = a - cols_, b2 = b + cols_;
        const std::int32_t f = FarbFaktor(r);
        if (spuren_) {
            BFarbzeileInSpuren(k_, z, cols_, FarbeUngerade(r) ? 3 : 2, erweitert_, f, gruen, differenz);
            return;
        }
        for (int c = FarbeUngerade(r) ? 3 : 2; c <= cols_ - 3; c += 2) {
            const std::int32_t g = GruenFarbe(a, z, b, a2, b2, c);
            gruen[c >> 1] = g;
            differenz[c >> 1] = Faktor(z[c] - k_.schwarz, f) - g;
        }
    }

    // Row y; farbdifferenzen(x) gives the difference kinds' values of the step at x.
    template <class D>
    void Entwickle(int y, const D& farbdifferenzen) const
    {
        const std::int32_t schwarz = k_.schwarz, maximum = k_.maximum, fg = k_.f[1];
        Zeile z = Reihe(y);
        Zeile a = z - cols_;
        Zeile b = z + cols_;
        Zeile a2 = art_ == BEntsaettigung::Zeile ? a : a - cols_;
        Zeile b2 = art_ == BEntsaettigung::Zeile ? b : b + cols_;
        std::uint8_t* o = aus_.pixels + y * st_;
        int start = 0, ende = 0;
        Bereich(y, start, ende);
        const bool zeileRot = (y % 2) == k_.phase / 2;
        const int iz = zeileRot ? 0 : 2, is = 2 - iz;
        const std::int32_t fz = k_.f[iz], fs = k_.f[is];
        std::int32_t dPrev = 0;                                       // B005
        std::int32_t dOben = 0, dUnten = 0, dLinks = 0, dLinks2 = 0;  // kept green differences
        std::int32_t v[3];
        int x = start;
        for (; x < ende; x += 2) {
            const int gx = x + 1;
            const std::uint32_t g = z[gx];
            const std::int32_t dia = Diagonal4(a, b, gx);
            std::int32_t sGruen;  // smoothed green of the green site, black subtracted
            if (erweitert_) {
                const std::int32_t a4 = z[gx - 2] + z[gx + 2] + a2[gx] + b2[gx];
                const std::int32_t d4 = a2[gx - 2] + a2[gx + 2] + b2[gx - 2] + b2[gx + 2];
                sGruen = Clip(((44 * static_cast<std::int32_t>(g) + 8 * dia - 2 * a4 - d4) >> 6) - schwarz);
            } else {
                sGruen = static_cast<std::int32_t>((4 * g + static_cast<std::uint32_t>(dia)) >> 3) - schwarz;
            }
            std::int32_t tFarbe = 0, tGruen = 0;
            if (art_ == BEntsaettigung::Zeile) {
                const std::int32_t d = std::abs(sGruen - (static_cast<std::int32_t>(g) - schwarz));
                tFarbe = Faktor((dPrev + d) >> 1, fg);
                tGruen = Faktor((dPrev + 3 * d) >> 2, fg);
                dPrev = d;
            } else if (art_ == BEntsaettigung::Umgebung) {
                const std::int32_t s4 = Direkt4(a, z, b, x);
                const std::int32_t k8 = a[x - 2] + a[x + 2] + b[x - 2] + b[x + 2] + a2[x - 1] + a2[x + 1] +
                                        b2[x - 1] + b2[x + 1];
                tFarbe = Faktor(std::abs((2 * s4 - k8) >> 5), fg);
                const std::int32_t a4 = z[gx - 2] + z[gx + 2] + a2[gx] + b2[gx];
                const std::int32_t d4 = a2[gx - 2] + a2[gx + 2] + b2[gx - 2] + b2[gx + 2];
                tGruen = Faktor(std::abs((12 * static_cast<std::int32_t>(g) - 2 * a4 - d4) >> 6), fg);
            } else {
                const std::int32_t dAkt = GruenDifferenz(a, z, b, gx);
                const std::int32_t dObenN = GruenDifferenz(a2, a, z, gx + 1);
                const std::int32_t dUntenN = GruenDifferenz(z, b, b2, gx + 1);
                if (art_ == BEntsaettigung::GruenNachbarn) {
                    tFarbe = Faktor((dOben + dUnten + dLinks + dAkt) >> 2, fg);
                    tGruen = Faktor((4 * dAkt + dOben + dObenN + dUnten + dUntenN) >> 3, fg);
                } else if (art_ == BEntsaettigung::Differenzen) {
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
            if (!differenzen_) {
                // colour site x
                const std::int32_t gc = static_cast<std::int32_t>(static_cast<std::uint32_t>(Direkt4(a, z, b, x)) >> 2) -
                                        schwarz;
                v[1] = Faktor(gc, fg);
                v[iz] = Entsaettige(Faktor(z[x] - schwarz, fz), v[1], tFarbe);
                v[is] = Entsaettige(
                    Faktor(static_cast<std::int32_t>(static_cast<std::uint32_t>(Diagonal4(a, b, x)) >> 2) - schwarz, fs),
                    v[1], tFarbe);
                if (art_ == BEntsaettigung::GruenNachbarn)
                    for (int c = 0; c < 3; ++c)
                        v[c] = std::min(v[c], maximum);
                Pixel(k_, v[0], v[1], v[2], o + 3 * x);
                // green site x + 1
                v[1] = Faktor(sGruen, fg);
                v[iz] = Entsaettige(
                    Faktor(static_cast<std::int32_t>((static_cast<std::uint32_t>(z[x]) + z[x + 2]) >> 1) - schwarz, fz),
                    v[1], tGruen);
                v[is] = Entsaettige(
                    Faktor(static_cast<std::int32_t>((static_cast<std::uint32_t>(a[gx]) + b[gx]) >> 1) - schwarz, fs),
                    v[1], tGruen);
                if (art_ == BEntsaettigung::GruenNachbarn)
                    for (int c = 0; c < 3; ++c)
                        v[c] = std::min(v[c], maximum);
                Pixel(k_, v[0], v[1], v[2], o + 3 * gx);
                continue;
            }
            // Colour-minus-green differences of white-balanced values.
            const Farbdifferenzen d = farbdifferenzen(x);
            v[1] = std::min(d.gruen, maximum);
            v[iz] = std::min(d.gruen + Schrumpfe(d.eigen, tFarbe), maximum);
            v[is] = std::min(d.gruen + Schrumpfe(d.anders, tFarbe), maximum);
            Pixel(k_, v[0], v[1], v[2], o + 3 * x);
            const std::int32_t gGruen = Faktor(sGruen, fg);
            v[1] = std::min(gGruen, maximum);
            v[iz] = std::min(gGruen + Schrumpfe(d.zeile, tGruen), maximum);
            v[is] = std::min(gGruen + Schrumpfe(d.spalte, tGruen), maximum);
            Pixel(k_, v[0], v[1], v[2], o + 3 * gx);
        }
        RechtsSpiegeln(o, x, cols_);
        LinksSpiegeln(o, start);
    }

    const I2Matrix& ein_;
    C3I1Matrix& aus_;
    const BKontext& k_;
    const BEntsaettigung art_;
    const int cols_;
    const std::size_t st_;
    const int flag_;
    const bool differenzen_;
    const bool erweitert_;
    const int rand_;  // rows and the odd first colour column
    const int startUngerade_;
    const bool spuren_;  // the difference kinds' rows in vector lanes
};

}  // namespace

void BEntwicklungEntsaettigt(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, BEntsaettigung art)
{
    const Entsaettigungslauf lauf(ein, aus, k, art);
    const int rows = ein.rows, rand = lauf.Rand();
    const std::size_t st = static_cast<std::size_t>(ein.columns) * 3;
    for (int y = 0; y < rand; ++y)
        std::memset(aus.pixels + y * st, 0, st);
    // The scalar choice keeps the reference: every difference computed where it is read.
    const bool gepuffert = lauf.Differenzen() && spuren::Aktiv();
    ZeilenStreifenLauf(rand, rows - rand, ein.columns, kNsStufe, [&](int y0, int y1) {
        if (!gepuffert) {
            lauf.Zeilen(y0, y1);
            return;
        }
        // Grown once per thread, never per frame.
        thread_local std::vector<std::int32_t> puffer;
        puffer.resize(std::max(puffer.size(), lauf.PufferGroesse()));
        lauf.DifferenzZeilen(y0, y1, puffer.data());
    });
    ZeilenSpiegeln(aus, rows - rand, rand);
}
