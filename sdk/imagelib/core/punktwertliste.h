#pragma once

#include "punktwert.h"
#include "unterliste.h"

#include <cstdint>

// Three-value entries: {column; first row; last row} for column defects and double columns,
// {row; first column; last column} for row defects, held in the PunktWert fields
// row, column and value in this order. Runs are inclusive at both ends.
class PunktWertListe : public UnterListe<PunktWert>
{
public:
    explicit PunktWertListe(std::int32_t kapazitaet = 100) : UnterListe(kapazitaet) {}

    std::int32_t Add(std::int32_t first, std::int32_t second, std::int32_t third)
    {
        PunktWert eintrag;
        eintrag.row = first;
        eintrag.column = second;
        eintrag.value = third;
        return Anhaengen(eintrag);
    }
};
