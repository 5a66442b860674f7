/*
 * Repairs the defective pixels named in a defect list by replacing each with the median of its
 * usable neighbours, directly in the caller's image. Korrigiere stores image, offsets and list in
 * members, and the passes for points, columns, rows, clusters and double columns then run one
 * after the other. Each pass converts sensor positions to image positions by subtracting the
 * offsets, clips them to the image and tells Repariere through a bit mask which neighbours are
 * themselves defective. Since repairs are written in place, later ones read the results of earlier
 * ones, so the order of passes and entries affects the outcome.
 */
#include "blemishpurkorrektur000.h"

#include "belegteanzahl.h"
#include "cblemishpixelpur.h"

#include <algorithm>

namespace {

// Neighbour marks in the order upper-left, upper, upper-right, left, right, lower-left,
// lower, lower-right; a set bit means the neighbour is not used.
enum : unsigned {
    OL = 1u << 0,
    O = 1u << 1,
    OR = 1u << 2,
    L = 1u << 3,
    R = 1u << 4,
    UL = 1u << 5,
    U = 1u << 6,
    UR = 1u << 7,
};

// Entry k belongs to mask bit k; nachbarOffset_ and the maskenOffset table in Cluster follow the
// same order, so a change to one must be made in all of them.
constexpr int kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

}  // namespace

int BlemishPurKorrektur000::UebernehmeListe(const CBlemishPixelPur* list)
{
    liste_ = list;
    // The counts are limited to the filled entries, so the loops can index the raw pointers taken
    // below. Those point into the list, which must stay alive and unchanged during the run.
    punktAnzahl_ = BelegteAnzahl(list->pointCount, list->points);
    spaltenAnzahl_ = BelegteAnzahl(list->columnCount, list->columnDefects);
    zeilenAnzahl_ = BelegteAnzahl(list->rowCount, list->rowDefects);
    clusterAnzahl_ = BelegteAnzahl(list->clusterCount, list->clusters);
    doppelSpaltenAnzahl_ = BelegteAnzahl(list->doubleColumnCount, list->doubleColumns);
    punkte_ = list->points.entries.data();
    spalten_ = list->columnDefects.entries.data();
    zeilen_ = list->rowDefects.entries.data();
    cluster_ = list->clusters.segments.data();
    doppelSpalten_ = list->doubleColumns.entries.data();
    return 1;
}

void BlemishPurKorrektur000::Repariere(std::int64_t x, std::int64_t y, unsigned skip)
{
    // Neighbours outside the image are masked here, so callers only mark defective ones. x and y
    // themselves must already lie inside.
    if (y == 0)
        skip |= OL | O | OR;
    if (y == hoehe_ - 1)
        skip |= UL | U | UR;
    if (x == 0)
        skip |= OL | L | UL;
    if (x == breite_ - 1)
        skip |= OR | R | UR;
    std::uint16_t* p = bild_ + y * breite_ + x;
    std::int32_t n = 0;
    for (int k = 0; k < 8; ++k) {
        if (skip & (1u << k))
            continue;
        // Descending order; a new value goes behind the values equal to it.
        const std::uint16_t v = p[nachbarOffset_[k]];
        std::int32_t j = n;
        while (j > 0 && kandidaten_[j - 1] < v) {
            kandidaten_[j] = kandidaten_[j - 1];
            --j;
        }
        kandidaten_[j] = v;
        ++n;
    }
    // Index n / 2 in descending order is the median, the lower middle value for even counts: 40,
    // 30, 20, 10 gives 20. With no neighbour left the pixel becomes 0.
    kandidatenAnzahl_ = n;
    *p = n > 0 ? kandidaten_[n / 2] : 0;
}

bool BlemishPurKorrektur000::Clippe(std::int64_t first, std::int64_t last, std::int64_t offset, std::int64_t limit,
                                    std::int64_t* von, std::int64_t* bis)
{
    *von = first - offset;
    *bis = last - offset;
    // Rows 5..20 with offset 10 and limit 8 become -5..10 and then 0..7. On false the outputs hold
    // unclipped values and must not be used.
    if (*bis < 0 || *von >= limit)
        return false;
    *von = std::max<std::int64_t>(*von, 0);
    *bis = std::min<std::int64_t>(*bis, limit - 1);
    return true;
}

void BlemishPurKorrektur000::Senkrecht(std::int64_t x, std::int64_t von, std::int64_t bis, unsigned oben,
                                       unsigned mitte, unsigned unten)
{
    // Expects von < bis. Callers handle a single row themselves, because here it would be repaired
    // twice, with masks meant for the ends of a longer run.
    Repariere(x, von, oben);
    for (std::int64_t y = von + 1; y < bis; ++y)
        Repariere(x, y, mitte);
    Repariere(x, bis, unten);
}

void BlemishPurKorrektur000::Punkte()
{
    for (std::int32_t i = 0; i < punktAnzahl_; ++i) {
        const std::int64_t x = punkte_[i].column - spaltenOffset_;
        const std::int64_t y = punkte_[i].row - zeilenOffset_;
        if (x >= 0 && x < breite_ && y >= 0 && y < hoehe_)
            Repariere(x, y, 0);
    }
}

void BlemishPurKorrektur000::Spalten()
{
    for (std::int32_t i = 0; i < spaltenAnzahl_; ++i) {
        const PunktWert& s = spalten_[i];  // column, first row, last row
        const std::int64_t x = s.row - spaltenOffset_;
        std::int64_t von = 0;
        std::int64_t bis = 0;
        if (x < 0 || x >= breite_ || !Clippe(s.column, s.value, zeilenOffset_, hoehe_, &von, &bis))
            continue;
        // A single pixel has no defective neighbour in its own column and may use all eight. In a
        // longer run the ends skip the one inner neighbour and the middle rows skip both vertical
        // ones.
        if (von == bis)
            Repariere(x, von, 0);
        else
            Senkrecht(x, von, bis, U, O | U, O);
    }
}

void BlemishPurKorrektur000::Zeilen()
{
    for (std::int32_t i = 0; i < zeilenAnzahl_; ++i) {
        const PunktWert& z = zeilen_[i];  // row, first column, last column
        const std::int64_t y = z.row - zeilenOffset_;
        std::int64_t von = 0;
        std::int64_t bis = 0;
        if (y < 0 || y >= hoehe_ || !Clippe(z.column, z.value, spaltenOffset_, breite_, &von, &bis))
            continue;
        if (von == bis) {
            Repariere(von, y, 0);
            continue;
        }
        // The column scheme turned sideways: the first pixel skips its right neighbour, the inner
        // ones both sides, the last its left.
        Repariere(von, y, R);
        for (std::int64_t x = von + 1; x < bis; ++x)
            Repariere(x, y, L | R);
        Repariere(bis, y, L);
    }
}

void BlemishPurKorrektur000::Cluster()
{
    for (std::int32_t i = 0; i < clusterAnzahl_; ++i) {
        const BlemishSegment& c = cluster_[i];
        const std::int64_t h = c.height;
        const std::int64_t w = c.width;
        const std::int64_t y0 = c.firstRow - zeilenOffset_;
        const std::int64_t x0 = c.firstColumn - spaltenOffset_;
        // A cluster without a mask, with an empty size or entirely outside the image is passed
        // over; one that overlaps the edge is trimmed by the loop limits.
        if (!c.mask || h <= 0 || w <= 0 || y0 + h <= 0 || y0 >= hoehe_ || x0 + w <= 0 || x0 >= breite_)
            continue;
        const std::int64_t flaeche = h * w;
        // A neighbour is part of the cluster when the mask byte at the cell's index plus its
        // offset lies in the mask and is set (the first mask column thus looks at the end
        // of the previous mask row).
        const std::int64_t maskenOffset[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
        // With h = 5, y0 = -2 and a tall image, r runs from 2 to 4 and hits image rows 0 to 2,
        // while the mask index still counts from the cluster's own corner.
        const std::int64_t rBis = std::min(h, hoehe_ - y0);
        const std::int64_t cBis = std::min(w, breite_ - x0);
        for (std::int64_t r = std::max<std::int64_t>(0, -y0); r < rBis; ++r) {
            for (std::int64_t col = std::max<std::int64_t>(0, -x0); col < cBis; ++col) {
                const std::int64_t index = r * w + col;
                if (!c.mask[index])
                    continue;
                // Masked neighbours are skipped even when already repaired, so values come from
                // outside the cluster only. A cell whose eight neighbours are all masked therefore
                // becomes 0.
                unsigned skip = 0;
                for (int k = 0; k < 8; ++k) {
                    const std::int64_t n = index + maskenOffset[k];
                    if (n >= 0 && n < flaeche && c.mask[n])
                        skip |= 1u << k;
                }
                Repariere(x0 + col, y0 + r, skip);
            }
        }
    }
}

void BlemishPurKorrektur000::DoppelSpalten()
{
    // First pass: the right column whenever it lies in the image, the left one only with
    // a column to its left in the image.
    for (std::int32_t i = 0; i < doppelSpaltenAnzahl_; ++i) {
        const PunktWert& d = doppelSpalten_[i];  // left column, first row, last row
        const std::int64_t x = d.row - spaltenOffset_;
        std::int64_t von = 0;
        std::int64_t bis = 0;
        // x = -1 is still accepted, because the right column of the pair then lies in image column
        // 0.
        if (x < -1 || x >= breite_ || !Clippe(d.column, d.value, zeilenOffset_, hoehe_, &von, &bis))
            continue;
        const bool linksImBild = x >= 0;
        const bool rechtsImBild = x + 1 < breite_;
        if (von == bis) {
            if (linksImBild)
                Repariere(x, von, R);
            if (rechtsImBild)
                Repariere(x + 1, von, L);
            continue;
        }
        // The left column draws on its left side: inner rows keep only the three left neighbours,
        // and the end rows add good pixels beyond the run. x = 0 has no left side and waits for
        // the second pass.
        if (x >= 1)
            Senkrecht(x, von, bis, R | U | UR, O | OR | R | U | UR, O | OR | R | (x == 1 ? UR : 0u));
        // Mirror image of the left column. If this is the last image column, its inner rows have
        // no neighbour left and hold 0 until the second pass.
        if (rechtsImBild)
            Senkrecht(x + 1, von, bis, L | UL | U, OL | O | L | UL | U, OL | O | L);
    }
    // Second pass: the border column of a pair at the image edge once more as a plain
    // column defect, now with its repaired partner column.
    for (std::int32_t i = 0; i < doppelSpaltenAnzahl_; ++i) {
        const PunktWert& d = doppelSpalten_[i];
        const std::int64_t x = d.row - spaltenOffset_;
        if (x != 0 && x + 1 != breite_ - 1)
            continue;
        std::int64_t von = 0;
        std::int64_t bis = 0;
        if (!Clippe(d.column, d.value, zeilenOffset_, hoehe_, &von, &bis))
            continue;
        // Picks the pair's column that touches the edge: in an image 100 wide, x = 98 selects
        // column 99 and x = 0 selects column 0.
        const std::int64_t rand = x + 1 == breite_ - 1 ? x + 1 : 0;
        if (von == bis)
            Repariere(rand, von, 0);
        else
            Senkrecht(rand, von, bis, U, O | U, O);
    }
}

int BlemishPurKorrektur000::Korrigiere(std::int32_t width, std::int32_t height, std::uint16_t* pixels,
                                       std::int32_t columnOffset, std::int32_t rowOffset, const CBlemishPixelPur* list)
{
    bild_ = pixels;
    breite_ = width;
    hoehe_ = height;
    spaltenOffset_ = columnOffset;
    zeilenOffset_ = rowOffset;
    // The list is read before the image is checked, so it must not be null even when there is
    // nothing to repair.
    UebernehmeListe(list);
    if (!pixels || width <= 0 || height <= 0)
        return 1;
    // The offsets depend on the image width and must be set before the first repair; at width 100
    // the upper-right neighbour is at -99.
    for (int k = 0; k < 8; ++k)
        nachbarOffset_[k] = kDy[k] * breite_ + kDx[k];
    Punkte();
    Spalten();
    Zeilen();
    Cluster();
    DoppelSpalten();
    return 1;
}
