#pragma once
// Sharpening version 11012: the prefiltering unsharp mask with the high-pass difference first
// passed through a damping table (|d| below LutDaempfungSwl becomes LutDaempfung[|d|] with
// d's sign), so low-amplitude noise is not amplified. The table object is the caller's.

#include "daempfungstabellen.h"
#include "schaerfefilter003.h"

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
    // Positions 1 to 10: the previous shifts come back when the block's are outside 0..30.
    void SetzeBasisParameter(const SchaerfeParameter* prm);

    DaempfungsTabellen Tabellen;
};
