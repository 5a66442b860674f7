#pragma once
// Row steps of the local-maximum search (internal), one set per instruction set; the scalar
// set is the reference and runs when the scalar path is chosen.

#include "maximaliste.h"

#include <cstdint>
#include <vector>

// The maximum of a window, how often it occurs there and its first place in row order.
struct FensterZaehlung
{
    std::uint16_t hoechster;
    int anzahl;
    int zeile; // from the window's top left sample
    int spalte;
};

struct MaximumSuchKerne
{
    // aus[x] = max(p[x - n] .. p[x + n]) and ohne[x] the same without p[x], for x < anzahl (p
    // readable from -n to anzahl - 1 + n).
    void (*fensterZeile)(const std::uint16_t* p, std::uint16_t* aus, std::uint16_t* ohne, int anzahl, int n);
    // One row of centres x < anzahl: pixels p, the row's maxima without the centre (ohne[x], as
    // fensterZeile gives them) and the row maxima of the window's 2n other rows (andere[k][x]).
    // Sets bit x of `eindeutig` where p[x] exceeds every other sample of its window, of `gleich`
    // where p[x] is the window maximum but another sample equals it; aus[x] = p[x] where
    // eindeutig, else 0 (when aus is set). Both bit rows hold (anzahl + 63) / 64 words.
    void (*zentren)(const std::uint16_t* p, const std::uint16_t* ohne, const std::uint16_t* const* andere, int n,
                    int anzahl, std::uint16_t* aus, std::uint64_t* eindeutig, std::uint64_t* gleich);
    // The (2n + 1) x (2n + 1) window whose top left sample is `oben` in rows of `schritt`
    // samples; `lesbar` samples are readable from `oben` on.
    FensterZaehlung (*zaehle)(const std::uint16_t* oben, std::ptrdiff_t schritt, int n, std::ptrdiff_t lesbar);
    // The whole frame by the carried rules (null in sets without it): every centre of `aus` set
    // to its pixel where the carried selection of its window is the centre, else 0; or, with
    // `liste` in place of `aus`, those centres appended to it in row order while it has room.
    // Needs 2n + 1 <= 15 and at least 16 centre columns; `arbeit` is kept between runs.
    void (*welle)(const std::uint16_t* bild, int zeilen, int spalten, int n, std::uint16_t* aus, MaximaListe* liste,
                  std::vector<std::uint16_t>& arbeit);
};

// The largest half-length the carried front takes, and its fewest centre columns.
constexpr int kWelleHoechstesN = 7;
constexpr int kWelleMindestMitten = 16;

// The set of the instruction set chosen now (core/befehlssatz.h).
const MaximumSuchKerne& AktiveMaximumSuchKerne();
