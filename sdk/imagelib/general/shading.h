#pragma once
// Shading correction kernels, in place over rows x columns pixels. Products are 64-bit and
// shifted arithmetically; results are clipped to 0..255 (8-bit) or 0..maximum (16-bit). The
// 8-bit forms reduce offset and black values by k = ReduktionAufAchtBit(maximum) bits. They
// check nothing; 0.

#include <cstdint>

// Smallest k >= 0 with (maximum >> k) <= 255.
int ReduktionAufAchtBit(int maximum);

// v = p + (offset >> k) - (black >> k).
int BlackShadingI1(int spalten, int zeilen, std::uint8_t* p, const std::uint16_t* schwarz, int offset, int maximum);
// v = p + offset - black.
int BlackShadingI2(int spalten, int zeilen, std::uint16_t* p, const std::uint16_t* schwarz, int offset, int maximum);
// o = offset >> k; v = ((p - o) x factor >> s) + o.
int WhiteShadingI1(int spalten, int zeilen, std::uint8_t* p, const std::uint16_t* faktoren, int s, int offset,
                   int maximum);
// v = ((p - offset) x factor >> s) + offset.
int WhiteShadingI2(int spalten, int zeilen, std::uint16_t* p, const std::uint16_t* faktoren, int s, int offset,
                   int maximum);
// v = ((p - (black >> k)) x factor >> s) + (offset >> k).
int BlackWhiteShadingI1(int spalten, int zeilen, std::uint8_t* p, const std::uint16_t* schwarz,
                        const std::uint16_t* faktoren, int s, int offset, int maximum);
// v = ((p - black) x factor >> s) + offset.
int BlackWhiteShadingI2(int spalten, int zeilen, std::uint16_t* p, const std::uint16_t* schwarz,
                        const std::uint16_t* faktoren, int s, int offset, int maximum);
