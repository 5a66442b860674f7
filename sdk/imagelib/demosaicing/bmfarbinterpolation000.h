#pragma once
// Base of the numbered block demosaicing classes: run geometry from region and Bayer phase,
// 2x2-block traversal over iterations whose area shrinks by per-iteration border widths,
// mirroring of the unprocessed margins, progress with abort, step log, parameters and
// description. Plane 1 gets the colour at the block origin, plane 2 green, plane 3 the
// colour at the block's (1,1) position; planes are indexed in region coordinates.

#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>

// Processed area of a run in mosaic coordinates: first row and column with the parity of the
// Bayer phase, even row and column counts, kept inside region and mosaic.
struct BlockGeometrie
{
    std::int32_t ersteZeile, ersteSpalte, zeilen, spalten;
};
BlockGeometrie BerechneBlockGeometrie(const CBereich_Offset& region, std::int32_t mosaikZeilen,
                                      std::int32_t mosaikSpalten);
// Fills the plane outside the valid area [oben, oben+zeilen) x [links, links+spalten) by
// mirroring, the edge repeated once.
void RandSpiegeln(I2Matrix* ebene, int oben, int links, int zeilen, int spalten);
// Whether the three planes hold the valid area and the area left after shrinking it by `rand`
// on every side is at least as wide as every margin the mirroring fills.
bool EbenenHaltenBereich(const I2Matrix* const ebenen[3], int oben, int links, int zeilen, int spalten, int rand);

class BMFarbinterpolation000
{
public:
    using Fortschrittsfunktion = int (*)(int counter, int total, int third);
    static constexpr int kMaxIterationen = 20;

    BMFarbinterpolation000();
    virtual ~BMFarbinterpolation000();
    BMFarbinterpolation000(const BMFarbinterpolation000&) = delete;
    BMFarbinterpolation000& operator=(const BMFarbinterpolation000&) = delete;

    // 0 on success; 1 when the planes do not hold the processed area (nothing written).
    // Throws int 3 when a progress function asks to stop.
    virtual int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2,
                      I2Matrix* ebene3) = 0;
    virtual int InitGeometrie();
    virtual int Freigabe();
    virtual int NaechsteIteration();
    virtual int NaechsteIterationZeiger();
    virtual int ZeilenAnfang();
    virtual int NaechsterBlock();
    virtual int NaechsteZeile();
    virtual int RandSpiegelung(I2Matrix* ebene);
    virtual int RandReduktion(int oben, int links, int unten, int rechts);
    virtual int BildCopy(const I2Matrix* quelle, I2Matrix* ziel);
    virtual int BildCopyRGB(const I2Matrix* quelle1, const I2Matrix* quelle2, const I2Matrix* quelle3,
                            I2Matrix* ziel1, I2Matrix* ziel2, I2Matrix* ziel3);
    virtual int GesamtRandbreite();
    virtual int Fortschritt();
    virtual int SetzeFortschrittsFunktion(Fortschrittsfunktion f);
    virtual int SetzeFortschrittsFunktion2(Fortschrittsfunktion f);
    virtual int SetzeBilder(CBereich_Offset* region, I2Matrix* mosaik);
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);
    virtual int HoleBeschreibung(int capacity, int* length, char* text);

    // Run state, read and written by the facade as well.
    CBereich_Offset* region = nullptr;
    I2Matrix* mosaik = nullptr;
    I2Matrix* ausgabe1 = nullptr;
    I2Matrix* ausgabe2 = nullptr;
    I2Matrix* ausgabe3 = nullptr;
    std::int32_t bereichZeile = 0;
    std::int32_t bereichSpalte = 0;
    std::int32_t bereichHoehe = 0;
    std::int32_t bereichBreite = 0;
    std::int32_t iterationen = 0;
    std::int32_t aktuelleIteration = 0;
    std::int32_t randbreite[kMaxIterationen] = {};
    std::int32_t fortschrittRest = 0;
    std::int32_t fortschrittRestStart = 0;
    std::int32_t teiler[kMaxIterationen] = {};
    std::int32_t aktuellerTeiler = 1000;
    std::int32_t fortschrittZaehler = 0;
    std::int32_t fortschrittGesamt = 0;
    std::int32_t meldeIntervall = 1;

    // Traversal pointers.
    const std::uint16_t* mosaikZeile = nullptr;
    const std::uint16_t* mosaikEnde = nullptr;
    const std::uint16_t* block = nullptr;
    const std::uint16_t* blockZeilenEnde = nullptr;
    I2Matrix* ebene[3] = {};
    std::uint16_t* ebenenZeile[3] = {};
    std::uint16_t* ebenenBlock[3][4] = {};

    std::int32_t mosaikZeilen = 0;
    std::int32_t mosaikSpalten = 0;
    std::int32_t mosaikZeilen2 = 0;
    std::int32_t mosaikSpalten2 = 0;
    std::int32_t ersteZeile = 0;
    std::int32_t ersteSpalte = 0;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t ebenenZeilen = 0;
    std::int32_t ebenenSpalten = 0;
    std::int32_t ebenenZeilen2 = 0;
    std::int32_t ebenenSpalten2 = 0;
    std::int32_t gueltigOben = 0;
    std::int32_t gueltigLinks = 0;
    std::int32_t gueltigZeilen = 0;
    std::int32_t gueltigSpalten = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    CTimeTable* zeitTabelle = nullptr;
    std::int32_t fortschrittNutzerwert = 0;
    std::int32_t fortschrittArt = 0;
    Fortschrittsfunktion fortschritt1 = nullptr;
    Fortschrittsfunktion fortschritt2 = nullptr;

protected:
    // Steps 1 to 5 of the geometry (mosaic size, first processed row and column, processed
    // rows and columns).
    void VerarbeitungsBereich();
    // Whether every plane holds the processed area and the final valid area (after the
    // iterations and a shrink by `schrumpf`) is at least as wide as every margin the
    // mirroring fills.
    bool EbenenPassen(int schrumpf) const;
};
