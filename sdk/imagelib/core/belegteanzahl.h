#pragma once

#include <algorithm>
#include <cstdint>

// The number of entries of a sub-list that a walk over its count member may visit: the
// count member, but never more than the entries the sub-list holds (after a failed read the
// members may keep counts the sub-lists never received).
template <class Liste>
std::int32_t BelegteAnzahl(std::int32_t zaehler, const Liste& liste)
{
    return std::clamp(zaehler, 0, liste.Gueltig());
}
