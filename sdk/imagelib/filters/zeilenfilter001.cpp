/*
 * Swaps the base class's mean for the bare window sum modulo 65536, so a sum of 70000 is stored as
 * 4464.
 */
#include "zeilenfilter001.h"

namespace
{

std::uint16_t Tief16(std::int32_t summe)
{
    return static_cast<std::uint16_t>(summe);
}

}  // namespace

int ZeilenFilter001::FilterZeile()
{
    EinfacheLinie(zeileEin, zeileAus, 1, spalten, Tief16);
    return 1;
}

int ZeilenFilter001::FilterSpalte()
{
    EinfacheLinie(spalteEin, spalteAus, spalten, zeilen, Tief16);
    return 1;
}
