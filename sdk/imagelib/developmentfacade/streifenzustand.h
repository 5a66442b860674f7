#pragma once
// What the strip-parallel twins keep besides the strip slots: the Bayer scratch images,
// the 8-bit Bayer views, each strip's answer until the strips are joined, and the test
// hook that makes a scratch allocation fail.

#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <cstdint>

struct StreifenZustand
{
    static constexpr int kStreifen = 32;

    I2Matrix bayerAusgabe;  // Bayer scratch output (owned)
    I2Matrix bayerKopie;    // Bayer input copy (owned)
    I1Matrix i1[kStreifen];
    // Answers of the strips, joined in strip order after the region.
    int ergebnis[kStreifen] = {};
    // Alternating layout with an odd count whose last view reaches into strip n - 3: the
    // last strip runs after the region.
    bool letzterNachher = false;
    // A strip too small for its high-frame interpolation: its note goes into the time table
    // when the strips are joined.
    bool zuKlein[kStreifen] = {};
    // Test hook: a scratch image of more samples than this cannot be allocated (-1: none).
    std::int64_t grenze = -1;

    void Freigeben();
};
