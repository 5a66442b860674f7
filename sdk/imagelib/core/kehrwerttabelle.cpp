#include "kehrwerttabelle.h"

#include <mutex>

namespace {
float tabelle[kKehrwertAnzahl];
std::once_flag gefuellt;

void Fuellen()
{
    tabelle[0] = 1.0f;
    for (std::int32_t i = 1; i < kKehrwertAnzahl; ++i)
        tabelle[i] = static_cast<float>(1.0 / i);
}
} // namespace

const float* KehrwertTabelle()
{
    std::call_once(gefuellt, Fuellen);
    return tabelle;
}
