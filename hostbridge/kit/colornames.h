#pragma once

// The toolkit's colour names: 147 named colours (English and German, Windows Latin-1 bytes) and
// the nearest name of a colour, as the colour row and the preview's read-out show it.
#include <cstdint>

constexpr int kColorNameCount = 147;

// Index of the nearest named colour to a packed 0xRRGGBB value; channels of the names count as
// at least 10, ties go to the earlier name, and a colour farther than 255 from all gives 0.
int NearestColorIndex(uint32_t rgb);
// The English name, or the German one when german is non-zero; null outside 0 .. 146.
const char* ColorName(int index, int german);
// The packed 0xRRGGBB value; 0 outside 0 .. 146.
uint32_t ColorValue(int index);
// A hue estimate in degrees of a COLORREF (0x00BBGGRR); -1 when no branch applies.
double ColorHue(uint32_t colorref);
