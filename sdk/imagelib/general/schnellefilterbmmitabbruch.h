#pragma once
// Fast smoothing filters for 16-bit Bayer mosaics that report progress to a step monitor
// and can be aborted through it. Along a line the even and the odd pixels form two sample
// sequences that are filtered separately (neighbours two pixels apart); a last pixel of an
// odd-length line passes on from the pass's input.
//
// Each filter first sets the monitor's divisor, then checks its arguments, then reports
// Weiter(columns) after every finished row and Weiter(rows) after every finished column.
// An abort arrives as the monitor's int id thrown out of Weiter and leaves the filter at
// once; the output then holds the rows and columns finished before it.

#include "core/ablaufueberwachung.h"
#include "core/i2matrix.h"

#include <cstdint>

class SchnelleFilterBMmitAbbruch
{
public:
    explicit SchnelleFilterBMmitAbbruch(AblaufUeberwachung* ueberwachung);
    virtual ~SchnelleFilterBMmitAbbruch() = default;

    // Binomial smoothing of length 2n+1 (n in 1..1000) on the Bayer sequences, rows from
    // ein into aus, then columns in place on aus. 0; -1 sizes differ; -2 n out of range;
    // -3 / -4 when a row / column holds fewer than 2n+1 samples of each colour.
    virtual int BinomialFilterBM(int n, const I2Matrix& ein, I2Matrix& aus);
    // The column part alone, from ein into aus (-4 when the rows are too few).
    virtual int BinomialFilterBMSenkrecht(int n, const I2Matrix& ein, I2Matrix& aus);
    // Monitor steps of one pass over rows x columns pixels.
    virtual int SchritteBinomial(int zeilen, int spalten);
    virtual int SchritteKasten(int zeilen, int spalten);
    // Box mean of 2n+1 samples on the Bayer sequences (mirrored at the end samples without
    // repeating them), rows into a temporary image, then columns into aus. 0; -1; -2 n < 1;
    // -3 n above columns - 2 or columns / 2 - 1; -4 likewise for the rows. Throws the int 2
    // when the temporary image cannot be allocated.
    virtual int KastenFilterBM(int n, const I2Matrix& ein, I2Matrix& aus);
    // The column pass alone, from ein into aus. -1 (columns compared first), -2, -4 when
    // n > rows / 4 - 4.
    virtual int KastenFilterBMSenkrecht(int n, const I2Matrix& ein, I2Matrix& aus);
    // Trimmed column mean: the box window without one copy of its smallest and largest
    // value (near the ends two copies of a repeated extreme). Checks as
    // KastenFilterBMSenkrecht; -5 / -6 when the first / second histogram cannot be
    // allocated. Works without a monitor.
    virtual int GestutzterMittelwertBMSenkrecht(int n, const I2Matrix& ein, I2Matrix& aus);

    AblaufUeberwachung* Ueberwachung;
    std::int32_t TeilerBinomial = 10000;
    std::int32_t TeilerKasten = 20000;

private:
    void SetzeTeiler(std::int32_t teiler);
    void Weiter(std::int32_t schritte);
    // Column pass of the box mean on both sequences of one column.
    void KastenSpalte(const I2Matrix& ein, I2Matrix& aus, int spalte, int n);
};
