/*
 * Builds a full green image and then works the red and blue planes in hue space against it.
 * Vorderteil writes a preliminary green into the red plane, makes that plane the input and refines
 * it in passes that alternate between the blue and green planes; only then is the saved input
 * restored for the hue steps. One running step index k goes through Vorderteil and Lauf, and
 * Iterationsanzahl counts the same steps.
 */
#include "bmfarbinterpolationd012.h"

#include "bloeckespuren.h"
#include "dkernespuren.h"

using namespace dkerne;

int BMFarbinterpolationD012::GeometrieAufGruen()
{
    GeometrieAufEbene(rot);
    return 1;
}

int BMFarbinterpolationD012::Iterationsanzahl()
{
    // Steps 0 to 3 from Vorderteil with its one pass, value adaptation, hue, two per round, hue
    // interpolation and colours: two rounds make 12.
    return 2 * runden + 8;
}

// Estimates the block's main diagonal and copies the other two positions; with the grid one column
// further, the next pass estimates those copied here.
void BMFarbinterpolationD012::SchrittGruenPass(int k, std::uint16_t* quelle, std::uint16_t* ziel)
{
    SchrittBeginn(k);
    ein = quelle;
    const idx N = ausSpalten;
    const int lo = minimum, hi = maximum;
    const float* T = kehrwerte;
    int letzteAktivitaet = gruenAktivitaet;
    // Input and planes share the geometry here, so the plane index addresses both.
    // The last block of every row runs alone, so the kept activity is the scalar one's.
    BloeckeSpuren(
        [=](idx, idx p) __attribute__((always_inline)) {
            auto schaetzung = [&](idx q) __attribute__((always_inline)) {
                spur::IV ah, av;
                const spur::IV eh = spur::GruenNachschaetzung(quelle, q, 1, lo, hi, ah);
                const spur::IV ev = spur::GruenNachschaetzung(quelle, q, N, lo, hi, av);
                return spur::Kombination(T, eh, ah, ev, av);
            };
            spuren::Verschraenke(ziel + p, schaetzung(p), spuren::Gerade(quelle + p + 1));
            spuren::Verschraenke(ziel + p + N, spuren::Gerade(quelle + p + N), schaetzung(p + N + 1));
        },
        [&](idx, idx p) {
            auto schaetzung = [&](idx q) {
                int ah, av;
                const int eh = GruenNachschaetzung(quelle, q, 1, lo, hi, ah);
                const int ev = GruenNachschaetzung(quelle, q, N, lo, hi, av);
                letzteAktivitaet = av;
                return static_cast<px>(Kombination(T, eh, ah, ev, av));
            };
            ziel[p + 1] = quelle[p + 1];
            ziel[p + N] = quelle[p + N];
            ziel[p + N + 1] = schaetzung(p + N + 1);
            // Estimated last, so the activity kept for gruenAktivitaet is the vertical one at p.
            ziel[p] = schaetzung(p);
        },
        quelle != ziel);
    gruenAktivitaet = letzteAktivitaet;
}

int BMFarbinterpolationD012::Vorderteil()
{
    SchrittGruenSchaetzung(0);
    SchrittProtokoll("GruenAufBlauInterpolation...");
    SchrittFarbanteile(1);
    AnteilProtokoll();
    SchrittGruenWichtung(2, rot->pixels, true);
    SchrittProtokoll("GruenWichtungAufRot...");

    GeometrieAufGruen();
    // Each pass moves the block grid one column; the last pass always writes green, the
    // blue plane serves as scratch before.
    const int P = GruenDurchgaenge();
    std::uint16_t* quelle = rot->pixels;
    // Two passes go red, blue, green; three go red, green, blue, green.
    std::uint16_t* ziel = P % 2 ? gruen->pixels : blau->pixels;
    int k = 3;
    for (int i = 0; i < P; ++i, ++k) {
        ++fensterSpalte;
        ++ebenenSpalte;
        SchrittGruenPass(k, quelle, ziel);
        SchrittProtokoll("GruenAufBlauInterpolation1...");
        quelle = ziel;
        ziel = ziel == blau->pixels ? gruen->pixels : blau->pixels;
    }
    // Rounds the plane column's advance up to an even count, 2 for one pass and 4 for three, so
    // blocks keep their column parity in the planes.
    if (P % 2)
        ++ebenenSpalte;
    GeometrieZurueck();
    return k;
}

void BMFarbinterpolationD012::GlaettungsRunde(int k)
{
    SchrittGlaettung(k);
}

void BMFarbinterpolationD012::Lauf()
{
    int k = Vorderteil();
    SchrittWertAnpassung(k++);
    SchrittProtokoll("RotWertAnpassungAnGruenRichtung...");
    SchrittFarbton(k++);
    AnteilProtokoll();
    NachFarbton();
    for (int j = 0; j < runden; ++j, k += 2)
        GlaettungsRunde(k);
    FarbtonInterpolationMitProtokoll(k++);
    SchrittFarbBerechnung(k);
    SchrittProtokoll("FarbBerechnung...");
}
