#include "bmfarbinterpolationh000.h"

#include "beschreibungstext.h"
#include "schrittprotokoll.h"
#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/i2matrix.h"
#include "development/schachbrettdifferenzen.h"
#include "development/schachbrettfilter.h"
#include "general/ebenenkopien.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using u16 = std::uint16_t;

inline u16 Low16(std::int32_t v) { return static_cast<u16>(static_cast<std::uint32_t>(v) & 0xffffu); }

// Flat passes over whole planes of n pixels; every formula in int32.
// aus = clamp(a - b + W, 0, 65535)
void Differenz(const u16* a, const u16* b, u16* aus, std::size_t n, std::int32_t W)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = static_cast<u16>(std::clamp<std::int32_t>(a[i] - b[i] + W, 0, 65535));
}

// aus = low16(max(a + b - c, 0))
void Summe(const u16* a, const u16* b, u16* aus, std::size_t n, std::int32_t c)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = Low16(std::max<std::int32_t>(a[i] + b[i] - c, 0));
}

void Verdoppeln(u16* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        p[i] = static_cast<u16>(p[i] << 1);
}

// From Xs and the doubled Y: E = clamp(Y - Xs + W, 0, 65535) (in Y's plane) and
// H = low16(max(Xs + Y - W, 0)).
void FamilienTrennen(const u16* xs, u16* yE, u16* h, std::size_t n, std::int32_t W)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t y = yE[i], x = xs[i];
        h[i] = Low16(std::max<std::int32_t>(x + y - W, 0));
        yE[i] = static_cast<u16>(std::clamp<std::int32_t>(y - x + W, 0, 65535));
    }
}

void Begrenzen(u16* ausgabe, std::size_t n, std::int32_t W)
{
    const u16 w = static_cast<u16>(std::clamp<std::int32_t>(W, 0, 65535));
    for (std::size_t i = 0; i < n; ++i)
        ausgabe[i] = std::min(ausgabe[i], w);
}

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

    ArbeitsEbenen e;
    if (!e.Anlegen(v.ebenen, rows, columns))
        return 2;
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
        Verdoppeln(x.pixels, n);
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
        Verdoppeln(gr.pixels, n);
        Summe(h.pixels, gr.pixels, h.pixels, n, T);  // 2 HG
        Summe(x.pixels, gr.pixels, x.pixels, n, T);  // 2 DG
        for (std::size_t i = 0; i < n; ++i)
            gr.pixels[i] = static_cast<u16>(static_cast<u16>((h.pixels[i] >> 1) + (x.pixels[i] >> 1)) >> 1);
    };

    // Colour estimate of mosaic m around green gr: even-row colour into h, odd-row colour into x.
    const auto farbSchaetzung = [&](const I2Matrix& m) {
        if (v.grenze) {
            for (std::size_t i = 0; i < n; ++i)
                ga.pixels[i] = static_cast<u16>(std::abs(m.pixels[i] - gr.pixels[i]));
            SchachbrettFilter00(&ga, gmg, pG);
        }
        trennen(m, pRB, pG);  // even- and odd-row colours around the green
        u16* hp = h.pixels;
        u16* ep = x.pixels;
        const u16* g = gr.pixels;
        if (v.grenze) {
            const u16* a = gmg->pixels;
            const auto grenze = [T](std::int32_t val, std::int32_t a2, std::int32_t g2) {
                const std::int32_t w = val < T ? std::min(val + a2, T) : std::max(val - a2, T);
                return static_cast<u16>(Low16(std::max(w + g2 - T, 0)) >> 1);
            };
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t g2 = static_cast<u16>(g[i] << 1), a2 = static_cast<u16>(a[i] << 1);
                hp[i] = grenze(hp[i], a2, g2);
                ep[i] = grenze(ep[i], a2, g2);
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t g2 = static_cast<u16>(g[i] << 1);
                hp[i] = static_cast<u16>(Low16(std::max(hp[i] + g2 - T, 0)) >> 1);
                ep[i] = static_cast<u16>(Low16(std::max(ep[i] + g2 - T, 0)) >> 1);
            }
        }
    };

    // The green plane after the colour steps has been doubled and halved within 16 bits.
    const auto gruenNachFarben = [&](std::size_t i) { return static_cast<u16>(gr.pixels[i] & 0x7fffu); };

    // First estimate.
    gruenSchaetzung(M);
    if (v.zweiFamilien) {
        std::memcpy(gruen.pixels, gr.pixels, n * sizeof(u16));
        if (monitor)
            monitor->Weiter(1);
    }
    farbSchaetzung(M);
    std::memcpy((s ? blau : rot).pixels, h.pixels, n * sizeof(u16));
    std::memcpy((s ? rot : blau).pixels, x.pixels, n * sizeof(u16));
    if (!v.zweiFamilien) {
        for (std::size_t i = 0; i < n; ++i)
            gruen.pixels[i] = gruenNachFarben(i);
        if (monitor)
            monitor->Weiter(1);
    }

    // Refinements.
    for (int it = 0; it < iterations; ++it) {
        BayerMosaikAusFarbebenen(phase, rot, gruen, blau, delta);
        Differenz(M.pixels, delta.pixels, delta.pixels, n, W);
        gruenSchaetzung(delta);
        if (v.zweiFamilien)
            Summe(gruen.pixels, gr.pixels, gruen.pixels, n, W);
        farbSchaetzung(delta);
        I2Matrix& gerade = s ? blau : rot;
        I2Matrix& ungerade = s ? rot : blau;
        Summe(gerade.pixels, h.pixels, gerade.pixels, n, W);
        Summe(ungerade.pixels, x.pixels, ungerade.pixels, n, W);
        if (!v.zweiFamilien)
            for (std::size_t i = 0; i < n; ++i)
                gruen.pixels[i] = Low16(std::max<std::int32_t>(gruen.pixels[i] + gruenNachFarben(i) - W, 0));
        Begrenzen(rot.pixels, n, W);
        Begrenzen(gruen.pixels, n, W);
        Begrenzen(blau.pixels, n, W);
        if (monitor)
            monitor->Weiter(1);
    }

    // The guard frees the work planes before the last report, also when it aborts.
    e.Freigeben();
    if (monitor)
        monitor->Weiter(1);
    SchrittProtokoll("InterpolateGruen...");
    return 0;
}
