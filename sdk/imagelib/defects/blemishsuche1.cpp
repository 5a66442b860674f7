/*
 * Compares every inner pixel with three neighbours on each side, horizontally and vertically, and
 * classifies it as point, column or row defect by thresholds derived from the spread of those
 * measures. Start runs the passes in a fixed order: Initialisierung clears lists and sums,
 * Statistik fills the sums, the thresholds follow, Klassifikation applies them, and Auswahl copies
 * what fits the budget into the caller's list. The passes hand their results on through members
 * such as n, T1, T2 and the three working lists, so a step moved forward would read stale values.
 * Durchlauf does the scanning for each pass and gives both measures to a callback.
 */
#include "blemishsuche1.h"

#include "bildpruefung.h"

#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// A threshold from a double: NaN gives 0, values beyond int are clamped.
std::int32_t AlsSchwelle(double x)
{
    // Only NaN differs from itself; std::clamp would let it through to the cast.
    if (x != x)
        return 0;
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(x, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Histogram bin of a non-negative value: bins of width w, 150 the overflow. A width of 0 or
// NaN puts 0 in bin 0 and every other value in the overflow.
int Bin(std::int32_t wert, double w)
{
    // Written as a negation so that a NaN width takes this branch too.
    if (!(w > 0))
        return wert == 0 ? 0 : BlemishSuche2::kBins - 1;
    const double x = wert / w;
    // The limit is applied before the cast, so a large quotient cannot leave the int range. With w
    // = 10 a value of 25 lands in bin 2, while 5000 gives 500 and lands in bin 150.
    return static_cast<int>(std::min(x, static_cast<double>(BlemishSuche2::kBins - 1)));
}

// h and v are 0 for inconspicuous, 1 for deviating and 2 for rough surroundings. A column defect
// stands out horizontally but agrees with its vertical neighbours, so (1, 0) gives 2 for column
// and (0, 1) gives 3 for row. (1, 1) gives 1 for point, (2, 2) gives 4 for undecided, and 0 means
// no defect.
int Klasse(int h, int v)
{
    static constexpr int kTabelle[3][3] = {{0, 3, 0}, {2, 1, 2}, {0, 3, 4}};
    return kTabelle[h][v];
}

}  // namespace

// Predicts q[0] from the mean of its direct neighbours plus the mean of d1 and d2, the bends on
// either side. abweichung is positive for a pixel that is too dark: with 100 all around and 60 in
// the centre, d1 = d2 = 0, glatt = 0 and abweichung = 40. It reads from q[-3 * s] to q[3 * s], so
// the caller must keep that range inside the image.
BlemishSuche1::Messung BlemishSuche1::Messe(const std::uint16_t* q, std::ptrdiff_t s)
{
    const std::int32_t a = q[-s], b = q[s];
    const std::int32_t d1 = q[-2 * s] - ((q[-3 * s] + a) >> 1);
    const std::int32_t d2 = q[2 * s] - ((q[3 * s] + b) >> 1);
    const std::int32_t d12 = std::abs(d1 - d2);
    return {d12 + std::abs(a - b), ((a + b) >> 1) + (d1 + d2) / 2 - q[0], d12};
}

template <class F>
void BlemishSuche1::Durchlauf(F&& f) const
{
    const std::int32_t zeilenAnzahl = bild_->rows, spaltenAnzahl = bild_->columns;
    const std::ptrdiff_t s = spaltenAnzahl;
    // The margin equals the reach of Messe. An image with fewer than 7 rows or columns produces no
    // call at all. Klassifikation depends on this row-by-row order to extend its runs.
    for (std::int32_t r = kRand; r < zeilenAnzahl - kRand; ++r) {
        const std::uint16_t* zeile = bild_->pixels + static_cast<std::ptrdiff_t>(r) * s;
        for (std::int32_t c = kRand; c < spaltenAnzahl - kRand; ++c)
            f(r, c, Messe(zeile + c, 1), Messe(zeile + c, s));
    }
}

int BlemishSuche1::Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    if (!BildGueltig(bild) || !defekte)
        return 8;
    bild_ = bild;
    defekte_ = defekte;
    unklassifiziert = 0;
    punkte.Leere();
    spalten.Leere();
    zeilen.Leere();
    // Asks for at least the present capacity, so a list that grew in an earlier run is not cut
    // back.
    punkte.SetzeKapazitaet(std::max(punkte.capacity, 1000));
    spalten.SetzeKapazitaet(std::max(spalten.capacity, 100));
    zeilen.SetzeKapazitaet(std::max(zeilen.capacity, 100));
    T1 = T2 = 200;
    summeGlatt = summeGlatt2 = summeAbw = summeAbw2 = 0;
    n = 0;
    defekte->Zeilenanzahl = bild->rows;
    defekte->Spaltenanzahl = bild->columns;
    return 0;
}

void BlemishSuche1::Statistik()
{
    Durchlauf([this](std::int32_t, std::int32_t, const Messung& h, const Messung& v) {
        for (const Messung* m : {&h, &v}) {
            const double g = m->glatt, e = m->abweichung;
            summeGlatt += g;
            summeGlatt2 += g * g;
            summeAbw += e;
            summeAbw2 += e * e;
        }
        // Both directions go into the same sums, so n is twice the number of inner pixels.
        n += 2;
    });
}

void BlemishSuche1::Streuung(double& g, double& e) const
{
    if (n <= 1) {
        g = e = 1000;
        return;
    }
    // Sample variance from the running sums. If rounding leaves it slightly below zero, sqrt
    // returns NaN, which Bin and AlsSchwelle both handle.
    g = std::sqrt((summeGlatt2 - summeGlatt * summeGlatt / n) / (n - 1)) / 4;
    e = std::sqrt((summeAbw2 - summeAbw * summeAbw / n) / (n - 1)) / 4;
}

void BlemishSuche1::Klassifikation()
{
    Durchlauf([this](std::int32_t r, std::int32_t c, const Messung& h, const Messung& v) {
        // Roughness is tested first: at or above T1 the deviation is not looked at, and staerke
        // counts such a direction as 0.
        auto index = [this](const Messung& m) { return m.glatt >= T1 ? 2 : (std::abs(m.abweichung) > T2 ? 1 : 0); };
        auto staerke = [this](const Messung& m) { return m.glatt < T1 ? std::abs(m.abweichung) : 0; };
        const std::int32_t f = staerke(h), m = staerke(v);
        switch (Klasse(index(h), index(v))) {
        case 1:
            punkte.Add(r, c, std::max(f, m));
            break;
        case 2: {
            // A run that can still grow ends exactly at r - 1. Hits in one column at rows 5, 6 and
            // 8 give the runs 5..6 and 8..8. The return leaves only the lambda, and the scan goes
            // on with the next pixel.
            for (std::int32_t i = 0; i < spalten.count; ++i) {
                SpaltenDefekt& s = spalten[i];
                if (s.column == c && s.lastRow == r - 1) {
                    s.lastRow = r;
                    s.value += f;
                    return;
                }
            }
            spalten.Add(c, r, r, f);
            break;
        }
        case 3: {
            // Works like the column case, but with the vertical strength m, since a row defect
            // stands out from the pixels above and below.
            for (std::int32_t i = 0; i < zeilen.count; ++i) {
                ZeilenDefekt& z = zeilen[i];
                if (z.row == r && z.lastColumn == c - 1) {
                    z.lastColumn = c;
                    z.value += m;
                    return;
                }
            }
            zeilen.Add(r, c, c, m);
            break;
        }
        case 4:
            ++unklassifiziert;
            break;
        default:
            break;
        }
    });
    // These counts cover everything found; Auswahl replaces them with the number of entries it
    // keeps.
    defekte_->pointCount = punkte.count;
    defekte_->columnCount = spalten.count;
    defekte_->rowCount = zeilen.count;
}

void BlemishSuche1::Auswahl()
{
    // Space needed: 16 fixed, 2 per point and 3 per run. 100 points, 10 columns and 5 rows need 16
    // + 200 + 45 = 261.
    const std::int64_t bedarf = 16 + 2 * std::int64_t{punkte.count} + 3 * (std::int64_t{spalten.count} + zeilen.count);
    std::vector<std::int32_t> ip(static_cast<std::size_t>(punkte.count)), is(static_cast<std::size_t>(spalten.count)),
        iz(static_cast<std::size_t>(zeilen.count));
    for (std::size_t k = 0; k < ip.size(); ++k)
        ip[k] = static_cast<std::int32_t>(k);
    for (std::size_t k = 0; k < is.size(); ++k)
        is[k] = static_cast<std::int32_t>(k);
    for (std::size_t k = 0; k < iz.size(); ++k)
        iz[k] = static_cast<std::int32_t>(k);
    std::size_t np = ip.size(), ns = is.size(), nz = iz.size();
    if (bedarf > budget) {
        auto mittel = [](std::int64_t summe, std::int64_t erste, std::int64_t letzte) { return summe / (letzte - erste + 1); };
        auto ms = [&](std::int32_t i) { const SpaltenDefekt& s = spalten[i]; return mittel(s.value, s.firstRow, s.lastRow); };
        auto mz = [&](std::int32_t i) { const ZeilenDefekt& z = zeilen[i]; return mittel(z.value, z.firstColumn, z.lastColumn); };
        // Only the indices are sorted, strongest first, and equal values keep the order in which
        // they were found. Runs are ordered by summed strength, while the merge below compares
        // them by their mean per pixel: a run of 4 rows with value 800 competes as 200.
        std::stable_sort(ip.begin(), ip.end(), [&](std::int32_t a, std::int32_t b) { return punkte[a].value > punkte[b].value; });
        std::stable_sort(is.begin(), is.end(), [&](std::int32_t a, std::int32_t b) { return spalten[a].value > spalten[b].value; });
        std::stable_sort(iz.begin(), iz.end(), [&](std::int32_t a, std::int32_t b) { return zeilen[a].value > zeilen[b].value; });
        std::int64_t benutzt = 16;
        std::size_t p = 0, s = 0, z = 0;
        // Each round takes the strongest head of the three lists. On a tie a point goes before a
        // run and a column before a row. An exhausted list counts as 0, and the loop ends when no
        // head is above 0.
        for (;;) {
            const std::int64_t sp = p < ip.size() ? std::max<std::int64_t>(punkte[ip[p]].value, 0) : 0;
            const std::int64_t ss = s < is.size() ? ms(is[s]) : 0;
            if (z < iz.size() && mz(iz[z]) > sp && mz(iz[z]) > ss) {
                // Ends the whole merge, not just this list, and keeps usage below the budget. With
                // a budget of 22 the first run raises 16 to 19, and the next one stops at 19 >=
                // 19.
                if (benutzt >= budget - 3)
                    break;
                benutzt += 3;
                ++z;
            } else if (s < is.size() && ss > sp) {
                if (benutzt >= budget - 3)
                    break;
                benutzt += 3;
                ++s;
            } else if (p < ip.size() && sp > 0) {
                if (benutzt >= budget - 2)
                    break;
                benutzt += 2;
                ++p;
            } else {
                break;
            }
        }
        np = p;
        ns = s;
        nz = z;
    }
    // np, ns and nz say how many leading indices to copy: all of them in the order found if the
    // budget suffices, otherwise the strongest.
    defekte_->points.SetzeKapazitaet(static_cast<std::int32_t>(np));
    defekte_->points.Leere();
    for (std::size_t k = 0; k < np; ++k)
        defekte_->points.Add(punkte[ip[k]].row, punkte[ip[k]].column);
    defekte_->columnDefects.SetzeKapazitaet(static_cast<std::int32_t>(ns));
    defekte_->columnDefects.Leere();
    for (std::size_t k = 0; k < ns; ++k) {
        const SpaltenDefekt& e = spalten[is[k]];
        defekte_->columnDefects.Add(e.column, e.firstRow, e.lastRow);
    }
    defekte_->rowDefects.SetzeKapazitaet(static_cast<std::int32_t>(nz));
    defekte_->rowDefects.Leere();
    for (std::size_t k = 0; k < nz; ++k) {
        const ZeilenDefekt& e = zeilen[iz[k]];
        defekte_->rowDefects.Add(e.row, e.firstColumn, e.lastColumn);
    }
    defekte_->pointCount = defekte_->points.count;
    defekte_->columnCount = defekte_->columnDefects.count;
    defekte_->rowCount = defekte_->rowDefects.count;
}

int BlemishSuche1::SetzeParameter(const std::int32_t* ints, const double* /*doubles*/)
{
    if (ints)
        budget = ints[0];
    return 0;
}

int BlemishSuche1::HoleParameter(std::int32_t* ints, double* /*doubles*/) const
{
    if (ints)
        ints[0] = budget;
    return 0;
}

int BlemishSuche2::Initialisierung(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    // Histogramm only increments, so counts from an earlier image would shift the quantiles.
    std::fill(std::begin(histogramm1), std::end(histogramm1), 0);
    std::fill(std::begin(histogramm2), std::end(histogramm2), 0);
    return BlemishSuche1::Initialisierung(bild, defekte);
}

void BlemishSuche2::Histogramm()
{
    Durchlauf([this](std::int32_t, std::int32_t, const Messung& h, const Messung& v) {
        for (const Messung* m : {&h, &v}) {
            // histogramm1 takes d12, which is glatt without its |a - b| part.
            ++histogramm1[Bin(m->d12, w1)];
            ++histogramm2[Bin(std::abs(m->abweichung), w2)];
        }
    });
}

void BlemishSuche2::Schwellen()
{
    if (n <= 1) {
        T1 = T2 = 200;
        return;
    }
    // Looks for the first bin at which the running sum reaches 99.5 % of the samples and uses its
    // upper edge. For n = 2000, m is 1990; if bin 12 reaches it, 13 is returned, and a width of 4
    // gives a threshold of 52.
    const std::int64_t m = static_cast<std::int64_t>(0.995 * n);
    auto anzahl = [m](const std::int32_t* h) {
        std::int64_t summe = 0;
        for (int k = 0; k < kBins; ++k) {
            summe += h[k];
            if (summe >= m)
                return k + 1;
        }
        return kBins;
    };
    T1 = AlsSchwelle(anzahl(histogramm1) * w1);
    T2 = AlsSchwelle(anzahl(histogramm2) * w2);
}

int BlemishSuche2::Start(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    if (const int rc = Initialisierung(bild, defekte))
        return rc;
    Statistik();
    // The widths must be set before Histogramm divides by them and Schwellen multiplies by them.
    Streuung(w1, w2);
    Histogramm();
    Schwellen();
    Klassifikation();
    Auswahl();
    return 1;
}

void BlemishSuche4::Schwellen()
{
    if (n <= 1) {
        T1 = T2 = 200;
        return;
    }
    Streuung(w1, w2);
    // Streuung has already divided by 4, so the default factor 20 means five standard deviations:
    // a standard deviation of 40 gives w1 = 10 and T1 = 200.
    T1 = AlsSchwelle(w1 * k1);
    T2 = AlsSchwelle(w2 * k2);
}

int BlemishSuche4::Start(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    if (const int rc = Initialisierung(bild, defekte))
        return rc;
    Statistik();
    Schwellen();
    Klassifikation();
    Auswahl();
    return 1;
}

int BlemishSuche4::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    BlemishSuche1::SetzeParameter(ints, doubles);
    // Either array may be null; its values then stay as they are.
    if (doubles) {
        k1 = doubles[0];
        k2 = doubles[1];
    }
    return 0;
}

int BlemishSuche4::HoleParameter(std::int32_t* ints, double* doubles) const
{
    BlemishSuche1::HoleParameter(ints, doubles);
    if (doubles) {
        doubles[0] = k1;
        doubles[1] = k2;
    }
    return 0;
}
