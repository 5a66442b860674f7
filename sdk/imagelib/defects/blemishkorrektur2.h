#pragma once
// Plain integer correction of points, column runs and row runs of a 16-bit Bayer mosaic: the
// base point rule, and for runs the mean of the two one-sided estimates. Also column-only
// corrections for images sampled every a-th column and b-th row.

#include <cstdint>

class CBlemishPixel;
class PunktDefektListe;
class PunktWertListe;
struct I2Matrix;

class BlemishKorrektur2
{
public:
    BlemishKorrektur2() = default;
    BlemishKorrektur2(const BlemishKorrektur2&) = delete;
    BlemishKorrektur2& operator=(const BlemishKorrektur2&) = delete;
    virtual ~BlemishKorrektur2() = default;

    // ints[0] row offset, ints[1] column offset. 1.
    virtual int SetzeParameter(const std::int32_t* ints);
    virtual int HoleParameter(std::int32_t* ints) const;

    // Every point, then every column run, then every row run. 1.
    int KorrigiereAlle(I2Matrix& bild, CBlemishPixel& liste);
    // Column entries of an image sampled every a-th column and b-th row: 0; -1 (nothing
    // corrected) for a step below 1.
    int Spaltenkorrektur(I2Matrix& bild, const PunktWertListe& spalten, std::int32_t a, std::int32_t b);
    int SpaltenkorrekturEinSchritt(I2Matrix& bild, const PunktWertListe& spalten, std::int32_t a);

    CBlemishPixel* liste = nullptr;
    I2Matrix* bild = nullptr;
    std::uint16_t* pixel = nullptr;
    std::uint16_t* ende = nullptr;
    std::int32_t rows = 0, columns = 0, lastRow = -1, lastColumn = -1, columns2 = 0, columns3 = 0;
    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t rowMargin = 3, columnMargin = 3;
    std::int32_t pointCount = 0, columnCount = 0, rowCount = 0;
    const PunktDefektListe* punkte = nullptr;
    const PunktWertListe* spalten = nullptr;
    const PunktWertListe* zeilen = nullptr;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;

private:
    void InitGeometrie(I2Matrix& b);
    void SetzeBildZeiger();
    // The one-sided rules read three pixels inward: smaller images are left alone.
    bool ZuKlein() const { return rows < 6 || columns < 6; }
    void Setze(std::uint16_t* p, std::int64_t v) const;
    // Run pixel across step s at position k of n on that axis.
    void LaufPixel(std::uint16_t* p, std::int64_t s, std::int64_t k, std::int64_t n) const;
};
