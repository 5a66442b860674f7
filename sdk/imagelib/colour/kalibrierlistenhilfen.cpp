// Calibration-set helpers on colour lists: reduced copies, sample flags and the L*a*b*
// differences of the fit in linearised L*a*b*.
#include "core/cie_lab.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dvektor.h"
#include "core/farbtripelvektor.h"
#include "core/ivektor.h"

#include <algorithm>

// Copies, in order, the entries outside the half-open range: start is left out, end is kept.
int FarbTripelVektor::KopiereOhneBereich(FarbTripelVektor& aus, std::int32_t start, std::int32_t end) const
{
    const std::int32_t n = count;
    // Exact when the range lies inside the list: 10 entries without 2 to 5 leave 10 + 2 - 5 = 7.
    aus.SetzeKapazitaet(n + start - end);
    for (std::int32_t i = 0; i < n; ++i) {
        if (i >= start && i < end)
            continue;
        const FarbTripel& e = elements[static_cast<std::size_t>(i)];
        aus.Add(e.x, e.y, e.z);
    }
    return 1;
}

int FarbTripelVektor::KopiereUnmaskierte(FarbTripelVektor& aus, const IVektor& maske) const
{
    // Entries beyond the end of the mask are not copied either: with 10 entries and a mask of 8,
    // the last two are dropped. A mask without storage copies nothing.
    const std::int32_t n = std::min(count, maske.elements ? maske.n : 0);
    aus.SetzeKapazitaet(n);
    for (std::int32_t i = 0; i < n; ++i) {
        if (maske.elements[i] != 0)
            continue;
        const FarbTripel& e = elements[static_cast<std::size_t>(i)];
        aus.Add(e.x, e.y, e.z);
    }
    return 1;
}

// Writes 1 where the weighted sum exceeds 0.01 and 0 otherwise, so exactly 0.01 gives 0.
// KopiereUnmaskierte skips nonzero entries, so with this mask it leaves the bright samples out.
// Mask entries past the shorter length keep their values, and the result is 0, not 1 as in the
// copy methods.
int FarbTripelVektor::MarkiereHelleProben(IVektor& maske, double w1, double w2, double w3, std::int32_t n) const
{
    const std::int32_t m = std::min(n, maske.elements ? maske.n : 0);
    for (std::int32_t i = 0; i < m; ++i) {
        const FarbTripel& e = (*this)[i];
        maske.elements[i] = w1 * e.x + w2 * e.y + w3 * e.z > 0.01 ? 1 : 0;
    }
    return 0;
}

namespace {
enum class Komponente { L, A, B };

// v(i) = component(XYZ_i + e_achse) - component(XYZ_i - e_achse), relative to the white.
int LabAbleitung(const CIE_XYZVektor& liste, const CIE_XYZ& weiss, DVektor& aus, Komponente k, int achse)
{
    const FarbTripel w(weiss.X, weiss.Y, weiss.Z);
    aus.Create(liste.count);
    for (std::int32_t i = 0; i < liste.count; ++i) {
        const FarbTripel& e = liste[i];
        double plus[3] = {e.x, e.y, e.z};
        double minus[3] = {e.x, e.y, e.z};
        // The two points lie 2 apart and the difference is not divided by 2, so the values are
        // twice the slope. In the Lab fit this factor enters the matrix and the right-hand side
        // alike and cancels.
        plus[achse] += 1.0;
        minus[achse] -= 1.0;
        CIE_Lab p, m;
        p.AusXYZ(plus[0], plus[1], plus[2], &w);
        m.AusXYZ(minus[0], minus[1], minus[2], &w);
        aus.elements[i] = k == Komponente::L ? p.L - m.L : k == Komponente::A ? p.a - m.a : p.b - m.b;
    }
    return 1;
}
} // namespace

// Five derivatives are enough: L* depends on Y alone, a* on X and Y, b* on Y and Z. The last
// argument picks the axis, 0 for X, 1 for Y and 2 for Z.
int CIE_XYZVektor::LabAbleitungBZ(const CIE_XYZ& weiss, DVektor& aus) const
{
    return LabAbleitung(*this, weiss, aus, Komponente::B, 2);
}

int CIE_XYZVektor::LabAbleitungBY(const CIE_XYZ& weiss, DVektor& aus) const
{
    return LabAbleitung(*this, weiss, aus, Komponente::B, 1);
}

int CIE_XYZVektor::LabAbleitungAY(const CIE_XYZ& weiss, DVektor& aus) const
{
    return LabAbleitung(*this, weiss, aus, Komponente::A, 1);
}

int CIE_XYZVektor::LabAbleitungAX(const CIE_XYZ& weiss, DVektor& aus) const
{
    return LabAbleitung(*this, weiss, aus, Komponente::A, 0);
}

int CIE_XYZVektor::LabAbleitungLY(const CIE_XYZ& weiss, DVektor& aus) const
{
    return LabAbleitung(*this, weiss, aus, Komponente::L, 1);
}
