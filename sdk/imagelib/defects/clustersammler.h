#pragma once
// Gathering of marked pixels into open clusters for the cluster searches: a marked pixel
// joins every open cluster within the margin whose box holds a mark near it, and those
// clusters merge; clusters that no later row can reach are closed into a segment list.

#include "core/cbereich.h"

#include <cstdint>
#include <vector>

class BlemishSegmentListe;
class CBlemishPixel2;

// Moves the list's segments of simple shape into its point, column and row lists (and
// double-column list) and clears their marks.
void ExtrahiereFormen(CBlemishPixel2& defekte, std::uint8_t* marker, std::int32_t stride, bool doppelSpalten);

class ClusterSammler
{
public:
    static constexpr std::int32_t kPlaetze = 30000;

    ClusterSammler();

    // A new run over a marker image: no open clusters.
    void Beginne(std::uint8_t* marker, std::int32_t stride, std::int32_t margin);
    // Gathers the marked pixel at marker position (r, c).
    void Sammle(std::int32_t r, std::int32_t c);
    // Closes the clusters whose last row lies more than m rows above r (mindestensM: m or
    // more) into the list, with positions reduced by the offset.
    void Abschliessen(std::int32_t r, bool mindestensM, BlemishSegmentListe& liste, std::int32_t offset);
    // Closes every open cluster.
    void AlleAbschliessen(BlemishSegmentListe& liste, std::int32_t offset);
    // Removes open cluster i by moving the last one into its place: the new count, or -1.
    std::int32_t Entferne(std::int32_t i);
    // (r, c) lies within m of the box and a nonzero marker lies in the box near it.
    bool Nachbarschaft(std::int32_t r, std::int32_t c, const CBereich& box) const;

    std::int32_t anzahl = 0;
    std::vector<CBereich> boxen;
    std::vector<std::int32_t> index;

private:
    void Schliesse(std::int32_t i, BlemishSegmentListe& liste, std::int32_t offset);

    std::uint8_t* marker_ = nullptr;
    std::int32_t stride_ = 0;
    std::int32_t m_ = 8;
};
