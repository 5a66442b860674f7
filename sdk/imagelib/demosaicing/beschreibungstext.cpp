/*
 * Builds a fixed 20-row text block around the caller's class name and passes it to
 * BeschreibungZusammensetzen for output.
 */
#include "beschreibungstext.h"

#include "core/beschreibung.h"

#include <cstring>

int BeschreibungOhneText(const char* klassenName, std::int32_t capacity, std::int32_t* length, char* text)
{
    constexpr int kZeilen = 20;
    constexpr int kBreite = 80;
    char zeilen[kZeilen][kBreite] = {};
    // Copying at most 79 characters into zeroed rows keeps each row terminated.
    std::strncpy(zeilen[0], klassenName, kBreite - 1);
    std::strncpy(zeilen[1], "Algorithmenbeschreibung nicht vorhanden beschrieben", kBreite - 1);
    std::memset(zeilen[2], '-', 78);
    std::strncpy(zeilen[3], "xxx", kBreite - 1);
    BeschreibungZusammensetzen(capacity, length, text, kZeilen, 0, &zeilen[0][0]);
    return 1;
}
