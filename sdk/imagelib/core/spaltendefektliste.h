#pragma once

#include "unterliste.h"

#include <cstdint>

struct SpaltenDefekt
{
    std::int32_t column = 0;
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
    std::int32_t value = 0;  // a sort key or a value of the user's own
};

// Column entries with a fourth value.
class SpaltenDefektListe : public UnterListe<SpaltenDefekt>
{
public:
    explicit SpaltenDefektListe(std::int32_t kapazitaet = 100) : UnterListe(kapazitaet) {}

    std::int32_t Add(std::int32_t column, std::int32_t firstRow, std::int32_t lastRow, std::int32_t value)
    {
        return Anhaengen(SpaltenDefekt{column, firstRow, lastRow, value});
    }
};
