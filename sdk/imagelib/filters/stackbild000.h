#pragma once
// Set of marked pixels that hands them back in raster order. Per-row column extents and a row
// extent keep taking the first pixel and writing all labels to the marked stretch only.

#include <cstdint>

class StackBild000
{
public:
    StackBild000() = default;
    StackBild000(const StackBild000&) = delete;
    StackBild000& operator=(const StackBild000&) = delete;
    virtual ~StackBild000();

    // 0, or the sum of 1 (markers), 2 (first columns) and 4 (last columns) that failed.
    int Erzeuge(int spalten, int zeilen);
    int Leeren();
    int Freigabe();
    int Anzahl() const { return anzahl; }
    bool IstGesetzt(int spalte, int zeile) const;
    // Counts a pixel already marked again; callers test first.
    int Setze(int spalte, int zeile);
    // Takes out the first marked pixel in raster order; callers check Anzahl() first.
    int Hole(int& spalte, int& zeile);
    // Writes wert at every marked pixel of `label` (same stride) and empties the set.
    int Uebertrage(std::uint16_t* label, std::uint16_t wert);
    int ZeilenbereichZuruecksetzen();

private:
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t groesse = 0;
    std::uint8_t* marker = nullptr;
    std::int32_t* ersteSpalte = nullptr;
    std::int32_t* letzteSpalte = nullptr;
    std::int32_t anzahl = 0;
    std::int32_t ersteZeile = 0xffff;
    std::int32_t letzteZeile = -1;
};
