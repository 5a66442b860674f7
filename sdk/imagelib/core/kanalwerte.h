#pragma once

#include <cstdint>

// Factors of the four Bayer channels (top left, top right, bottom left, bottom right of the
// 2 x 2 block) in units of 1/32768; 32768 is the factor 1 and marks an uncorrected channel.
struct KanalWerte
{
    static constexpr std::int32_t Eins = 32768;

    std::int32_t wert[4] = {Eins, Eins, Eins, Eins};

    // One step of a linear fade toward 1: by 2, or onto 32768 when within 2 of it.
    void NaeherungSchritt();
    bool IstGesetzt() const;
};
