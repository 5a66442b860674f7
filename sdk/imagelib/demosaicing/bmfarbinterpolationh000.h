#pragma once
// Iterative demosaicing ("H line"): a first estimate from checkerboard filters and whole-plane
// arithmetic around the offset W (the maximum), then refinements that re-mosaic the estimate,
// take its difference to the measured mosaic and add the corrections estimated from it.
#include <cstdint>
#include <memory>

#include "core/arbeitsspeicher.h"
#include "core/ctimetable.h"

struct I2Matrix;
class AblaufUeberwachung;

class BMFarbinterpolationH000
{
public:
    BMFarbinterpolationH000();
    virtual ~BMFarbinterpolationH000();
    BMFarbinterpolationH000(const BMFarbinterpolationH000&) = delete;
    BMFarbinterpolationH000& operator=(const BMFarbinterpolationH000&) = delete;

    // 0 done; 2 no work memory (outputs untouched); 1 with nothing written when a plane differs
    // in size from the mosaic, rows or columns are odd or below 4, or the phase is outside 0..3.
    // A monitor's abort passes through as its id.
    virtual int Start(int phase, const I2Matrix& mosaik, I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau) = 0;
    // "%s : %d %d %d %d " with label, rows, columns, 0, 0 under the next step number. 1.
    virtual int SchrittProtokoll(const char* label);
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* monitor);
    virtual int SchrittAnzahl();
    virtual int Randbreite();
    // Only int 9: the iteration count, held in 0..10. 1.
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);
    virtual int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text);

    AblaufUeberwachung* monitor = nullptr;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    std::int32_t iterations = 1;
    std::int32_t stepNumber = 0;
    std::unique_ptr<CTimeTable> timeTable;

    // The choices that tell the variants apart.
    struct Variante
    {
        bool zweiFamilien;  // green from the even- and odd-row families (else one checkerboard filter)
        bool grenze;        // colour differences limited by the green activity
        bool dfMitGrenze;   // difference kernel clamped below at 0
        int ebenen;         // work planes
    };

protected:
    int Lauf(const Variante& v, int phase, const I2Matrix& mosaik, I2Matrix& rot, I2Matrix& gruen, I2Matrix& blau);

private:
    // Kept from run to run (fresh planes cost a page fault on every first touch), grown with the frame.
    ArbeitsEbenen ebenen;
};
