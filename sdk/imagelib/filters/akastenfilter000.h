#pragma once
// Even box mean: the 2n x 2n window covering rows and columns x - n + 1 .. x + n, edge pixels
// repeated at the borders (position -k reads k - 1), output sum / (2n)^2 truncated. A ring
// of 2n + 1 rows of horizontal sums and running column sums: cost per pixel independent of n.

#include "core/ablaufueberwachung.h"
#include "core/i2matrix.h"

#include <cstdint>

class AKastenFilter000
{
public:
    AKastenFilter000() = default;
    AKastenFilter000(const AKastenFilter000&) = delete;
    AKastenFilter000& operator=(const AKastenFilter000&) = delete;
    virtual ~AKastenFilter000();

    // 0 after a complete run; Init's code (8, 7, 2) with nothing written, or the monitor's id
    // on a cancel; the buffers are released in every case.
    virtual int Start(int n, const I2Matrix& ein, I2Matrix& aus);
    // Throws 8 (sizes differ or the same pixels), 7 (n < 1, 2n > columns - 2 or
    // 2n > rows - 2) or 2 (no memory). 1.
    virtual int Init();
    virtual int Freigabe();
    virtual int ZeileAkkumulieren();
    // Input row n - 1: column sums doubled plus the row (the mirrored top rows). 1.
    virtual int ZeileVerdoppeln();
    virtual int ErsteZeile();
    virtual int ZeileSchieben();
    virtual int RestZeilen();

protected:
    void ZeilenSummen(std::int32_t* ziel) const;
    void SchreibeZeile() const;

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    const std::uint16_t* eingabeZeile = nullptr;
    std::uint16_t* ausgabeZeile = nullptr;
    // Optional step monitor, set by derived classes: Weiter(columns) after output rows 1 on.
    AblaufUeberwachung* ueberwachung = nullptr;
    std::int32_t* ring = nullptr;
    std::int64_t* spaltenSummen = nullptr;
    std::int32_t* ringSchreibZeile = nullptr;
    const std::int32_t* ringLeseZeile = nullptr;
    const std::int32_t* rein = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
    std::int64_t normierer = 0;
};
