#pragma once
// Description text shared by every demosaicing class: none of them has its own, so each
// returns its line's class name and the "no description" lines.

#include <cstdint>

int BeschreibungOhneText(const char* klassenName, std::int32_t capacity, std::int32_t* length, char* text);
