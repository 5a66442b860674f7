/*
 * Adds double columns and the correlation length to the defect list, estimates its capacity from
 * the cluster search's limits and can flatten double columns into single ones. Each operation
 * handles the double columns itself and leaves the rest to the previous generation. The file and
 * table overrides repeat the base bodies so that they bind to this class's Sicht.
 */
#include "cblemishpixel2.h"

#include "clustersuche.h"
#include "defektlistendatei.h"
#include "defektsortierung.h"
#include "defekttabelle.h"
#include "ergebniscodes.h"
#include "textdatei.h"

#include <algorithm>
#include <limits>
#include <vector>

CBlemishPixel2::CBlemishPixel2(std::int32_t hint)
    : CBlemishPixel1(hint)
{
}

CBlemishPixel2::~CBlemishPixel2() = default;

DefektListenSicht CBlemishPixel2::Sicht()
{
    DefektListenSicht sicht = CBlemishPixel1::Sicht();
    sicht.generation = 2;
    sicht.doubleColumnCount = &doubleColumnCount;
    sicht.doubleColumns = &doubleColumns;
    // Passed by address, so the view refers to the live member and not to a copy.
    sicht.korrelationslaenge = &Korrelationslaenge;
    return sicht;
}

int CBlemishPixel2::SortiereUndBereinige()
{
    SortiereLaeufe(&doubleColumns, Zeilenanzahl);
    doubleColumnCount = doubleColumns.count;
    SortiereMitCluster();
    return 1;
}

int CBlemishPixel2::SchreibeDatei(std::string name, std::string ordner)
{
    fileName = std::move(name);
    folder = std::move(ordner);
    return SchreibeDefektDatei(Sicht(), DateiPfad(folder, fileName));
}

int CBlemishPixel2::LeseDatei(std::string name, std::string ordner)
{
    fileName = std::move(name);
    folder = std::move(ordner);
    return LeseDefektDatei(Sicht(), DateiPfad(folder, fileName));
}

int CBlemishPixel2::LeseBinaer(std::int32_t wordCount, const std::uint16_t* words)
{
    return LeseDefektTabelle(Sicht(), wordCount, words);
}

int CBlemishPixel2::SchreibeBinaer(std::int32_t capacity, std::uint16_t* words)
{
    return SchreibeDefektTabelle(Sicht(), capacity, words);
}

int CBlemishPixel2::Clear()
{
    // Korrelationslaenge is not reset here, so it survives a clear, as the image size does.
    CBlemishPixel1::Clear();
    doubleColumnCount = 0;
    doubleColumns.Leere();
    return 1;
}

std::int32_t CBlemishPixel2::SetzeDoppelSpalten(const PunktWertListe* given)
{
    VereinigeLaeufe(&doubleColumns, given, Zeilenanzahl);
    doubleColumnCount = doubleColumns.count;
    return doubleColumnCount;
}

std::int32_t CBlemishPixel2::MaxDefektAnzahl(std::int32_t rows, std::int32_t columns)
{
    // The search object is created only to ask for its limits and is released on return.
    const std::unique_ptr<ClusterSucheZugang> suche = ErzeugeClusterSuche(activeMonitor);
    if (!suche)
        return kNotAvailable;
    std::int32_t grenzen[5] = {};
    suche->Grenzen(grenzen);
    const std::int64_t flaeche = std::int64_t{rows} * columns;
    const std::int64_t faktoren[5] = {1, 2, 2, 1, 1};
    std::int64_t anzahl = 0;
    // Limits of zero or less add nothing, which also avoids a division by zero. Each quotient is
    // cut before it is weighted: an area of 1000000 with a limit of 600 gives 1666, doubled 3332.
    for (int k = 0; k < 5; ++k)
        if (grenzen[k] > 0)
            anzahl += faktoren[k] * (flaeche / grenzen[k]);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(anzahl, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t CBlemishPixel2::AlsPunktliste(CBlemishPixel2* target, std::int32_t rows, std::int32_t columns) const
{
    // Collected first: the target may be this list.
    std::vector<PunktWert> spalten;
    for (std::int32_t i = 0; i < columnDefects.Gueltig(); ++i)
        spalten.push_back(columnDefects.entries[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 0; i < doubleColumns.Gueltig(); ++i) {
        // In these entries row holds the column index. A double column at 7 over rows 10 to 20
        // therefore becomes columns 7 and 8, both over rows 10 to 20.
        PunktWert e = doubleColumns.entries[static_cast<std::size_t>(i)];
        spalten.push_back(e);
        ++e.row;
        spalten.push_back(e);
    }
    target->Clear();
    // Clear leaves the image size alone, so it has to be set explicitly.
    target->Zeilenanzahl = rows;
    target->Spaltenanzahl = columns;
    for (const PunktWert& e : spalten)
        target->columnDefects.Anhaengen(e);
    target->columnCount = target->columnDefects.count;
    return target->columnCount;
}
