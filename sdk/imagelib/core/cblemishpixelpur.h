#pragma once

#include "blemishsegmentliste.h"
#include "punktdefektliste.h"
#include "punktwertliste.h"

#include <cstdint>

// Plain defect list of the USB pre-processing: the five defect kinds without search or
// file logic. Filled once from the camera's table, then read by every correction.
class CBlemishPixelPur
{
public:
    CBlemishPixelPur();
    CBlemishPixelPur(const CBlemishPixelPur&) = delete;
    CBlemishPixelPur& operator=(const CBlemishPixelPur&) = delete;
    virtual ~CBlemishPixelPur();

    // Each replaces its list by the source's entries (clusters with their masks copied)
    // and stores and returns the new count. The list is expected to be empty.
    virtual std::int32_t SetzePunktDefekte(const PunktDefektListe* source);
    virtual std::int32_t SetzeSpaltenDefekte(const PunktWertListe* source);
    virtual std::int32_t SetzeZeilenDefekte(const PunktWertListe* source);
    virtual std::int32_t SetzeCluster(const BlemishSegmentListe* source);
    virtual std::int32_t SetzeDoppelSpalten(const PunktWertListe* source);
    // All counts 0, cluster masks freed. 1.
    virtual int Clear();

    std::int32_t Zeilenanzahl = 0;
    std::int32_t Spaltenanzahl = 0;
    std::int32_t pointCount = 0;
    std::int32_t columnCount = 0;
    std::int32_t rowCount = 0;
    std::int32_t clusterCount = 0;
    std::int32_t doubleColumnCount = 0;
    PunktDefektListe points{1000};
    PunktWertListe columnDefects{100};
    PunktWertListe rowDefects{100};
    BlemishSegmentListe clusters;
    PunktWertListe doubleColumns{100};
};
