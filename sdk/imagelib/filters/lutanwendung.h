#pragma once

#include <cstdint>

// Replaces each sample v of three planes of breite x hoehe samples in place by the table
// entry at min(v, anzahl); the table holds anzahl + 1 entries. 0.
int WendeLutAufDreiEbenenAn(int breite, int hoehe, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3,
                            int anzahl, const std::uint16_t* lut);
// The same for one plane. 0; nothing changes for a negative anzahl.
int WendeLutAufEbeneAn(int breite, int hoehe, std::uint16_t* ebene, int anzahl, const std::uint16_t* lut);
