#pragma once
// Pixel classification by thresholds, pixel lists, label minima, flat-area clearing and the
// search for rows that repeat an earlier row up to a brightness factor.

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "core/ivektor.h"

#include <cstdint>

struct PixelEintrag
{
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t value = 0;
};

// A caller-owned list of pixel entries; the size fields record the image the list was
// taken from.
struct PixelListe
{
    std::int32_t Kapazitaet = 0;
    std::int32_t Anzahl = 0;
    PixelEintrag* Eintraege = nullptr;
    std::int32_t Spalten = 0;
    std::int32_t Zeilen = 0;
};

// In place: pixel >= t becomes `oben`, pixel < t becomes `unten`; a set value below 0
// leaves the pixel. 0.
int SchwellwertSetzenI2(int t, int unten, int oben, I2Matrix& bild);
// In place: < t1 -> unten; t1 .. t2 -> zwischen; > t2 -> oben. 0.
int ZweiSchwellenSetzenI2(int t1, int t2, int unten, int zwischen, int oben, I2Matrix& bild);
// All three planes below t: all three become `unten`; otherwise all three `oben`. 0.
int SchwellwertSetzenI2x3(int t, int unten, int oben, C3I2Matrizen& ebenen);

// Lists {row, column, value} of the pixels < t (unten >= 0) or >= t (oben >= 0) in scan
// order while the count is below the capacity. 1 (count untouched) unless unten and oben
// have opposite signs; else the count starts at 0 and 0 is returned.
int SchwellwertPixelListe(int t, int unten, int oben, const I2Matrix& bild, int kapazitaet, int* anzahl,
                          PixelEintrag* eintraege);
// The same on three planes: below t means all three planes below t; the value is plane 1.
int SchwellwertPixelListeI2x3(int t, int unten, int oben, const C3I2Matrizen& ebenen, int kapazitaet, int* anzahl,
                              PixelEintrag* eintraege);

// The label minima and flat-area clearing are I2Matrix::LabelMinimumSuche and
// I2Matrix::GleichflaechenLoeschen (called on the value image and the input).
// Labels: -1 for dark rows (mean below 100), i + 1 for a row proportional to the earlier
// row i, else 0. Returns the number of rows left at 0.
int ProportionaleZeilenSuche(const I2Matrix& bild, IVektor& labels);
