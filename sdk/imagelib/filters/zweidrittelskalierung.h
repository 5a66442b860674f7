#pragma once
// Reduction to two thirds by area averaging: each 3 x 3 block becomes 2 x 2 with the weights
// 7282, 3641, 3641, 1820 (>> 14). Output row r (column c) reads main row 3(r/2) for even r
// and 3(r/2) + 2 for odd r, and neighbour row 3(r/2) + 1. Images are contiguous, stride =
// width (RGB: 3 x width bytes, channels scaled separately).

#include <cstdint>

// 2a / 3 (integer division).
int ZweiDrittelGroesse(int a);

// Strip count of a run over `zeilen` rows of `breite` samples: a request below 1 switches
// the OpenMP run time's dynamic adjustment on (process-wide) and asks for processors + 2;
// one strip up to 310000 samples; at least 5 rows a strip, else zeilen / 5 + 1.
int BerechneStreifenAnzahl(int angefordert, int breite, int zeilen);

// One output row of `breite` samples from the main and neighbour source rows; never more
// than two thirds of the source row stride (in samples; RGB: bytes).
void ZweiDrittelZeile8(const std::uint8_t* haupt, const std::uint8_t* nachbar, int quellSchritt, std::uint8_t* ziel,
                       int breite);
void ZweiDrittelZeile16(const std::uint16_t* haupt, const std::uint16_t* nachbar, int quellSchritt,
                        std::uint16_t* ziel, int breite);
void ZweiDrittelZeileRgb8(const std::uint8_t* haupt, const std::uint8_t* nachbar, int quellSchritt, std::uint8_t* ziel,
                          int breite);

// Output rows erste..ende-1 on the calling thread (strides in samples; RGB: bytes).
void BildKonvertierungZeilen8(int erste, int ende, const std::uint8_t* quelle, int quellSchritt, std::uint8_t* ziel,
                              int zielSchritt, int breite);
void BildKonvertierungZeilen16(int erste, int ende, const std::uint16_t* quelle, int quellSchritt,
                               std::uint16_t* ziel, int zielSchritt, int breite);
void BildKonvertierungZeilenRgb8(int erste, int ende, const std::uint8_t* quelle, int quellSchritt,
                                 std::uint8_t* ziel, int zielSchritt, int breite);

// Whole images: n = min(2W/3, zielBreite) columns, m = min(2H/3, zielHoehe) rows, over
// BerechneStreifenAnzahl(angefordert, n, 3m) strips in one OpenMP region. The result never
// depends on the strip count.
void BildKonvertierungZeilenParallel8(const std::uint8_t* quelle, int breite, int hoehe, std::uint8_t* ziel,
                                      int zielBreite, int zielHoehe, int angefordert);
void BildKonvertierungZeilenParallel(const std::uint16_t* quelle, int breite, int hoehe, std::uint16_t* ziel,
                                     int zielBreite, int zielHoehe, int angefordert);
void BildKonvertierungZeilenParallelRgb(const std::uint8_t* quelle, int breite, int hoehe, std::uint8_t* ziel,
                                        int zielBreite, int zielHoehe, int angefordert);
