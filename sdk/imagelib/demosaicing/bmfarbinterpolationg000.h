#pragma once
// Checkerboard demosaicing ("G line"): green by a checkerboard filter, the two colours as
// colour-minus-green differences put back onto the green. Colour A at row p / 2, column p % 2
// of every 2 x 2 cell, colour B at phase 3 - p.
#include <cstdint>
#include <memory>

#include "core/ctimetable.h"

struct I2Matrix;
class AblaufUeberwachung;

class BMFarbinterpolationG000
{
public:
    BMFarbinterpolationG000();
    virtual ~BMFarbinterpolationG000();
    BMFarbinterpolationG000(const BMFarbinterpolationG000&) = delete;
    BMFarbinterpolationG000& operator=(const BMFarbinterpolationG000&) = delete;

    // 0 done; 1 with nothing written (no log entry either) when a plane differs in size from the
    // mosaic or the mosaic has fewer than 8 rows or columns; 2 when work memory is missing. A
    // monitor's abort passes through as its id.
    virtual int Start(int phase, const I2Matrix* mosaik, I2Matrix* ebeneA, I2Matrix* ebeneG, I2Matrix* ebeneB) = 0;
    virtual int SchrittProtokoll(const char* label);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* monitor);
    virtual int SchrittAnzahl();
    virtual int Randbreite();
    // The line has no parameters. 1.
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);
    virtual int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text);

    AblaufUeberwachung* monitor = nullptr;
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    std::int32_t stepNumber = 0;
    std::unique_ptr<CTimeTable> timeTable;

protected:
    // Size check, then the frame's first step: store the size, empty the log, log "Start".
    bool Beginne(const I2Matrix* mosaik, const I2Matrix* a, const I2Matrix* g, const I2Matrix* b);
    void Teiler();
    void Weiter();
};

// Joins a G-line description: title line, summary, rule, step lines; 20 lines in all.
int GBeschreibung(const char* titel, const char* summe, const char* const* schritte, int anzahl,
                  std::int32_t capacity, std::int32_t* length, char* text);
