#pragma once
// Local maxima: pixels that are the selected maximum of their own (2n + 1) x (2n + 1)
// window. The window maxima are carried from the left neighbour and from the row above, so
// most centres examine only one new column, row or corner pixel. Ties go to the pixel
// examined later. Frames without a tied maximum at a centre take a row-wise route by value.

#include "core/i2matrix.h"
#include "maximaliste.h"

#include <cstddef>
#include <cstdint>

class MaximumSuche000
{
public:
    MaximumSuche000() = default;
    MaximumSuche000(const MaximumSuche000&) = delete;
    MaximumSuche000& operator=(const MaximumSuche000&) = delete;
    virtual ~MaximumSuche000();

    // 1. Throw the init's int (8 sizes differ, StartBild only; 7 n < 1 or 2n + 1 > columns
    // or > rows; 2 no memory) before writing anything.
    virtual int StartListe(int n, const I2Matrix& ein, MaximaListe& liste);
    virtual int StartBild(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int InitBild();
    virtual int InitListe();
    virtual int Freigabe();
    virtual int SucheFenster();
    virtual int NeueZeileUnten();
    virtual int NeueSpalteRechts();
    virtual int NeueEcke();
    virtual int MarkiereMaximum();
    virtual int SpeichereMaximum();
    virtual int NaechsteZeile();

protected:
    struct Eintrag
    {
        std::int32_t zeile;
        std::int32_t spalte;
        std::int32_t wert;
    };
    int Gemeinsam();
    // Marks or lists every centre that equals its window maximum and is its only occurrence
    // there; without ties that is exactly the carried selection. False (list count restored)
    // at the first centre whose maximum is tied, which needs the carried order.
    bool EindeutigeMaxima(bool bild);
    void Lauf(bool bild);
    std::uint16_t Pixel(int zeile, int spalte) const
    {
        return eingabe->pixels[static_cast<std::size_t>(zeile) * spalten + spalte];
    }

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    const std::uint16_t* zentrum = nullptr;
    const std::uint16_t* zeilenAnfang = nullptr;
    std::uint16_t* ausgabeDaten = nullptr;
    MaximaListe* liste = nullptr;
    std::ptrdiff_t versatzObenLinks = 0;
    std::ptrdiff_t versatzObenRechts = 0;
    std::ptrdiff_t versatzUntenLinks = 0;
    std::ptrdiff_t versatzUntenRechts = 0;
    Eintrag* aktuelleZeile = nullptr;
    Eintrag* vorigeZeile = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
};
