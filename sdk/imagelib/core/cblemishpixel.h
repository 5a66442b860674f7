#pragma once

#include "ablaufueberwachung.h"
#include "defektlistensicht.h"
#include "punktdefektliste.h"
#include "punktwertliste.h"

#include <cstdint>
#include <string>

// Defect-pixel list, first generation: points, column defects and row defects of one
// sensor image. Coordinates count from the top left, from 0. Only CBlemishPixel2 is ever
// created; the base classes carry the shared members and their generation's file forms.
//
// After every operation each count member equals the count of its sub-list (the cluster
// search sets the count members itself after appending).
class CBlemishPixel
{
public:
    explicit CBlemishPixel(std::int32_t capacityHint);
    CBlemishPixel(const CBlemishPixel&) = delete;
    CBlemishPixel& operator=(const CBlemishPixel&) = delete;
    virtual ~CBlemishPixel();

    // Merge a list into the own one (union, sorted by linear offset); return the new count.
    virtual std::int32_t SetzePunktDefekte(const PunktDefektListe* points);
    virtual std::int32_t SetzeSpaltenDefekte(const PunktWertListe* columns);
    virtual std::int32_t SetzeZeilenDefekte(const PunktWertListe* rows);
    // Merges the other list's points, columns and rows. 1.
    virtual int Uebernehme(const CBlemishPixel* other);
    // Sorts every sub-list. 1.
    virtual int SortiereUndBereinige();
    // Text file of this generation: 0; -1 when the file cannot be created.
    virtual int SchreibeDatei(std::string fileName, std::string folder);
    // 0 read; -1 cannot open; -2 no count line; -3 counts corrected from the records.
    virtual int LeseDatei(std::string fileName, std::string folder);
    // 16-bit defect table: 0 read; -1 format or version not accepted; -2 too short.
    // The table may be in the other byte order (generation 2); it is only read.
    virtual int LeseBinaer(std::int32_t wordCount, const std::uint16_t* words);
    // Returns the words written, or minus the words needed when the capacity is too small.
    virtual int SchreibeBinaer(std::int32_t capacity, std::uint16_t* words);
    // Empties every sub-list; image size, names and monitors stay. 1.
    virtual int Clear();
    // Makes the given monitor the active one (not owned). 1.
    virtual int SetzeSuchParameter(AblaufUeberwachung* monitor);
    // Makes the own monitor the active one again. 1.
    virtual int StandardSuchParameter();
    // Estimate of the entries an image of this size can hold.
    virtual std::int32_t MaxDefektAnzahl(std::int32_t rows, std::int32_t columns);

    std::int32_t Zeilenanzahl = 0;
    std::int32_t Spaltenanzahl = 0;
    std::int32_t pointCount = 0;
    std::int32_t columnCount = 0;
    std::int32_t rowCount = 0;
    std::int32_t capacityHint;
    PunktDefektListe points{1000};
    PunktWertListe columnDefects{100};
    PunktWertListe rowDefects{100};
    std::string fileName;
    std::string folder;
    AblaufUeberwachung ownMonitor;
    AblaufUeberwachung* activeMonitor = &ownMonitor;
    std::int32_t areaPerEntry = 10000;

protected:
    // What the file and table forms of generation 0 see of the list.
    DefektListenSicht Sicht();
    // Sorts points, rows and columns and sets their count members.
    void SortiereBasis();
};
