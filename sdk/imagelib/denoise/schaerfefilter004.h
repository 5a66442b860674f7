#pragma once
// Sharpening version 11012: the prefiltering unsharp mask with the high-pass difference first
// passed through a damping table (|d| below LutDaempfungSwl becomes LutDaempfung[|d|] with
// d's sign), so low-amplitude noise is not amplified. The table object is the caller's.

#include "schaerfefilter003.h"

#include "development/daempfungslut000.h"

class SchaerfeFilter004 : public SchaerfeFilter003
{
public:
    // Without damping values: 7, nothing changed. 0.
    int SchaerfungPlusEntsaettigung() override;
    // Positions 1 to 11; LutDaempfungSwl outside 0..65535 and shifts outside 0..30 keep their
    // previous values; an attached table is rebuilt when its size differs. 1.
    int SetzeParameter(const SchaerfeParameter* prm) override;
    int HoleParameter(SchaerfeParameter* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

    // Borrows the object (null allowed) and brings it to LutDaempfungSwl entries. 0.
    virtual int SetzeDaempfungsLut(DaempfungsLut000* lut);
    // 1 without an object; else rebuilds it when its size differs and takes its values. 0.
    virtual int AktualisiereDaempfungsLut();

protected:
    int TabellenPruefung() override;
    // The damping of one difference: the table's values and the limit below which it
    // applies (never beyond the table's last entry).
    struct Daempfung
    {
        const std::uint16_t* lut;
        std::int64_t grenze;
        std::int64_t operator()(std::int64_t d) const
        {
            const std::int64_t a = d < 0 ? -d : d;
            if (a >= grenze)
                return d;
            return d < 0 ? -std::int64_t{lut[a]} : std::int64_t{lut[a]};
        }
    };
    Daempfung AktuelleDaempfung() const;
    // The previous shifts come back when the block's are outside 0..30.
    void SetzeBasisParameter(const SchaerfeParameter* prm);

    std::int32_t LutDaempfungSwl = 256;
    const std::uint16_t* LutDaempfung = nullptr;
    DaempfungsLut000* DaempfungsLut = nullptr;
};
