#pragma once

#include <cstdint>

// A cluster: box {first row, first column, height, width} and a mask of height x width
// bytes, row after row, 1 = defect pixel. The segment owns its mask (C heap). The empty
// state is all four numbers -1 and no mask; a box of zero area has no mask.
class BlemishSegment
{
public:
    BlemishSegment() = default;
    BlemishSegment(const BlemishSegment&) = delete;
    BlemishSegment& operator=(const BlemishSegment&) = delete;
    BlemishSegment(BlemishSegment&& other) noexcept;
    BlemishSegment& operator=(BlemishSegment&& other) noexcept;
    ~BlemishSegment();

    // Frees the own mask and copies the other's box and mask; when the mask cannot be
    // allocated the box becomes all -1 and the mask null. 1.
    int Kopiere(const BlemishSegment* other);
    // Replaces the box by the smallest box holding both and the mask by the union of the
    // marks; returns the new area, or -1 (segment unchanged) when out of memory.
    std::int32_t Vereinige(const BlemishSegment* other);
    // Frees the mask and returns to the empty state.
    void Leere();

    // True for a box of non-negative size whose mask exists unless the area is 0.
    bool Gueltig() const;
    // height x width in 64 bits (0 for a negative size).
    std::int64_t Flaeche() const;
    std::int64_t LetzteZeile() const { return std::int64_t{firstRow} + height - 1; }
    std::int64_t LetzteSpalte() const { return std::int64_t{firstColumn} + width - 1; }

    std::int32_t firstRow = -1;
    std::int32_t firstColumn = -1;
    std::int32_t height = -1;
    std::int32_t width = -1;
    std::uint8_t* mask = nullptr;
};
