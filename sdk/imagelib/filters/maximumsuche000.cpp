#include "maximumsuche000.h"

#include "rangfenster.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <emmintrin.h>

namespace
{

// Column maxima over the ring of row maxima: the window maximum of every centre in a row.
// Eight columns a step (the saturating difference plus the subtrahend is the unsigned maximum).
void RingMaximum(const std::uint16_t* ring, int ringZeilen, int spalten, std::uint16_t* maximum)
{
    int x = 0;
    for (; x + 8 <= spalten; x += 8)
    {
        __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ring + x));
        for (int r = 1; r < ringZeilen; ++r)
        {
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(ring + static_cast<std::ptrdiff_t>(r) * spalten + x));
            m = _mm_adds_epu16(_mm_subs_epu16(m, v), v);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(maximum + x), m);
    }
    for (; x < spalten; ++x)
    {
        std::uint16_t m = ring[x];
        for (int r = 1; r < ringZeilen; ++r)
            m = std::max(m, ring[static_cast<std::ptrdiff_t>(r) * spalten + x]);
        maximum[x] = m;
    }
}

// Bit 2k set where column k of the eight from `spalte` equals its window maximum.
int Kandidaten(const std::uint16_t* zeile, const std::uint16_t* maximum, int spalte)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(zeile + spalte)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(maximum + spalte))));
}

// How often `wert` occurs in `laenge` samples from `p`; eight at a time while they stay before
// `ende`.
int Vorkommen(const std::uint16_t* p, int laenge, std::uint16_t wert, const std::uint16_t* ende)
{
    const __m128i gesucht = _mm_set1_epi16(static_cast<short>(wert));
    int anzahl = 0, c = 0;
    for (; c < laenge && p + c + 8 <= ende; c += 8)
    {
        const int rest = std::min(8, laenge - c);
        const unsigned maske = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + c)), gesucht)));
        // Two bits a sample; rarely more than one sample matches (no popcount instruction in
        // the baseline set).
        for (unsigned m = maske & ((1u << (2 * rest)) - 1); m != 0; m &= m - 1, m &= m - 1)
            ++anzahl;
    }
    for (; c < laenge; ++c)
        anzahl += p[c] == wert;
    return anzahl;
}

} // namespace

MaximumSuche000::~MaximumSuche000()
{
    Freigabe();
}

int MaximumSuche000::Gemeinsam()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    if (n < 1 || 2 * static_cast<std::int64_t>(n) + 1 > spalten || 2 * static_cast<std::int64_t>(n) + 1 > zeilen)
        throw 7;
    fensterLaenge = 2 * n + 1;
    versatzObenLinks = static_cast<std::ptrdiff_t>(n) * (spalten + 1);
    versatzObenRechts = static_cast<std::ptrdiff_t>(n) * (spalten - 1);
    versatzUntenLinks = versatzObenRechts;
    versatzUntenRechts = versatzObenLinks;
    Freigabe();
    aktuelleZeile = new (std::nothrow) Eintrag[static_cast<std::size_t>(spalten)];
    vorigeZeile = new (std::nothrow) Eintrag[static_cast<std::size_t>(spalten)];
    if (!aktuelleZeile || !vorigeZeile)
    {
        Freigabe();
        throw 2;
    }
    y = n;
    x = n;
    zeilenAnfang = eingabe->pixels + static_cast<std::size_t>(n) * spalten + n;
    zentrum = zeilenAnfang;
    return 1;
}

int MaximumSuche000::InitBild()
{
    if (eingabe->rows != ausgabe->rows || eingabe->columns != ausgabe->columns)
        throw 8;
    Gemeinsam();
    ausgabeDaten = ausgabe->pixels;
    return 1;
}

int MaximumSuche000::InitListe()
{
    return Gemeinsam();
}

int MaximumSuche000::Freigabe()
{
    delete[] aktuelleZeile;
    delete[] vorigeZeile;
    aktuelleZeile = nullptr;
    vorigeZeile = nullptr;
    return 1;
}

MaximumSuche000::Eintrag MaximumSuche000::Fenster(int zeile, int spalte) const
{
    const int oben = zeile - n, links = spalte - n;
    Eintrag e{oben, links, Pixel(oben, links)};
    for (int i = 1; i < fensterLaenge; ++i)
    {
        for (int k = 0; k < i; ++k)
        {
            const int v = Pixel(oben + k, links + i);
            if (v >= e.wert)
                e = {oben + k, links + i, v};
        }
        for (int j = 0; j <= i; ++j)
        {
            const int v = Pixel(oben + i, links + j);
            if (v >= e.wert)
                e = {oben + i, links + j, v};
        }
    }
    return e;
}

MaximumSuche000::Eintrag MaximumSuche000::MitSpalte(Eintrag e, int zeile, int spalte) const
{
    const int neu = spalte + n;
    for (int r = zeile - n; r <= zeile + n; ++r)
    {
        const int v = Pixel(r, neu);
        if (v >= e.wert)
            e = {r, neu, v};
    }
    return e;
}

MaximumSuche000::Eintrag MaximumSuche000::MitZeile(Eintrag e, int zeile, int spalte) const
{
    const int neu = zeile + n;
    for (int c = spalte - n; c <= spalte + n; ++c)
    {
        const int v = Pixel(neu, c);
        if (v >= e.wert)
            e = {neu, c, v};
    }
    return e;
}

MaximumSuche000::Eintrag MaximumSuche000::MitEcke(const Eintrag& l, const Eintrag& a, int zeile, int spalte) const
{
    const Eintrag ecke{zeile + n, spalte + n, Pixel(zeile + n, spalte + n)};
    if (a.wert < l.wert)
        return ecke.wert >= l.wert ? ecke : l;
    if (a.wert == l.wert)
        return ecke.wert >= l.wert ? ecke : (l.zeile + l.spalte > a.zeile + a.spalte ? l : a);
    return ecke.wert >= a.wert ? ecke : a;
}

int MaximumSuche000::SucheFenster()
{
    aktuelleZeile[x] = Fenster(y, x);
    return 0;
}

int MaximumSuche000::NeueSpalteRechts()
{
    aktuelleZeile[x] = MitSpalte(aktuelleZeile[x - 1], y, x);
    return 0;
}

int MaximumSuche000::NeueZeileUnten()
{
    aktuelleZeile[x] = MitZeile(vorigeZeile[x], y, x);
    return 0;
}

int MaximumSuche000::NeueEcke()
{
    aktuelleZeile[x] = MitEcke(aktuelleZeile[x - 1], vorigeZeile[x], y, x);
    return 0;
}

bool MaximumSuche000::Aufgeloest(int zeile, int spalte, Eintrag& e, std::unordered_map<std::int64_t, Eintrag>& bekannt,
                                 std::int64_t& budget, int tiefe) const
{
    const std::int64_t schluessel = static_cast<std::int64_t>(zeile) * spalten + spalte;
    if (const auto gefunden = bekannt.find(schluessel); gefunden != bekannt.end())
    {
        e = gefunden->second;
        return true;
    }
    // The chain of tied windows is followed on the stack: a long one means a plateau.
    constexpr int kTiefsteKette = 1024;
    if (--budget < 0 || tiefe > kTiefsteKette)
        return false;
    int hoechster = -1, gleiche = 0;
    for (int r = zeile - n; r <= zeile + n; ++r)
        for (int c = spalte - n; c <= spalte + n; ++c)
        {
            const int v = Pixel(r, c);
            if (v > hoechster)
            {
                hoechster = v;
                gleiche = 0;
                e = {r, c, v};
            }
            gleiche += v == hoechster;
        }
    if (gleiche > 1)
    {
        // As the carried route: a neighbour's selection counts when it is still inside.
        Eintrag links{}, oben{};
        bool linksGueltig = false, obenGueltig = false;
        if (spalte > n)
        {
            if (!Aufgeloest(zeile, spalte - 1, links, bekannt, budget, tiefe + 1))
                return false;
            linksGueltig = links.spalte > spalte - n;
        }
        if (zeile > n)
        {
            if (!Aufgeloest(zeile - 1, spalte, oben, bekannt, budget, tiefe + 1))
                return false;
            obenGueltig = oben.zeile > zeile - n;
        }
        e = linksGueltig && obenGueltig ? MitEcke(links, oben, zeile, spalte)
            : linksGueltig              ? MitSpalte(links, zeile, spalte)
            : obenGueltig               ? MitZeile(oben, zeile, spalte)
                                        : Fenster(zeile, spalte);
    }
    bekannt.emplace(schluessel, e);
    return true;
}

int MaximumSuche000::MarkiereMaximum()
{
    ausgabeDaten[static_cast<std::size_t>(y) * spalten + x] = static_cast<std::uint16_t>(aktuelleZeile[x].wert);
    return 0;
}

int MaximumSuche000::SpeichereMaximum()
{
    if (liste->anzahl < liste->kapazitaet)
        liste->eintraege[liste->anzahl++] = {y, x, aktuelleZeile[x].wert};
    return 0;
}

int MaximumSuche000::NaechsteZeile()
{
    ++y;
    x = n;
    zeilenAnfang += spalten;
    zentrum = zeilenAnfang;
    std::swap(aktuelleZeile, vorigeZeile);
    return 0;
}

void MaximumSuche000::Lauf(bool bild)
{
    while (y < zeilen - n)
    {
        for (; x < spalten - n; ++x, ++zentrum)
        {
            const bool linksGueltig = x > n && aktuelleZeile[x - 1].spalte > x - n;
            const bool obenGueltig = y > n && vorigeZeile[x].zeile > y - n;
            // Qualified calls: bound at compile time and inlined, no virtual call per pixel.
            if (linksGueltig && obenGueltig)
                MaximumSuche000::NeueEcke();
            else if (linksGueltig)
                MaximumSuche000::NeueSpalteRechts();
            else if (obenGueltig)
                MaximumSuche000::NeueZeileUnten();
            else
                MaximumSuche000::SucheFenster();
            if (aktuelleZeile[x].zeile == y && aktuelleZeile[x].spalte == x)
                bild ? MaximumSuche000::MarkiereMaximum() : MaximumSuche000::SpeichereMaximum();
        }
        MaximumSuche000::NaechsteZeile();
    }
    Freigabe();
}

bool MaximumSuche000::EindeutigeMaxima(bool bild)
{
    const int breite = spalten;
    std::vector<std::uint16_t> puffer(static_cast<std::size_t>(fensterLaenge + 1) * static_cast<std::size_t>(breite));
    std::uint16_t* ring = puffer.data();
    std::uint16_t* maximum = ring + static_cast<std::ptrdiff_t>(fensterLaenge) * breite;
    const auto bildZeile = [this](int zeile) { return eingabe->pixels + static_cast<std::ptrdiff_t>(zeile) * spalten; };
    const auto ringZeile = [&](int zeile) { return ring + static_cast<std::ptrdiff_t>(zeile % fensterLaenge) * breite; };
    for (int zeile = 0; zeile < fensterLaenge - 1; ++zeile)
        FensterZeilen(bildZeile(zeile), ringZeile(zeile), 1, breite, n, false);
    const std::int32_t anzahlVorher = bild ? 0 : liste->anzahl;
    // Past this many tied windows (frames of plateaus) the carried route is the cheaper one.
    std::int64_t budget = std::max<std::int64_t>(4096, static_cast<std::int64_t>(zeilen) * spalten / 32);
    std::unordered_map<std::int64_t, Eintrag> bekannt;
    for (int mitte = n; mitte < zeilen - n; ++mitte)
    {
        FensterZeilen(bildZeile(mitte + n), ringZeile(mitte + n), 1, breite, n, false);
        RingMaximum(ring, fensterLaenge, breite, maximum);
        const std::uint16_t* zeile = bildZeile(mitte);
        // False when the tied windows ran out of budget.
        const auto pruefe = [&](int spalte) {
            const std::uint16_t wert = zeile[spalte];
            int gleiche = 0;
            for (int r = mitte - n; r <= mitte + n && gleiche < 2; ++r)
                gleiche += Vorkommen(bildZeile(r) + spalte - n, fensterLaenge, wert, bildZeile(r) + breite);
            if (gleiche > 1)
            {
                Eintrag gewaehlt{};
                if (!Aufgeloest(mitte, spalte, gewaehlt, bekannt, budget))
                    return false;
                if (gewaehlt.zeile != mitte || gewaehlt.spalte != spalte)
                    return true;
            }
            if (bild)
                ausgabeDaten[static_cast<std::size_t>(mitte) * breite + spalte] = wert;
            else if (liste->anzahl < liste->kapazitaet)
                liste->eintraege[liste->anzahl++] = {mitte, spalte, wert};
            return true;
        };
        bool weiter = true;
        int spalte = n;
        for (; weiter && spalte + 8 <= breite - n; spalte += 8)
            for (int maske = Kandidaten(zeile, maximum, spalte); weiter && maske != 0; maske &= maske - 1, maske &= maske - 1)
                weiter = pruefe(spalte + __builtin_ctz(static_cast<unsigned>(maske)) / 2);
        for (; weiter && spalte < breite - n; ++spalte)
            if (zeile[spalte] == maximum[spalte])
                weiter = pruefe(spalte);
        if (!weiter)
        {
            if (!bild)
                liste->anzahl = anzahlVorher;
            return false;
        }
    }
    return true;
}

int MaximumSuche000::StartBild(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    InitBild();
    const std::size_t pixel = static_cast<std::size_t>(zeilen) * spalten;
    std::fill(aus.pixels, aus.pixels + pixel, std::uint16_t{0});
    if (EindeutigeMaxima(true))
    {
        Freigabe();
        return 1;
    }
    std::fill(aus.pixels, aus.pixels + pixel, std::uint16_t{0});
    Lauf(true);
    return 1;
}

int MaximumSuche000::StartListe(int halbeLaenge, const I2Matrix& ein, MaximaListe& ergebnis)
{
    eingabe = &ein;
    liste = &ergebnis;
    n = halbeLaenge;
    InitListe();
    if (EindeutigeMaxima(false))
    {
        Freigabe();
        return 1;
    }
    Lauf(false);
    return 1;
}
