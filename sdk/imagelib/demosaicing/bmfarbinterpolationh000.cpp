#include "bmfarbinterpolationh000.h"

#include "beschreibungstext.h"
#include "schrittprotokoll.h"
#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/i2matrix.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "core/ebenenkopien.h"
#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using u16 = std::uint16_t;

[[gnu::always_inline]] inline u16 Low16(std::int32_t v) { return static_cast<u16>(static_cast<std::uint32_t>(v) & 0xffffu); }

// Flat passes over whole planes of n pixels; every formula in int32. Each loop is built for the
// active instruction set, for which the compiler vectorises it.
template <class F>
void Flach(const F& schleife)
{
    spuren::MitBefehlssatz(schleife);
}

// aus = clamp(a - b + W, 0, 65535)
void Differenz(const u16* a, const u16* b, u16* aus, std::size_t n, std::int32_t W)
{
    Flach([=]() __attribute__((always_inline)) {
        for (std::size_t i = 0; i < n; ++i)
            aus[i] = static_cast<u16>(std::clamp<std::int32_t>(a[i] - b[i] + W, 0, 65535));
    });
}

// From Xs and Y (doubled within 16 bits on the way): E = clamp(2Y - Xs + W, 0, 65535) (in Y's
// plane) and H = low16(max(Xs + 2Y - W, 0)).
void FamilienTrennen(const u16* xs, u16* yE, u16* h, std::size_t n, std::int32_t W)
{
    Flach([=]() __attribute__((always_inline)) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t y = static_cast<u16>(yE[i] << 1), x = xs[i];
            h[i] = Low16(std::max<std::int32_t>(x + y - W, 0));
            yE[i] = static_cast<u16>(std::clamp<std::int32_t>(y - x + W, 0, 65535));
        }
    });
}

// low16(max(a + b - c, 0))
[[gnu::always_inline]] inline u16 Summe(std::int32_t a, std::int32_t b, std::int32_t c) { return Low16(std::max(a + b - c, 0)); }

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b) { return a.rows == b.rows && a.columns == b.columns; }

}  // namespace

BMFarbinterpolationH000::BMFarbinterpolationH000() : timeTable(std::make_unique<CTimeTable>()) {}

BMFarbinterpolationH000::~BMFarbinterpolationH000() = default;

int BMFarbinterpolationH000::SchrittProtokoll(const char* label)
{
    SchrittEintrag(*timeTable, stepNumber, label, rows, columns);
    return 1;
}

int BMFarbinterpolationH000::SetzeAblaufUeberwachung(AblaufUeberwachung* m)
{
    monitor = m;
    return 1;
}

int BMFarbinterpolationH000::SchrittAnzahl() { return 6; }
int BMFarbinterpolationH000::Randbreite() { return 0; }

int BMFarbinterpolationH000::SetzeParameter(const int* ints, const double*)
{
    iterations = std::clamp(ints[9], 0, 10);
    return 1;
}

int BMFarbinterpolationH000::HoleParameter(int* ints, double*)
{
    ints[9] = iterations;
    return 1;
}

int BMFarbinterpolationH000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    BeschreibungOhneText("BMFarbinterpolationH000::", capacity, length, text);
    return 0;
}

int BMFarbinterpolationH000::Lauf(const Variante& v, int phase, const I2Matrix& M, I2Matrix& rot, I2Matrix& gruen,
                                  I2Matrix& blau)
{
    if (!GleicheGroesse(M, rot) || !GleicheGroesse(M, gruen) || !GleicheGroesse(M, blau) || (M.rows & 1) ||
        (M.columns & 1) || M.rows < 4 || M.columns < 4 || phase < 0 || phase > 3)
        return 1;

    // Step log and monitor.
    rows = M.rows;
    columns = M.columns;
    timeTable->Clear();
    SchrittProtokoll("Start");
    if (monitor)
        monitor->SetzeTeiler(1);

    const int pG = (phase == 0 || phase == 3) ? 1 : 0;
    const int pRB = 1 - pG;
    const int s = phase / 2;
    const std::int32_t W = maximum;
    const std::int32_t T = 2 * W;
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);

    if (!ebenen.Bereithalten(v.ebenen, rows, columns))
        return 2;
    ArbeitsEbenen& e = ebenen;
    // Plane roles: green estimate (RB0, Gruen0, dG), shifted difference, X (then Y and E), Xs,
    // H, the re-mosaiced difference, |M - G| and the green activity.
    I2Matrix &gr = e[0], &bm = e[1], &x = e[2], &xs = e[3], &h = e[4], &delta = e[5], &ga = e[6];
    I2Matrix* gmg = v.grenze ? &e[7] : nullptr;

    const auto df = [&](const I2Matrix* ein, I2Matrix* aus, int g) {
        if (v.dfMitGrenze)
            SchachbrettDifferenzFilterMitGrenze(ein, aus, g, W);
        else
            SchachbrettDifferenzFilter(ein, aus, g, W);
    };

    // The two families of the sites of phase a around gr: the difference D(m, gr), its
    // checkerboard difference X and the doubled mean Y give H (even rows, into h) and E (odd
    // rows, into x), both offset by W.
    const auto trennen = [&](const I2Matrix& m, int a, int b) {
        Differenz(m.pixels, gr.pixels, bm.pixels, n, W);
        df(&bm, &x, a);
        SchachbrettFilter00(&x, &xs, b);
        SchachbrettFilter00(&bm, &x, a);
        FamilienTrennen(xs.pixels, x.pixels, h.pixels, n, W);
    };

    // Green estimate of mosaic m into gr.
    const auto gruenSchaetzung = [&](const I2Matrix& m) {
        if (!v.zweiFamilien) {
            SchachbrettFilter00(&m, &gr, pG);
            return;
        }
        SchachbrettFilter00(&m, &gr, pRB);  // RB0
        trennen(m, pG, pRB);                // HG and DG around RB0
        // Green = (2 HG / 2 + 2 DG / 2) / 2 with RB0 doubled within 16 bits, in one pass.
        Flach([g = gr.pixels, hp = h.pixels, ep = x.pixels, n, T]() __attribute__((always_inline)) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t rb2 = static_cast<u16>(g[i] << 1);
                const u16 hg2 = Summe(hp[i], rb2, T), dg2 = Summe(ep[i], rb2, T);
                g[i] = static_cast<u16>(static_cast<u16>((hg2 >> 1) + (dg2 >> 1)) >> 1);
            }
        });
    };

    // Colour estimate of mosaic m around green gr: the even-row and odd-row colours of pixel i go
    // to ablage(i, even, odd), which stores them (and whatever else the step does per pixel).
    const auto farbSchaetzung = [&](const I2Matrix& m, auto&& ablage) {
        if (v.grenze) {
            Flach([a = ga.pixels, mp = m.pixels, g = gr.pixels, n]() __attribute__((always_inline)) {
                for (std::size_t i = 0; i < n; ++i)
                    a[i] = static_cast<u16>(std::abs(mp[i] - g[i]));
            });
            SchachbrettFilter00(&ga, gmg, pG);
        }
        trennen(m, pRB, pG);  // even- and odd-row colours around the green
        const u16* hp = h.pixels;
        const u16* ep = x.pixels;
        const u16* g = gr.pixels;
        if (v.grenze) {
            const u16* a = gmg->pixels;
            const auto grenze = [T](std::int32_t val, std::int32_t a2, std::int32_t g2) __attribute__((always_inline)) {
                // Both sides computed so that the pass vectorises as a select.
                const std::int32_t hin = std::min(val + a2, T), her = std::max(val - a2, T);
                const std::int32_t w = val < T ? hin : her;
                return static_cast<u16>(Low16(std::max(w + g2 - T, 0)) >> 1);
            };
            Flach([=]() __attribute__((always_inline)) {
                for (std::size_t i = 0; i < n; ++i) {
                    const std::int32_t g2 = static_cast<u16>(g[i] << 1), a2 = static_cast<u16>(a[i] << 1);
                    ablage(i, grenze(hp[i], a2, g2), grenze(ep[i], a2, g2));
                }
            });
        } else {
            Flach([=]() __attribute__((always_inline)) {
                for (std::size_t i = 0; i < n; ++i) {
                    const std::int32_t g2 = static_cast<u16>(g[i] << 1);
                    ablage(i, static_cast<u16>(Summe(hp[i], g2, T) >> 1), static_cast<u16>(Summe(ep[i], g2, T) >> 1));
                }
            });
        }
    };

    // The green plane after the colour steps has been doubled and halved within 16 bits.
    const u16* const g0 = gr.pixels;
    const auto gruenNachFarben = [g0](std::size_t i) __attribute__((always_inline)) { return static_cast<u16>(g0[i] & 0x7fffu); };

    // First estimate.
    gruenSchaetzung(M);
    if (v.zweiFamilien) {
        std::memcpy(gruen.pixels, gr.pixels, n * sizeof(u16));
        if (monitor)
            monitor->Weiter(1);
    }
    u16* const gerade = (s ? blau : rot).pixels;
    u16* const ungerade = (s ? rot : blau).pixels;
    u16* const gp = gruen.pixels;
    if (v.zweiFamilien)
        farbSchaetzung(M, [=](std::size_t i, u16 a, u16 b) __attribute__((always_inline)) {
            gerade[i] = a;
            ungerade[i] = b;
        });
    else
        farbSchaetzung(M, [=](std::size_t i, u16 a, u16 b) __attribute__((always_inline)) {
            gerade[i] = a;
            ungerade[i] = b;
            gp[i] = gruenNachFarben(i);
        });
    if (!v.zweiFamilien && monitor)
        monitor->Weiter(1);

    // Refinements: each output plus its correction, then held at W (the green of the two-family
    // variants takes its correction before the colour steps, which do not read the outputs).
    const u16 w = static_cast<u16>(std::clamp<std::int32_t>(W, 0, 65535));
    for (int it = 0; it < iterations; ++it) {
        BayerMosaikAusFarbebenen(phase, rot, gruen, blau, delta);
        Differenz(M.pixels, delta.pixels, delta.pixels, n, W);
        gruenSchaetzung(delta);
        const auto korrektur = [=](std::size_t i, u16 a, u16 b) __attribute__((always_inline)) {
            const u16 r = Summe(gerade[i], a, W), u = Summe(ungerade[i], b, W);
            gerade[i] = r < w ? r : w;
            ungerade[i] = u < w ? u : w;
        };
        if (v.zweiFamilien)
            farbSchaetzung(delta, [=](std::size_t i, u16 a, u16 b) __attribute__((always_inline)) {
                korrektur(i, a, b);
                const u16 gs = Summe(gp[i], g0[i], W);
                gp[i] = gs < w ? gs : w;
            });
        else
            farbSchaetzung(delta, [=](std::size_t i, u16 a, u16 b) __attribute__((always_inline)) {
                korrektur(i, a, b);
                const u16 gs = Summe(gp[i], gruenNachFarben(i), W);
                gp[i] = gs < w ? gs : w;
            });
        if (monitor)
            monitor->Weiter(1);
    }

    if (monitor)
        monitor->Weiter(1);
    SchrittProtokoll("InterpolateGruen...");
    return 0;
}
