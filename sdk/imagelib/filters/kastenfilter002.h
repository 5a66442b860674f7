#pragma once
// Local energy: the (2n + 1)^2 window sum of the squared samples (mirrored at the edges) in
// single-precision floats, written as min(sqrt(S) / ((2n + 1)^2 - 1) x 10, 16383) truncated.
// Same streaming scheme as KastenFilter000 with float ring and column sums.

#include "core/ablaufueberwachung.h"
#include "core/i2matrix.h"

#include <cstdint>

class KastenFilter002
{
public:
    KastenFilter002() = default;
    KastenFilter002(const KastenFilter002&) = delete;
    KastenFilter002& operator=(const KastenFilter002&) = delete;
    virtual ~KastenFilter002();

    // 0 after a complete run; Init's refusal (-1 to -4) with nothing written; 2 when memory
    // runs out or the monitor's id on a cancel (buffers released, output partly written).
    virtual int Start(int n, const I2Matrix& ein, I2Matrix& aus);
    // -1 sizes differ (or the same pixels), -2 n < 1, -3 2n + 1 > columns - 2,
    // -4 2n + 1 > rows - 2, nothing allocated; throws 2 when an allocation fails. 1.
    virtual int Init();
    virtual int Freigabe();
    virtual int ZeileAkkumulieren();
    virtual int ErsteZeile();
    virtual int ZeileSchieben();
    virtual int RestZeilen();

protected:
    void ZeilenSummen(float* ziel) const;
    void SchreibeZeile() const;

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    const std::uint16_t* eingabeZeile = nullptr;
    std::uint16_t* ausgabeZeile = nullptr;
    // Optional step monitor, set by derived classes: Weiter(columns) after output rows 1 on.
    AblaufUeberwachung* ueberwachung = nullptr;
    float* ring = nullptr;
    float* spaltenSummen = nullptr;
    float* ringSchreibZeile = nullptr;
    const float* ringLeseZeile = nullptr;
    const float* rein = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
    std::int32_t normierer = 0;
};
