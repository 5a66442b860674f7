/*
 * Computes a weighted window mean with the help of two companion images, the weights and the
 * normaliser. Vorbereiten stores all four images and their starts, and the weighted Start methods
 * then advance these in step, because the line filter reads all four at the same offset. A caller
 * that drives FilterZeile or FilterSpalte itself must move all four starts too.
 */
#include "zeilenfilter005.h"

int ZeilenFilter005::StartZeilen(int, const I2Matrix*, I2Matrix*)
{
    throw 8;
}

int ZeilenFilter005::StartSpalten(int, const I2Matrix*, I2Matrix*)
{
    throw 8;
}

void ZeilenFilter005::Vorbereiten(int laenge, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* normierer,
                                  const I2Matrix* gewichte)
{
    n = laenge;
    eingabe = ein;
    ausgabe = aus;
    normiererBild = normierer;
    gewichtsBild = gewichte;
    // Checks only input against output and sets only their row starts, so the other starts follow
    // here. If it throws, those keep their earlier values.
    Init();
    normiererZeile = normiererSpalte = normierer->pixels;
    gewichtZeile = gewichtSpalte = gewichte->pixels;
    spalteEin = eingabe->pixels;
    spalteAus = ausgabe->pixels;
}

int ZeilenFilter005::StartZeilenGewichtet(int laenge, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* normierer,
                                          const I2Matrix* gewichte)
{
    Vorbereiten(laenge, ein, aus, normierer, gewichte);
    for (int y = 0; y < zeilen; ++y)
    {
        FilterZeile();
        zeileEin += spalten;
        zeileAus += spalten;
        normiererZeile += spalten;
        gewichtZeile += spalten;
    }
    return 1;
}

int ZeilenFilter005::StartSpaltenGewichtet(int laenge, const I2Matrix* ein, I2Matrix* aus,
                                           const I2Matrix* normierer, const I2Matrix* gewichte)
{
    Vorbereiten(laenge, ein, aus, normierer, gewichte);
    for (int x = 0; x < spalten; ++x)
    {
        FilterSpalte();
        ++spalteEin;
        ++spalteAus;
        ++normiererSpalte;
        ++gewichtSpalte;
    }
    return 1;
}

void ZeilenFilter005::GewichteteLinie(const std::uint16_t* ein, std::uint16_t* aus, const std::uint16_t* normierer,
                                      const std::uint16_t* gewichte, std::int64_t schritt, int laenge) const
{
    Linie(
        laenge,
        [ein, gewichte, schritt](int i) {
            // Multiplied unsigned because 65535 x 65535 exceeds a signed int but still fits 32
            // unsigned bits.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(gewichte[i * schritt]) * ein[i * schritt]);
        },
        [ein, aus, normierer, schritt](int x, std::int32_t summe) {
            // The normaliser is taken as given, not derived from the weights, so it must hold the
            // window's weight sum for a true mean. Weights 1, 2, 1 over samples 10, 20, 40 sum to
            // 90; with normaliser 4 the result is (90 + 2) / 4 = 23.
            const std::int32_t teiler = normierer[x * schritt];
            aus[x * schritt] = teiler == 0
                                   ? ein[x * schritt]
                                   : static_cast<std::uint16_t>(static_cast<std::int32_t>(
                                         static_cast<std::uint32_t>(summe) + static_cast<std::uint32_t>(teiler / 2)) /
                                                                teiler);
        });
}

int ZeilenFilter005::FilterZeile()
{
    GewichteteLinie(zeileEin, zeileAus, normiererZeile, gewichtZeile, 1, spalten);
    return 1;
}

int ZeilenFilter005::FilterSpalte()
{
    GewichteteLinie(spalteEin, spalteAus, normiererSpalte, gewichtSpalte, spalten, zeilen);
    return 1;
}
