/*
 * Marks pixels that stray from the running row levels, gathers the marks into clusters and sorts
 * closed clusters by shape into the defect lists. Start marks all rows of the region through
 * MarkiereZeile before it gathers row by row, so gathering sees the marks of both row directions.
 * The marker image has the full image size, which keeps its coordinates equal to image coordinates
 * although the border is left out.
 */
#include "blemishclustersuche1.h"

#include "bildpruefung.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"

#include <cstdlib>
#include <cstring>
#include <new>

void BlemishClusterSuche1::MarkiereZeile(const std::uint16_t* zeile, std::uint8_t* marker, std::int32_t laenge) const
{
    // A region row shorter than one window is not searched.
    if (laenge < kMittelFenster)
        return;
    double level[2];
    const auto vor = Pass(zeile, laenge, true);
    const std::int32_t s = MittelFenster(vor, faktoren.obenMarkierung, faktoren.untenMarkierung, level);
    MittelMarkierung(vor, Pass(marker, laenge, true), s, level, faktoren, w);
    const auto rueck = Pass(zeile, laenge, false);
    // The backward pass finds its own window from the other end, so it can reach pixels before the
    // start of the forward pass; both write into the same marker row.
    const std::int32_t t = MittelFenster(rueck, faktoren.obenMarkierung, faktoren.untenMarkierung, level);
    MittelMarkierung(rueck, Pass(marker, laenge, false), t, level, faktoren, w);
}

int BlemishClusterSuche1::Start(const I2Matrix* bild, CBlemishPixel2* defekte)
{
    if (!BildGueltig(bild) || !defekte)
        return 2;
    const std::int32_t zeilen = bild->rows, spalten = bild->columns;
    const std::size_t groesse = static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten);
    std::uint8_t* marker = static_cast<std::uint8_t*>(ArbeitsspeicherHolen(groesse + 1));
    if (!marker)
        return 2;
    std::memset(marker, 0, groesse + 1);
    // Each run resets m, so a value set from outside does not last.
    m = 8;
    defekte->clusters.Clear();
    defekte->Zeilenanzahl = zeilen;
    defekte->Spaltenanzahl = spalten;
    const std::int32_t regionZeilen = zeilen - 2 * kRand, regionSpalten = spalten - 2 * kRand;
    // Offset of the first region pixel in row r: with 100 columns, row 0 starts at 3 * 100 + 3 =
    // 303.
    auto position = [&](std::int32_t r) { return static_cast<std::int64_t>(r + kRand) * spalten + kRand; };
    try {
        for (std::int32_t r = 0; r < regionZeilen; ++r)
            MarkiereZeile(bild->pixels + position(r), marker + position(r), regionSpalten);
        auto extraktion = [&] { ExtrahiereFormen(*defekte, marker, spalten, false); };
        sammler_.Beginne(marker, spalten, m);
        for (std::int32_t r = 0; r < regionZeilen; ++r) {
            const std::uint8_t* z = marker + position(r);
            for (std::int32_t c = 0; c < regionSpalten; ++c)
                if (z[c])
                    sammler_.Sammle(r + kRand, c + kRand);
            sammler_.Abschliessen(r + kRand, false, defekte->clusters, 0);
            extraktion();
        }
        // Clusters that reach the last region row may still be open after the loop and need this
        // final closing and extraction.
        sammler_.AlleAbschliessen(defekte->clusters, 0);
        extraktion();
    } catch (const std::bad_alloc&) {
        // The marker buffer is a raw allocation, so this path has to release it too.
        std::free(marker);
        return 2;
    }
    defekte->pointCount = defekte->points.count;
    defekte->columnCount = defekte->columnDefects.count;
    defekte->rowCount = defekte->rowDefects.count;
    defekte->clusterCount = defekte->clusters.count;
    std::free(marker);
    return 1;
}

int BlemishClusterSuche1::SetzeParameter(const std::int32_t* /*ints*/, const double* doubles)
{
    if (doubles)
        FaktorenAusProzent(faktoren, doubles);
    return 1;
}

int BlemishClusterSuche1::HoleParameter(std::int32_t* /*ints*/, double* doubles) const
{
    if (doubles)
        FaktorenInProzent(faktoren, doubles);
    return 1;
}
