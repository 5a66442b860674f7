#pragma once
// Line C: every input row of a multi-shot image read in groups of 10 samples, each group giving
// a fixed number of output values of the row's two colours; rows of the 2x forms interpolated
// between; green smoothed along and across the rows, the colour planes completed by vertical
// colour differences, the planes optionally completed beyond the written block by mirroring.
// Facade: the four line-C operations of the interpolation facade (Start1 to Start4), which
// build one object per call.

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <cstdint>

class HFFarbinterpolationC000
{
public:
    using Pixel = std::uint16_t;

    HFFarbinterpolationC000() = default;
    virtual ~HFFarbinterpolationC000() = default;
    HFFarbinterpolationC000(const HFFarbinterpolationC000&) = delete;
    HFFarbinterpolationC000& operator=(const HFFarbinterpolationC000&) = delete;

    // Geometry of Start1 to Start4 from the stored region, input and plane 1. 0.
    virtual int InitGeometrie1();
    virtual int InitGeometrie2();
    virtual int InitGeometrie3();
    virtual int InitGeometrie4();
    virtual int HoleRandbreite() { return 0; }
    // One input row (at the first column) into w values of each plane row, then the mirrored
    // rest of both rows with edge completion on. 0.
    virtual int ZeilenKern2(const Pixel* zeile, Pixel* a, Pixel* b);
    virtual int ZeilenKern4(const Pixel* zeile, Pixel* a, Pixel* b);
    virtual int ZeilenKern8(const Pixel* zeile, Pixel* a, Pixel* b);
    // Vertical operations on whole plane rows (W columns, plane stride W); x a colour plane row,
    // g the green row of the same index. 0.
    virtual int FarbdifferenzInterpolation(Pixel* x, const Pixel* g, int d);
    virtual int RandzeileOben1(Pixel* x, const Pixel* g);
    virtual int RandzeileUnten1(Pixel* x, const Pixel* g);
    virtual int ZwischenzeilenMittel(Pixel* z1, Pixel* z2, Pixel* z3);
    virtual int RandzeileOben2(Pixel* x, const Pixel* g);
    virtual int RandzeileUnten2(Pixel* x, const Pixel* g);
    // Cursors of the run: input at the first row and column, plane rows at row 0 (end at row
    // R - n), plane rows at row 1 (end at row R - 1). 0.
    virtual int ZeigerEingabe();
    virtual int ZeigerAusgabe(int n);
    virtual int ZeigerZwischenzeilen();
    // 0; 1 with nothing written when planes 2 and 3 differ from plane 1 in columns, a plane has
    // fewer than R rows or plane 1 fewer columns than w. No row pair or no group: nothing written.
    virtual int Start1(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                       I2Matrix& ebene3);
    virtual int Start2(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                       I2Matrix& ebene3);
    virtual int Start3(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                       I2Matrix& ebene3);
    virtual int Start4(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                       I2Matrix& ebene3);
    // [1, 2, 1] / 4 along positions 1 to w - 2 of a row, from the unsmoothed values. 0.
    virtual int ZeilenGlaettung(Pixel* zeile);
    // [1, 2, 1] / 4 across three rows into the middle one (w or, with edge completion, W). 0.
    virtual int VertikalGlaettung(const Pixel* oben, Pixel* zeile, const Pixel* unten);
    virtual int SetzeMaximum(const int* wert);
    virtual int HoleMaximum(int* wert);
    virtual int SetzeRandErgaenzung(const int* wert);
    virtual int HoleRandErgaenzung(int* wert);

    // Geometry of the last run.
    struct Geometrie
    {
        std::int32_t eingabeZeilen = 0, eingabeSpalten = 0, eingabeZeilen2 = 0, eingabeSpalten2 = 0;
        std::int32_t ersteZeile = 0, ersteSpalte = 0, zeilen = 0, spalten = 0;
        std::int32_t ebeneZeilen = 0, W = 0, W2 = 0;
        std::int32_t R = 0, w = 0;
    };
    const Geometrie& HoleGeometrie() const { return geo; }

    std::int32_t untereGrenze = 1;
    std::int32_t obereGrenze = 0x3fff;
    bool zeilenGlaettung = true;
    bool vertikalGlaettung = true;
    bool randErgaenzung = true;

protected:
    // Shared by the four runs: the row kernel and the row distance d of the form (1 or 2).
    using Kern = int (HFFarbinterpolationC000::*)(const Pixel*, Pixel*, Pixel*);
    int Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3, int (HFFarbinterpolationC000::*geometrie)(), Kern kern, int d);
    void GeometrieAus(int zusatzGruppen, int werteJeGruppe, bool doppelt);
    template <int Werte, class Gruppe>
    void Gruppen(const Pixel* zeile, Pixel* a, Pixel* b, Gruppe gruppe);
    void Spiegeln(Pixel* zeile) const;
    Pixel Klemme(std::int32_t v) const
    {
        return static_cast<Pixel>(v < untereGrenze ? untereGrenze : (v > obereGrenze ? obereGrenze : v));
    }
    Pixel* Zeile(I2Matrix* ebene, int k) const { return ebene->pixels + static_cast<std::ptrdiff_t>(k) * geo.W; }
    int Spalten() const { return randErgaenzung ? geo.W : geo.w; }

    const CBereich_Offset* region = nullptr;
    const I2Matrix* input = nullptr;
    I2Matrix* plane1 = nullptr;
    I2Matrix* plane2 = nullptr;
    I2Matrix* plane3 = nullptr;
    Pixel* zeile1 = nullptr;
    Pixel* zeile2 = nullptr;
    Pixel* zeile3 = nullptr;
    Pixel* ende = nullptr;
    const Pixel* eingabeZeiger = nullptr;
    const Pixel* eingabeEnde = nullptr;
    Geometrie geo;
};
