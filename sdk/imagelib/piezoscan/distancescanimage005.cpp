/*
 * Measures the shift between two image planes by dividing each usable pixel's brightness change by
 * its dominant gradient component and averaging per direction. MessePaar and VerketteScan receive
 * a callback that ends in BerechneAchsenVerschiebung, which reads the planes and means at
 * quellEbene and zielEbene and leaves its result in verschiebungX and verschiebungY. Both
 * estimates share the loop in Schaetze and differ in the rule that picks a pixel and its
 * direction. DistanceScanImage006 takes that rule from Richtung, whose two limits are set by
 * SchwellenKalibrierung, so the calibration belongs before the estimate.
 */
#include "piezoscan/distancescanimage005.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The call is virtual, so a DistanceScanImage006 runs its own estimate here. The downcast is
// unchecked: the object must really be a DistanceScanImage005 or derived from it.
void Achsen(DistanceScanImage002& o)
{
    static_cast<DistanceScanImage005&>(o).BerechneAchsenVerschiebung();
}

void AchsenMitProtokoll(DistanceScanImage002& o)
{
    static_cast<DistanceScanImage005&>(o).BerechneAchsenVerschiebung();
    o.ProtokolliereUndMelde("AchsenVerschiebung");
}

// Sums of d / g for the pixels of one direction.
struct Achse {
    std::int64_t anzahl = 0;
    double summe = 0.0;
};

// The displacement: mean of d / g per direction; 9 unless both count more than the minimum.
void Mittle(const Achse& x, const Achse& y, std::int64_t minimum, double* dx, double* dy)
{
    // The comparison is strict: with a minimum of 50, 50 pixels throw and 51 pass. For a minimum
    // of 0 or more it also keeps the divisions below from dividing by zero.
    if (!(x.anzahl > minimum && y.anzahl > minimum))
        throw 9;
    *dx = x.summe / x.anzahl;
    *dy = y.summe / y.anzahl;
}

} // namespace

int DistanceScanImage005::KorrigierePositionen(const CBereich* b, int n, int m, const I2Matrix* shots,
                                               ScanPosition* ein, ScanPosition* aus, double* mittel)
{
    VerketteScan(b, n, m, shots, ein, aus, mittel, &AchsenMitProtokoll, nullptr, nullptr);
    return 0;
}

int DistanceScanImage005::MesseVerschiebung(const CBereich* b, const I2Matrix* a, const I2Matrix* c, double* x,
                                            double* y)
{
    // The estimate delivers its result through the two members, so they are read only after this
    // call.
    MessePaar(b, a, c, &Achsen, nullptr, nullptr);
    *x = verschiebungX;
    *y = verschiebungY;
    return 0;
}

namespace {

// Runs the estimate's loop: wahl(p, zeile) gives 0, 1 (x) or 2 (y) and the component it divides
// by; the displacement is the mean of d / component per direction.
template <class Wahl>
void Schaetze(const I2Matrix& p, const I2Matrix& q, double mp, double mq, Wahl wahl, Achse& x, Achse& y)
{
    const int z = p.columns;
    // The outer rows and columns are left out because wahl may read the neighbours one column and
    // one row away. q is walked with p's width, so both planes need the same layout.
    for (int r = 1; r < p.rows - 1; ++r) {
        const std::uint16_t* a = p.pixels + static_cast<std::ptrdiff_t>(r) * z;
        const std::uint16_t* b = q.pixels + static_cast<std::ptrdiff_t>(r) * z;
        for (int c = 1; c < z - 1; ++c) {
            double g = 0.0;
            const int richtung = wahl(a + c, z, &g);
            if (richtung == 0)
                continue;
            // The current sample at the previous plane's brightness (as is for a black plane).
            const double d = (mq > 0.0 ? b[c] * mp / mq : static_cast<double>(b[c])) - a[c];
            Achse& ziel = richtung == 1 ? x : y;
            ++ziel.anzahl;
            // Where b(x) = a(x + s) on a slope g, the difference is about s * g and the quotient
            // about s. With means 100 and 80, samples b = 40 and a = 44 give d = 50 - 44 = 6, and
            // g = 3 makes that 2 pixels.
            ziel.summe += d / g;
        }
    }
}

} // namespace

int DistanceScanImage005::BerechneAchsenVerschiebung()
{
    const double mp = ebenenMittel[quellEbene], mq = ebenenMittel[zielEbene];
    Achse x, y;
    Schaetze(ebenen[quellEbene], ebenen[zielEbene], mp, mq,
             [&](const std::uint16_t* p, int z, double* g) {
                 const KanteExakt e(p, z, kruemmungsGrenze, schwelleQuadrat);
                 if (!e.gerade)
                     return 0;
                 // Dividing by the larger component keeps noise in d from being blown up; a tie
                 // counts for x.
                 if (std::abs(e.gx) >= std::abs(e.gy)) {
                     *g = e.gx;
                     return 1;
                 }
                 *g = e.gy;
                 return 2;
             },
             x, y);
    Mittle(x, y, binMinimum, &verschiebungX, &verschiebungY);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Thresholds per direction

int DistanceScanImage006::Richtung(const std::uint16_t* p, std::int32_t z) const
{
    const KanteGanzzahlig k(p, z, kruemmungsGrenze);
    if (!k.gerade)
        return 0;
    const int ax = std::abs(k.gx), ay = std::abs(k.gy);
    // A tie goes to x, just as in SchwellenKalibrierung. Both must split the pixels alike, or a
    // threshold would be applied to other pixels than those it was derived from.
    if (ax < ay)
        return ay > schwelleY ? 2 : 0;
    return ax > schwelleX ? 1 : 0;
}

int DistanceScanImage006::SchwellenKalibrierung()
{
    std::vector<std::int32_t> hx, hy;
    try {
        hx.assign(static_cast<std::size_t>(maximum), 0);
        hy.assign(static_cast<std::size_t>(maximum), 0);
    } catch (const std::bad_alloc&) {
        throw 2;
    }
    const I2Matrix& e = ebenen[zeilenStartEbene];
    const int z = e.columns;
    int obenX = 0, obenY = 0;
    for (int r = 1; r < e.rows - 1; ++r) {
        const std::uint16_t* p = e.pixels + static_cast<std::ptrdiff_t>(r) * z;
        for (int c = 1; c < z - 1; ++c) {
            const KanteGanzzahlig k(p + c, z, kruemmungsGrenze);
            if (!k.gerade)
                continue;
            const int ax = std::abs(k.gx), ay = std::abs(k.gy);
            if (ax < ay) {
                // Magnitudes of maximum - 1 and above share the top bin, which keeps the index
                // inside the histogram.
                const int i = std::min(ay, maximum - 1);
                ++hy[static_cast<std::size_t>(i)];
                obenY = std::max(obenY, i);
            } else {
                const int i = std::min(ax, maximum - 1);
                ++hx[static_cast<std::size_t>(i)];
                obenX = std::max(obenX, i);
            }
        }
    }
    const std::int64_t t = kantenMinimum / 2;
    // From the top down until t pixels are reached; the threshold is one below the last index
    // added, so about t pixels lie strictly above it.
    auto schwelle = [t](const std::vector<std::int32_t>& h, int oben, std::int64_t* summe) {
        // With t = 5 and counts 2, 1, 4 at indices 9, 8, 7, the sum runs 2, 3, 7 and stops at 7.
        // The result 6 lets 7, 8 and 9 pass the strict comparison in Richtung.
        int i = oben;
        *summe = 0;
        for (;;) {
            *summe += h[static_cast<std::size_t>(i)];
            if (*summe >= t || i <= 1)
                break;
            --i;
        }
        return i - 1;
    };
    std::int64_t sx = 0, sy = 0;
    schwelleX = schwelle(hx, obenX, &sx);
    schwelleY = schwelle(hy, obenY, &sy);
    // Each direction must reach t by itself; a surplus in one does not make up for the other. Both
    // members already hold the new values when this throws.
    if (sx < t || sy < t)
        throw 9;
    return 0;
}

int DistanceScanImage006::BerechneAchsenVerschiebung()
{
    Achse x, y;
    Schaetze(ebenen[quellEbene], ebenen[zielEbene], ebenenMittel[quellEbene], ebenenMittel[zielEbene],
             [&](const std::uint16_t* p, int z, double* g) {
                 const int r = Richtung(p, z);
                 // The halving is done in integers, so a difference of 7 gives 3. g stays unset
                 // for an unused pixel, which Schaetze skips before dividing.
                 if (r != 0)
                     *g = r == 1 ? (p[1] - p[-1]) / 2 : (p[z] - p[-z]) / 2;
                 return r;
             },
             x, y);
    Mittle(x, y, binMinimum, &verschiebungX, &verschiebungY);
    return 0;
}

int DistanceScanImage006::MarkiereKantenrichtungen()
{
    const I2Matrix& q = ebenen[quellEbene];
    // The mask replaces the contents of the destination plane, so that plane must be filled again
    // before a displacement is measured against it. Its border pixels are not written.
    I2Matrix& d = ebenen[zielEbene];
    const int z = q.columns;
    const std::uint16_t werte[3] = {0, static_cast<std::uint16_t>(maximum), static_cast<std::uint16_t>(maximum / 2)};
    int anzahl = 0;
    for (int r = 1; r < q.rows - 1; ++r) {
        const std::uint16_t* p = q.pixels + static_cast<std::ptrdiff_t>(r) * z;
        std::uint16_t* aus = d.pixels + static_cast<std::ptrdiff_t>(r) * d.columns;
        for (int c = 1; c < z - 1; ++c) {
            const int richtung = Richtung(p + c, z);
            aus[c] = werte[richtung];
            anzahl += richtung != 0;
        }
    }
    return anzahl;
}

int DistanceScanImage006::ZeigeKantenpixel(const CBereich* b, const I2Matrix* bild, I2Matrix* a, I2Matrix* c)
{
    return DistanceScanImage002::ZeigeKantenpixel(b, bild, a, c);
}
