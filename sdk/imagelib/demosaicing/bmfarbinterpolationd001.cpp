/*
 * Runs a demosaicing as numbered steps over a window that shrinks with each step. Directional
 * estimates go into the work planes and are weighted into the green plane, which gets a second
 * pass; then shares of red and blue are chosen, smoothed, interpolated and turned into colours in
 * place. Start frames the run: InitGeometrie provides the work planes, Lauf executes the steps,
 * Freigabe takes the planes back even when a step throws. The work planes change their meaning
 * from step to step, so the order in Lauf is binding. Where a step has a scalar and a lane form,
 * both must agree.
 */
#include "bmfarbinterpolationd001.h"

#include "bloeckespuren.h"
#include "dkernespuren.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>

using namespace dkerne;

BMFarbinterpolationD001::BMFarbinterpolationD001()
    : kehrwerte(KehrwertTabelle())
{
    iterationen = 20;
    std::fill(std::begin(randbreite), std::end(randbreite), 2);
}

// Freigabe moves a complete set from arbeit to vorrat or frees a partial one, so afterwards vorrat
// is the only owner left and one loop releases everything.
BMFarbinterpolationD001::~BMFarbinterpolationD001()
{
    Freigabe();
    for (std::uint16_t* p : vorrat)
        std::free(p);
}

void BMFarbinterpolationD001::ParameterKlemmen()
{
    runden = std::clamp(runden, 0, 10);
}

// Eight steps before the smoothing and two after it, plus two per round. With runden at most 10
// this reaches 30, which stays below the 40 entries of randbreite and teiler.
int BMFarbinterpolationD001::Iterationsanzahl()
{
    return 2 * runden + 10;
}

int BMFarbinterpolationD001::InitGeometrie()
{
    const int ergebnis = BMFarbinterpolationD000::InitGeometrie();
    if (ergebnis != 0)
        return ergebnis;
    // Raised here and not in SetzeParameter, so HoleParameter returns the value as it was set
    // until a run has passed the geometry check.
    versatz = std::max(versatz, 1);
    ParameterKlemmen();
    summenGrenze = 2 * maximum;
    const std::size_t anzahl = static_cast<std::size_t>(ausZeilen) * static_cast<std::size_t>(ausSpalten);
    for (int k = 0; k < 3; ++k) {
        I2Matrix& w = arbeit[k];
        w.rows = ausZeilen;
        w.columns = ausSpalten;
        // Only the element count has to match: a plane kept from a 100 x 200 run also serves 200 x
        // 100, since rows and columns are set anew. The old contents remain in it.
        if (vorrat[k] && vorratAnzahl == anzahl) {
            w.pixels = vorrat[k];
        } else {
            std::free(vorrat[k]);
            // A count of zero still asks for one element, because malloc(0) may return null and
            // that would be taken for a lack of memory.
            w.pixels = static_cast<std::uint16_t*>(std::malloc((anzahl ? anzahl : 1) * sizeof(std::uint16_t)));
        }
        // Ownership passes to arbeit. If the pointer stayed in vorrat as well, Freigabe would free
        // the plane and then keep it for the next run.
        vorrat[k] = nullptr;
        if (!w.pixels)
            return 2;
    }
    return 0;
}

int BMFarbinterpolationD001::Freigabe()
{
    // A complete set is kept for the next run; planes of a run that failed part-way go.
    const bool komplett = arbeit[0].pixels && arbeit[1].pixels && arbeit[2].pixels;
    // Taken before the loop, which resets the rows and columns in arbeit.
    const std::size_t anzahl = static_cast<std::size_t>(arbeit[0].rows) * static_cast<std::size_t>(arbeit[0].columns);
    for (int k = 0; k < 3; ++k) {
        if (komplett) {
            std::free(vorrat[k]);
            vorrat[k] = arbeit[k].pixels;
        } else {
            std::free(arbeit[k].pixels);
        }
        arbeit[k] = I2Matrix{};
    }
    if (komplett)
        vorratAnzahl = anzahl;
    return 1;
}

// Also refreshes iterationen from runden. With the border of 2 set by the constructor, no
// smoothing gives 10 * 2 + 4 = 24 and ten rounds give 30 * 2 + 4 = 64, each plus ZusatzRand().
int BMFarbinterpolationD001::GesamtRandbreite()
{
    ParameterKlemmen();
    iterationen = Iterationsanzahl();
    int summe = 0;
    for (int i = 0; i < iterationen && i < kMaxIterationen; ++i)
        summe += randbreite[i];
    return summe + 4 + ZusatzRand();
}

int BMFarbinterpolationD001::SetzeBilder(CBereich_Offset* r, I2Matrix* e)
{
    // The step count must be current before the base call, which adds up the progress of that many
    // iterations.
    ParameterKlemmen();
    iterationen = Iterationsanzahl();
    return BMFarbinterpolationD000::SetzeBilder(r, e);
}

// Reads entries 4 and 5, so the array needs at least six; the doubles are ignored.
int BMFarbinterpolationD001::SetzeParameter(const int* ints, const double*)
{
    runden = std::clamp(ints[4], 0, 10);
    versatz = ints[5];
    return 1;
}

int BMFarbinterpolationD001::HoleParameter(int* ints, double*)
{
    ints[4] = runden;
    ints[5] = versatz;
    return 1;
}

// Lets the steps read a plane in place of the mosaic. The window takes over the plane coordinates,
// so input index and plane index coincide from here on. There is room for one saved geometry, so a
// second call before GeometrieZurueck would overwrite the mosaic's values.
void BMFarbinterpolationD001::GeometrieAufEbene(const I2Matrix* ebene)
{
    gesichertEin = ein;
    const std::int32_t werte[9] = {einSpalten, einZeilen, 2 * einSpalten, einSpalten - 1, einSpalten + 1,
                                   fensterZeile, fensterSpalte, ebenenZeile, ebenenSpalte};
    std::copy(std::begin(werte), std::end(werte), gesichert);
    ein = ebene->pixels;
    einZeilen = ausZeilen;
    einSpalten = ausSpalten;
    fensterZeile = ebenenZeile;
    fensterSpalte = ebenenSpalte;
}

int BMFarbinterpolationD001::GeometrieAufGruen()
{
    GeometrieAufEbene(gruen);
    return 1;
}

int BMFarbinterpolationD001::GeometrieZurueck()
{
    ein = gesichertEin;
    einSpalten = gesichert[0];
    einZeilen = gesichert[1];
    // The window has shrunk since the values were saved, so the old start is moved by the distance
    // the plane start has covered. After three steps of border 2, a row start saved as 10 comes
    // back as 16.
    fensterZeile = gesichert[5] + (ebenenZeile - gesichert[7]);
    fensterSpalte = gesichert[6] + (ebenenSpalte - gesichert[8]);
    return 1;
}

int BMFarbinterpolationD001::Start(CBereich_Offset* r, I2Matrix* e, I2Matrix* rt, I2Matrix* gr, I2Matrix* bl)
{
    region = r;
    eingabe = e;
    rot = rt;
    gruen = gr;
    blau = bl;
    schrittNummer = 0;
    // A failure may leave some work planes allocated, hence the Freigabe before the early return.
    const int ergebnis = InitGeometrie();
    if (ergebnis != 0) {
        Freigabe();
        return ergebnis;
    }
    ProtokollBeginn();
    // A throw from a step, such as the monitor's abort, still reaches the caller, but only after
    // Freigabe. The set is complete at that point, so it is kept for the next run.
    try {
        Lauf();
    } catch (...) {
        Freigabe();
        throw;
    }
    Freigabe();
    return 0;
}

// Logs the same text after steps 1, 4 and 7. SchrittFarbanteile and SchrittFarbton set both
// numbers to zero before their kernels run.
void BMFarbinterpolationD001::AnteilProtokoll()
{
    char name[96];
    std::snprintf(name, sizeof name, "FarbtonAufRotBerechnung... KntAnz %d ExtAnz %d", static_cast<int>(knotenAnzahl),
                  static_cast<int>(extremAnzahl));
    SchrittProtokoll(name);
}

void BMFarbinterpolationD001::Lauf()
{
    // The step number selects the border and the divisor, so the numbers must run on without gaps
    // for Fortschrittsschritte to predict the progress.
    SchrittGruenSchaetzung(0);
    SchrittProtokoll("GruenAufBlauInterpolation...");
    SchrittFarbanteile(1);
    AnteilProtokoll();
    SchrittGruenWichtung(2, gruen->pixels, true);
    SchrittProtokoll("GruenWichtungAufRot...");

    // Second green pass on the green plane, anchored on the green samples.
    GeometrieAufGruen();
    // One column to the right of a red sample lies a green one, and its lower-right neighbour is
    // green too. The same block code therefore works on the two green positions of each block.
    ++fensterSpalte;
    ++ebenenSpalte;
    SchrittGruenSchaetzung(3);
    SchrittProtokoll("2. IP GruenAufBlauInterpolation...");
    SchrittFarbanteile(4);
    AnteilProtokoll();
    SchrittGruenWichtung(5, gruen->pixels, false);
    SchrittProtokoll("2. IP GruenWichtungAufRot...");
    // Back on the mosaic with the start's block parity.
    ++ebenenSpalte;
    // The plane column has now moved by one before the second pass and by one after it. The sum of
    // 2 keeps the distance even, so the restored window starts on a red sample again; a single
    // shift would leave it on green.
    GeometrieZurueck();

    SchrittWertAnpassung(6);
    SchrittProtokoll("RotWertAnpassungAnGruenRichtung...");
    SchrittFarbton(7);
    AnteilProtokoll();
    // With runden = 3 the smoothing takes steps 8 to 13, the interpolation 14 and the colour
    // calculation 15, which makes the 16 steps Iterationsanzahl announces.
    int k = 8;
    for (int j = 0; j < runden; ++j, k += 2)
        SchrittGlaettung(k);
    FarbtonInterpolationMitProtokoll(k);
    SchrittFarbBerechnung(k + 1);
    SchrittProtokoll("FarbBerechnung...");
}

void BMFarbinterpolationD001::SchrittGruenSchaetzung(int k)
{
    SchrittBeginn(k);
    const std::uint16_t* E = ein;
    std::uint16_t* w0 = W(0);
    const idx s = einSpalten, N = ausSpalten;
    const int lo = minimum, hi = maximum;
    // The final argument permits lanes only where input and target differ; on a shared plane,
    // eight blocks at once could read other values than the blocks do one after another.
    BloeckeSpuren(
        [=](idx e, idx p) __attribute__((always_inline)) {
            const idx eL = e + s + 1, pL = p + N + 1;
            spuren::Verschraenke(w0 + pL, spur::GruenSchaetzung(E, eL, 1, lo, hi), spur::GruenSchaetzung(E, eL, s, lo, hi));
            spuren::Verschraenke(w0 + p, spur::GruenSchaetzung(E, e, 1, lo, hi), spur::GruenSchaetzung(E, e, s, lo, hi));
        },
        [=](idx e, idx p) {
            // Both slots belong to the one sample at eL: the horizontal estimate sits at pL, the
            // vertical one at pL + 1. Readers of W(0) have to treat the pair this way and not as
            // two positions. In the last block of a row pL + 1 lies one column right of the
            // window, which the border just taken off leaves room for.
            const idx eL = e + s + 1, pL = p + N + 1;
            w0[pL] = static_cast<px>(GruenSchaetzung(E, eL, 1, lo, hi));
            w0[pL + 1] = static_cast<px>(GruenSchaetzung(E, eL, s, lo, hi));
            w0[p] = static_cast<px>(GruenSchaetzung(E, e, 1, lo, hi));
            w0[p + 1] = static_cast<px>(GruenSchaetzung(E, e, s, lo, hi));
        },
        E != w0);
}

template <class Diag, Kombinierer Mischen>
void BMFarbinterpolationD001::FarbanteileMit(int k)
{
    SchrittBeginn(k);
    const std::uint16_t* E = ein;
    const std::uint16_t* w0 = W(0);
    std::uint16_t* w1 = W(1);
    std::uint16_t* w2 = W(2);
    const float* T = kehrwerte;
    const idx s = einSpalten, N = ausSpalten;
    const int lo = minimum, hi = maximum;
    // At a sample x (input ex, plane px_), horizontal at px_, vertical at px_ + 1; the
    // sample is red at UL and blue at LR.
    auto block = [=](idx e, idx p) {
        // X is the sample's own value, Y the other colour estimated from the diagonal neighbours.
        // istRot swaps them so that w1 and w2 keep their meaning at both samples. With X = 300, Y
        // = 200 and 500 in w0 the sum is 1000: at the upper-left sample w1 gets the share of 300
        // and w2 that of 200, at the lower-right one it is the reverse.
        auto anteile = [&](idx ex, idx pp, bool istRot) {
            const int X = E[ex];
            for (idx v = 0; v < 2; ++v) {
                const int Y = DiagonalMittelung<Diag, Mischen>(T, w0, pp + v, N, E, ex, s - 1, s + 1, lo, hi);
                const int summe = Y + w0[pp + v] + X;
                w1[pp + v] = static_cast<px>(Anteil(istRot ? X : Y, summe));
                w2[pp + v] = static_cast<px>(Anteil(istRot ? Y : X, summe));
            }
        };
        anteile(e, p, true);
        anteile(e + s + 1, p + N + 1, false);
    };
    // Lanes need a vector form of both template arguments. A pair without one still compiles and
    // runs through the scalar block alone.
    if constexpr (spur::Diagonale<Diag>::kVorhanden && spur::kIstKombination<Mischen>) {
        // Eight blocks per group in vector lanes.
        auto gruppe = [=](idx e, idx p) __attribute__((always_inline)) {
            using spuren::Gerade;
            auto anteile = [&](idx ex, idx pp, bool istRot) __attribute__((always_inline)) {
                const spur::IV X = Gerade(E + ex);
                // The diagonal input samples are the same for both directions and are loaded once;
                // the estimates in w0 differ per direction and are loaded inside the loop.
                const spur::IV Ym1 = Gerade(E + ex - (s - 1)), Yp1 = Gerade(E + ex + (s - 1));
                const spur::IV Ym2 = Gerade(E + ex - (s + 1)), Yp2 = Gerade(E + ex + (s + 1));
                spur::IV a1[2], a2[2];
                for (idx v = 0; v < 2; ++v) {
                    const idx r = pp + v;
                    const spur::IV A = Gerade(w0 + r);
                    spur::IV k1, k2;
                    const spur::IV e1 = spur::Diagonale<Diag>::Schaetzung(T, A, Gerade(w0 + r - (N - 1)),
                                                                     Gerade(w0 + r + (N - 1)), Ym1, Yp1, lo, hi, k1);
                    const spur::IV e2 = spur::Diagonale<Diag>::Schaetzung(T, A, Gerade(w0 + r - (N + 1)),
                                                                     Gerade(w0 + r + (N + 1)), Ym2, Yp2, lo, hi, k2);
                    const spur::IV Y = spur::Kombination(T, e1, k1, e2, k2);
                    const spur::IV teile[2] = {istRot ? X : Y, istRot ? Y : X};
                    spur::IV anteil[2];
                    spur::Anteile<2>(teile, Y + A + X, anteil);
                    a1[v] = anteil[0];
                    a2[v] = anteil[1];
                }
                spuren::Verschraenke(w1 + pp, a1[0], a1[1]);
                spuren::Verschraenke(w2 + pp, a2[0], a2[1]);
            };
            anteile(e, p, true);
            anteile(e + s + 1, p + N + 1, false);
        };
        BloeckeSpuren(gruppe, block);
    } else {
        Bloecke(block);
    }
}

void BMFarbinterpolationD001::SchrittFarbanteile(int k)
{
    knotenAnzahl = extremAnzahl = 0;
    // The run-time choice becomes a template argument here, so the loops over the blocks carry no
    // branch for it.
    switch (diagonale) {
    case Diagonale::Gleitkomma: FarbanteileMit<DiagonalGleitkomma, Kombination>(k); break;
    case Diagonale::Ganzzahl: FarbanteileMit<DiagonalGanzzahl, Kombination>(k); break;
    case Diagonale::Tabelle: FarbanteileMit<DiagonalTabelle, Kombination>(k); break;
    case Diagonale::ZweiReferenzen: FarbanteileMit<DiagonalZweiReferenzen, Kombination>(k); break;
    }
}

void BMFarbinterpolationD001::SchrittGruenWichtung(int k, std::uint16_t* ziel, bool kopien)
{
    SchrittBeginn(k);
    const std::uint16_t* E = ein;
    const std::uint16_t* w0 = W(0);
    const std::uint16_t* w1 = W(1);
    const std::uint16_t* w2 = W(2);
    const float* T = kehrwerte;
    const idx s = einSpalten, N = ausSpalten;
    // In step 5 ziel is the plane that E points to, so the final condition fails and the blocks
    // run one by one. In step 2 E is the mosaic and the lanes can be used.
    BloeckeSpuren(
        [=](idx e, idx p) __attribute__((always_inline)) {
            const spur::IV oben = spur::GruenWichtung(T, w0, w1, w2, p, N);
            const spur::IV unten = spur::GruenWichtung(T, w0, w1, w2, p + N + 1, N);
            if (kopien) {
                spuren::Verschraenke(ziel + p, oben, spuren::Gerade(E + e + 1));
                spuren::Verschraenke(ziel + p + N, spuren::Gerade(E + e + s), unten);
            } else {
                spuren::SpeichereGerade(ziel + p, oben);
                spuren::SpeichereGerade(ziel + p + N + 1, unten);
            }
        },
        [=](idx e, idx p) {
            // With kopien the two measured greens of the block are taken over from the mosaic,
            // which completes the green plane inside the window. In the second pass these two
            // positions hold the greens computed in step 2 and stay as they are.
            if (kopien) {
                ziel[p + 1] = E[e + 1];
                ziel[p + N] = E[e + s];
            }
            ziel[p] = static_cast<px>(GruenWichtung(T, w0, w1, w2, p, N));
            ziel[p + N + 1] = static_cast<px>(GruenWichtung(T, w0, w1, w2, p + N + 1, N));
        },
        ziel != E && ziel != w0 && ziel != w1 && ziel != w2);
}

void BMFarbinterpolationD001::SchrittWertAnpassung(int k)
{
    SchrittBeginn(k);
    const std::uint16_t* E = ein;
    const std::uint16_t* G = gruen->pixels;
    // Replaces the shares in w1, whose last reader was step 5. SchrittFarbton then finds a
    // horizontal value at q and a vertical one at q + 1.
    std::uint16_t* w1 = W(1);
    const float* T = kehrwerte;
    const idx s = einSpalten, N = ausSpalten;
    const int lo = minimum, hi = maximum;
    BloeckeSpuren(
        [=](idx e, idx p) __attribute__((always_inline)) {
            for (const idx d : {idx{0}, s + 1}) {
                const idx q = d == 0 ? p : p + N + 1;
                spuren::Verschraenke(w1 + q, spur::WertAnpassungAnGruen(T, E, e + d, 1, G, q, 1, lo, hi),
                                     spur::WertAnpassungAnGruen(T, E, e + d, s, G, q, N, lo, hi));
            }
        },
        [=](idx e, idx p) {
            // Input and planes have different strides: the lower-right sample is s + 1 further on
            // in the input but N + 1 in the planes, and a vertical step is s in one and N in the
            // other. Mixing them up goes unnoticed only when both widths are equal.
            for (const idx d : {idx{0}, s + 1}) {
                const idx q = d == 0 ? p : p + N + 1;
                w1[q] = static_cast<px>(WertAnpassungAnGruen(T, E, e + d, 1, G, q, 1, lo, hi));
                w1[q + 1] = static_cast<px>(WertAnpassungAnGruen(T, E, e + d, s, G, q, N, lo, hi));
            }
        },
        w1 != E && w1 != G);
}

template <class Diag, Kombinierer Mischen>
void BMFarbinterpolationD001::FarbtonMit(int k)
{
    SchrittBeginn(k);
    const std::uint16_t* G = gruen->pixels;
    const std::uint16_t* w1 = W(1);
    std::uint16_t* R = rot->pixels;
    std::uint16_t* B = blau->pixels;
    const float* T = kehrwerte;
    const idx N = ausSpalten;
    const int lo = minimum, hi = maximum, o = versatz;
    // The input index is ignored, as this step reads nothing but the green plane and w1.
    auto block = [=](idx, idx p) {
        for (const idx x : {p, p + N + 1}) {
            const bool istRot = x == p;
            int kand[2][2];
            for (idx v = 0; v < 2; ++v) {
                // versatz is added to all three values and so draws the shares of dark samples
                // together. X = 10, green 10 and Y = 40 give X a ratio of 10 to 60; with versatz =
                // 20 it is 30 to 120. The offset also keeps the sum from being zero.
                const int X = w1[x + v] + o;
                const int Y = DiagonalMittelung<Diag, Mischen>(T, G, x, N, w1, x + v, N - 1, N + 1, lo, hi) + o;
                const int summe = X + (G[x] + o) + Y;
                kand[v][0] = Anteil(istRot ? X : Y, summe);
                kand[v][1] = Anteil(istRot ? Y : X, summe);
            }
            // From here until SchrittFarbBerechnung the red and blue planes hold shares, not
            // colours. Just the two sample positions of each block are filled; the green positions
            // follow in SchrittFarbtonInterpolation.
            FarbtonAuswahl(kand[0], kand[1], R[x], B[x]);
        }
    };
    if constexpr (spur::Diagonale<Diag>::kVorhanden && spur::kIstKombination<Mischen>) {
        auto gruppe = [=](idx, idx p) __attribute__((always_inline)) {
            using spuren::Gerade;
            for (const idx x : {p, p + N + 1}) {
                const bool istRot = x == p;
                const spur::IV A = Gerade(G + x);
                const spur::IV Bm1 = Gerade(G + x - (N - 1)), Bp1 = Gerade(G + x + (N - 1));
                const spur::IV Bm2 = Gerade(G + x - (N + 1)), Bp2 = Gerade(G + x + (N + 1));
                spur::IV kand[2][2];
                for (idx v = 0; v < 2; ++v) {
                    const idx y = x + v;
                    spur::IV a1, a2;
                    const spur::IV e1 = spur::Diagonale<Diag>::Schaetzung(T, A, Bm1, Bp1, Gerade(w1 + y - (N - 1)),
                                                                     Gerade(w1 + y + (N - 1)), lo, hi, a1);
                    const spur::IV e2 = spur::Diagonale<Diag>::Schaetzung(T, A, Bm2, Bp2, Gerade(w1 + y - (N + 1)),
                                                                     Gerade(w1 + y + (N + 1)), lo, hi, a2);
                    const spur::IV X = Gerade(w1 + y) + o;
                    // The offset goes on after the estimate, as in the scalar block. Adding it to
                    // the neighbours beforehand would feed other numbers into Schaetzung and the
                    // two forms would part.
                    const spur::IV Y = spur::Kombination(T, e1, a1, e2, a2) + o;
                    const spur::IV teile[2] = {istRot ? X : Y, istRot ? Y : X};
                    spur::Anteile<2>(teile, X + (A + o) + Y, kand[v]);
                }
                // These lane values hide the plane members of the same names.
                spur::IV rot, blau;
                spur::FarbtonAuswahl(kand[0], kand[1], rot, blau);
                spuren::SpeichereGerade(R + x, rot);
                spuren::SpeichereGerade(B + x, blau);
            }
        };
        BloeckeSpuren(gruppe, block, R != B && R != G && B != G && R != w1 && B != w1);
    } else {
        Bloecke(block);
    }
}

void BMFarbinterpolationD001::SchrittFarbton(int k)
{
    knotenAnzahl = extremAnzahl = 0;
    switch (diagonale) {
    case Diagonale::Gleitkomma: FarbtonMit<DiagonalGleitkomma, Kombination>(k); break;
    case Diagonale::Ganzzahl: FarbtonMit<DiagonalGanzzahl, Kombination>(k); break;
    case Diagonale::Tabelle: FarbtonMit<DiagonalTabelle, Kombination>(k); break;
    case Diagonale::ZweiReferenzen: FarbtonMit<DiagonalZweiReferenzen, Kombination>(k); break;
    }
}

// Takes two step numbers, k for marking and k + 1 for correcting, which is why Lauf advances by 2.
// w1 and w2 lose their earlier contents and hold the markings for red and blue, zero meaning
// unmarked.
void BMFarbinterpolationD001::SchrittGlaettung(int k)
{
    const std::uint16_t* G = gruen->pixels;
    std::uint16_t* R = rot->pixels;
    std::uint16_t* B = blau->pixels;
    std::uint16_t* w1 = W(1);
    std::uint16_t* w2 = W(2);
    const idx N = ausSpalten;

    // The variable does not get in the way of the namespace: a name before :: is looked up among
    // namespaces, types and templates only.
    const bool spuren = R != B && R != G && B != G && w1 != R && w1 != B && w1 != G && w2 != R && w2 != B && w2 != G;
    SchrittBeginn(k);
    BloeckeSpuren(
        [=](idx, idx p) __attribute__((always_inline)) {
            for (const idx x : {p, p + N + 1}) {
                spuren::SpeichereGerade(w1 + x, spur::AusreisserMarkierung(R, x, G, x, N));
                spuren::SpeichereGerade(w2 + x, spur::AusreisserMarkierung(B, x, G, x, N));
            }
        },
        [=](idx, idx p) {
            bool markiert;
            for (const idx x : {p, p + N + 1}) {
                w1[x] = static_cast<px>(AusreisserMarkierung(R, x, G, x, N, 0, markiert));
                w2[x] = static_cast<px>(AusreisserMarkierung(B, x, G, x, N, 0, markiert));
            }
        },
        spuren);
    SchrittProtokoll("FarbtonGlaettung...");

    // Marking is finished for the whole window before the first value is changed, so all markings
    // rest on uncorrected shares. Merging the two loops would let corrected values influence later
    // markings.
    korrekturAnzahl = 0;
    SchrittBeginn(k + 1);
    std::uint32_t anzahl = 0;
    // The lanes count their corrections as -1 per set marking.
    spur::IV gezaehlt{};
    BloeckeSpuren(
        [&](idx, idx p) __attribute__((always_inline)) {
            for (const idx x : {p, p + N + 1}) {
                gezaehlt += (spuren::Gerade(w1 + x) != 0) + (spuren::Gerade(w2 + x) != 0);
                // Called for marked and unmarked lanes alike, whereas the scalar form skips
                // unmarked positions, so the lane kernel has to hand unmarked values back
                // unchanged.
                spuren::SpeichereGerade(R + x, spur::AusreisserKorrektur(w1, x, spuren::Gerade(R + x), N));
                spuren::SpeichereGerade(B + x, spur::AusreisserKorrektur(w2, x, spuren::Gerade(B + x), N));
            }
        },
        [&](idx, idx p) {
            for (const idx x : {p, p + N + 1}) {
                if (w1[x]) {
                    ++anzahl;
                    AusreisserKorrektur(w1, x, R, x, N);
                }
                if (w2[x]) {
                    ++anzahl;
                    AusreisserKorrektur(w2, x, B, x, N);
                }
            }
        },
        spuren);
    // The lane sums are zero or negative, and subtracting one as unsigned adds its magnitude
    // modulo 2^32: a lane holding -3 raises anzahl by 3.
    for (int i = 0; i < spuren::kSpuren; ++i)
        anzahl -= static_cast<std::uint32_t>(gezaehlt[i]);
    korrekturAnzahl = anzahl;
    KorrekturProtokoll();
}

void BMFarbinterpolationD001::KorrekturProtokoll()
{
    char name[64];
    std::snprintf(name, sizeof name, "FarbtonGlaettung1... Anz %d ", static_cast<int>(korrekturAnzahl));
    SchrittProtokoll(name);
}

template <int (*Kern)(const px*, idx, const px*, idx, idx)>
static void KreuzSchritt(std::uint16_t* R, std::uint16_t* B, const std::uint16_t* G, idx N, idx erste, idx zweite,
                         idx p)
{
    // Both planes go through the same kernel with the same green neighbourhood.
    for (const idx x : {p + erste, p + zweite}) {
        R[x] = static_cast<px>(Kern(R, x, G, x, N));
        B[x] = static_cast<px>(Kern(B, x, G, x, N));
    }
}

void BMFarbinterpolationD001::SchrittFarbtonInterpolation(int k, bool probenPositionen)
{
    SchrittBeginn(k);
    const std::uint16_t* G = gruen->pixels;
    std::uint16_t* R = rot->pixels;
    std::uint16_t* B = blau->pixels;
    const idx N = ausSpalten;
    // Normally fills the two green positions p + 1 and p + N, which FarbtonMit left open.
    // probenPositionen moves both one column to the right, to the upper-left sample of the next
    // block and the lower-right sample of this one.
    const idx erste = probenPositionen ? 2 : 1, zweite = probenPositionen ? N + 1 : N;
    // Each kernel type pairs a lane function with its scalar twin, so the switch below decides
    // once per step and cannot combine two that do not belong together.
    auto lauf = [&](auto kern) {
        using K = decltype(kern);
        BloeckeSpuren(
            [=](idx, idx p) __attribute__((always_inline)) {
                for (const idx x : {p + erste, p + zweite}) {
                    spuren::SpeichereGerade(R + x, K::kSpur(R, x, G, x, N));
                    spuren::SpeichereGerade(B + x, K::kSpur(B, x, G, x, N));
                }
            },
            [=](idx, idx p) { KreuzSchritt<K::kSkalar>(R, B, G, N, erste, zweite, p); },
            R != B && R != G && B != G);
    };
    switch (kreuz) {
    case Kreuz::Einfach: lauf(spur::KreuzKern<KreuzGanzzahlEinfach, spur::KreuzGanzzahlEinfach>{}); break;
    case Kreuz::Gleitkomma: lauf(spur::KreuzKern<KreuzGleitkomma, spur::KreuzGleitkomma>{}); break;
    case Kreuz::Ganzzahl: lauf(spur::KreuzKern<KreuzGanzzahl, spur::KreuzGanzzahl>{}); break;
    }
}

void BMFarbinterpolationD001::FarbtonInterpolationMitProtokoll(int k, bool probenPositionen)
{
    const char* name = "FarbtonInterpolation...";
    // Overwrites kreuz, and the choice stays in the member after the step. A maximum of 16383
    // selects Ganzzahl, 16384 selects Gleitkomma. Without the flag kreuz is used as it stands and
    // the log gets the neutral name.
    if (kreuzNachMaximum) {
        const bool ganzzahl = maximum < 0x4000;
        kreuz = ganzzahl ? Kreuz::Ganzzahl : Kreuz::Gleitkomma;
        name = ganzzahl ? "FarbtonInterpolationInt..." : "FarbtonInterpolationFloat...";
    }
    SchrittFarbtonInterpolation(k, probenPositionen);
    SchrittProtokoll(name);
}

void BMFarbinterpolationD001::SchrittFarbBerechnung(int k)
{
    SchrittBeginn(k);
    std::uint16_t* G = gruen->pixels;
    std::uint16_t* R = rot->pixels;
    std::uint16_t* B = blau->pixels;
    const idx N = ausSpalten;
    // Holds 2 * maximum from InitGeometrie. Even a maximum of 65535 gives 131070 and stays below
    // the lane limit of 131072; a larger one sends the rows through the scalar form.
    const std::uint32_t grenze = static_cast<std::uint32_t>(summenGrenze);
    const int lo = minimum, hi = maximum;
    // Per position alone: each block row runs as two straight rows, sixteen positions at a
    // time in vector lanes (the even and the odd ones) where the planes are distinct.
    const bool spuren = R != G && B != G && R != B && grenze < (1u << 17) && lo >= 0 && spuren::Aktiv();
    auto zeile = [=](idx anfang, idx ende) __attribute__((always_inline)) {
        idx x = anfang;
        if (spuren) {
            for (; x + 2 * spuren::kSpuren <= ende; x += 2 * spuren::kSpuren) {
                // Even and odd positions are both loaded before anything is stored, because the
                // colours replace the shares in the same planes.
                spur::IV r[2] = {spuren::Gerade(R + x), spuren::Ungerade(R + x)};
                spur::IV b[2] = {spuren::Gerade(B + x), spuren::Ungerade(B + x)};
                const spur::IV g[2] = {spuren::Gerade(G + x), spuren::Ungerade(G + x)};
                for (int k = 0; k < 2; ++k)
                    spur::FarbAusFarbton(r[k], g[k], b[k], static_cast<int>(grenze), lo, hi);
                spuren::Verschraenke(R + x, r[0], r[1]);
                spuren::Verschraenke(B + x, b[0], b[1]);
            }
        }
        // Finishes what does not fill a whole group, or the entire row when the lanes are off.
        for (; x < ende; ++x)
            FarbAusFarbton(R[x], G[x], B[x], grenze, lo, hi);
    };
    for (int r = 0; r < fensterHoehe; r += 2) {
        spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
            for (const int z : {r, r + 1}) {
                const idx anfang = (ebenenZeile + static_cast<idx>(z)) * N + ebenenSpalte;
                zeile(anfang, anfang + fensterBreite);
            }
        });
        // Reported once per two rows like the block steps, which is the amount
        // Fortschrittsschritte counts on.
        Melde(fensterBreite);
    }
}

// The switches above do not use KombinationHalb, so they would not create these two variants. The
// template bodies are defined in this source, and code elsewhere that calls the variants needs
// them emitted here to link.
template void BMFarbinterpolationD001::FarbanteileMit<DiagonalZweiReferenzen, KombinationHalb>(int);
template void BMFarbinterpolationD001::FarbtonMit<DiagonalZweiReferenzen, KombinationHalb>(int);
