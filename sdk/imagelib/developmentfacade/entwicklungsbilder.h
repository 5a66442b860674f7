#pragma once

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

// Intermediate images the facade owns between runs; empty until a stage sizes them.
struct Entwicklungsbilder
{
    C3I2Matrizen rgbArbeitsbild;
    C3I2Matrizen rgbZweitbild;
    C3I2Matrizen rgbZoomQuelle;
    C3I2Matrizen rgbStreifenAusgabe;
    C3I2Matrizen rgbEingabeKopie;
    C3I1Matrix ci1ZoomQuelle;
    C3I1Matrix ci1StreifenAusgabe;

    void Freigeben();
};

// Per-strip views and regions of the strip-parallel stages. Views point into other
// images and own nothing.
struct StreifenPuffer
{
    static constexpr int kStreifen = 32;
    static constexpr int kBayerAnsichten = 13;
    static constexpr int kRGBAnsichten = 2;

    CBereich_Offset bereiche[kStreifen];
    I2Matrix bayer[kBayerAnsichten][kStreifen];
    C3I2Matrizen rgb[kRGBAnsichten][kStreifen];
    C3I1Matrix ci1[kStreifen];
};
