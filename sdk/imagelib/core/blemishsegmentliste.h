#pragma once

#include "blemishsegment.h"

#include <cstdint>
#include <vector>

class CBereich;
class PunktDefektListe;
class PunktWertListe;

// List of cluster segments; capacity 100 at creation, growing by 500.
//
// A byte marker image is a caller's array with a row stride in bytes; a nonzero byte marks
// a defect pixel. The marker image carries no height, so the operations here refuse
// boxes that start at a negative row or column or reach beyond the stride; rows below
// the marker image are the caller's to keep out.
class BlemishSegmentListe
{
public:
    static constexpr std::int32_t kWachstum = 500;

    BlemishSegmentListe();
    BlemishSegmentListe(const BlemishSegmentListe&) = delete;
    BlemishSegmentListe& operator=(const BlemishSegmentListe&) = delete;
    ~BlemishSegmentListe();

    // Segment i; an index outside 0..count-1 yields the first one, a list without
    // storage an empty segment of its own.
    BlemishSegment& operator[](std::int32_t i);
    const BlemishSegment& operator[](std::int32_t i) const;

    // Appends a segment with the box and a mask read from `quelle` (row step in bytes),
    // 1 for every nonzero byte; a null source marks every byte. Not added when the size
    // is negative or the mask cannot be allocated. Returns the count.
    std::int32_t Add(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t height, std::int32_t width,
                     const std::uint8_t* quelle, std::int32_t zeilenSchritt);
    // Box = the region; mask from the marker image inside it.
    std::int32_t AddSegment(const CBereich* region, const std::uint8_t* marker, std::int32_t stride);
    // As AddSegment; the stored first row and column are the region's minus the offsets.
    std::int32_t AddSegmentRelativ(const CBereich* region, const std::uint8_t* marker, std::int32_t stride,
                                   std::int32_t rowOffset, std::int32_t columnOffset);
    // Box with every mask byte 1.
    std::int32_t AddRechteck(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t height, std::int32_t width);
    // Appends a segment as it stands (the list takes its mask). Returns the count.
    std::int32_t Uebernehme(BlemishSegment&& segment);
    // Frees the mask of segment i and moves the last segment into its place. Returns the count.
    std::int32_t Entferne(std::int32_t i);
    // Frees all masks, count 0. 1.
    int Clear();
    // Count 0 and n empty entries (capacity 0 for a negative n); used after Clear. 1.
    int Reserviere(std::int32_t n);
    // Frees all masks and the storage.
    void Freigabe();

    // Shape extraction: each moves the segments of its shape into the target list,
    // clearing their marker bytes, and returns the number of entries appended.
    std::int32_t ExtrahierePunktDefekte(PunktDefektListe* target, std::uint8_t* marker, std::int32_t stride);
    std::int32_t ExtrahiereZeilenDefekte(PunktWertListe* target, std::uint8_t* marker, std::int32_t stride);
    std::int32_t ExtrahiereSpaltenDefekte(PunktWertListe* target, std::uint8_t* marker, std::int32_t stride);
    std::int32_t ExtrahiereDoppelSpaltenDefekte(PunktWertListe* target, std::uint8_t* marker, std::int32_t stride);

    // Number of segments that are in use and backed by storage.
    std::int32_t Gueltig() const;

    std::int32_t capacity = 100;
    std::int32_t count = 0;
    std::vector<BlemishSegment> segments;
    BlemishSegment spare;

private:
    enum class Form { Zeile, Spalte, DoppelSpalte };
    std::int32_t ExtrahiereLaeufe(PunktWertListe* target, std::uint8_t* marker, std::int32_t stride, Form form);
    BlemishSegment& Zugriff(std::int32_t i);
    BlemishSegment leer_;
};
