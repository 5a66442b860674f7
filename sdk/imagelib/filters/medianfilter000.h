#pragma once
// Median of the (2n + 1) x (2n + 1) window; a border of n pixels is copied. 3 x 3 and 5 x 5
// run branch-free selection networks over whole rows, on columns sorted once per row. Larger
// windows are kept sorted as they slide along a row: each step replaces the oldest column's
// 2n + 1 slots by insertion, so only a row's first window pays a full sort.

#include "core/i2matrix.h"

#include <cstdint>

class MedianFilter000
{
public:
    MedianFilter000() = default;
    MedianFilter000(const MedianFilter000&) = delete;
    MedianFilter000& operator=(const MedianFilter000&) = delete;
    virtual ~MedianFilter000();

    // 1. Throws Init's int (8 sizes differ, 7 n < 1 or 2n + 1 > columns - 2 or > rows - 2,
    // 2 no memory) before writing anything.
    virtual int Start(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int Init();
    virtual int Freigabe();
    virtual int FensterLaden();
    virtual int SortiereNachRangAlternativ();
    virtual int RaengeAlternativ();
    virtual int SortiereFenster();
    virtual int RaengeAusPositionen();
    virtual int ErsetzeWert(int slot, std::uint16_t wert);

protected:
    // One row by the sliding sorted window, the route for n > 2.
    void SchiebeSortiertesFenster();

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    const std::uint16_t* lesen = nullptr;
    std::uint16_t* schreiben = nullptr;
    const std::uint16_t* eingabeZeile = nullptr;
    std::uint16_t* ausgabeZeile = nullptr;
    std::uint16_t* fenster = nullptr;
    std::int32_t* rangVonSlot = nullptr;
    std::int32_t* slotAufRang = nullptr;
    std::int32_t ersatzSlot = 0;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
    std::int32_t fensterGroesse = 0;
    std::int32_t medianRang = 0;
};
