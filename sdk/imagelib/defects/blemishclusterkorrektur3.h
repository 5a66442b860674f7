#pragma once
// Cluster segments filled from their rim inwards: each pass extrapolates every pixel with a
// clean line of four pixels beside it, with a growing tolerance and a shrinking weight.

#include <cstdint>

class BlemishSegment;
class CBlemishPixel1;
struct I2Matrix;

class BlemishClusterKorrektur3
{
public:
    BlemishClusterKorrektur3() = default;
    BlemishClusterKorrektur3(const BlemishClusterKorrektur3&) = delete;
    BlemishClusterKorrektur3& operator=(const BlemishClusterKorrektur3&) = delete;
    virtual ~BlemishClusterKorrektur3() = default;

    // ints {row offset, column offset, threshold}, doubles {weight factor}; nulls are skipped.
    int SetzeParameter(const std::int32_t* ints, const double* doubles);
    int HoleParameter(std::int32_t* ints, double* doubles) const;

    // Every segment in list order. 1; 2 when a segment's buffers could not be allocated (the
    // others are still corrected).
    int KorrigiereClusterMaskenGewichtet(I2Matrix& bild, CBlemishPixel1& liste);

    CBlemishPixel1* liste = nullptr;
    I2Matrix* bild = nullptr;
    std::int32_t rows = 0, columns = 0, columns2 = 0;
    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t rowMargin = 4, columnMargin = 4;
    std::int32_t segmentCount = 0;
    // The current segment in image coordinates.
    std::int32_t ersteZeile = 0, ersteSpalte = 0, breite = 0, hoehe = 0, flaeche = 0;
    std::int32_t maskenBreite = 0, maskenHoehe = 0;
    std::uint8_t* maske = nullptr;
    std::int32_t* zeilenZaehler = nullptr;
    std::int32_t verbleibend = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0x3fff;
    double gewicht = 1.0;
    double gewichtFaktor = 0.5;
    std::int32_t schwelle = 800;
    // The threshold a segment starts with.
    std::int32_t startSchwelle = 800;

private:
    // 0 done or skipped at an edge; -2, -3 when a buffer could not be allocated.
    int SegmentGewichtet(const BlemishSegment& segment);
    // Corrections of one pass.
    std::int32_t GewichteterDurchlauf();
    int PixelGewichtet(std::uint16_t* p, std::uint8_t* m);
};
