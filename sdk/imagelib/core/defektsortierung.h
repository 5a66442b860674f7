#pragma once
// Sorting and merging of defect sub-lists by the linear offset of an entry's first pixel:
// points and row defects row-major (row x columns + column), column defects and double
// columns column-major (column x rows + first row). Offsets are computed in 64 bits.

#include <cstdint>

class BlemishSegmentListe;
class PunktDefektListe;
class PunktWertListe;

// Sorts points by ascending offset (entries with equal offsets in no defined order).
void SortierePunkte(PunktDefektListe* points, std::int32_t columns);
// Sorts runs {line; first; last} by the offset line x stride + first.
void SortiereLaeufe(PunktWertListe* runs, std::int32_t stride);
// Sorts clusters by descending box area (equal areas in no defined order).
void SortiereCluster(BlemishSegmentListe* clusters);

// The union of two point lists: equal heads of the two lists are taken once.
void VereinigePunkte(PunktDefektListe* own, const PunktDefektListe* given, std::int32_t columns);
// The union of two run lists: overlapping runs are joined, touching runs stay apart.
void VereinigeLaeufe(PunktWertListe* own, const PunktWertListe* given, std::int32_t stride);
// Every given cluster absorbs the own clusters whose boxes share a pixel with it.
void VereinigeCluster(BlemishSegmentListe* own, const BlemishSegmentListe* given);
