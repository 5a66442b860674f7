/*
 * Fills and empties the five defect lists of one object and keeps a count member beside each. The
 * four lists of points and point values are replaced through one shared template, which takes over
 * the capacity and then the entries. Clusters are added one by one, so that invalid segments can
 * be left out. Each setter stores its count from the list itself after filling, so that list and
 * count agree on return.
 */
#include "cblemishpixelpur.h"

#include <algorithm>

namespace {

// Takes the source's capacity and appends its entries in order.
template <class Liste>
std::int32_t Uebernehme(Liste* ziel, const Liste* quelle)
{
    ziel->Leere();
    // A negative source capacity is taken as 0.
    ziel->SetzeKapazitaet(std::max(quelle->capacity, 0));
    const std::int32_t n = quelle->Gueltig();
    for (std::int32_t i = 0; i < n; ++i)
        ziel->Anhaengen(quelle->entries[static_cast<std::size_t>(i)]);
    return ziel->count;
}

}  // namespace

CBlemishPixelPur::CBlemishPixelPur() = default;

CBlemishPixelPur::~CBlemishPixelPur() = default;

std::int32_t CBlemishPixelPur::SetzePunktDefekte(const PunktDefektListe* source)
{
    pointCount = Uebernehme(&points, source);
    return pointCount;
}

std::int32_t CBlemishPixelPur::SetzeSpaltenDefekte(const PunktWertListe* source)
{
    columnCount = Uebernehme(&columnDefects, source);
    return columnCount;
}

std::int32_t CBlemishPixelPur::SetzeZeilenDefekte(const PunktWertListe* source)
{
    rowCount = Uebernehme(&rowDefects, source);
    return rowCount;
}

std::int32_t CBlemishPixelPur::SetzeDoppelSpalten(const PunktWertListe* source)
{
    doubleColumnCount = Uebernehme(&doubleColumns, source);
    return doubleColumnCount;
}

std::int32_t CBlemishPixelPur::SetzeCluster(const BlemishSegmentListe* source)
{
    clusters.Reserviere(source->capacity);
    const std::int32_t n = source->Gueltig();
    for (std::int32_t i = 0; i < n; ++i) {
        const BlemishSegment& s = source->segments[static_cast<std::size_t>(i)];
        if (s.Gueltig())
            clusters.Add(s.firstRow, s.firstColumn, s.height, s.width, s.mask, s.width);
    }
    // Read from the list instead of using n: segments that fail Gueltig() are skipped, so the
    // result can be smaller.
    clusterCount = clusters.count;
    return clusterCount;
}

int CBlemishPixelPur::Clear()
{
    pointCount = columnCount = rowCount = clusterCount = doubleColumnCount = 0;
    points.Leere();
    columnDefects.Leere();
    rowDefects.Leere();
    doubleColumns.Leere();
    clusters.Clear();
    return 1;
}
