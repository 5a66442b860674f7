/*
 * Keeps a list of per-patch weight triples in storage that may be longer than the list itself:
 * entries below count are in use, later ones are spare room for Add. The clearing and outlier
 * methods change weights in place and leave count alone, so index i keeps standing for the same
 * patch.
 */
#include "colour/xyzgewichtvektor.h"

#include "core/farbtripelvektor.h"
#include "core/ivektor.h"

#include <algorithm>
#include <cmath>

XYZGewichtVektor::XYZGewichtVektor(std::int32_t n)
{
    capacity = std::max(n, 0);
    elements.resize(static_cast<std::size_t>(capacity));
}

std::int32_t XYZGewichtVektor::Add(double wx, double wy, double wz)
{
    if (count >= capacity) {
        capacity = count + 250;
        // Growing may move the elements, so a reference taken from operator[] must not be used
        // after an Add.
        elements.resize(static_cast<std::size_t>(capacity));
    }
    elements[static_cast<std::size_t>(count)] = XYZGewicht(wx, wy, wz);
    return ++count;
}

XYZGewicht& XYZGewichtVektor::operator[](std::int32_t i)
{
    if (count == 0) {
        // Reset on every access, so a value written through an earlier reference does not show up
        // in the next read.
        leer_ = XYZGewicht();
        return leer_;
    }
    return elements[static_cast<std::size_t>(i < 0 || i >= count ? 0 : i)];
}

const XYZGewicht& XYZGewichtVektor::operator[](std::int32_t i) const
{
    return const_cast<XYZGewichtVektor&>(*this)[i];
}

int XYZGewichtVektor::LoescheBereich(std::int32_t start, std::int32_t end)
{
    // Tested before the first write, so -2 leaves the list as it was; a negative start counts as
    // 0.
    if (end > count)
        return -2;
    for (std::int32_t i = std::max(start, 0); i < end; ++i)
        elements[static_cast<std::size_t>(i)] = XYZGewicht();
    return 1;
}

int XYZGewichtVektor::LoescheMaskierte(const IVektor& maske)
{
    const std::int32_t n = std::min(count, maske.elements ? maske.n : 0);
    for (std::int32_t i = 0; i < n; ++i)
        if (maske.elements[i] != 0)
            elements[static_cast<std::size_t>(i)] = XYZGewicht();
    return 1;
}

int XYZGewichtVektor::GewichteAusreisserNach(const FarbTripelVektor& differenzen)
{
    const std::int32_t n = count;
    if (n < 2)
        return 0;
    auto laenge2 = [&](std::int32_t i) {
        const FarbTripel& d = differenzen[i];
        return d.x * d.x + d.y * d.y + d.z * d.z;
    };
    double s = 0.0;
    for (std::int32_t i = 0; i < n; ++i)
        s += laenge2(i);
    // If one residual has length L and the others are 0, the limit is 2L / sqrt(n - 1): L itself
    // for n = 5, about 0.89 L for n = 6. With five patches or fewer, no residual can therefore
    // stand out.
    const double grenze = 2.0 * std::sqrt(s / (n - 1));
    for (std::int32_t i = 0; i < n; ++i) {
        if (std::sqrt(laenge2(i)) > grenze) {
            XYZGewicht& w = elements[static_cast<std::size_t>(i)];
            w = XYZGewicht(w.x * 10.0, w.y * 10.0, w.z * 10.0);
        }
    }
    return 0;
}

int AddEinheitsgewichte(std::int32_t n, XYZGewichtVektor& gewichte)
{
    for (std::int32_t i = 0; i < n; ++i)
        gewichte.Add(1.0, 1.0, 1.0);
    return 1;
}
