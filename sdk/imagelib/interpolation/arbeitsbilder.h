#pragma once
// The interpolation facade's work images: three 16-bit planes, an 8-bit plane and an 8-bit
// RGB image into which a region is cut out before an algorithm runs, and the work region.
// Sizing reallocates only when a size changes, so runs on one image size allocate once.
#include "core/c3i1matrix.h"
#include "core/cbereich_offset.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

class Arbeitsbilder {
public:
    Arbeitsbilder() = default;
    Arbeitsbilder(const Arbeitsbilder&) = delete;
    Arbeitsbilder& operator=(const Arbeitsbilder&) = delete;
    ~Arbeitsbilder();

    // Sizes take (columns, rows); 0, or 2 when an allocation fails (that image left empty).
    int ErzeugeArbeitsebenen(const CBereich_Offset* bereich, int rows, int columns);
    int LoescheArbeitsebenen();
    int PasseArbeitsebene2An(int columns, int rows);
    int PasseArbeitsebene2AnBereich(const CBereich* bereich);
    int PasseArbeitsebeneI1An(int columns, int rows);
    int PasseArbeitsebeneI1AnBereich(const CBereich* bereich);
    int PasseArbeitsebenenAn(int columns, int rows);
    int PasseArbeitsebenenAnBereich(const CBereich* bereich);
    int PasseArbeitsbildC3I1An(int columns, int rows);
    int PasseArbeitsbildC3I1AnBereich(const CBereich* bereich);
    int GibArbeitsebenenFrei();

    // Phase of a region's first pixel from the image's phase p.
    static int BayerPhase(int p, int ersteZeile, int ersteSpalte);

    I2Matrix ebenen[3];
    I1Matrix ebeneI1;
    C3I1Matrix bildC3I1;
    CBereich_Offset bereich;

private:
    int Ergebnis(bool ok, int columns, int rows);
};
