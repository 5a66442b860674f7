// Painting a defect list into a 16-bit marker image and the two merges through one.
#include "cblemishpixel2.h"

#include "belegteanzahl.h"
#include "clustersuche.h"
#include "ergebniscodes.h"
#include "i2matrix.h"
#include "spaltenluecken.h"

#include <cstdlib>
#include <cstring>

namespace {

// A zeroed 16-bit image freed on every path out of the merge.
class MarkerBild
{
public:
    MarkerBild() = default;
    // The destructor frees the pixels, so one object must remain their sole owner.
    MarkerBild(const MarkerBild&) = delete;
    MarkerBild& operator=(const MarkerBild&) = delete;
    ~MarkerBild() { std::free(bild.pixels); }

    // False when out of memory.
    bool Anlegen(std::int32_t rows, std::int32_t columns)
    {
        if (bild.Create(rows, columns) != 0)
            return false;
        // Painting with a negative background writes marks only, so every other pixel must already
        // be zero. An empty image may have no buffer to fill.
        if (bild.pixels)
            std::memset(bild.pixels, 0, static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 2);
        return true;
    }

    I2Matrix bild;
};

// Accepts 0 to grenze - 1; the 64-bit parameters take 32-bit coordinates without loss.
bool InBereich(std::int64_t wert, std::int64_t grenze)
{
    return wert >= 0 && wert < grenze;
}

}  // namespace

int CBlemishPixel2::ZeichneMarkierung(I2Matrix* image, std::int32_t pointValue, std::int32_t columnValue,
                                      std::int32_t rowValue, std::int32_t clusterValue, std::int32_t background) const
{
    const std::int64_t rows = image->rows;
    const std::int64_t columns = image->columns;
    std::uint16_t* px = image->pixels;
    if (!px || rows <= 0 || columns <= 0)
        return 1;
    // Does no bounds check; each caller below tests its coordinates first.
    auto pixel = [&](std::int64_t r, std::int64_t c) -> std::uint16_t& { return px[r * columns + c]; };

    const auto punktWert = static_cast<std::uint16_t>(pointValue);
    for (std::int32_t i = 0, n = BelegteAnzahl(pointCount, points); i < n; ++i) {
        const PunktDefekt& p = points[i];
        if (InBereich(p.row, rows) && InBereich(p.column, columns))
            pixel(p.row, p.column) = punktWert;
    }

    const auto spaltenWert = static_cast<std::uint16_t>(columnValue);
    for (std::int32_t i = 0, n = BelegteAnzahl(columnCount, columnDefects); i < n; ++i) {
        const PunktWert& s = columnDefects[i];  // column, first row, last row
        // Both ends are inclusive. A run whose first row exceeds its last passes this test but
        // paints nothing, because the loop never starts.
        if (InBereich(s.column, rows) && InBereich(s.value, rows) && InBereich(s.row, columns))
            for (std::int64_t r = s.column; r <= s.value; ++r)
                pixel(r, s.row) = spaltenWert;
    }

    const auto zeilenWert = static_cast<std::uint16_t>(rowValue);
    for (std::int32_t i = 0, n = BelegteAnzahl(rowCount, rowDefects); i < n; ++i) {
        const PunktWert& z = rowDefects[i];  // row, first column, last column
        if (InBereich(z.column, columns) && InBereich(z.value, columns) && InBereich(z.row, rows))
            for (std::int64_t c = z.column; c <= z.value; ++c)
                pixel(z.row, c) = zeilenWert;
    }

    const auto clusterWert = static_cast<std::uint16_t>(clusterValue);
    for (std::int32_t i = 0, n = BelegteAnzahl(clusterCount, clusters); i < n; ++i) {
        const BlemishSegment& s = clusters[i];
        // The sums are formed in 64 bits so that they cannot overflow. With 10 columns, a box at
        // column 7 may be 3 wide (7 + 3 = 10), while a width of 4 is skipped.
        if (s.firstRow < 0 || s.firstColumn < 0 || s.height < 0 || s.width < 0
            || std::int64_t{s.firstColumn} + s.width > columns || std::int64_t{s.firstRow} + s.height > rows)
            continue;
        if (!s.mask && s.Flaeche() > 0)
            continue;
        for (std::int64_t r = 0; r < s.height; ++r) {
            // The mask has one byte per box pixel, row by row with the box width as stride;
            // nonzero means defective.
            const std::uint8_t* maske = s.mask + r * s.width;
            std::uint16_t* zeile = &pixel(s.firstRow + r, s.firstColumn);
            for (std::int64_t c = 0; c < s.width; ++c) {
                if (maske[c])
                    zeile[c] = clusterWert;
                else if (background >= 0)
                    zeile[c] = static_cast<std::uint16_t>(background);
            }
        }
    }

    // Double columns c, c + 1: both columns must lie in the image. An end pixel stays
    // unpainted where the diagonal neighbour beyond the end is marked and the straight one
    // is not.
    auto markiert = [&](std::int64_t r, std::int64_t c) {
        // Compares values, not origins: when points or rows are painted with the same value they
        // count as marked too, as in the merges below, where every mark is 1.
        const std::uint16_t v = pixel(r, c);
        return v == clusterWert || v == spaltenWert;
    };
    // Paints one end row of a double column according to the row beyond it. For c = 4 and first
    // row 10, a mark at (9, 4) but none at (9, 5) paints only (10, 4); with both or neither
    // marked, both pixels are painted. A pixel left out keeps its earlier value.
    auto ende = [&](std::int64_t r, std::int64_t c, std::int64_t nachbar) {
        const bool links = markiert(nachbar, c);
        const bool rechts = markiert(nachbar, c + 1);
        if (links && rechts) {
            pixel(r, c) = pixel(r, c + 1) = spaltenWert;
            return;
        }
        if (!links)
            pixel(r, c + 1) = spaltenWert;
        if (!rechts)
            pixel(r, c) = spaltenWert;
    };
    // Double columns must come last, since their ends depend on the columns and clusters already
    // painted.
    for (std::int32_t i = 0, n = BelegteAnzahl(doubleColumnCount, doubleColumns); i < n; ++i) {
        const PunktWert& d = doubleColumns[i];  // column, first row, last row
        const std::int64_t c = d.row;
        const std::int64_t erste = d.column;
        const std::int64_t letzte = d.value;
        if (!InBereich(erste, rows) || !InBereich(letzte, rows) || !InBereich(c, columns) || c + 1 >= columns)
            continue;
        // Row 0 has no row above to look at, so both pixels are painted.
        if (erste == 0)
            pixel(erste, c) = pixel(erste, c + 1) = spaltenWert;
        else
            ende(erste, c, erste - 1);
        for (std::int64_t r = erste + 1; r < letzte; ++r)
            pixel(r, c) = pixel(r, c + 1) = spaltenWert;
        // A double column of a single row has been handled by its upper end; its lower neighbour
        // is not consulted.
        if (letzte != erste) {
            if (letzte == rows - 1)
                pixel(letzte, c) = pixel(letzte, c + 1) = spaltenWert;
            else
                ende(letzte, c, letzte + 1);
        }
    }
    return 1;
}

int CBlemishPixel2::VereinigeUeberBild(const CBlemishPixel2* other, bool lueckenSchliessen)
{
    // Created before anything is painted, so a missing search returns with this list untouched.
    const std::unique_ptr<ClusterSucheZugang> suche = ErzeugeClusterSuche(activeMonitor);
    if (!suche)
        return kNotAvailable;
    MarkerBild marker;
    if (!marker.Anlegen(Zeilenanzahl, Spaltenanzahl))
        return -1;
    // Both lists go into one image with the same value, which forms their union. The background of
    // -1 keeps the second list's cluster boxes from erasing marks of the first.
    ZeichneMarkierung(&marker.bild, 1, 1, 1, 1, -1);
    other->ZeichneMarkierung(&marker.bild, 1, 1, 1, 1, -1);
    // Gaps are closed before the search so that it sees the joined marks; this list's correlation
    // length applies, not the other's.
    if (lueckenSchliessen)
        SchliesseSpaltenluecken(&marker.bild, Korrelationslaenge);
    // The search rebuilds this list from the marks; its result is not examined.
    suche->Markierung(&marker.bild, this);
    // Success is 0 with gap closing and 1 without, so the two callers' results cannot be tested
    // alike.
    return lueckenSchliessen ? 0 : 1;
}

int CBlemishPixel2::VereinigeUeberMarkierung(const CBlemishPixel2* other)
{
    // Both lists must describe the same image size, because other is painted into an image of this
    // list's size.
    if (other->Zeilenanzahl != Zeilenanzahl || other->Spaltenanzahl != Spaltenanzahl)
        return -1;
    return VereinigeUeberBild(other, false);
}

int CBlemishPixel2::VereinigeUeberSuche(const CBlemishPixel2* other)
{
    // Here 1 reports a size mismatch, whereas VereinigeUeberMarkierung returns 1 for success.
    if (other->Zeilenanzahl != Zeilenanzahl || other->Spaltenanzahl != Spaltenanzahl)
        return 1;
    return VereinigeUeberBild(other, true);
}
