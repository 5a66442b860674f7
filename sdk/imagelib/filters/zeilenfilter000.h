#pragma once
// One-dimensional box window of 2n + 1 samples along every row or column, mirrored at the
// line ends (the end sample not repeated), by a running sum: ZeilenFilter000 writes the
// window mean, ZeilenFilter001 the window sum (low 16 bits), ZeilenFilter005 a weighted mean.
//
// Callers may drive the steps themselves: set n and the images, Init, set the row or column
// starts, then FilterZeile per row or FilterSpalte per column.

#include "core/i2matrix.h"

#include <cstdint>

class ZeilenFilter000
{
public:
    ZeilenFilter000() = default;
    ZeilenFilter000(const ZeilenFilter000&) = delete;
    ZeilenFilter000& operator=(const ZeilenFilter000&) = delete;
    virtual ~ZeilenFilter000() = default;

    // Every row (column) of ein into aus. 1; Init's exceptions leave the call.
    virtual int StartZeilen(int n, const I2Matrix* ein, I2Matrix* aus);
    virtual int StartSpalten(int n, const I2Matrix* ein, I2Matrix* aus);
    // Throws the int 8 when the images differ in size or share their pixels, 7 when n < 1 or
    // 2n + 1 exceeds columns - 2 or rows - 2; else sets the size, the window and the row
    // starts. 1.
    virtual int Init();
    virtual int Freigabe();
    // The line at the current row (column) start; the starts do not move. 1.
    virtual int FilterZeile();
    virtual int FilterSpalte();

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    const std::uint16_t* lese = nullptr;
    std::uint16_t* schreib = nullptr;
    const std::uint16_t* zeileEin = nullptr;
    std::uint16_t* zeileAus = nullptr;
    const std::uint16_t* spalteEin = nullptr;
    std::uint16_t* spalteAus = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;

protected:
    // Window means of one line.
    void MittelLinie(const std::uint16_t* ein, std::uint16_t* aus, std::int64_t schritt, int laenge) const;
    // Runs the mirrored running sum over a line of `laenge` samples `schritt` apart; wert(i)
    // is the summed term at position i, schreibe(x, summe) stores output x. Sums wrap as
    // 32-bit ints.
    template <class Wert, class Schreibe>
    void Linie(int laenge, Wert wert, Schreibe schreibe) const
    {
        std::uint32_t s = 0;
        for (int i = 0; i <= n; ++i)
            s += 2u * static_cast<std::uint32_t>(wert(i));
        s -= static_cast<std::uint32_t>(wert(0));
        schreibe(0, static_cast<std::int32_t>(s));
        for (int x = 1; x <= n; ++x)
        {
            s += static_cast<std::uint32_t>(wert(x + n)) - static_cast<std::uint32_t>(wert(n - x + 1));
            schreibe(x, static_cast<std::int32_t>(s));
        }
        for (int x = n + 1; x <= laenge - n - 1; ++x)
        {
            s += static_cast<std::uint32_t>(wert(x + n)) - static_cast<std::uint32_t>(wert(x - n - 1));
            schreibe(x, static_cast<std::int32_t>(s));
        }
        for (int x = laenge - n; x < laenge; ++x)
        {
            s += static_cast<std::uint32_t>(wert(2 * (laenge - 1) - (x + n))) -
                 static_cast<std::uint32_t>(wert(x - n - 1));
            schreibe(x, static_cast<std::int32_t>(s));
        }
    }

    // The line of a row (schritt 1) or column (schritt columns) with the output rule
    // ausgabe(summe) of the plain filters.
    template <class Regel>
    void EinfacheLinie(const std::uint16_t* ein, std::uint16_t* aus, std::int64_t schritt, int laenge,
                       Regel regel) const
    {
        Linie(
            laenge, [ein, schritt](int i) { return static_cast<std::int32_t>(ein[i * schritt]); },
            [aus, schritt, regel](int x, std::int32_t summe) { aus[x * schritt] = regel(summe); });
    }
};
