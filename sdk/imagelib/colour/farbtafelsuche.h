#pragma once

#include <cstdint>

// Rectangular patch grid of a colour chart in pixel units.
class ColorCheckerTafelsuche_Prm
{
public:
    virtual ~ColorCheckerTafelsuche_Prm() = default;

    std::int32_t ersteZeileOben = 0;
    std::int32_t ersteZeileUnten = 0;
    std::int32_t zweiteZeileOben = 0;
    std::int32_t felderJeSpalte = 0;
    std::int32_t ersteSpalteLinks = 0;
    std::int32_t ersteSpalteRechts = 0;
    std::int32_t zweiteSpalteLinks = 0;
    std::int32_t felderJeZeile = 0;
    // Bit 1: the measured colour starts on an odd row; bit 0: on an odd column.
    std::int32_t bayerPhase = 0;
};

// Patch grid given by the centres of its four corner patches (row, column each).
class ColorTableSearch_Prm
{
public:
    virtual ~ColorTableSearch_Prm() = default;

    double ecke1Zeile = 0.0, ecke1Spalte = 0.0;
    double ecke2Zeile = 0.0, ecke2Spalte = 0.0;
    double ecke3Zeile = 0.0, ecke3Spalte = 0.0;
    double ecke4Zeile = 0.0, ecke4Spalte = 0.0;
    std::int32_t anzahl1 = 0;
    std::int32_t anzahl2 = 0;
    double halbeHoehe = 0.0;
    double halbeBreite = 0.0;
    std::int32_t bayerPhase = 0;
};
