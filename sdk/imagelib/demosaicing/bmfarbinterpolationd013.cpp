/*
 * Smooths the hue planes by marking outliers in one sweep and correcting them in a second, so the
 * checks of a round see uncorrected hues. The masks in W0 carry state between rounds: NachFarbton
 * arms them after the hue step, a check that marks nothing disarms its position, and a correction
 * arms the diagonal neighbours again.
 */
#include "bmfarbinterpolationd013.h"

#include "dkerne.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

using namespace dkerne;

BMFarbinterpolationD013::BMFarbinterpolationD013()
{
    std::fill(std::begin(randbreite), std::end(randbreite), 0);
    std::fill(randbreite, randbreite + 7, 2);
    diagonale = Diagonale::ZweiReferenzen;
    kreuz = Kreuz::Gleitkomma;
}

int BMFarbinterpolationD013::SetzeParameter(const int* ints, const double* doubles)
{
    // A negative threshold becomes 0, and HoleParameter reports the clamped value.
    schwelle = std::max(ints[6], 0);
    return BMFarbinterpolationD012::SetzeParameter(ints, doubles);
}

int BMFarbinterpolationD013::HoleParameter(int* ints, double* doubles)
{
    ints[6] = schwelle;
    return BMFarbinterpolationD012::HoleParameter(ints, doubles);
}

void BMFarbinterpolationD013::NachFarbton()
{
    // Every position armed (mask value 0x0101).
    std::memset(W(0), 1, static_cast<std::size_t>(arbeit[0].rows) * arbeit[0].columns * sizeof(std::uint16_t));
}

void BMFarbinterpolationD013::GlaettungsRunde(int k)
{
    const std::uint16_t* G = gruen->pixels;
    std::uint16_t* R = rot->pixels;
    std::uint16_t* B = blau->pixels;
    std::uint16_t* maske = W(0);
    std::uint16_t* w1 = W(1);
    std::uint16_t* w2 = W(2);
    const idx N = ausSpalten;
    const int t = schwelle;

    markierungen0 = markierungen1 = 0;
    SchrittBeginn(k);
    Bloecke(
        [=](idx, idx p) {
            bool markiert;
            // A disarmed position keeps its w1 or w2 entry from its last check; the first round
            // has everything armed, so each entry is written before the second sweep tests it.
            for (const idx x : {p, p + N + 1}) {
                if (maske[x]) {
                    w1[x] = static_cast<px>(AusreisserMarkierung(R, x, G, x, N, t, markiert));
                    if (!markiert)
                        maske[x] = 0;
                }
                // x + 1 has the opposite row-plus-column parity to x, so the red and blue masks
                // share W0 without overlapping.
                if (maske[x + 1]) {
                    w2[x] = static_cast<px>(AusreisserMarkierung(B, x, G, x, N, t, markiert));
                    if (!markiert)
                        maske[x + 1] = 0;
                }
            }
        },
        false);
    Melde(fensterBreite * fensterHoehe / 2);
    char name[80];
    std::snprintf(name, sizeof name, MarkierungsFormat(), static_cast<int>(markierungen0),
                  static_cast<int>(markierungen1));
    SchrittProtokoll(name);

    korrekturAnzahl = 0;
    SchrittBeginn(k + 1);
    Bloecke(
        [=](idx, idx p) {
            // A correction re-arms the four diagonal neighbours for the next round.
            auto korrektur = [&](const std::uint16_t* M, std::uint16_t* H, idx x, idx m) {
                // Diagonal steps keep that parity, so a red correction arms only red entries. The
                // 1 here and the 0x0101 from NachFarbton count alike, as the sweep tests only for
                // nonzero.
                maske[m - (N - 1)] = maske[m + (N - 1)] = maske[m - (N + 1)] = maske[m + (N + 1)] = 1;
                AusreisserKorrektur(M, x, H, x, N);
            };
            for (const idx x : {p, p + N + 1}) {
                if (w1[x])
                    korrektur(w1, R, x, x);
                if (w2[x])
                    korrektur(w2, B, x, x + 1);
            }
        },
        false);
    Melde(fensterBreite * fensterHoehe / 2);
    KorrekturProtokoll();
}
