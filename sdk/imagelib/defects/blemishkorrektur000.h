#pragma once
// Point, column and row correction of a 16-bit Bayer mosaic in place from a defect list. Every
// estimate mixes same-colour neighbours (even distances) with the other colour (odd distances)
// along a line, so the rules hold for every Bayer phase.

#include <cstdint>

class CBlemishPixel;
class PunktDefektListe;
class PunktWertListe;
struct I2Matrix;

class BlemishKorrektur000
{
public:
    BlemishKorrektur000() = default;
    BlemishKorrektur000(const BlemishKorrektur000&) = delete;
    BlemishKorrektur000& operator=(const BlemishKorrektur000&) = delete;
    virtual ~BlemishKorrektur000() = default;

    // Points, then columns, then rows of the list, each group from its first entry. 1.
    virtual int Start(I2Matrix& bild, CBlemishPixel& liste);
    // Stores the image without a list and derives the geometry. 0.
    virtual int Init(I2Matrix& bild);
    virtual int InitGeometrie();
    virtual int SetzeBildZeiger();
    // 1 corrected, 0 outside the image (skipped).
    virtual int KorrigierePunkt(std::int32_t i);
    virtual int KorrigiereZeile(std::int32_t i);
    virtual int KorrigiereSpalte(std::int32_t i);
    // ints[0] row offset, ints[1] column offset (list coordinate - offset = image coordinate). 1.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints) const;

    CBlemishPixel* liste = nullptr;
    I2Matrix* bild = nullptr;
    std::uint16_t* pixel = nullptr;
    std::uint16_t* ende = nullptr;
    std::int32_t rows = 0, columns = 0, lastRow = -1, lastColumn = -1, columns2 = 0, columns3 = 0;
    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t rowMargin = 3, columnMargin = 3;
    std::int32_t pointCount = 0, columnCount = 0, rowCount = 0, reserve = 0;
    const PunktDefektListe* punkte = nullptr;
    const PunktWertListe* spalten = nullptr;
    const PunktWertListe* zeilen = nullptr;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;

protected:
    // Image coordinates of an entry in 64 bits, so extreme entries fall outside.
    std::int64_t BildZeile(std::int64_t listenZeile) const { return listenZeile - rowOffset; }
    std::int64_t BildSpalte(std::int64_t listenSpalte) const { return listenSpalte - columnOffset; }
    std::int64_t Index(std::int64_t r, std::int64_t c) const { return r * columns + c; }
    // The base's one-sided rules read three pixels inward: smaller images are left alone.
    bool ZuKlein() const { return rows < 6 || columns < 6; }
    // A column (or row) run in image coordinates clipped into the image: its line and the range
    // along it. False when it lies outside.
    bool LaufBereich(const PunktWertListe& liste, std::int32_t i, bool spalte, std::int64_t& linie, std::int64_t& von,
                     std::int64_t& bis) const;
};
