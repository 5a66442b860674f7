/*
 * Stores clusters in the front part of a vector, with count as its length, and sorts simple shapes
 * out of it into point and line lists. Add builds a mask of 0 and 1 bytes and hands the segment to
 * Uebernehme, which moves it into a slot. The extraction calls take out single pixels, thin lines
 * and two-pixel-wide columns and zero the marker bytes they turn into entries. Removal fills the
 * gap with the last segment, so neither order nor indices survive it.
 */
#include "blemishsegmentliste.h"

#include "cbereich.h"
#include "punktdefektliste.h"
#include "punktwertliste.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The box lies in the marker image as far as the image can be known: from row and
// column 0 on and inside the stride.
bool ImMarkerBild(std::int64_t firstRow, std::int64_t firstColumn, std::int64_t width, std::int32_t stride)
{
    // The right edge is exclusive: with stride 10, column 6 and width 4 fit, column 7 and width 4
    // do not.
    return firstRow >= 0 && firstColumn >= 0 && width >= 0 && firstColumn + width <= stride;
}

}  // namespace

BlemishSegmentListe::BlemishSegmentListe()
    : segments(static_cast<std::size_t>(capacity))
{
}

BlemishSegmentListe::~BlemishSegmentListe() = default;

BlemishSegment& BlemishSegmentListe::Zugriff(std::int32_t i)
{
    // Index 0 is used even when count is 0, so an empty list that has storage yields its first
    // slot.
    if (i < 0 || i >= count)
        i = 0;
    if (static_cast<std::size_t>(i) >= segments.size()) {
        // Reset on each such access, so values a caller wrote into leer_ earlier do not show up
        // again.
        leer_.Leere();
        return leer_;
    }
    return segments[static_cast<std::size_t>(i)];
}

BlemishSegment& BlemishSegmentListe::operator[](std::int32_t i)
{
    return Zugriff(i);
}

const BlemishSegment& BlemishSegmentListe::operator[](std::int32_t i) const
{
    return const_cast<BlemishSegmentListe*>(this)->Zugriff(i);
}

std::int32_t BlemishSegmentListe::Gueltig() const
{
    // count can exceed the storage, for instance after Freigabe, which leaves count as it is. The
    // clamp keeps loops inside the vector.
    return std::clamp(count, 0, static_cast<std::int32_t>(segments.size()));
}

std::int32_t BlemishSegmentListe::Uebernehme(BlemishSegment&& segment)
{
    // Growth starts from count: with count and capacity both 100, the new capacity is 600.
    if (count >= capacity)
        capacity = count + kWachstum;
    // Also restores storage that Freigabe released. A resize may move the segments, so references
    // from operator[] must not be kept across an append.
    if (segments.size() < static_cast<std::size_t>(capacity))
        segments.resize(static_cast<std::size_t>(capacity));
    segments[static_cast<std::size_t>(count)] = std::move(segment);
    return ++count;
}

std::int32_t BlemishSegmentListe::Add(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t height,
                                      std::int32_t width, const std::uint8_t* quelle, std::int32_t zeilenSchritt)
{
    if (height < 0 || width < 0)
        return count;
    const std::int64_t area = std::int64_t{height} * width;
    if (area > std::numeric_limits<std::int32_t>::max())
        return count;
    BlemishSegment segment;
    if (area > 0) {
        segment.mask = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(area)));
        if (!segment.mask)
            return count;
        if (!quelle) {
            std::memset(segment.mask, 1, static_cast<std::size_t>(area));
        } else {
            for (std::int64_t r = 0; r < height; ++r) {
                // The source advances by zeilenSchritt, the mask is packed by width: with step 640
                // and width 5, row 2 is read from byte 1280 and written from byte 10.
                const std::uint8_t* zeile = quelle + r * zeilenSchritt;
                std::uint8_t* ziel = segment.mask + r * width;
                for (std::int64_t c = 0; c < width; ++c)
                    ziel[c] = zeile[c] != 0 ? 1 : 0;
            }
        }
    }
    segment.firstRow = firstRow;
    segment.firstColumn = firstColumn;
    segment.height = height;
    segment.width = width;
    return Uebernehme(std::move(segment));
}

std::int32_t BlemishSegmentListe::AddSegment(const CBereich* region, const std::uint8_t* marker, std::int32_t stride)
{
    return AddSegmentRelativ(region, marker, stride, 0, 0);
}

std::int32_t BlemishSegmentListe::AddSegmentRelativ(const CBereich* region, const std::uint8_t* marker,
                                                    std::int32_t stride, std::int32_t rowOffset,
                                                    std::int32_t columnOffset)
{
    // Bounds are inclusive: rows 10..12 give height 3. A last row one below the first gives height
    // 0, which is stored as a box without a mask; anything lower is refused.
    const std::int64_t height = std::int64_t{region->lastRow} - region->firstRow + 1;
    const std::int64_t width = std::int64_t{region->lastColumn} - region->firstColumn + 1;
    // The offsets shift only the stored position. First row 120 with offset 100 is stored as 20,
    // but the marker is still read at row 120.
    const std::int64_t storedRow = std::int64_t{region->firstRow} - rowOffset;
    const std::int64_t storedColumn = std::int64_t{region->firstColumn} - columnOffset;
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (height < 0 || width < 0 || height > kMax || width > kMax || storedRow < kMin || storedRow > kMax
        || storedColumn < kMin || storedColumn > kMax)
        return count;
    if (height * width > 0 && !ImMarkerBild(region->firstRow, region->firstColumn, width, stride))
        return count;
    const std::uint8_t* start =
        height * width > 0 ? marker + std::int64_t{region->firstRow} * stride + region->firstColumn : nullptr;
    if (height * width > 0 && !marker)
        return count;
    return Add(static_cast<std::int32_t>(storedRow), static_cast<std::int32_t>(storedColumn),
               static_cast<std::int32_t>(height), static_cast<std::int32_t>(width), start, stride);
}

std::int32_t BlemishSegmentListe::AddRechteck(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t height,
                                              std::int32_t width)
{
    return Add(firstRow, firstColumn, height, width, nullptr, width);
}

std::int32_t BlemishSegmentListe::Entferne(std::int32_t i)
{
    const std::int32_t valid = Gueltig();
    if (i < 0 || i >= valid)
        return count;
    const std::size_t last = static_cast<std::size_t>(valid - 1);
    // The move frees the mask of segment i and leaves the last slot empty. When i is itself the
    // last, there is nothing to move and the slot must be emptied directly.
    if (static_cast<std::size_t>(i) != last)
        segments[static_cast<std::size_t>(i)] = std::move(segments[last]);
    else
        segments[last].Leere();
    // Derived from the clamped number, so a count beyond the storage is brought back in line here.
    count = valid - 1;
    return count;
}

int BlemishSegmentListe::Clear()
{
    // Goes over every slot, not just the first count, and keeps the vector's size.
    for (BlemishSegment& segment : segments)
        segment.Leere();
    count = 0;
    return 1;
}

int BlemishSegmentListe::Reserviere(std::int32_t n)
{
    // Needed before the resize, which preserves existing entries: their old boxes and masks would
    // otherwise remain in the slots.
    Clear();
    capacity = std::max(n, 0);
    segments.resize(static_cast<std::size_t>(capacity));
    return 1;
}

void BlemishSegmentListe::Freigabe()
{
    // Swapping with a temporary gives the memory back, which clear() on the vector need not do.
    // count and capacity keep their values.
    std::vector<BlemishSegment>().swap(segments);
}

std::int32_t BlemishSegmentListe::ExtrahierePunktDefekte(PunktDefektListe* target, std::uint8_t* marker,
                                                         std::int32_t stride)
{
    std::int32_t added = 0;
    std::int32_t i = 0;
    while (i < Gueltig()) {
        const BlemishSegment& s = segments[static_cast<std::size_t>(i)];
        if (s.height == 1 && s.width == 1 && ImMarkerBild(s.firstRow, s.firstColumn, 1, stride)) {
            target->Add(s.firstRow, s.firstColumn);
            // Must come before Entferne, because s refers to the slot that Entferne overwrites.
            marker[std::int64_t{s.firstRow} * stride + s.firstColumn] = 0;
            ++added;
            Entferne(i);  // the last segment moves here and is examined next
        } else {
            ++i;
        }
    }
    return added;
}

// Splits each segment of the wanted form into runs and appends line, first and last position for
// each. The marker image decides, not the segment's mask, so bytes cleared by an earlier
// extraction shorten or split a run. One segment can give several entries, or none when all its
// marker bytes are 0; it is removed in either case.
std::int32_t BlemishSegmentListe::ExtrahiereLaeufe(PunktWertListe* target, std::uint8_t* marker, std::int32_t stride,
                                                   Form form)
{
    std::int32_t added = 0;
    std::int32_t i = 0;
    while (i < Gueltig()) {
        const BlemishSegment& s = segments[static_cast<std::size_t>(i)];
        // Length 1 is excluded so that single pixels stay out of the line lists. A box 2 high and
        // 2 wide counts as a double column, one 1 high and 2 wide as a row.
        const bool passt = form == Form::Zeile          ? s.height == 1 && s.width > 1
                           : form == Form::Spalte       ? s.width == 1 && s.height > 1
                                                        : s.width == 2 && s.height > 1;
        if (!passt || !ImMarkerBild(s.firstRow, s.firstColumn, s.width, stride)) {
            ++i;
            continue;
        }
        // Walk along the segment; a position belongs to a run when one of its marker
        // bytes (two for a double column) is set.
        const bool senkrecht = form != Form::Zeile;
        const std::int32_t laenge = senkrecht ? s.height : s.width;
        const std::int32_t breite = form == Form::DoppelSpalte ? 2 : 1;
        std::uint8_t* start = marker + std::int64_t{s.firstRow} * stride + s.firstColumn;
        // One step along the segment is a whole marker row for columns and a single byte for rows.
        const std::int64_t schritt = senkrecht ? stride : 1;
        auto gesetzt = [&](std::int32_t k) {
            const std::uint8_t* p = start + k * schritt;
            return p[0] != 0 || (breite == 2 && p[1] != 0);
        };
        std::int32_t k = 0;
        while (k < laenge) {
            if (!gesetzt(k)) {
                ++k;
                continue;
            }
            const std::int32_t runStart = k;
            // Each byte is tested before it is cleared and k then moves on, so clearing does not
            // disturb the search.
            while (k < laenge && gesetzt(k)) {
                std::uint8_t* p = start + k * schritt;
                p[0] = 0;
                if (breite == 2)
                    p[1] = 0;
                ++k;
            }
            const std::int32_t line = senkrecht ? s.firstColumn : s.firstRow;
            const std::int32_t origin = senkrecht ? s.firstRow : s.firstColumn;
            // k stands one past the run, hence the - 1. Example: a column segment from row 10 with
            // marker bytes 1 1 0 1 1 1 gives rows 10..11 and 13..15.
            target->Add(line, origin + runStart, origin + k - 1);
            ++added;
        }
        // i stays put, since another segment may now occupy this slot; s must not be used after
        // this call.
        Entferne(i);
    }
    return added;
}

std::int32_t BlemishSegmentListe::ExtrahiereZeilenDefekte(PunktWertListe* target, std::uint8_t* marker,
                                                          std::int32_t stride)
{
    return ExtrahiereLaeufe(target, marker, stride, Form::Zeile);
}

std::int32_t BlemishSegmentListe::ExtrahiereSpaltenDefekte(PunktWertListe* target, std::uint8_t* marker,
                                                           std::int32_t stride)
{
    return ExtrahiereLaeufe(target, marker, stride, Form::Spalte);
}

// An entry carries the left column only; the right one is implied.
std::int32_t BlemishSegmentListe::ExtrahiereDoppelSpaltenDefekte(PunktWertListe* target, std::uint8_t* marker,
                                                                 std::int32_t stride)
{
    return ExtrahiereLaeufe(target, marker, stride, Form::DoppelSpalte);
}
