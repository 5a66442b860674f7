/*
 * Holds one defect cluster as a box plus a heap mask and does its moving, copying and merging.
 * Masks are allocated with malloc or calloc and released with free, so a mask put in from
 * elsewhere must come from the same heap. Vereinige leans on Kopiere when its own box is not
 * valid; otherwise it builds a fresh mask before giving up the old one.
 */
#include "blemishsegment.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

BlemishSegment::BlemishSegment(BlemishSegment&& other) noexcept
    : firstRow(other.firstRow)
    , firstColumn(other.firstColumn)
    , height(other.height)
    , width(other.width)
    , mask(std::exchange(other.mask, nullptr))
{
    // The source falls back to the empty state, so its destructor frees null and Gueltig rejects
    // it.
    other.firstRow = other.firstColumn = other.height = other.width = -1;
}

BlemishSegment& BlemishSegment::operator=(BlemishSegment&& other) noexcept
{
    // Without this test a self-move would free the mask and then keep the pointer to the freed
    // block.
    if (this != &other) {
        std::free(mask);
        firstRow = other.firstRow;
        firstColumn = other.firstColumn;
        height = other.height;
        width = other.width;
        mask = std::exchange(other.mask, nullptr);
        other.firstRow = other.firstColumn = other.height = other.width = -1;
    }
    return *this;
}

BlemishSegment::~BlemishSegment()
{
    std::free(mask);
}

void BlemishSegment::Leere()
{
    std::free(mask);
    mask = nullptr;
    firstRow = firstColumn = height = width = -1;
}

std::int64_t BlemishSegment::Flaeche() const
{
    // Widened before the multiplication: 70000 x 70000 is 4,900,000,000, which 32 bits cannot
    // hold.
    return height < 0 || width < 0 ? 0 : std::int64_t{height} * width;
}

bool BlemishSegment::Gueltig() const
{
    return height >= 0 && width >= 0 && (mask != nullptr || Flaeche() == 0);
}

int BlemishSegment::Kopiere(const BlemishSegment* other)
{
    if (other == this)
        return 1;
    std::free(mask);
    mask = nullptr;
    firstRow = other->firstRow;
    firstColumn = other->firstColumn;
    height = other->height;
    width = other->width;
    const std::int64_t area = other->Flaeche();
    // A source with an area but no mask is copied as it is, so the copy is just as invalid for
    // Gueltig.
    if (other->mask && area > 0) {
        mask = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(area)));
        if (!mask) {
            firstRow = firstColumn = height = width = -1;
            return 1;
        }
        std::memcpy(mask, other->mask, static_cast<std::size_t>(area));
    }
    return 1;
}

namespace {

// Marks the set pixels of a segment in a mask of the united box.
void Markiere(const BlemishSegment& s, std::uint8_t* ziel, std::int64_t zielZeile, std::int64_t zielSpalte,
              std::int64_t zielBreite)
{
    if (!s.mask)
        return;
    for (std::int64_t r = 0; r < s.height; ++r) {
        const std::uint8_t* quelle = s.mask + r * s.width;
        // Example: a segment at row 5, column 7 in a united box that starts at row 3, column 4 and
        // is 10 wide begins at byte (5 - 3) * 10 + (7 - 4) = 23.
        std::uint8_t* zeile = ziel + (s.firstRow + r - zielZeile) * zielBreite + (s.firstColumn - zielSpalte);
        // Only ones are written, so where two boxes overlap the second segment cannot erase marks
        // of the first.
        for (std::int64_t c = 0; c < s.width; ++c)
            if (quelle[c])
                zeile[c] = 1;
    }
}

}  // namespace

std::int32_t BlemishSegment::Vereinige(const BlemishSegment* other)
{
    // A segment without a valid box contributes no pixels.
    if (!other->Gueltig() || other == this)
        return static_cast<std::int32_t>(std::min<std::int64_t>(Flaeche(), std::numeric_limits<std::int32_t>::max()));
    if (!Gueltig()) {
        Kopiere(other);
        return Gueltig() ? static_cast<std::int32_t>(Flaeche()) : -1;
    }
    const std::int64_t top = std::min<std::int64_t>(firstRow, other->firstRow);
    const std::int64_t left = std::min<std::int64_t>(firstColumn, other->firstColumn);
    // Last rows are inclusive: rows 2..4 and 6..9 give 2..9, height 8. The gap row 5 stays
    // unmarked because calloc zeroes the new mask.
    const std::int64_t bottom = std::max(LetzteZeile(), other->LetzteZeile());
    const std::int64_t right = std::max(LetzteSpalte(), other->LetzteSpalte());
    const std::int64_t newHeight = bottom - top + 1;
    const std::int64_t newWidth = right - left + 1;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The sides are tested first, so the product is formed only from values that cannot overflow
    // 64 bits.
    if (newHeight > kMax || newWidth > kMax || newHeight * newWidth > kMax)
        return -1;
    const std::int64_t area = newHeight * newWidth;
    std::uint8_t* united = nullptr;
    if (area > 0) {
        united = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(area), 1));
        if (!united)
            return -1;
        Markiere(*this, united, top, left, newWidth);
        Markiere(*other, united, top, left, newWidth);
    }
    // Markiere has read the old mask by now, and every failure has already returned with the
    // segment untouched.
    std::free(mask);
    mask = united;
    firstRow = static_cast<std::int32_t>(top);
    firstColumn = static_cast<std::int32_t>(left);
    height = static_cast<std::int32_t>(newHeight);
    width = static_cast<std::int32_t>(newWidth);
    return static_cast<std::int32_t>(area);
}
