#pragma once
// The row recursion of the streaming box filters: a ring of window + 1 rows of horizontal
// sums beside running column sums, so the cost per pixel does not depend on the window.
// The filter's row operations form the sums and write the output rows; this walk points them
// at the ring row being written, the ring row leaving the window and, below the last input
// row, the ring row entering it mirrored at the edge, steps the row pointers and tells the
// step monitor after every output row but the first.

#include "ablaufueberwachung.h"

#include <cstdint>

// How the window of half length n meets the top and bottom edges.
enum class KastenRand
{
    // Window 2n + 1 around the row; row -k stands for row k, row R - 1 + k for row R - 1 - k.
    Gespiegelt,
    // Window 2n over rows y - n + 1 .. y + n; the edge rows repeat: row -k stands for row
    // k - 1, row R - 1 + k for row R - k. The filter doubles the top rows at input row n - 1
    // through ZeileVerdoppeln.
    Wiederholt,
};

// The filter's ring and the members the walk sets (references to the filter's own).
template <class Summe>
struct KastenLauf
{
    Summe* ring;
    std::int32_t zeilen;
    std::int32_t spalten;
    std::int32_t n;
    AblaufUeberwachung* const& ueberwachung;
    const std::uint16_t*& eingabeZeile;
    std::uint16_t*& ausgabeZeile;
    Summe*& schreibZeile;
    const Summe*& leseZeile;
    const Summe*& rein;
};

// Runs the rows of one filter run after its Init. The row operations are the filter's
// ZeileAkkumulieren, ErsteZeile (input row n: output row 0), ZeileSchieben and RestZeilen
// (the bottom n output rows, no new input); an exception of theirs leaves the walk.
template <KastenRand Rand, class Summe, class Filter>
void KastenZeilenLauf(Filter& filter, const KastenLauf<Summe>& lauf)
{
    constexpr bool wiederholt = Rand == KastenRand::Wiederholt;
    const std::int32_t n = lauf.n;
    const std::int32_t zeilen = lauf.zeilen;
    const std::int32_t spalten = lauf.spalten;
    const std::int32_t ringZeilen = wiederholt ? 2 * n + 1 : 2 * n + 2;
    const auto ringZeile = [&](int zeile) {
        return lauf.ring + static_cast<std::int64_t>(zeile % ringZeilen) * spalten;
    };
    // Output row y drops row y - ueber, the row just above its window.
    const int ueber = wiederholt ? n : n + 1;
    const auto oben = [](int zeile) { return zeile >= 0 ? zeile : (wiederholt ? -zeile - 1 : -zeile); };
    const auto unten = [zeilen](int zeile) { return wiederholt ? 2 * zeilen - 1 - zeile : 2 * (zeilen - 1) - zeile; };

    const int nurSammeln = wiederholt ? n - 1 : n;
    for (int zeile = 0; zeile < nurSammeln; ++zeile)
    {
        lauf.schreibZeile = ringZeile(zeile);
        filter.ZeileAkkumulieren();
        lauf.eingabeZeile += spalten;
    }
    if constexpr (wiederholt)
    {
        lauf.schreibZeile = ringZeile(n - 1);
        filter.ZeileVerdoppeln();
        lauf.eingabeZeile += spalten;
    }
    lauf.schreibZeile = ringZeile(n);
    if constexpr (!wiederholt)
        lauf.leseZeile = ringZeile(0);
    filter.ErsteZeile();
    lauf.eingabeZeile += spalten;
    lauf.ausgabeZeile += spalten;
    for (int y = 1; y + n < zeilen; ++y)
    {
        lauf.schreibZeile = ringZeile(y + n);
        lauf.leseZeile = ringZeile(oben(y - ueber));
        filter.ZeileSchieben();
        lauf.eingabeZeile += spalten;
        lauf.ausgabeZeile += spalten;
        if (lauf.ueberwachung)
            lauf.ueberwachung->Weiter(spalten);
    }
    for (int y = zeilen - n; y < zeilen; ++y)
    {
        lauf.rein = ringZeile(unten(y + n));
        lauf.leseZeile = ringZeile(y - ueber);
        filter.RestZeilen();
        lauf.ausgabeZeile += spalten;
        if (lauf.ueberwachung)
            lauf.ueberwachung->Weiter(spalten);
    }
}
