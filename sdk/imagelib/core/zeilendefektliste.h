#pragma once

#include "unterliste.h"

#include <cstdint>

struct ZeilenDefekt
{
    std::int32_t row = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = 0;
    std::int32_t value = 0;  // a sort key or a value of the user's own
};

// Row entries with a fourth value.
class ZeilenDefektListe : public UnterListe<ZeilenDefekt>
{
public:
    explicit ZeilenDefektListe(std::int32_t kapazitaet = 100) : UnterListe(kapazitaet) {}

    std::int32_t Add(std::int32_t row, std::int32_t firstColumn, std::int32_t lastColumn, std::int32_t value)
    {
        return Anhaengen(ZeilenDefekt{row, firstColumn, lastColumn, value});
    }
};
