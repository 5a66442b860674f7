#pragma once
// Streaming square box mean: each output pixel is the truncated mean of the (2n+1)^2 window
// around it, rows and columns mirrored at the edge pixels (pixel -k stands for pixel k).
// One pass over the rows keeps a ring of 2n+2 rows of horizontal window sums and one
// running sum per column, so the cost per pixel does not depend on n.
//
// Variants derive from it and replace the row operations (what is written per row).

#include "core/ablaufueberwachung.h"
#include "core/i2matrix.h"

#include "teiler.h"

#include <cstdint>

struct ZeilenKerne;

class KastenFilter000
{
public:
    KastenFilter000() = default;
    KastenFilter000(const KastenFilter000&) = delete;
    KastenFilter000& operator=(const KastenFilter000&) = delete;
    virtual ~KastenFilter000() = default;

    // Filters ein into aus (two different images of one size). 0 after a complete run;
    // 8 (sizes differ or the same image), 7 (n < 1, or 2n+1 above columns - 2 or rows - 2)
    // or 2 (no memory) with nothing written; an abort of the step monitor returns the
    // monitor's id. The buffers are released in every case.
    virtual int Start(int n, const I2Matrix& ein, I2Matrix& aus);
    // Checks the images and n and allocates the zeroed ring and column sums; throws the
    // int code 8, 7 or 2 on failure. 1.
    virtual int Init();
    // Releases the ring and the column sums. 1.
    virtual int Freigabe();
    // Horizontal sums of the current input row into the ring row being written, added to
    // the column sums (input rows 0 .. n-1). 1.
    virtual int ZeileAkkumulieren();
    // Input row n: column sums = 2 x sums - ring row 0 (the window mirrored at row 0);
    // writes output row 0. 1.
    virtual int ErsteZeile();
    // Column sums += new row - leaving ring row; writes the current output row. 1.
    virtual int ZeileSchieben();
    // Bottom rows: column sums += entering ring row - leaving ring row (no new input);
    // writes the current output row. 1.
    virtual int RestZeilen();

protected:
    // The row recursion of one run after Init: accumulates, writes every output row through
    // the row operations and tells the monitor.
    void Durchlauf();
    // Horizontal mirrored window sums of the current input row into `ziel`.
    void ZeilenSummen(std::int32_t* ziel) const;
    // Output row from the column sums (sum / (2n+1)^2).
    void SchreibeZeile() const;

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    const std::uint16_t* eingabeZeile = nullptr;
    std::uint16_t* ausgabeZeile = nullptr;
    // Optional step monitor: told Weiter(columns) after every output row but the first.
    AblaufUeberwachung* ueberwachung = nullptr;
    std::int64_t ringLaenge = 0;
    std::int32_t* ring = nullptr;
    std::int32_t* ringEnde = nullptr;
    // Column sums: kept in 64 bits so large windows of 16-bit values cannot overflow.
    std::int64_t* spaltenSummen = nullptr;
    std::int32_t* ringSchreibZeile = nullptr;
    const std::int32_t* ringLeseZeile = nullptr;
    // Entering ring row of the bottom rows (mirrored at the last row).
    const std::int32_t* rein = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
    std::int32_t normierer = 0;
    // Division by the normaliser for column sums of 16-bit windows.
    FesterTeiler normiererTeiler;
    // Vector row loops of this run (null: the scalar loops); the column update and the
    // division take them when the column sums stay below 2^32.
    const ZeilenKerne* kerne = nullptr;
    bool kerneSpalten = false;
};
