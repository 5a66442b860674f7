#include "glaettung.h"

#include "core/binomialzeile.h"
#include "core/pixelhilfen.h"
#include "core/teiler.h"
#include "core/zeilenkerne.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

using namespace pixelhilfen;

namespace
{

// Columns processed together by the column passes: keeps the running state of a block of
// neighbouring columns in one small array, so the pass walks the image row by row.
constexpr int kSpaltenBlock = 256;

int PruefeBinomial(int n, const I2Matrix& ein, const I2Matrix& aus, int mindestLaenge)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    if (n < 1 || n > binomial::kMaxHalbeLaenge)
        return -2;
    if (ein.columns < mindestLaenge)
        return -3;
    if (ein.rows < mindestLaenge)
        return -4;
    return 0;
}

// The vector column pass over `breite` columns from `spalte` on, with 16-bit complemented
// tables t and t2 of (2n+1) x breite values; vorZeile(i) runs just before line sample i is
// fed (the row pass of that row, when both passes go in one sweep).
template <class VorZeile>
void BinomialSpaltenVektor(const ZeilenKerne& kerne, I2Matrix& bild, int n, int ersteZeile, int schritt, int laenge,
                           int spalte, int breite, std::uint16_t* t, std::uint16_t* t2, VorZeile vorZeile)
{
    int i = 0;
    const auto zeileEin = [&](const std::uint16_t* quelle, const std::uint16_t* alt, std::uint16_t* neu, int b,
                              int kmax, int stufe, std::uint16_t* ziel) {
        vorZeile(i++);
        kerne.dreieck(quelle, true, alt, neu, b, b, kmax, stufe, ziel);
    };
    const auto ausgabe = [&kerne](const std::uint16_t* werte, std::uint16_t* ziel, int b) { kerne.nicht(werte, ziel, b); };
    const std::ptrdiff_t zeilenSchritt = static_cast<std::ptrdiff_t>(bild.columns) * schritt;
    std::uint16_t* basis = Zeile(bild, ersteZeile) + spalte;
    binomial::Zeilenblock(basis, zeilenSchritt, basis, zeilenSchritt, laenge, breite, n, t, t2, zeileEin, ausgabe);
}

// Column pass of the binomial filters in place, on every `schritt`-th row starting at
// `ersteZeile` (1 and 0 for plain images, 2 and 0/1 for the Bayer sequences). Every level
// value is an average of 16-bit samples: the vector path keeps the tables in 16 bits
// (complemented), twice the columns in the same memory.
void BinomialSpalten(I2Matrix& bild, int n, int ersteZeile, int schritt, int laenge)
{
    const std::ptrdiff_t zeilenSchritt = static_cast<std::ptrdiff_t>(bild.columns) * schritt;
    if (const ZeilenKerne* kerne = SchnelleZeilenKerne())
    {
        std::uint16_t t[2 * binomial::kTabellenLaenge];
        std::uint16_t t2[2 * binomial::kTabellenLaenge];
        const int breite = std::max(1, 2 * binomial::kTabellenLaenge / (2 * n + 1));
        for (int spalte = 0; spalte < bild.columns; spalte += breite)
            BinomialSpaltenVektor(*kerne, bild, n, ersteZeile, schritt, laenge, spalte,
                                  std::min(breite, bild.columns - spalte), t, t2, [](int) {});
        return;
    }
    std::int32_t t[binomial::kTabellenLaenge];
    std::int32_t t2[binomial::kTabellenLaenge];
    const int breite = std::max(1, binomial::kTabellenLaenge / (2 * n + 1));
    const auto zeileEin = [](const std::uint16_t* quelle, const std::int32_t* alt, std::int32_t* neu, int b, int kmax,
                             int stufe, std::uint16_t* ziel) {
        for (int j = 0; j < b; ++j)
            neu[j] = quelle[j];
        for (int k = 1; k <= kmax; ++k)
        {
            const std::int32_t* a = alt + (k - 1) * b;
            const std::int32_t* v = neu + (k - 1) * b;
            std::int32_t* z = neu + k * b;
            for (int j = 0; j < b; ++j)
                z[j] = (a[j] + v[j]) >> 1;
        }
        if (ziel)
        {
            const std::int32_t* wert = neu + stufe * b;
            for (int j = 0; j < b; ++j)
                ziel[j] = static_cast<std::uint16_t>(wert[j]);
        }
    };
    const auto ausgabe = [](const std::int32_t* werte, std::uint16_t* ziel, int b) {
        for (int j = 0; j < b; ++j)
            ziel[j] = static_cast<std::uint16_t>(werte[j]);
    };
    for (int spalte = 0; spalte < bild.columns; spalte += breite)
    {
        const int b = std::min(breite, bild.columns - spalte);
        std::uint16_t* basis = Zeile(bild, ersteZeile) + spalte;
        binomial::Zeilenblock(basis, zeilenSchritt, basis, zeilenSchritt, laenge, b, n, t, t2, zeileEin, ausgabe);
    }
}

} // namespace

int BinomialFilterI2(int n, const I2Matrix& ein, I2Matrix& aus)
{
    const int pruefung = PruefeBinomial(n, ein, aus, 2 * n + 1);
    if (pruefung != 0)
        return pruefung;
    const auto zeilenDurchlauf = [&](int zeile) {
        binomial::Zeile(Zeile(ein, zeile), 1, Zeile(aus, zeile), 1, ein.columns, n);
    };
    // Vector path: rows and columns in one sweep over full-width tables, so every row result
    // is fed to the columns while it is still in the cache.
    if (const ZeilenKerne* kerne = SchnelleZeilenKerne())
    {
        const std::size_t tabelle = static_cast<std::size_t>(2 * n + 1) * static_cast<std::size_t>(ein.columns);
        std::unique_ptr<std::uint16_t[]> tabellen(new (std::nothrow) std::uint16_t[2 * tabelle]);
        if (tabellen)
        {
            BinomialSpaltenVektor(*kerne, aus, n, 0, 1, aus.rows, 0, aus.columns, tabellen.get(),
                                  tabellen.get() + tabelle, zeilenDurchlauf);
            return 0;
        }
    }
    for (int zeile = 0; zeile < ein.rows; ++zeile)
        zeilenDurchlauf(zeile);
    BinomialSpalten(aus, n, 0, 1, aus.rows);
    return 0;
}

int BinomialFilterI4(int n, const I2Matrix& ein, I2Matrix& aus)
{
    const int pruefung = PruefeBinomial(n, ein, aus, 4 * n + 2);
    if (pruefung != 0)
        return pruefung;
    const int zeilenLaenge = ein.columns / 2;
    for (int zeile = 0; zeile < ein.rows; ++zeile)
        for (int folge = 0; folge < 2; ++folge)
            binomial::Zeile(Zeile(ein, zeile) + folge, 2, Zeile(aus, zeile) + folge, 2, zeilenLaenge, n);
    const int spaltenLaenge = aus.rows / 2;
    for (int folge = 0; folge < 2; ++folge)
        BinomialSpalten(aus, n, folge, 2, spaltenLaenge);
    return 0;
}

namespace
{

// Running means of 2n+1 samples along one row; the first and last n samples are copied.
void KastenZeileMittel(const std::uint16_t* ein, std::uint16_t* aus, int laenge, int n)
{
    const int fenster = 2 * n + 1;
    const int rand = std::min(n, laenge);
    std::memcpy(aus, ein, static_cast<std::size_t>(rand) * sizeof(std::uint16_t));
    std::memcpy(aus + laenge - rand, ein + laenge - rand, static_cast<std::size_t>(rand) * sizeof(std::uint16_t));
    if (laenge < fenster)
        return;
    const FesterTeiler teiler(static_cast<std::uint64_t>(fenster), 65535ull * static_cast<std::uint64_t>(fenster));
    const ZeilenKerne* kerne = SchnelleZeilenKerne();
    if (kerne && teiler.Faktor32() != 0)
    {
        kerne->fensterMittel(ein + n, aus + n, laenge - 2 * n, n, teiler.Faktor32());
        return;
    }
    std::uint32_t summe = 0;
    for (int i = 0; i < fenster; ++i)
        summe += ein[i];
    aus[n] = static_cast<std::uint16_t>(teiler(summe));
    for (int x = n + 1; x < laenge - n; ++x)
    {
        summe += static_cast<std::uint32_t>(ein[x + n]) - ein[x - n - 1];
        aus[x] = static_cast<std::uint16_t>(teiler(summe));
    }
}

// Column pass of the box mean: the first and last n rows are copied, the others get the
// running column mean of 2n+1 rows.
void KastenSpaltenMittel(const I2Matrix& ein, I2Matrix& aus, int n)
{
    const int zeilen = ein.rows;
    const int spalten = ein.columns;
    const int rand = std::min(n, zeilen);
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten) * sizeof(std::uint16_t);
    for (int zeile = 0; zeile < rand; ++zeile)
    {
        std::memcpy(Zeile(aus, zeile), Zeile(ein, zeile), zeilenBytes);
        std::memcpy(Zeile(aus, zeilen - 1 - zeile), Zeile(ein, zeilen - 1 - zeile), zeilenBytes);
    }
    const int fenster = 2 * n + 1;
    if (zeilen < fenster)
        return;
    const FesterTeiler teiler(static_cast<std::uint64_t>(fenster), 65535ull * static_cast<std::uint64_t>(fenster));
    std::uint32_t summen[kSpaltenBlock];
    const ZeilenKerne* kerne = teiler.Faktor32() != 0 ? SchnelleZeilenKerne() : nullptr;
    for (int spalte = 0; spalte < spalten; spalte += kSpaltenBlock)
    {
        const int b = std::min(kSpaltenBlock, spalten - spalte);
        std::fill(summen, summen + b, 0u);
        for (int zeile = 0; zeile < fenster; ++zeile)
        {
            const std::uint16_t* quelle = Zeile(ein, zeile) + spalte;
            for (int j = 0; j < b; ++j)
                summen[j] += quelle[j];
        }
        std::uint16_t* ziel = Zeile(aus, n) + spalte;
        for (int j = 0; j < b; ++j)
            ziel[j] = static_cast<std::uint16_t>(teiler(summen[j]));
        for (int zeile = n + 1; zeile < zeilen - n; ++zeile)
        {
            const std::uint16_t* rein = Zeile(ein, zeile + n) + spalte;
            const std::uint16_t* raus = Zeile(ein, zeile - n - 1) + spalte;
            ziel = Zeile(aus, zeile) + spalte;
            if (kerne)
            {
                kerne->spaltenMittel(summen, rein, raus, ziel, b, teiler.Faktor32());
                continue;
            }
            for (int j = 0; j < b; ++j)
            {
                summen[j] += static_cast<std::uint32_t>(rein[j]) - raus[j];
                ziel[j] = static_cast<std::uint16_t>(teiler(summen[j]));
            }
        }
    }
}

// The two passes of the box mean in one sweep for the vector path: the row results wait
// in a ring of 2n+2 rows instead of a whole intermediate image, and every output row is
// written as soon as its window of row results is there. -2 when the ring cannot be had.
int KastenMittelStrom(const ZeilenKerne& kerne, std::uint32_t faktor, int n, const I2Matrix& ein, I2Matrix& aus)
{
    const int zeilen = ein.rows;
    const int spalten = ein.columns;
    const int fenster = 2 * n + 1;
    const int ringZeilen = fenster + 1;
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten) * sizeof(std::uint16_t);
    std::unique_ptr<std::uint16_t[]> ring(
        new (std::nothrow) std::uint16_t[static_cast<std::size_t>(ringZeilen) * static_cast<std::size_t>(spalten)]);
    std::unique_ptr<std::uint32_t[]> summen(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(spalten)]());
    if (!ring || !summen)
        return -2;
    const auto ringZeile = [&](int zeile) {
        return ring.get() + static_cast<std::ptrdiff_t>(zeile % ringZeilen) * spalten;
    };
    for (int zeile = 0; zeile < zeilen; ++zeile)
    {
        std::uint16_t* z = ringZeile(zeile);
        KastenZeileMittel(Zeile(ein, zeile), z, spalten, n);
        // The first and last n rows keep their row results.
        if (zeile < n || zeile >= zeilen - n)
            std::memcpy(Zeile(aus, zeile), z, zeilenBytes);
        if (zeile < fenster - 1)
        {
            for (int x = 0; x < spalten; ++x)
                summen[x] += z[x];
        }
        else if (zeile == fenster - 1)
        {
            for (int x = 0; x < spalten; ++x)
                summen[x] += z[x];
            // Adding and removing the same row leaves the sums and writes their means.
            kerne.spaltenMittel(summen.get(), z, z, Zeile(aus, n), spalten, faktor);
        }
        else
        {
            kerne.spaltenMittel(summen.get(), z, ringZeile(zeile - fenster), Zeile(aus, zeile - n), spalten, faktor);
        }
    }
    return 0;
}

std::unique_ptr<std::uint16_t[]> Zwischenbild(int zeilen, int spalten)
{
    const std::size_t anzahl = static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten);
    return std::unique_ptr<std::uint16_t[]>(new (std::nothrow) std::uint16_t[anzahl > 0 ? anzahl : 1]);
}

} // namespace

int KastenMittelwertI2(int n, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    if (n < 1)
        return -2;
    if (n > ein.columns - 2)
        return -3;
    if (n > ein.rows - 2)
        return -4;
    const int fenster = 2 * n + 1;
    const FesterTeiler teiler(static_cast<std::uint64_t>(fenster), 65535ull * static_cast<std::uint64_t>(fenster));
    const ZeilenKerne* kerne = SchnelleZeilenKerne();
    if (kerne && teiler.Faktor32() != 0 && ein.rows >= fenster)
        return KastenMittelStrom(*kerne, teiler.Faktor32(), n, ein, aus);
    auto puffer = Zwischenbild(ein.rows, ein.columns);
    if (!puffer)
        return -2;
    I2Matrix zwischen;
    zwischen.rows = ein.rows;
    zwischen.columns = ein.columns;
    zwischen.pixels = puffer.get();
    for (int zeile = 0; zeile < ein.rows; ++zeile)
        KastenZeileMittel(Zeile(ein, zeile), Zeile(zwischen, zeile), ein.columns, n);
    KastenSpaltenMittel(zwischen, aus, n);
    return 0;
}

int KastenMittelwertI2Ausschnitt(int n, const I2Matrix& ein, I2Matrix& aus, int wert, int spalten)
{
    if (ein.rows != aus.rows)
        return -1;
    if (n < 1)
        return -2;
    if (n > spalten - 2)
        return -3;
    if (n > ein.rows - 2)
        return -4;
    const int zeilen = ein.rows;
    auto puffer = Zwischenbild(zeilen, spalten);
    if (!puffer)
        return -2;
    const int fenster = 2 * n + 1;

    // Row pass: running sums of 2n+1 pixels, saturating at 65535 so a full window never
    // reads as empty; the first and last n pixels are copied as they are.
    for (int zeile = 0; zeile < zeilen; ++zeile)
    {
        const std::uint16_t* quelle = ein.pixels + static_cast<std::ptrdiff_t>(zeile) * spalten;
        std::uint16_t* ziel = puffer.get() + static_cast<std::ptrdiff_t>(zeile) * spalten;
        std::memcpy(ziel, quelle, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
        std::memcpy(ziel + spalten - n, quelle + spalten - n, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
        if (spalten < fenster)
            continue;
        std::uint32_t summe = 0;
        for (int i = 0; i < fenster; ++i)
            summe += quelle[i];
        ziel[n] = static_cast<std::uint16_t>(std::min<std::uint32_t>(summe, 65535u));
        for (int x = n + 1; x < spalten - n; ++x)
        {
            summe += static_cast<std::uint32_t>(quelle[x + n]) - quelle[x - n - 1];
            ziel[x] = static_cast<std::uint16_t>(std::min<std::uint32_t>(summe, 65535u));
        }
    }

    // Column pass: a column sum of nonnegative values is at least 1 exactly when one of
    // them is nonzero, so the pass counts nonzero entries (no overflow possible).
    const std::uint16_t ja = static_cast<std::uint16_t>(wert);
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten) * sizeof(std::uint16_t);
    for (int zeile = 0; zeile < n; ++zeile)
    {
        std::memset(aus.pixels + static_cast<std::ptrdiff_t>(zeile) * spalten, 0, zeilenBytes);
        std::memset(aus.pixels + static_cast<std::ptrdiff_t>(zeilen - 1 - zeile) * spalten, 0, zeilenBytes);
    }
    if (zeilen < fenster)
        return 0;
    std::int32_t belegt[kSpaltenBlock];
    for (int spalte = 0; spalte < spalten; spalte += kSpaltenBlock)
    {
        const int b = std::min(kSpaltenBlock, spalten - spalte);
        std::fill(belegt, belegt + b, 0);
        const std::uint16_t* basis = puffer.get() + spalte;
        for (int zeile = 0; zeile < fenster; ++zeile)
        {
            const std::uint16_t* quelle = basis + static_cast<std::ptrdiff_t>(zeile) * spalten;
            for (int j = 0; j < b; ++j)
                belegt[j] += quelle[j] != 0;
        }
        for (int zeile = n; zeile < zeilen - n; ++zeile)
        {
            if (zeile > n)
            {
                const std::uint16_t* rein = basis + static_cast<std::ptrdiff_t>(zeile + n) * spalten;
                const std::uint16_t* raus = basis + static_cast<std::ptrdiff_t>(zeile - n - 1) * spalten;
                for (int j = 0; j < b; ++j)
                    belegt[j] += (rein[j] != 0) - (raus[j] != 0);
            }
            std::uint16_t* ziel = aus.pixels + static_cast<std::ptrdiff_t>(zeile) * spalten + spalte;
            for (int j = 0; j < b; ++j)
                ziel[j] = belegt[j] > 0 ? ja : 0;
        }
    }
    return 0;
}
