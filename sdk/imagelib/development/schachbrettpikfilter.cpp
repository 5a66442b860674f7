#include "core/schachbrettfilter.h"

#include "core/i2matrix.h"
#include "core/streifenlauf.h"
#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The filter runs in reading order in place: a site reads its left neighbour and the row two
// above as already corrected, its right neighbour and the row two below as they came. With the
// lanes it runs in two passes. The first, on the rows in strips, reads only and lists the sites
// that are peaks of the unchanged plane. The second, on the calling thread, walks the listed
// sites in reading order together with every site that reads one corrected before it (the
// right neighbour and the three sites two rows below) and tests each on the values at its
// turn. Any other site reads only unchanged values, so its test is the first pass's: not a
// peak. Peaks are rare; where the list grows long, the plane (still unchanged) runs as the
// two chains of its even and odd rows instead.

namespace {

using S = std::ptrdiff_t;

struct PikWert
{
    bool spitze;
    std::uint16_t mittel;
};

// The peak rule at the site z[x]: its eight same-colour neighbours at distance 2 all more than
// t below or all more than t above it make it their mean.
inline PikWert PikTest(const std::uint16_t* z, S s, int x, int t)
{
    const std::uint16_t* p = z + x;
    const int c = p[0];
    const int nb[8] = {p[-2], p[2], p[-2 * s], p[2 * s], p[-2 * s - 2], p[-2 * s + 2], p[2 * s - 2], p[2 * s + 2]};
    bool tiefer = true, hoeher = true;
    int summe = 0;
    for (int k = 0; k < 8; ++k) {
        tiefer = tiefer && nb[k] - c < -t;
        hoeher = hoeher && nb[k] - c > t;
        summe += nb[k];
    }
    return {tiefer || hoeher, static_cast<std::uint16_t>(summe >> 3)};
}

inline bool PikStelle(std::uint16_t* z, S s, int x, int t)
{
    const PikWert w = PikTest(z, s, x, t);
    if (w.spitze)
        z[x] = w.mittel;
    return w.spitze;
}

// The first green site of row y; the row's others follow every second column.
inline int ErsteStelle(int y, int g)
{
    return 2 + ((y + g + 2) & 1);
}

// The peak mask of the eight sites p[0], p[2], ..., p[14], given up after the two row neighbours
// where they leave no lane set: a lane's mask only shrinks with each neighbour, and most groups
// of an image hold no peak.
template <class IV>
[[gnu::always_inline]] inline IV PikKandidaten(const std::uint16_t* p, S s, int t)
{
    using spuren::Gerade;
    const IV mitte = Gerade(p);
    const IV links = Gerade(p - 2) - mitte, rechts = Gerade(p + 2) - mitte;
    IV tiefer = (links < -t) & (rechts < -t), hoeher = (links > t) & (rechts > t);
    if (spuren::KeineSpur(tiefer | hoeher))
        return IV{};
    const IV nb[6] = {Gerade(p - 2 * s),     Gerade(p + 2 * s),     Gerade(p - 2 * s - 2),
                      Gerade(p - 2 * s + 2), Gerade(p + 2 * s - 2), Gerade(p + 2 * s + 2)};
    for (int k = 0; k < 6; ++k) {
        tiefer &= nb[k] - mitte < -t;
        hoeher &= nb[k] - mitte > t;
    }
    return tiefer | hoeher;
}

// The first lane set in m, kSpuren for none.
template <class IV>
[[gnu::always_inline]] inline int ErsteSpur(IV m)
{
    int j = 0;
    while (j < spuren::kSpuren && m[j] == 0)
        ++j;
    return j;
}

// Groups of eight sites from x on while their reads stay inside the row; returns the first site
// after them. A site reads its left neighbour as already written, so a group is tested against
// the values before its own writes and restarts after its first peak: the lanes up to that
// peak read nothing the group changes.
inline int PikGruppen(std::uint16_t* z, S s, int x, int n, int t)
{
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        int c = x;
        while (c + 17 < n) {
            const spuren::IV pik = PikKandidaten<spuren::IV>(z + c, s, t);
            if (spuren::KeineSpur(pik)) {
                c += 2 * spuren::kSpuren;
                continue;
            }
            // The first peak's mean from the same values: nothing before it in the group changed.
            const int stelle = c + 2 * ErsteSpur(pik);
            z[stelle] = PikTest(z, s, stelle, t).mittel;
            c = stelle + 2;
        }
        x = c;
    });
    return x;
}

// The sites of row z from x on that are peaks of the unchanged plane, appended to `spitzen` as
// plane positions (zeile + column); groups of eight in lanes while their reads stay inside the
// row.
void ListeSpitzen(const std::uint16_t* z, S s, int x, int n, int t, std::int64_t zeile,
                  std::vector<std::int64_t>& spitzen)
{
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        int c = x;
        for (; c + 17 < n; c += 2 * spuren::kSpuren) {
            const spuren::IV pik = PikKandidaten<spuren::IV>(z + c, s, t);
            if (spuren::KeineSpur(pik))
                continue;
            for (int j = 0; j < spuren::kSpuren; ++j)
                if (pik[j] != 0)
                    spitzen.push_back(zeile + c + 2 * j);
        }
        x = c;
    });
    for (; x < n - 2; x += 2)
        if (PikTest(z, s, x, t).spitze)
            spitzen.push_back(zeile + x);
}

// Row y's sites in reading order: the listed ones (liste .. listeEnde, positions), those two
// rows below a correction of row y - 2 (oben, columns in ascending order) and the right
// neighbour of each correction. Corrections append the three columns below them to `unten`.
void PruefeZeile(std::uint16_t* z, S s, int erste, int n, int t, const std::int64_t* liste,
                 const std::int64_t* listeEnde, std::int64_t zeile, const std::vector<int>& oben, std::vector<int>& unten)
{
    constexpr int kKeine = 1 << 30;
    std::size_t o = 0;
    int rechts = kKeine;  // the right neighbour of the last correction
    int zuletzt = -1;
    for (;;) {
        const int ausListe = liste < listeEnde ? static_cast<int>(*liste - zeile) : kKeine;
        const int vonOben = o < oben.size() ? oben[o] : kKeine;
        const int x = std::min({ausListe, vonOben, rechts});
        if (x == kKeine)
            return;
        if (x == ausListe)
            ++liste;
        if (x == vonOben)
            ++o;
        if (x == rechts)
            rechts = kKeine;
        if (x <= zuletzt || x < erste || x >= n - 2)
            continue;
        zuletzt = x;
        if (!PikStelle(z, s, x, t))
            continue;
        rechts = x + 2;
        for (int d = -2; d <= 2; d += 2)
            if (unten.empty() || unten.back() < x + d)
                unten.push_back(x + d);
    }
}

// The plain order: even and odd rows as two chains side by side (a row reads only rows two
// apart), groups of eight in lanes where they run.
void ZweiKetten(I2Matrix* mosaik, int g, int t)
{
    const int rows = mosaik->rows, n = mosaik->columns;
    const S s = n;
    const bool spuren = spuren::Aktiv();
    auto kette = [&](int paritaet) {
        for (int y = 2 + paritaet; y < rows - 2; y += 2) {
            std::uint16_t* z = mosaik->pixels + static_cast<std::size_t>(y) * n;
            int x = ErsteStelle(y, g);
            if (spuren)
                x = PikGruppen(z, s, x, n, t);
            for (; x < n - 2; x += 2)
                PikStelle(z, s, x, t);
        }
    };
    StreifenLauf(2, false, kette, false, 0, {static_cast<std::int64_t>(rows) * n / 2, kNsEinfach});
}

// The peaks of the unchanged plane's rows 2 .. rows - 3 in reading order, listed in row strips;
// a strip stops after the row that takes its list beyond `grenze`, the walk's limit.
std::vector<std::int64_t> Spitzen(const I2Matrix& mosaik, int g, int t, std::size_t grenze)
{
    const int n = mosaik.columns, innen = mosaik.rows - 4;
    const StreifenAufwand aufwand{static_cast<std::int64_t>(innen) * n, kNsEinfach};
    const ZeilenStreifen streifen = ZeilenStreifenJetzt(innen, aufwand);
    const int strips = streifen.anzahl;
    std::vector<std::vector<std::int64_t>> listen(static_cast<std::size_t>(strips));
    auto koerper = [&](int i) {
        const int y0 = 2 + static_cast<int>(static_cast<std::int64_t>(innen) * i / strips);
        const int y1 = 2 + static_cast<int>(static_cast<std::int64_t>(innen) * (i + 1) / strips);
        std::vector<std::int64_t>& liste = listen[static_cast<std::size_t>(i)];
        for (int y = y0; y < y1 && liste.size() <= grenze; ++y) {
            const std::int64_t zeile = static_cast<std::int64_t>(y) * n;
            ListeSpitzen(mosaik.pixels + zeile, n, ErsteStelle(y, g), n, t, zeile, liste);
        }
    };
    StreifenLaufMit(strips, streifen.arbeiter, koerper, true);
    std::vector<std::int64_t> alle = std::move(listen[0]);
    for (std::size_t i = 1; i < listen.size(); ++i)
        alle.insert(alle.end(), listen[i].begin(), listen[i].end());
    return alle;
}

}  // namespace

int BMGruenSchachbrettPikfilter00(I2Matrix* mosaik, int g, int t)
{
    const int rows = mosaik->rows, n = mosaik->columns;
    if (rows < 3 || n < 3)
        return 1;
    if (!spuren::Aktiv() || rows < 5) {
        ZweiKetten(mosaik, g, t);
        return 0;
    }
    // Beyond one peak in 64 sites the walk would cost more than the chains.
    const std::size_t grenze = static_cast<std::size_t>(rows - 4) * static_cast<std::size_t>(n) / 128;
    const std::vector<std::int64_t> spitzen = Spitzen(*mosaik, g, t, grenze);
    if (spitzen.size() > grenze) {
        ZweiKetten(mosaik, g, t);
        return 0;
    }
    std::vector<int> nachzupruefen[2], neu;  // per row parity: the columns below a correction
    const std::int64_t* p = spitzen.data();
    const std::int64_t* const ende = p + spitzen.size();
    for (int y = 2; y < rows - 2; ++y) {
        const std::int64_t zeile = static_cast<std::int64_t>(y) * n;
        const std::int64_t* q = p;
        while (q < ende && *q < zeile + n)
            ++q;
        std::vector<int>& oben = nachzupruefen[y & 1];
        if (p == q && oben.empty())
            continue;
        neu.clear();
        PruefeZeile(mosaik->pixels + zeile, n, ErsteStelle(y, g), n, t, p, q, zeile, oben, neu);
        oben.swap(neu);
        p = q;
    }
    return 0;
}
