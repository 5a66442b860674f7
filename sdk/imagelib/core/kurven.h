#pragma once
// Curve segments of 16-bit lookup tables: cubic Bezier segments and a two-line knee, in single
// precision. Each fills entries 0 to count - 1.

#include <cstdint>

// Cubic Bezier segment from a (slope c per entry) to b (slope d) over entries 0..count-1,
// rounded and clamped to 0..65535. -1 (table untouched) for count < 2; 0.
int ErzeugeBezierKurve(int a, int b, float c, float d, int anzahl, std::uint16_t* tabelle);
// The same parametrised over count (the curve would reach b one entry later), truncated.
// count < 1 writes nothing, count 1 only entry 0. 0.
int ErzeugeBezierKurve2(int a, int b, float c, float d, int anzahl, std::uint16_t* tabelle);
// Two lines, from a with slope c and into b with slope d, meeting at the rounded knee;
// values stored as their low 16 bits. 0.
int ErzeugeKnickKurve(int a, int b, float c, float d, int anzahl, std::uint16_t* tabelle);
