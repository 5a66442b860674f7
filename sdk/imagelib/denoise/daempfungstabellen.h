#pragma once
// The borrowed damping and square-root tables of the damped sharpeners and the
// deconvolution: their parameters, the caller's table objects, the rebuild when a parameter
// changed, and the noise-normalised damping of one difference.

#include "schaerfeparameter.h"

#include "core/daempfungslut000.h"
#include "development/wurzelluts000.h"

#include <cstdint>

// |d| below grenze becomes lut[|d|] with d's sign.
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

// d in units of the noise at level l, damped there and scaled back; every table index inside
// its table.
struct WurzelDaempfung
{
    Daempfung daempfung;
    const std::uint16_t* wurzel;
    const std::uint16_t* invers;
    std::int64_t letzter;
    int wurzelShift, inversShift;
    std::int64_t operator()(std::int64_t d, std::int64_t l) const
    {
        const std::int64_t stelle = l < letzter ? l : letzter;
        const std::int64_t w = (d * invers[stelle]) >> inversShift;
        const std::int64_t a = w < 0 ? -w : w;
        if (a >= daempfung.grenze)
            return d;
        const std::int64_t v = (std::int64_t{daempfung.lut[a]} * wurzel[stelle]) >> wurzelShift;
        return w < 0 ? -v : v;
    }
};

class DaempfungsTabellen
{
public:
    // Borrows the object (null allowed) and brings it to LutDaempfungSwl entries. 0.
    int SetzeDaempfungsLut(DaempfungsLut000* lut);
    // 1 without an object; else rebuilds it when its size differs and takes its values. 0.
    int AktualisiereDaempfungsLut();
    int SetzeWurzelLuts(WurzelLuts000* luts, int gwMax);
    // 1 without an object; else rebuilds it when its values differ from WurzelSchwelle, the
    // shifts and gwMax, and takes its two arrays. 0.
    int AktualisiereWurzelLuts(int gwMax);
    // LutDaempfungSwl from the block (kept outside 0..65535), then AktualisiereDaempfungsLut.
    void SetzeDaempfungsParameter(const SchaerfeParameter* prm);
    // WurzelSchwelle (kept below 1) and the shifts (kept outside 0..15), then
    // AktualisiereWurzelLuts.
    void SetzeWurzelParameter(const SchaerfeParameter* prm, int gwMax);
    void HoleParameter(SchaerfeParameter* prm, bool mitWurzel) const;

    // The current arrays (a rebuild by another borrower moves them); lut null without one.
    Daempfung AktuelleDaempfung() const;
    // False without damping or square-root values.
    bool AktuelleWurzelDaempfung(WurzelDaempfung& ergebnis, int gwMax) const;

    std::int32_t LutDaempfungSwl = 256;
    std::int32_t WurzelSchwelle = 256;
    std::int32_t LutWurzelShift = 6;
    std::int32_t LutWurzelInversShift = 6;

private:
    const std::uint16_t* LutDaempfung = nullptr;
    DaempfungsLut000* DaempfungsLut = nullptr;
    const std::uint16_t* LutWurzel = nullptr;
    const std::uint16_t* LutWurzelInvers = nullptr;
    WurzelLuts000* WurzelLuts = nullptr;
};
