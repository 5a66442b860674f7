/*
 * Erzeuge builds the root, gain and pair tables together and swaps them in only once all are
 * filled; Aktualisiere avoids the rebuild when nothing changed.
 */
#include "wurzelluts000.h"

#include <cmath>
#include <new>

WurzelLuts000::~WurzelLuts000()
{
    delete[] wurzel;
    delete[] verstaerkung;
    delete[] paare;
}

int WurzelLuts000::Aktualisiere(int t_, int s1_, int s2_, int n_)
{
    // Without the pointer test, parameters equal to the initial values would count as already
    // built.
    if (t_ == t && s1_ == s1 && s2_ == s2 && n_ == n && wurzel)
        return 0;
    return Erzeuge(t_, s1_, s2_, n_);
}

int WurzelLuts000::Erzeuge(int t_, int s1_, int s2_, int n_)
{
    if (t_ < 1 || n_ < 0 || n_ > 65535 || s1_ < 0 || s1_ > 15 || s2_ < 0 || s2_ > 15)
        return 1;
    // All three are allocated before any member changes, so a failure keeps the old tables usable.
    auto* neuWurzel = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(n_) + 1];
    auto* neuGewinn = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(n_) + 1];
    auto* neuePaare = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(n_) + 1];
    if (!neuWurzel || !neuGewinn || !neuePaare)
    {
        delete[] neuWurzel;
        delete[] neuGewinn;
        delete[] neuePaare;
        return 2;
    }
    const double wurzelT = std::sqrt(static_cast<double>(t_));
    const double faktor1 = std::ldexp(1.0, s1_) / wurzelT;
    const double faktor2 = std::ldexp(1.0, s2_) * wurzelT;
    const auto gewinnUnten = static_cast<std::uint16_t>(1u << s2_);
    for (int i = 0; i <= n_; ++i)
    {
        const double w = std::sqrt(static_cast<double>(i));
        // At most 2^15 * 256: the low 16 bits are stored.
        neuWurzel[i] = static_cast<std::uint16_t>(static_cast<std::int64_t>(faktor1 * w + 0.5));
        // Since t_ is at least 1, the division never sees i = 0. With t = 100 and both shifts 8, i
        // = 400 gives gain 128 and root 512.
        neuGewinn[i] = i < t_ ? gewinnUnten : static_cast<std::uint16_t>(static_cast<std::int64_t>(faktor2 / w + 0.5));
        neuePaare[i] = neuGewinn[i] | static_cast<std::uint32_t>(neuWurzel[i]) << 16;
    }
    t = t_;
    s1 = s1_;
    s2 = s2_;
    n = n_;
    delete[] wurzel;
    delete[] verstaerkung;
    delete[] paare;
    wurzel = neuWurzel;
    verstaerkung = neuGewinn;
    paare = neuePaare;
    return 0;
}
