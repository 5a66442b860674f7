// Helpers on colour lists and single colour values used by the colour management.
#include "core/farbtripelvektor.h"
#include "core/ivektor.h"

#include <algorithm>

// Works on single colour triples and lists of them, normalising, scaling, copying and summing.
// Negative components count as 0 wherever shares of a sum are formed. Copying and white
// referencing both go through MultipliziereKomponenten, which buffers its source, so
// NormiereAufReferenz may also write into its own list.
int FarbTripel::NormiereAufSumme()
{
    x = std::max(x, 0.0);
    y = std::max(y, 0.0);
    z = std::max(z, 0.0);
    const double summe = x + y + z;
    if (summe > 0.0) {
        x /= summe;
        y /= summe;
        z /= summe;
    }
    return 0;
}

namespace {
double Anteil(double teil, const FarbTripel& t)
{
    // Once a is positive, the sum below includes it and cannot be zero. For (2, -1, 2) the x share
    // is 2 / 4 = 0.5.
    const double a = std::max(teil, 0.0);
    if (a <= 0.0)
        return 0.0;
    return a / (std::max(t.x, 0.0) + std::max(t.y, 0.0) + std::max(t.z, 0.0));
}
} // namespace

double FarbTripel::AnteilX() const
{
    return Anteil(x, *this);
}

double FarbTripel::AnteilY() const
{
    return Anteil(y, *this);
}

int FarbTripelVektor::MultipliziereKomponenten(const FarbTripel& f, FarbTripelVektor& aus) const
{
    const std::int32_t n = count;
    // In place the source is read from a copy, as the output is emptied first.
    const std::vector<FarbTripel> quelle(elements.begin(), elements.begin() + n);
    aus.SetzeKapazitaet(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const FarbTripel& e = quelle[static_cast<std::size_t>(i)];
        aus.Add(e.x * f.x, e.y * f.y, e.z * f.z);
    }
    return 0;
}

int FarbTripelVektor::Kopiere(FarbTripelVektor& aus) const
{
    if (&aus == this)
        return 0;
    return MultipliziereKomponenten(FarbTripel(1.0, 1.0, 1.0), aus);
}

int FarbTripelVektor::NormiereAufReferenz(std::int32_t referenz, FarbTripelVektor& aus) const
{
    const FarbTripel r = (*this)[referenz];
    FarbTripel f(1.0, 1.0, 1.0);
    // One component at or below 0 leaves all three factors at 1, so the list comes out unscaled. A
    // reference of (2, 4, 5) gives 0.5, 0.25 and 0.2 and itself becomes (1, 1, 1).
    if (r.x > 0.0 && r.y > 0.0 && r.z > 0.0)
        f = FarbTripel(1.0 / r.x, 1.0 / r.y, 1.0 / r.z);
    return MultipliziereKomponenten(f, aus);
}

int FarbTripelVektor::HoleWert(std::int32_t index, const FarbTripelVektor& liste, FarbTripel& aus)
{
    const FarbTripel& e = liste[index];
    aus.x = e.x;
    aus.y = e.y;
    aus.z = e.z;
    return 1;
}

// The output must be another list, since it is reset before the elements are read. Its first entry
// is the scaled total, followed by one sum per full window.
int FarbTripelVektor::GleitendeSumme(FarbTripelVektor& aus) const
{
    constexpr std::int32_t kFenster = 41;
    const std::int32_t n = count;
    aus.SetzeKapazitaet(n);
    if (n == 0)
        return 0;
    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
        const FarbTripel& e = elements[static_cast<std::size_t>(i)];
        sx += e.x;
        sy += e.y;
        sz += e.z;
    }
    const double f = 1.0 + 1.0 / n;
    aus.Add(sx * f, sy * f, sz * f);
    // With n = 50, j runs from 1 to 10, giving 11 entries in all; below 41 elements only the total
    // is written.
    for (std::int32_t j = 1; j <= n - (kFenster - 1); ++j) {
        double wx = 0.0, wy = 0.0, wz = 0.0;
        for (std::int32_t k = j - 1; k < j - 1 + kFenster; ++k) {
            const FarbTripel& e = elements[static_cast<std::size_t>(k)];
            wx += e.x;
            wy += e.y;
            wz += e.z;
        }
        aus.Add(wx, wy, wz);
    }
    return aus.count;
}
