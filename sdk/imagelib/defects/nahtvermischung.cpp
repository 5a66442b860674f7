#include "nahtvermischung.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Seam level M and tolerance T of one row and phase: near means (x - M)^2 <= T.
struct Nah
{
    std::int64_t M;
    std::int64_t T;
    bool operator()(std::uint16_t x) const
    {
        const std::int64_t d = x - M;
        return d * d <= T;
    }
};

Nah NahAus(const std::uint16_t* zeile, int L, int window, int phase, float d)
{
    const int w = window / 2;
    const int start = (L - window) / 2 + phase;
    std::int64_t summe = 0;
    for (int j = 0; j < w; ++j)
        summe += zeile[start + 2 * j];
    const std::int64_t M = summe / w;
    const float t = static_cast<float>(M) * d * d;
    // Clamped before the conversion; a NaN factor accepts nothing.
    const float grenze = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    const std::int64_t T = t >= 0 ? static_cast<std::int64_t>(std::min(t, grenze)) : -1;
    return {M, T};
}

// Count at which a scan stops once something was replaced, by the quarter of the half.
struct Ziele
{
    int wert[4];
};

int Ziel(const Ziele& z, int t, int h)
{
    const int q1 = h >> 2, q2 = h >> 1, q3 = 3 * (h >> 2);
    return z.wert[t < q1 ? 0 : t < q2 ? 1 : t < q3 ? 2 : 3];
}

// One pass from pixel `start` in steps of `schritt` (+2 or -2) for t < h, filling the
// stops with the near samples in order, cycling.
void Pass(std::uint16_t* zeile, int L, int start, int schritt, int h, const Nah& nah, const std::uint16_t* proben,
          int n, const Ziele& ziele)
{
    int k = 0;
    bool ersetzt = false;
    int zaehler = 0;
    for (int t = 0; t < h; t += 2) {
        const int x = start + (schritt > 0 ? t : -t);
        if (x < 0 || x >= L)
            break;
        if (!nah(zeile[x]))
            continue;
        ++zaehler;
        const bool halt = ersetzt ? zaehler == Ziel(ziele, t, h) : zaehler == 1;
        if (!halt)
            continue;
        int i = k;
        for (int versuch = 0; versuch < n && !nah(proben[i % n]); ++versuch)
            ++i;
        i %= n;
        zeile[x] = proben[i];
        k = i + 1;
        ersetzt = true;
        zaehler = 0;
    }
}

void Vermische(int L, int rows, std::uint16_t* pixels, int window, float factor, const Ziele& erste,
               const Ziele& zweite)
{
    if (!pixels || window < 2 || window > L || L < 16 || rows < 2)
        return;
    const int h = L / 2, n = h / 8;
    constexpr int kStapel = 64;
    std::uint16_t stapel[2][kStapel];
    std::vector<std::uint16_t> gross;
    std::uint16_t* links = stapel[0];
    std::uint16_t* rechts = stapel[1];
    if (n > kStapel) {
        gross.resize(2 * static_cast<std::size_t>(n));
        links = gross.data();
        rechts = gross.data() + n;
    }
    for (int paar = 0; paar + 1 < rows; paar += 2) {
        std::uint16_t* zeilen[2] = {pixels + static_cast<std::ptrdiff_t>(paar) * L,
                                    pixels + static_cast<std::ptrdiff_t>(paar + 1) * L};
        Nah nah[2][2];
        for (int r = 0; r < 2; ++r)
            for (int ph = 0; ph < 2; ++ph)
                nah[r][ph] = NahAus(zeilen[r], L, window, ph, factor);
        for (int r = 0; r < 2; ++r)
            for (int ph = 0; ph < 2; ++ph) {
                std::uint16_t* z = zeilen[r];
                const Nah& istNah = nah[r][ph];
                int nahLinks = 0, nahRechts = 0;
                for (int k = 0; k < n; ++k) {
                    links[k] = z[h + ph - 2 * (k + 1)];
                    rechts[k] = z[h + ph + 2 * k];
                    nahLinks += istNah(links[k]);
                    nahRechts += istNah(rechts[k]);
                }
                if (nahLinks < 2 || nahRechts < 2)
                    continue;
                const Ziele& ziele = r == 0 ? erste : zweite;
                Pass(z, L, h + ph, 2, h, istNah, links, n, ziele);
                Pass(z, L, h + ph - 2, -2, h, istNah, rechts, n, ziele);
            }
    }
}

}  // namespace

void NahtVermischung(int L, int rows, std::uint16_t* pixels, int window, float factor)
{
    const Ziele immer{{2, 2, 2, 2}};
    Vermische(L, rows, pixels, window, factor, immer, immer);
}

void NahtVermischungGestaffelt(int L, int rows, std::uint16_t* pixels, int window, float factor)
{
    Vermische(L, rows, pixels, window, factor, Ziele{{2, 2, 3, 3}}, Ziele{{2, 3, 5, 7}});
}
