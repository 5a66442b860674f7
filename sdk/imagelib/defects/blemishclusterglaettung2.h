#pragma once
// Revisits every pixel of each cluster segment and replaces it by a same-colour mean along its
// most consistent direction, only where even that direction is inconsistent beyond a threshold.

#include <cstdint>

class BlemishSegment;
class CBlemishPixel1;
struct I2Matrix;

class BlemishClusterGlaettung2
{
public:
    BlemishClusterGlaettung2() = default;
    BlemishClusterGlaettung2(const BlemishClusterGlaettung2&) = delete;
    BlemishClusterGlaettung2& operator=(const BlemishClusterGlaettung2&) = delete;
    virtual ~BlemishClusterGlaettung2() = default;

    // ints {row offset, column offset, (not read), threshold}.
    int SetzeParameter(const std::int32_t* ints);
    int HoleParameter(std::int32_t* ints) const;

    // Every segment in list order. 1; 2 when a segment's buffer could not be allocated.
    int KorrigiereClusterMasken(I2Matrix& bild, CBlemishPixel1& liste);

    CBlemishPixel1* liste = nullptr;
    I2Matrix* bild = nullptr;
    std::int32_t rows = 0, columns = 0, columns2 = 0;
    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t rowMargin = 4, columnMargin = 4;
    std::int32_t segmentCount = 0;
    std::int32_t ersteZeile = 0, ersteSpalte = 0, breite = 0, hoehe = 0;
    const std::uint8_t* maske = nullptr;
    std::uint16_t* flicken = nullptr;
    std::int32_t schwelle = 400;

private:
    int Segment(const BlemishSegment& segment);
};
