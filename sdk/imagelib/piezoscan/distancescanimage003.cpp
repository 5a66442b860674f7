/*
 * Measures the displacement between two green planes from the brightness change at straight edges.
 * Each edge pixel yields the displacement along its own gradient; these values are collected in
 * four direction classes of bins, smoothed across class borders, folded onto half the directions
 * and fitted by a circle or a linear system. The raw bins stay as collected while smoothing and
 * folding work on a second set, which the fits and pictures read. Scans and pairs enter through
 * the base class, which loads the planes and calls back into this class; a per-pixel path skips
 * the bins and fits the edge pixels directly.
 */
#include "piezoscan/distancescanimage003.h"

#include "core/cbereich.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Ring of the classes for smoothing: 0, 2, 1, 3, then 0 again.
constexpr int kVorher[4] = {3, 2, 0, 1};
// The exact inverse of kVorher: kVorher[kNachher[k]] is k for all four classes. The two tables may
// only be changed together.
constexpr int kNachher[4] = {2, 3, 1, 0};

// Window sums over the ring: below bin 0 the predecessor's top bins, above N the successor's first.
template <class T>
void GlaetteKlasse(const T* p, const T* e, const T* q, T* aus, int n, int h)
{
    // With n = 4 and h = 1, bin 0 becomes p[4] + e[0] + e[1] and bin 4 becomes e[3] + e[4] + q[0].
    // The window sum is not divided: counts and sums get the same window, so their quotient is
    // still a mean. The output must not overlap the inputs.
    for (int i = 0; i <= n; ++i) {
        T s = 0;
        for (int j = i - h; j <= i + h; ++j)
            s += j < 0 ? p[n + 1 + j] : (j > n ? q[j - n - 1] : e[j]);
        aus[i] = s;
    }
}

void Nullen(I2Matrix* bild)
{
    if (bild && bild->pixels && bild->rows > 0 && bild->columns > 0)
        std::fill_n(bild->pixels, static_cast<std::size_t>(bild->rows) * bild->columns, std::uint16_t{0});
}

bool Gueltig(const I2Matrix* bild)
{
    return bild && bild->pixels && bild->rows > 0 && bild->columns > 0;
}

std::uint16_t* Pixel(I2Matrix* bild, int zeile, int spalte)
{
    return bild->pixels + static_cast<std::ptrdiff_t>(zeile) * bild->columns + spalte;
}

void BerechneAbstand(DistanceScanImage002& o)
{
    // The cast is unchecked; it holds because only methods of DistanceScanImage003 pass these
    // three callbacks on.
    static_cast<DistanceScanImage003&>(o).BerechneBildAbstand();
}

void Anlegen(DistanceScanImage002& o)
{
    static_cast<DistanceScanImage003&>(o).ErzeugeBins();
}

void Freigeben(DistanceScanImage002& o)
{
    static_cast<DistanceScanImage003&>(o).LoescheBins();
}

} // namespace

DistanceScanImage003::DistanceScanImage003(QuirmInterpolationsInterface1* interpolation)
    : DistanceScanImage002(interpolation)
{
}

// ---------------------------------------------------------------------------------------------
// Bins

int DistanceScanImage003::ErzeugeBins()
{
    try {
        for (Klasse* satz : {roh, arbeit})
            for (int k = 0; k < 4; ++k) {
                satz[k].anzahl.assign(static_cast<std::size_t>(N) + 1, 0);
                satz[k].summe.assign(static_cast<std::size_t>(N) + 1, 0.0);
            }
    } catch (const std::bad_alloc&) {
        // Drops the vectors that were already filled, so a failure leaves no half-built set
        // behind.
        LoescheBins();
        throw 2;
    }
    return 0;
}

int DistanceScanImage003::LoescheBins()
{
    for (Klasse* satz : {roh, arbeit})
        for (int k = 0; k < 4; ++k) {
            // Swapping with an empty vector gives the memory back, which clear() would not do.
            std::vector<std::int32_t>().swap(satz[k].anzahl);
            std::vector<double>().swap(satz[k].summe);
        }
    return 0;
}

int DistanceScanImage003::KlasseVon(double ux, double uy)
{
    // On a tie the x classes win, so a 45 degree direction falls into class 0 or 1. The classes
    // are +x, -x, +y and -y.
    if (std::abs(ux) >= std::abs(uy))
        return ux >= 0 ? 0 : 1;
    return uy >= 0 ? 2 : 3;
}

void DistanceScanImage003::BinRichtung(int k, int i, double* ux, double* uy) const
{
    // The way back from bin to direction: bin C of class 0 stands for (1, 0), bin 0 for about
    // (0.707, -0.707). The second component follows from unit length.
    const double s = (i - C) * 0.707107 / C;
    const double o = std::sqrt(1 - s * s);
    switch (k) {
    case 0: *ux = o; *uy = s; break;
    case 1: *ux = -o; *uy = s; break;
    case 2: *ux = s; *uy = o; break;
    default: *ux = s; *uy = -o; break;
    }
}

int DistanceScanImage003::TrageInBinEin(double s, double v, std::int32_t* anzahl, double* summe)
{
    // Bin C is the middle of the class. The clamp is needed because the gradient magnitude is
    // truncated, which can push a component slightly beyond 0.7071.
    const int i = std::clamp(C - static_cast<int>(C * s * (-1.4142131247463254)), 0, N);
    anzahl[i] += 1;
    summe[i] += v;
    return 0;
}

int DistanceScanImage003::SammleBins()
{
    for (Klasse& k : roh) {
        std::fill(k.anzahl.begin(), k.anzahl.end(), 0);
        std::fill(k.summe.begin(), k.summe.end(), 0.0);
    }
    const I2Matrix& q = ebenen[quellEbene];
    const I2Matrix& d = ebenen[zielEbene];
    // Both means must belong to the planes currently loaded; they bring the destination to the
    // brightness of the source before the two are compared.
    const double mq = ebenenMittel[quellEbene], md = ebenenMittel[zielEbene];
    const int z = q.columns;
    for (int y = 1; y < q.rows - 1; ++y) {
        const std::uint16_t* p = q.pixels + static_cast<std::ptrdiff_t>(y) * z;
        const std::uint16_t* w = d.pixels + static_cast<std::ptrdiff_t>(y) * z;
        for (int x = 1; x < z - 1; ++x) {
            const KanteExakt e(p + x, z, kruemmungsGrenze, schwelleQuadrat);
            if (!e.gerade)
                continue;
            const double hell = md > 0.0 ? w[x] * mq / md : static_cast<double>(w[x]);
            // Brightness difference over gradient is the displacement along the gradient in
            // pixels: 520 against 500 at a gradient of 40 gives 0.5. The magnitude cannot be 0
            // here, since a straight pixel needs a limit above 0.
            const double v = (hell - p[x]) / e.g;
            const double ux = e.gx / e.g, uy = e.gy / e.g;
            const int k = KlasseVon(ux, uy);
            // The smaller direction component selects the bin: uy in the x classes, ux in the y
            // classes.
            TrageInBinEin(k < 2 ? uy : ux, v, roh[k].anzahl.data(), roh[k].summe.data());
        }
    }
    return 0;
}

int DistanceScanImage003::KopiereBins()
{
    for (int k = 0; k < 4; ++k) {
        arbeit[k].anzahl = roh[k].anzahl;
        arbeit[k].summe = roh[k].summe;
    }
    return 0;
}

int DistanceScanImage003::GlaetteBinAnzahlen(const std::int32_t* vorher, const std::int32_t* klasse,
                                             const std::int32_t* nachher, std::int32_t* aus)
{
    GlaetteKlasse(vorher, klasse, nachher, aus, N, Halbbreite(N));
    return 0;
}

int DistanceScanImage003::GlaetteBinSummen(const double* vorher, const double* klasse, const double* nachher,
                                           double* aus)
{
    GlaetteKlasse(vorher, klasse, nachher, aus, N, Halbbreite(N));
    return 0;
}

int DistanceScanImage003::GlaetteBins()
{
    // Reads roh and writes arbeit, so each window sees unsmoothed neighbours. This overwrites
    // arbeit completely and would undo a fold, therefore it has to run before FalteBins.
    for (int k = 0; k < 4; ++k) {
        GlaetteBinAnzahlen(roh[kVorher[k]].anzahl.data(), roh[k].anzahl.data(), roh[kNachher[k]].anzahl.data(),
                           arbeit[k].anzahl.data());
        GlaetteBinSummen(roh[kVorher[k]].summe.data(), roh[k].summe.data(), roh[kNachher[k]].summe.data(),
                         arbeit[k].summe.data());
    }
    return 0;
}

int DistanceScanImage003::FalteBins()
{
    // The normal displacement changes sign with the direction.
    for (int k = 0; k < 4; k += 2) {
        // Bin i takes in bin N - i of the opposite class with its sum negated. Three entries with
        // sum 1.5 and five with sum -2.5 become eight with sum 4.0, a mean of 0.5. The emptied
        // bins are then passed over by JedesBin as long as binMinimum is not negative.
        Klasse& a = arbeit[k];
        Klasse& b = arbeit[k + 1];
        for (int i = 0; i <= N; ++i) {
            a.anzahl[i] += b.anzahl[N - i];
            b.anzahl[N - i] = 0;
            a.summe[i] -= b.summe[N - i];
            b.summe[N - i] = 0.0;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Fits

template <class F>
void DistanceScanImage003::JedesBin(F f) const
{
    for (int k = 0; k < 4; ++k) {
        const Klasse& b = arbeit[k];
        if (b.anzahl.empty())
            continue;
        for (int i = 0; i <= N; ++i) {
            // Only bins with more than binMinimum entries count. The callback receives the mean,
            // the bin's direction and the count; both fits ignore the count, so each remaining bin
            // has the same weight.
            if (b.anzahl[i] <= binMinimum)
                continue;
            double ux, uy;
            BinRichtung(k, i, &ux, &uy);
            f(b.summe[i] / b.anzahl[i], ux, uy, b.anzahl[i]);
        }
    }
}

void DistanceScanImage003::Kreis::Punkt(double x, double y)
{
    // Sums for the least-squares circle through the origin, where every point satisfies x * x + y
    // * y = 2 * (mx * x + my * y).
    xx += x * x;
    xy += x * y;
    yy += y * y;
    rx += x * x * x + x * y * y;
    ry += x * x * y + y * y * y;
}

void DistanceScanImage003::Kreis::Loese(double* mx, double* my) const
{
    const double a = 2 * xx, b = 2 * xy, c = 2 * yy;
    // The determinant is 0 without points or when all of them lie on one line through the origin;
    // the negated comparison also catches NaN. Points (2, 0) and (1, 1) give a = 10, b = 2, c = 2
    // and det = 16, and so the centre (1, 0).
    const double det = a * c - b * b;
    if (!(det > 0))
        throw 9;
    *mx = (rx * c - ry * b) / det;
    *my = (ry * a - rx * b) / det;
}

int DistanceScanImage003::PasseLinearAn()
{
    // Least squares for n = dx * ux + dy * uy. A value of 0.5 in direction (1, 0) and -0.2 in
    // direction (0, 1) give the displacement (0.5, -0.2). Bins of a single direction leave the
    // system singular and end in 9.
    double sxx = 0, syy = 0, sxy = 0, snx = 0, sny = 0;
    JedesBin([&](double n, double ux, double uy, int) {
        sxx += ux * ux;
        syy += uy * uy;
        sxy += ux * uy;
        snx += n * ux;
        sny += n * uy;
    });
    const double det = sxx * syy - sxy * sxy;
    if (!(det > 0))
        throw 9;
    verschiebungX = (snx * syy - sny * sxy) / det;
    verschiebungY = (sny * sxx - snx * sxy) / det;
    return 0;
}

int DistanceScanImage003::PasseKreisAn()
{
    Kreis k;
    // The displacement along direction u is the projection of the full one, so the points n * u
    // lie on a circle through the origin whose diameter is the displacement. Twice the centre is
    // therefore the result.
    JedesBin([&](double n, double ux, double uy, int) { k.Punkt(n * ux, n * uy); });
    double mx, my;
    k.Loese(&mx, &my);
    verschiebungX = 2 * mx;
    verschiebungY = 2 * my;
    return 0;
}

int DistanceScanImage003::PasseAn()
{
    // Mode 1 is the linear fit; every other number selects the circle.
    return passModus == 1 ? PasseLinearAn() : PasseKreisAn();
}

// ---------------------------------------------------------------------------------------------
// Measurements

int DistanceScanImage003::InterpoliereBild(int k, int p, double* mittelwerte)
{
    // The mean is stored under the shot's index k, not under the plane p. Uses the shot array that
    // VerketteScan has set.
    GruenUndMittel(&bilder[k], p, &mittelwerte[k], true);
    return 0;
}

int DistanceScanImage003::BerechneBildAbstand()
{
    SammleBins();
    KopiereBins();
    GlaetteBins();
    FalteBins();
    PasseAn();
    // The single log line of a measurement; AnzahlSchritte of the base relies on there being
    // exactly one.
    ProtokolliereUndMelde("BerechneBildAbstand");
    return 0;
}

int DistanceScanImage003::BerechneBildAbstandMitBild(I2Matrix* bild)
{
    SammleBins();
    KopiereBins();
    GlaetteBins();
    FalteBins();
    PasseAn();
    // Drawn after the fit because the picture includes the fitted circle, and before the log line,
    // so an abort by the monitor comes after the picture is complete. Other modes leave the
    // picture untouched.
    if (passModus == 0 || passModus == 1)
        ZeichneBins(bild);
    ProtokolliereUndMelde("BerechneBildAbstand");
    return 0;
}

int DistanceScanImage003::PositionsKorrektur(const CBereich* b, int n, int m, const I2Matrix* shots,
                                             ScanPosition* ein, ScanPosition* aus, double* mittel)
{
    VerketteScan(b, n, m, shots, ein, aus, mittel, &BerechneAbstand, &Anlegen, &Freigeben);
    return 0;
}

int DistanceScanImage003::BerechneBildAbstandZweierBilder(const CBereich* b, const I2Matrix* a, const I2Matrix* c,
                                                          double* x, double* y)
{
    // If the measurement throws, the two outputs keep their old values.
    MessePaar(b, a, c, &BerechneAbstand, &Anlegen, &Freigeben);
    *x = verschiebungX;
    *y = verschiebungY;
    return 0;
}

int DistanceScanImage003::BerechneBildAbstandZweierBilderMitBild(const CBereich* b, const I2Matrix* a,
                                                                 const I2Matrix* c, I2Matrix* bild)
{
    // Messung is a plain function pointer and the lambda cannot capture anything, so the picture
    // is passed through this member. The displacement itself is read from VerschiebungX and
    // VerschiebungY.
    diagnoseBild = bild;
    MessePaar(b, a, c,
              [](DistanceScanImage002& o) {
                  auto& d = static_cast<DistanceScanImage003&>(o);
                  d.BerechneBildAbstandMitBild(d.diagnoseBild);
              },
              &Anlegen, &Freigeben);
    return 0;
}

int DistanceScanImage003::BerechneBildAbstandMitBegrenztemBild(const CBereich* b, const I2Matrix* a,
                                                               const I2Matrix* c, I2Matrix* bild)
{
    diagnoseBild = bild;
    MessePaar(b, a, c,
              [](DistanceScanImage002& o) {
                  auto& d = static_cast<DistanceScanImage003&>(o);
                  d.SammleBins();
                  d.KopiereBins();
                  d.GlaetteBins();
                  d.FalteBins();
                  d.PasseAn();
                  // Unlike BerechneBildAbstandMitBild, this draws in every mode and neither logs
                  // nor calls the monitor.
                  d.ZeichneBinsBegrenzt(d.diagnoseBild);
              },
              &Anlegen, &Freigeben);
    return 0;
}

int DistanceScanImage003::BerechneBildAbstandVerschoben(CBereich* b, const I2Matrix* bild, int dx, int dy,
                                                        I2Matrix* aus)
{
    // Shrinking both sides by the shift keeps the moved region inside the original one: columns 0
    // to 99 with dx = 3 become 3 to 96 and later 6 to 99. The caller's region is changed and stays
    // moved after the return.
    b->firstColumn += std::abs(dx);
    b->lastColumn -= std::abs(dx);
    b->firstRow += std::abs(dy);
    b->lastRow -= std::abs(dy);
    // bereich points to the caller's object, so the moves of b further down also change what
    // GruenUndMittel reads.
    bereich = b;
    // A shrunk region that is empty, or a moved one that leaves the shot, cannot be measured.
    if (b->firstColumn > b->lastColumn || b->firstRow > b->lastRow || b->firstColumn + dx < 0 ||
        b->firstRow + dy < 0 || b->lastColumn + dx >= bild->columns || b->lastRow + dy >= bild->rows) {
        // The region ends up shrunk and moved on refusal as well, exactly as after a successful
        // run.
        b->firstColumn += dx;
        b->lastColumn += dx;
        b->firstRow += dy;
        b->lastRow += dy;
        throw 9;
    }
    const Freigabe freigabe(*this, &Freigeben);
    ErzeugeEbenen();
    ErzeugeBins();
    zeilenStartEbene = 0;
    GruenUndMittel(bild, 0, nullptr, false);
    SchwellenKalibrierung();
    // Same size, new place, so the planes still fit. Plane 1 then shows at each pixel what plane 0
    // holds dx columns and dy rows further on.
    b->firstColumn += dx;
    b->lastColumn += dx;
    b->firstRow += dy;
    b->lastRow += dy;
    GruenUndMittel(bild, 1, nullptr, false);
    quellEbene = 0;
    zielEbene = 1;
    BerechneBildAbstandMitBild(aus);
    return 0;
}

int DistanceScanImage003::BerechneAbstandProPixel(double* x, double* y)
{
    const I2Matrix& q = ebenen[quellEbene];
    const I2Matrix& d = ebenen[zielEbene];
    const double mq = ebenenMittel[quellEbene], md = ebenenMittel[zielEbene];
    const int z = q.columns;
    // Needs loaded planes, their means and the threshold. Every usable pixel enters the circle fit
    // directly, without bins, so frequent directions weigh more than in PasseKreisAn.
    Kreis k;
    for (int r = 1; r < q.rows - 1; ++r) {
        const std::uint16_t* p = q.pixels + static_cast<std::ptrdiff_t>(r) * z;
        const std::uint16_t* w = d.pixels + static_cast<std::ptrdiff_t>(r) * z;
        for (int c = 1; c < z - 1; ++c) {
            const KanteGanzzahlig e(p + c, z, kruemmungsGrenze);
            if (e.s <= schwelleQuadrat || !e.gerade)
                continue;
            const double hell = md > 0.0 ? w[c] * mq / md : static_cast<double>(w[c]);
            const std::int64_t diff = static_cast<std::int64_t>(hell) - p[c];
            // Drops differences at or below the negative maximum.
            if (diff <= untereDifferenz)
                continue;
            // The displacement along the gradient as a vector: difference 20 at gradient (40, 0)
            // gives 20 * 40 / 1600 = 0.5 in x.
            k.Punkt(static_cast<double>(diff) * e.gx / e.s, static_cast<double>(diff) * e.gy / e.s);
        }
    }
    // The outputs are minus twice the centre, the opposite sign to PasseKreisAn, and verschiebungX
    // and verschiebungY are not changed.
    double mx, my;
    k.Loese(&mx, &my);
    *x = -2 * mx;
    *y = -2 * my;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Pictures

void DistanceScanImage003::ZeichneKreis(I2Matrix* bild, double cx, double cy, bool nurLeer)
{
    const int w = bild->columns, h = bild->rows;
    // The radius equals the distance of the centre from the origin, so the circle passes through
    // the middle of the picture, which stands for displacement 0.
    const double r = std::sqrt(cx * cx + cy * cy);
    auto setze = [&](int spalte, int zeile) {
        if (spalte < 0 || spalte >= w || zeile < 0 || zeile >= h)
            return;
        std::uint16_t* p = Pixel(bild, zeile, spalte);
        // With nurLeer the curve only fills empty pixels and leaves the drawn bin counts readable.
        if (!nurLeer || *p == 0)
            *p = 1000;
    };
    for (int i = 0; i < 360; ++i) {
        const double a = i * 0.01745327777777778;
        setze(static_cast<int>(std::cos(a) * r + cx) + w / 2, h / 2 + static_cast<int>(std::sin(a) * r + cy));
    }
    // Line from the middle of the picture through the centre to twice the centre, the far end of
    // the diameter.
    for (int k = 0; k <= 20; ++k)
        setze(w / 2 + static_cast<int>(0.1 * k * cx), h / 2 + static_cast<int>(0.1 * k * cy));
}

void DistanceScanImage003::ZeichneBinBild(I2Matrix* bild, bool begrenzt) const
{
    if (!Gueltig(bild))
        return;
    Nullen(bild);
    const int w = bild->columns, h = bild->rows;
    JedesBin([&](double n, double ux, double uy, int anzahl) {
        // A displacement of one pixel is a quarter of the picture's width: in a picture 400 wide,
        // 0.5 lands in column 250. Points outside are gathered at the border.
        const int spalte = std::clamp(static_cast<int>(n * ux * (w / 4) + w / 2), 0, w - 1);
        const int zeile = std::clamp(static_cast<int>(n * uy * (h / 4) + h / 2), 0, h - 1);
        std::uint16_t* p = Pixel(bild, zeile, spalte);
        // Several bins can hit the same pixel, so counts are added in 64 bits. With begrenzt the
        // sum stops at maximum, otherwise only its lower 16 bits are stored.
        const std::int64_t summe = std::int64_t{*p} + anzahl;
        *p = static_cast<std::uint16_t>(begrenzt ? std::min<std::int64_t>(summe, maximum) : summe);
    });
    // Half the displacement is the circle's centre, in the same quarter scale as the points.
    ZeichneKreis(bild, verschiebungX * 0.5 * (w / 4), verschiebungY * 0.5 * (h / 4), true);
}

int DistanceScanImage003::ZeichneBins(I2Matrix* bild)
{
    ZeichneBinBild(bild, false);
    return 0;
}

int DistanceScanImage003::ZeichneBinsBegrenzt(I2Matrix* bild)
{
    ZeichneBinBild(bild, true);
    return 0;
}

int DistanceScanImage003::BerechneAbstandProPixelMitBild(I2Matrix* bild)
{
    // Without a usable picture the fit still runs, so 9 can be thrown in that case too.
    const bool zeichnen = Gueltig(bild);
    if (zeichnen)
        Nullen(bild);
    const int wp = zeichnen ? bild->columns : 0, hp = zeichnen ? bild->rows : 0;
    const I2Matrix& q = ebenen[quellEbene];
    const I2Matrix& d = ebenen[zielEbene];
    const double mq = ebenenMittel[quellEbene], md = ebenenMittel[zielEbene];
    const int z = q.columns;
    Kreis k;
    for (int r = 1; r < q.rows - 1; ++r) {
        const std::uint16_t* p = q.pixels + static_cast<std::ptrdiff_t>(r) * z;
        const std::uint16_t* w = d.pixels + static_cast<std::ptrdiff_t>(r) * z;
        for (int c = 1; c < z - 1; ++c) {
            const KanteExakt e(p + c, z, kruemmungsGrenze, schwelleQuadrat);
            if (!e.gerade)
                continue;
            // Keeps the fraction of the scaled brightness, which BerechneAbstandProPixel cuts off,
            // so the two can differ slightly on the same planes.
            const double hv = (md > 0.0 ? w[c] * mq / md : static_cast<double>(w[c])) - p[c];
            if (!(hv > untereDifferenz))
                continue;
            const double x = hv * e.gx / e.s, y = hv * e.gy / e.s;
            k.Punkt(x, y);
            if (zeichnen) {
                const int spalte = std::clamp(static_cast<int>((wp / 4) * x + wp / 2), 0, wp - 1);
                const int zeile = std::clamp(static_cast<int>((hp / 4) * y + hp / 2), 0, hp - 1);
                // Each pixel value counts the edge pixels that landed there.
                ++*Pixel(bild, zeile, spalte);
            }
        }
    }
    double mx, my;
    k.Loese(&mx, &my);
    // mx and my are already the centre, hence no factor 0.5 here. The circle may cover counts, and
    // it is missing if the fit throws. The fitted centre is only drawn, neither stored nor
    // returned.
    if (zeichnen)
        ZeichneKreis(bild, mx * (wp / 4), my * (hp / 4), false);
    return 0;
}
