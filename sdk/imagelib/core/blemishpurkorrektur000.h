#pragma once

#include "blemishsegment.h"
#include "punktdefektliste.h"
#include "punktwert.h"

#include <cstdint>

class CBlemishPixelPur;

// Repairs the defect pixels of a 16-bit frame in place: every defect pixel becomes the
// median of its usable direct neighbours (the lower middle value for an even count, 0
// without any). Neighbours outside the image and those of the same defect, as seen from
// the pixel's role in it, are not used. List coordinates are sensor coordinates; the
// region-of-interest origin is subtracted.
//
// Runs on every frame: one walk over the lists, no allocation. One object serves one
// correction at a time; the list must not be refilled during a run.
class BlemishPurKorrektur000
{
public:
    BlemishPurKorrektur000() = default;
    virtual ~BlemishPurKorrektur000() = default;

    // Repairs width x height pixels (stride = width) in the order points, columns, rows,
    // clusters, double columns (two passes). 1.
    int Korrigiere(std::int32_t width, std::int32_t height, std::uint16_t* pixels, std::int32_t columnOffset,
                   std::int32_t rowOffset, const CBlemishPixelPur* list);
    // The first step alone: takes the five counts and lists. 1.
    int UebernehmeListe(const CBlemishPixelPur* list);

private:
    void Repariere(std::int64_t x, std::int64_t y, unsigned skip);
    // Clips a run of list rows (or columns) to [0, limit); false when it lies outside.
    static bool Clippe(std::int64_t first, std::int64_t last, std::int64_t offset, std::int64_t limit,
                       std::int64_t* von, std::int64_t* bis);
    // A vertical run of column x, rows von..bis, with the roles of its ends and middle.
    void Senkrecht(std::int64_t x, std::int64_t von, std::int64_t bis, unsigned oben, unsigned mitte, unsigned unten);
    void Punkte();
    void Spalten();
    void Zeilen();
    void Cluster();
    void DoppelSpalten();

    const CBlemishPixelPur* liste_ = nullptr;
    std::uint16_t* bild_ = nullptr;
    std::int64_t breite_ = 0;
    std::int64_t hoehe_ = 0;
    std::int64_t spaltenOffset_ = 0;
    std::int64_t zeilenOffset_ = 0;

    std::int32_t punktAnzahl_ = 0;
    std::int32_t spaltenAnzahl_ = 0;
    std::int32_t zeilenAnzahl_ = 0;
    std::int32_t clusterAnzahl_ = 0;
    std::int32_t doppelSpaltenAnzahl_ = 0;
    const PunktDefekt* punkte_ = nullptr;
    const PunktWert* spalten_ = nullptr;
    const PunktWert* zeilen_ = nullptr;
    const BlemishSegment* cluster_ = nullptr;
    const PunktWert* doppelSpalten_ = nullptr;

    std::int64_t nachbarOffset_[8] = {};
    std::uint16_t kandidaten_[64] = {};
    std::int32_t kandidatenAnzahl_ = 0;
};
