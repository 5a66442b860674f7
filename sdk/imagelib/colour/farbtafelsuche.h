#pragma once

#include <cstdint>

struct I2Matrix;
class Sensor_RGBVektor;

// Rectangular patch grid of a colour chart in pixel units.
class ColorCheckerTafelsuche_Prm
{
public:
    virtual ~ColorCheckerTafelsuche_Prm() = default;

    // Means and deviations of the Bayer channels over the middle third of every patch, column
    // by column, top to bottom; both lists emptied first. 1.
    int MissBayer(const I2Matrix& bild, Sensor_RGBVektor& mittel, Sensor_RGBVektor& abweichungen) const;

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

    // Means and deviations per patch of the grid interpolated between the corner centres,
    // along the second direction for each step along the first. 1.
    int MissBayer(const I2Matrix& bild, Sensor_RGBVektor& mittel, Sensor_RGBVektor& abweichungen) const;
    // The same grid on three planes, channel k from plane k. 1.
    static int MissEbenen(const ColorTableSearch_Prm& prm, const I2Matrix& p1, const I2Matrix& p2,
                          const I2Matrix& p3, Sensor_RGBVektor& mittel, Sensor_RGBVektor& abweichungen);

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
