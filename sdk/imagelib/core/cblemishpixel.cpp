/*
 * Keeps the point, column and row defect lists of one image and mirrors each list's count in a
 * member after every merge, sort or clear. Merging and sorting go to shared helpers that need the
 * image size, so Zeilenanzahl and Spaltenanzahl must be set first. File and table forms work on a
 * view made by Sicht, which points back at this object.
 */
#include "cblemishpixel.h"

#include "defektlistendatei.h"
#include "defektsortierung.h"
#include "defekttabelle.h"
#include "textdatei.h"

#include <algorithm>
#include <limits>

CBlemishPixel::CBlemishPixel(std::int32_t hint)
    : capacityHint(hint)
{
}

CBlemishPixel::~CBlemishPixel() = default;

std::int32_t CBlemishPixel::SetzePunktDefekte(const PunktDefektListe* given)
{
    VereinigePunkte(&points, given, Spaltenanzahl);
    pointCount = points.count;
    return pointCount;
}

std::int32_t CBlemishPixel::SetzeSpaltenDefekte(const PunktWertListe* given)
{
    // A column run holds its column in row, so its order uses the image height as stride: column 3
    // from row 10 in 1000 rows lies at 3 * 1000 + 10 = 3010.
    VereinigeLaeufe(&columnDefects, given, Zeilenanzahl);
    columnCount = columnDefects.count;
    return columnCount;
}

std::int32_t CBlemishPixel::SetzeZeilenDefekte(const PunktWertListe* given)
{
    VereinigeLaeufe(&rowDefects, given, Spaltenanzahl);
    rowCount = rowDefects.count;
    return rowCount;
}

int CBlemishPixel::Uebernehme(const CBlemishPixel* other)
{
    // Only these three lists are merged; clusters and double columns of a later generation need
    // their own calls.
    SetzePunktDefekte(&other->points);
    SetzeSpaltenDefekte(&other->columnDefects);
    SetzeZeilenDefekte(&other->rowDefects);
    return 1;
}

DefektListenSicht CBlemishPixel::Sicht()
{
    DefektListenSicht sicht;
    sicht.generation = 0;
    sicht.basis = this;
    return sicht;
}

void CBlemishPixel::SortiereBasis()
{
    SortierePunkte(&points, Spaltenanzahl);
    SortiereLaeufe(&rowDefects, Spaltenanzahl);
    SortiereLaeufe(&columnDefects, Zeilenanzahl);
    pointCount = points.count;
    rowCount = rowDefects.count;
    columnCount = columnDefects.count;
}

int CBlemishPixel::SortiereUndBereinige()
{
    SortiereBasis();
    return 1;
}

int CBlemishPixel::SchreibeDatei(std::string name, std::string ordner)
{
    fileName = std::move(name);
    folder = std::move(ordner);
    // The path is built from the members because the parameters have been moved from. Both names
    // stay stored even if writing fails.
    return SchreibeDefektDatei(Sicht(), DateiPfad(folder, fileName));
}

int CBlemishPixel::LeseDatei(std::string name, std::string ordner)
{
    fileName = std::move(name);
    folder = std::move(ordner);
    return LeseDefektDatei(Sicht(), DateiPfad(folder, fileName));
}

int CBlemishPixel::LeseBinaer(std::int32_t wordCount, const std::uint16_t* words)
{
    return LeseDefektTabelle(Sicht(), wordCount, words);
}

int CBlemishPixel::SchreibeBinaer(std::int32_t capacity, std::uint16_t* words)
{
    return SchreibeDefektTabelle(Sicht(), capacity, words);
}

int CBlemishPixel::Clear()
{
    pointCount = columnCount = rowCount = 0;
    points.Leere();
    columnDefects.Leere();
    rowDefects.Leere();
    return 1;
}

int CBlemishPixel::SetzeSuchParameter(AblaufUeberwachung* monitor)
{
    activeMonitor = monitor;
    return 1;
}

int CBlemishPixel::StandardSuchParameter()
{
    activeMonitor = &ownMonitor;
    return 1;
}

std::int32_t CBlemishPixel::MaxDefektAnzahl(std::int32_t rows, std::int32_t columns)
{
    if (areaPerEntry <= 0)
        return 0;
    // Multiplied in 64 bits so a large image cannot overflow: 4000 x 5000 / 10000 gives 2000.
    const std::int64_t anzahl = std::int64_t{rows} * columns / areaPerEntry;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(anzahl, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
