#pragma once

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <utility>

// The four non-owning references of one image kind. For 8-bit RGB, eingabe is the output a
// conversion into 8 bits writes.
template <class Bild>
struct BildRollen
{
    Bild* eingabe = nullptr;
    Bild* aktuell = nullptr;
    Bild* zweit = nullptr;
    Bild* zoomZiel = nullptr;

    // After a stage that wrote the spare image.
    void Tausche() { std::swap(aktuell, zweit); }
    void Loesche() { *this = BildRollen(); }
};

// The references the stages read and write through, one set per image kind.
struct Arbeitsreferenzen
{
    BildRollen<I1Matrix> bm8;
    BildRollen<I2Matrix> bm16;
    BildRollen<C3I2Matrizen> rgb16;
    BildRollen<C3I1Matrix> rgb8;

    // Every run starts from here, so no reference outlives the caller's image.
    void Loesche();
};

// Own buffers that are not among the working images: kept between runs, reallocated only
// on a size change, freed by the facade's destructor.
struct EigenePuffer
{
    I2Matrix bayerArbeitsbild;  // 16-bit copy of an 8-bit Bayer input
    I2Matrix bayerZweitbild;    // spare of the 16-bit Bayer pipeline
    I2Matrix zweitesGruen;      // fourth plane of the four-plane scan image
    I1Matrix bayer8Zweitbild;   // spare of the 8-bit Bayer pipeline
    C3I1Matrix rgb8Zweitbild;   // spare of the 8-bit RGB pipeline

    void Freigeben();
};

// Sizes an own buffer, reallocating only when rows or columns (8-bit RGB: also the alpha
// flag) differ or it holds no pixels. 0, or 6 when the allocation fails (buffer then empty).
int Bereitstellen(I2Matrix& b, int rows, int columns);
int Bereitstellen(I1Matrix& b, int rows, int columns);
int Bereitstellen(C3I2Matrizen& b, int rows, int columns);
int Bereitstellen(C3I1Matrix& b, int rows, int columns, int alphaState, int format);
