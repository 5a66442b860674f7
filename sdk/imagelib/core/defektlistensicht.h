#pragma once
// What the file and table forms of a defect list see of it, by generation:
// 0 points, columns, rows; 1 adds clusters; 2 adds double columns and the correlation length.

#include <cstdint>

class BlemishSegmentListe;
class CBlemishPixel;
class PunktWertListe;

struct DefektListenSicht
{
    int generation = 0;
    CBlemishPixel* basis = nullptr;
    std::int32_t* clusterCount = nullptr;
    BlemishSegmentListe* clusters = nullptr;
    std::int32_t* doubleColumnCount = nullptr;
    PunktWertListe* doubleColumns = nullptr;
    std::int32_t* korrelationslaenge = nullptr;
};
