#pragma once
// Result list of the maximum search, owned by the caller: the search appends while
// anzahl < kapazitaet and never resets anzahl.

#include <cstdint>

struct MaximumEintrag
{
    std::int32_t zeile;
    std::int32_t spalte;
    std::int32_t wert;
};

class MaximaListe
{
public:
    std::int32_t kapazitaet = 0;
    std::int32_t anzahl = 0;
    MaximumEintrag* eintraege = nullptr;
};
