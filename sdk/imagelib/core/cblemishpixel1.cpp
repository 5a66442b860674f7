/*
 * Extends the defect list with clusters and repeats the sort, clear, file and table operations so
 * that they cover them. Sicht is not virtual: each of the file and table overrides must stay in
 * this class, although its body matches the base version, because only here does the call find the
 * view that includes clusters.
 */
#include "cblemishpixel1.h"

#include "defektlistendatei.h"
#include "defektsortierung.h"
#include "defekttabelle.h"
#include "textdatei.h"

CBlemishPixel1::CBlemishPixel1(std::int32_t hint)
    : CBlemishPixel(hint)
{
}

CBlemishPixel1::~CBlemishPixel1() = default;

DefektListenSicht CBlemishPixel1::Sicht()
{
    // The qualified call fills in the base part; without the qualifier the function would call
    // itself.
    DefektListenSicht sicht = CBlemishPixel::Sicht();
    sicht.generation = 1;
    sicht.clusterCount = &clusterCount;
    sicht.clusters = &clusters;
    return sicht;
}

void CBlemishPixel1::SortiereMitCluster()
{
    SortiereCluster(&clusters);
    clusterCount = clusters.count;
    SortiereBasis();
}

int CBlemishPixel1::SortiereUndBereinige()
{
    // The work sits in a helper so that the next generation can reuse it after sorting its own
    // list.
    SortiereMitCluster();
    return 1;
}

int CBlemishPixel1::SchreibeDatei(std::string name, std::string ordner)
{
    fileName = std::move(name);
    folder = std::move(ordner);
    return SchreibeDefektDatei(Sicht(), DateiPfad(folder, fileName));
}

int CBlemishPixel1::LeseDatei(std::string name, std::string ordner)
{
    fileName = std::move(name);
    folder = std::move(ordner);
    return LeseDefektDatei(Sicht(), DateiPfad(folder, fileName));
}

int CBlemishPixel1::LeseBinaer(std::int32_t wordCount, const std::uint16_t* words)
{
    return LeseDefektTabelle(Sicht(), wordCount, words);
}

int CBlemishPixel1::SchreibeBinaer(std::int32_t capacity, std::uint16_t* words)
{
    return SchreibeDefektTabelle(Sicht(), capacity, words);
}

int CBlemishPixel1::Clear()
{
    CBlemishPixel::Clear();
    clusterCount = 0;
    clusters.Clear();
    return 1;
}

std::int32_t CBlemishPixel1::SetzeCluster(const BlemishSegmentListe* given)
{
    VereinigeCluster(&clusters, given);
    clusterCount = clusters.count;
    return clusterCount;
}

int CBlemishPixel1::UebernehmeMitCluster(const CBlemishPixel1* other)
{
    // Uebernehme knows nothing of clusters, so they are merged separately here.
    SetzeCluster(&other->clusters);
    Uebernehme(other);
    return 1;
}
