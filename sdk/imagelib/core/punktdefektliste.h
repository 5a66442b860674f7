#pragma once

#include "unterliste.h"

#include <cstdint>

struct PunktDefekt
{
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// Point defects {row; column}; starts with room for 1000 in a defect list.
class PunktDefektListe : public UnterListe<PunktDefekt>
{
public:
    explicit PunktDefektListe(std::int32_t kapazitaet = 1000) : UnterListe(kapazitaet) {}

    std::int32_t Add(std::int32_t row, std::int32_t column) { return Anhaengen(PunktDefekt{row, column}); }
};
