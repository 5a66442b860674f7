/*
 * Replaces the hue half of the run with colour differences against green: they are taken at the
 * samples, reduced, interpolated to the other positions and added back to green at the end.
 * Vorderteil has to run first, because it fills the green plane and restores the input that
 * DifferenzHaelfte reads. The differences live with an offset in the red and blue planes
 * themselves, or in the 32-bit planes of breit when the maximum exceeds that offset; Lauf picks by
 * breit[0].
 */
#include "bmfarbinterpolationd030.h"

#include "bloeckespuren.h"
#include "farbdifferenzzeile.h"
#include "core/befehlssatz.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>

using namespace dkerne;

BMFarbinterpolationD030::BMFarbinterpolationD030()
{
    std::fill(std::begin(randbreite), std::end(randbreite), 2);
    runden = 1;
}

int BMFarbinterpolationD030::Iterationsanzahl()
{
    // durchgaenge + 3 steps come from Vorderteil and 5 + 2 * runden from DifferenzHaelfte: one
    // pass and one round make 11. A negative runden adds nothing, just as the round loop then does
    // not run.
    return durchgaenge + 8 + (runden > 0 ? 2 * runden : 0);
}

int BMFarbinterpolationD030::InitGeometrie()
{
    const int ergebnis = BMFarbinterpolationD018::InitGeometrie();
    // With the maximum no larger than the offset, even a difference of -maximum stays at or above
    // zero once offset, so the 16-bit planes serve and nothing is allocated.
    if (ergebnis != 0 || maximum <= kDifferenzVersatz)
        return ergebnis;
    const std::size_t anzahl = static_cast<std::size_t>(ausZeilen) * static_cast<std::size_t>(ausSpalten);
    for (std::int32_t*& b : breit) {
        b = static_cast<std::int32_t*>(std::calloc(anzahl ? anzahl : 1, sizeof(std::int32_t)));
        // A plane already allocated stays in breit, where Freigabe finds it.
        if (!b)
            return 2;
    }
    return 0;
}

int BMFarbinterpolationD030::Freigabe()
{
    for (std::int32_t*& b : breit) {
        std::free(b);
        // Lauf selects the wide planes by breit[0], so a pointer left here would send a later
        // 16-bit run into freed memory.
        b = nullptr;
    }
    return BMFarbinterpolationD018::Freigabe();
}

namespace {

// One block row of an interpolation step on 16-bit planes: each position of the block as a
// row of every second column (the step reads no position it writes).
struct ZeilenSchritt
{
    std::uint16_t* R;
    std::uint16_t* B;
    const px* G;
    const float* T;
    const idx* rot;
    const idx* blau;
    int anzahl;
    idx a, b;
    idx bloecke;
};

template <DifferenzArt Art>
[[gnu::always_inline]] inline void BlockZeile(const ZeilenSchritt& z, idx p)
{
    std::uint16_t* const beide[2] = {z.R, z.B};
    for (int i = 0; i < z.anzahl; ++i) {
        if (z.rot[i] == z.blau[i]) {
            // Red and blue at the same positions share their green side.
            FarbDifferenzInterpolationZeile<Art, 2>(z.T, beide, z.G, p + z.rot[i], z.bloecke, z.a, z.b);
        } else {
            FarbDifferenzInterpolationZeile<Art, 1>(z.T, beide, z.G, p + z.rot[i], z.bloecke, z.a, z.b);
            FarbDifferenzInterpolationZeile<Art, 1>(z.T, beide + 1, z.G, p + z.blau[i], z.bloecke, z.a, z.b);
        }
    }
}

} // namespace

template <DifferenzArt Art, class D>
void BMFarbinterpolationD030::SchrittInterpolation(int k, D* R, D* B, const Positionen& pos)
{
    SchrittBeginn(k);
    const std::uint16_t* G = gruen->pixels;
    const float* T = kehrwerte;
    if constexpr (sizeof(D) == 2) {
        // 32-bit planes, a shared plane or inactive lanes fall through to the block loop below.
        if (R != B && spuren::Aktiv()) {
            const ZeilenSchritt z{R, B, G, T, pos.rot, pos.blau, pos.anzahl, pos.a, pos.b, fensterBreite / 2};
            const idx N = ausSpalten;
            for (int r = 0; r < fensterHoehe; r += 2) {
                const idx p = (ebenenZeile + static_cast<idx>(r)) * N + ebenenSpalte;
                spuren::MitBefehlssatz([&]() __attribute__((always_inline)) { BlockZeile<Art>(z, p); });
                Melde(fensterBreite);
            }
            return;
        }
    }
    Bloecke([=](idx, idx p) {
        for (int i = 0; i < pos.anzahl; ++i) {
            const idx x = p + pos.rot[i];
            DifferenzSetzen(R, x, FarbDifferenzInterpolation<Art>(T, R, x, G, x, pos.a, pos.b));
        }
        for (int i = 0; i < pos.anzahl; ++i) {
            const idx x = p + pos.blau[i];
            DifferenzSetzen(B, x, FarbDifferenzInterpolation<Art>(T, B, x, G, x, pos.a, pos.b));
        }
    });
}

template <class D>
void BMFarbinterpolationD030::Interpolation(int k, D* R, D* B, const Positionen& pos)
{
    // Turns the run-time kind into a template argument once per step, so the inner loops need not
    // switch on it.
    switch (differenzArt) {
    case DifferenzArt::Verhaeltnis: SchrittInterpolation<DifferenzArt::Verhaeltnis>(k, R, B, pos); break;
    case DifferenzArt::AdditivTabelle: SchrittInterpolation<DifferenzArt::AdditivTabelle>(k, R, B, pos); break;
    case DifferenzArt::AdditivGanzzahl: SchrittInterpolation<DifferenzArt::AdditivGanzzahl>(k, R, B, pos); break;
    }
}

template <class D>
void BMFarbinterpolationD030::DifferenzHaelfte(int k, D* R, D* B)
{
    const std::uint16_t* M = ein;
    const std::uint16_t* G = gruen->pixels;
    const idx s = einSpalten, N = ausSpalten;

    // Eight blocks at a time in vector lanes on 16-bit planes in four distinct buffers.
    const bool spuren = sizeof(D) == 2 && static_cast<const void*>(R) != B && static_cast<const void*>(R) != G
                        && static_cast<const void*>(B) != G && static_cast<const void*>(R) != M
                        && static_cast<const void*>(B) != M;
    auto schritt = [&](const auto& gruppe, const auto& block) {
        if constexpr (sizeof(D) == 2)
            BloeckeSpuren(gruppe, block, spuren);
        else
            Bloecke(block);
    };

    SchrittBeginn(k);
    // Each sample's cored difference parked one column to its right.
    schritt(
        [=](idx e, idx p) __attribute__((always_inline)) {
            using namespace zeile;
            // For 32-bit D the casts only let this lambda compile; schritt never calls it there.
            const auto r = reinterpret_cast<std::uint16_t*>(R), b = reinterpret_cast<std::uint16_t*>(B);
            spuren::SpeichereGerade(r + p + 1, Anpassung(M, e, G, p, s, N) + kDifferenzVersatz);
            spuren::SpeichereGerade(b + p + N + 2, Anpassung(M, e + s + 1, G, p + N + 1, s, N) + kDifferenzVersatz);
        },
        [=](idx e, idx p) {
            DifferenzSetzen(R, p + 1, FarbDifferenzAnpassung(M, e, G, p, s, N));
            // The last block of a row parks its blue value one column right of the window, so the
            // planes need that border column.
            DifferenzSetzen(B, p + N + 2, FarbDifferenzAnpassung(M, e + s + 1, G, p + N + 1, s, N));
        });
    SchrittProtokoll("FarbDifferenzAnpassung...");

    // Reads the parked values around p + 1 at distances of two columns and two rows, and writes to
    // p. The two sets of positions never overlap, so the order of the blocks has no influence. The
    // parked red at p + 1 and blue at p + N + 2 lie on green positions and are overwritten by the
    // green step.
    SchrittBeginn(++k);
    schritt(
        [=](idx, idx p) __attribute__((always_inline)) {
            using namespace zeile;
            const auto r = reinterpret_cast<std::uint16_t*>(R), b = reinterpret_cast<std::uint16_t*>(B);
            spuren::SpeichereGerade(r + p, Kruemmungsreduktion(r, p + 1, 2, 2 * N) + kDifferenzVersatz);
            spuren::SpeichereGerade(b + p + N + 1, Kruemmungsreduktion(b, p + N + 2, 2, 2 * N) + kDifferenzVersatz);
        },
        [=](idx, idx p) {
            DifferenzSetzen(R, p, FarbDifferenzKruemmungsreduktion(R, p + 1, 2, 2 * N));
            DifferenzSetzen(B, p + N + 1, FarbDifferenzKruemmungsreduktion(B, p + N + 2, 2, 2 * N));
        });
    SchrittProtokoll("FarbDifferenzKruemmungsreduktion...");

    // Red at the blue samples and blue at the red samples from their diagonals; then the
    // green positions from their cross neighbours, and per round the samples and the green
    // positions again.
    Interpolation(++k, R, B, Positionen{{N + 1, 0}, {0, 0}, 1, N - 1, N + 1});
    SchrittProtokoll("FarbDifferenzInterpolation...");
    // The cross neighbours of a green position, 1 and N away, are red and blue samples, so the
    // diagonal step has to fill both colours there first.
    const Positionen gruenPositionen{{N, 1}, {N, 1}, 2, 1, N};
    const Positionen probenPositionen{{0, N + 1}, {0, N + 1}, 2, 1, N};
    Interpolation(++k, R, B, gruenPositionen);
    SchrittProtokoll("FarbDifferenzInterpolation Gruen...");
    for (int j = 0; j < runden; ++j) {
        // This also rewrites the differences at the measured samples, so with rounds a red sample
        // need not come out with its input value.
        Interpolation(++k, R, B, probenPositionen);
        SchrittProtokoll("FarbDifferenzInterpolation Farbe...");
        Interpolation(++k, R, B, gruenPositionen);
        SchrittProtokoll("FarbDifferenzInterpolation Gruen...");
    }

    SchrittBeginn(++k);
    std::uint16_t* rotAus = rot->pixels;
    std::uint16_t* blauAus = blau->pixels;
    const int hi = maximum;
    // Per position alone, so each block row runs as two straight rows: on 16-bit planes
    // sixteen positions at a time in vector lanes (the even and the odd ones), the rest alone.
    const bool inSpuren = sizeof(D) == 2 && spuren::Aktiv();
    // On the 16-bit route R is rotAus and B is blauAus, so each sum replaces its own difference in
    // place; that works because no position reads another.
    auto zeilen = [&](idx anfang, idx ende) __attribute__((always_inline)) {
        idx x = anfang;
        if constexpr (sizeof(D) == 2) {
            const auto r = reinterpret_cast<const std::uint16_t*>(R), b = reinterpret_cast<const std::uint16_t*>(B);
            auto addition = [&](spuren::IV g, spuren::IV d) __attribute__((always_inline)) {
                // Green 1000 with a stored value of offset - 200 gives 800; green 100 with the
                // same value gives -100 and is clamped to 0.
                return spuren::Klemme(g + d - kDifferenzVersatz, 0, hi);
            };
            for (; inSpuren && x + 2 * spuren::kSpuren <= ende; x += 2 * spuren::kSpuren) {
                using spuren::Gerade;
                using spuren::Ungerade;
                const spuren::IV g[2] = {Gerade(G + x), Ungerade(G + x)};
                const spuren::IV rot[2] = {addition(g[0], Gerade(r + x)), addition(g[1], Ungerade(r + x))};
                const spuren::IV blau[2] = {addition(g[0], Gerade(b + x)), addition(g[1], Ungerade(b + x))};
                spuren::Verschraenke(rotAus + x, rot[0], rot[1]);
                spuren::Verschraenke(blauAus + x, blau[0], blau[1]);
            }
        }
        for (; x < ende; ++x) {
            rotAus[x] = FarbAddition(G[x], Differenz(R, x), hi);
            blauAus[x] = FarbAddition(G[x], Differenz(B, x), hi);
        }
    };
    for (int r = 0; r < fensterHoehe; r += 2) {
        spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
            for (const int zeile : {r, r + 1}) {
                const idx anfang = (ebenenZeile + static_cast<idx>(zeile)) * N + ebenenSpalte;
                zeilen(anfang, anfang + fensterBreite);
            }
        });
        Melde(fensterBreite);
    }
    SchrittProtokoll("FarbAddition...");
}

void BMFarbinterpolationD030::Lauf()
{
    // k is durchgaenge + 3 here, the number of steps already run.
    const int k = Vorderteil();
    if (breit[0])
        DifferenzHaelfte(k, breit[0], breit[1]);
    else
        DifferenzHaelfte(k, rot->pixels, blau->pixels);
}
