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
    // Each strip's own copy of the 256-entry widening curve.
    std::int16_t kurven[kStreifen][256] = {};
    // Test hook: a scratch image of more samples than this cannot be allocated (-1: none).
    std::int64_t grenze = -1;

    void Freigeben();
};

class C3I1Matrix;
class C3I2Matrizen;

// The images one per-pixel operation works on: the whole images for a serial stage, the
// strip's views for a twin. ebene holds the three planes of rgb as 16-bit images.
struct PixelSicht
{
    I2Matrix ebene[3];
    C3I2Matrizen* rgb = nullptr;
    C3I1Matrix* ci1 = nullptr;
    I2Matrix* bm = nullptr;
    I1Matrix* i1 = nullptr;
};

// Non-owning reference to a per-pixel operation run on sub-facade copy `kopie` (0: the main
// one) with its views; no allocation.
class PixelAufruf
{
public:
    template <class F>
    PixelAufruf(F& f)  // NOLINT: implicit by design
        : objekt(&f), aufruf([](void* o, int kopie, PixelSicht& s) { return (*static_cast<F*>(o))(kopie, s); })
    {
    }

    int operator()(int kopie, PixelSicht& s) const { return aufruf(objekt, kopie, s); }

private:
    void* objekt;
    int (*aufruf)(void*, int, PixelSicht&);
};
