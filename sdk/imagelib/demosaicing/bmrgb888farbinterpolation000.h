#pragma once
// 8-bit RGB demosaicing in one pass: every 2 x 2 Bayer block is interpolated once straight into
// packed 8-bit RGB through the caller's table, then a 4-pixel frame is refilled edge-directed
// from the interior. The framework: geometry, the border refill and the description.
#include <cstddef>
#include <cstdint>

#include "core/c3i1matrix.h"
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

class BMRGB888Farbinterpolation000
{
public:
    BMRGB888Farbinterpolation000() = default;
    virtual ~BMRGB888Farbinterpolation000() = default;
    BMRGB888Farbinterpolation000(const BMRGB888Farbinterpolation000&) = delete;
    BMRGB888Farbinterpolation000& operator=(const BMRGB888Farbinterpolation000&) = delete;

    // 0 done; 1 with nothing written unless the region is the whole mosaic, the output has the
    // mosaic's size with three bytes a pixel and the per-step border width is at least 2; 2 when
    // the work plane cannot be allocated.
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& mosaik, C3I1Matrix& ausgabe,
                      const std::uint16_t* lut) = 0;
    // Geometry of the processed block area (whole blocks starting at a colour-0 pixel). 0.
    virtual int InitGeometrie();
    virtual int Freigabe();
    // Moves the area in by the per-step border width on every side and sets the row cursors.
    virtual int NaechsteIterationZeiger();
    // Block walk: the block cursors start at the row cursors; two pixels right; two rows down.
    virtual int ZeilenAnfang();
    virtual int NaechsterBlock();
    virtual int NaechsteZeile();
    // Shrinks the counts by the per-step border width, cursors untouched.
    virtual int NaechsteIteration();
    // Mirrors the valid area into the border around it (rows, then every row's columns). 1.
    virtual int RandSpiegelung(C3I1Matrix& ausgabe);
    // Shrinks the valid area by the four margins and mirrors. 1.
    virtual int RandReduktion(int oben, int links, int unten, int rechts);
    // Valid area from the four margins, then the refill (copying for mode <= 0). 1.
    virtual int SetzeRand(int oben, int links, int unten, int rechts);
    virtual int RandFuellung();
    virtual int RandFuellungGeglaettet();
    virtual int Randbreite();
    virtual int Reserviert1();
    virtual int Reserviert2();
    virtual int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text);

    std::int32_t borderWidth = 0;  // per-step border width
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    std::int32_t refill = 1;
    std::int32_t refillMode = 1;

protected:
    // The owners' contract (see Start).
    bool Passend(const CBereich_Offset& bereich, const I2Matrix& mosaik, const C3I1Matrix& ausgabe) const;
    void Fuellen(bool glaetten);
    // The cursor steps, inline for the runs' loops.
    void ZeilenAnfang000()
    {
        mosaikBlock = mosaikZeile;
        zeilenEnde = mosaikZeile + columnCount;
        ausgabeBlock = ausgabeZeile;
    }
    void NaechsterBlock000()
    {
        mosaikBlock += 2;
        ausgabeBlock += 6;
    }
    void NaechsteZeile000()
    {
        mosaikZeile += 2 * static_cast<std::ptrdiff_t>(mosaic->columns);
        ausgabeZeile += 6 * static_cast<std::ptrdiff_t>(output->columns);
    }

    const CBereich_Offset* region = nullptr;
    const I2Matrix* mosaic = nullptr;
    C3I1Matrix* output = nullptr;
    const std::uint16_t* table = nullptr;
    // Geometry: first row and column of the block area, its row and column counts; the valid
    // output area of the refill.
    std::int32_t firstRow = 0, firstColumn = 0, rowCount = 0, columnCount = 0;
    std::int32_t validRow = 0, validColumn = 0, validRows = 0, validColumns = 0;
    // Cursors: mosaic row and the end of the last row, block and end of the current row; output
    // row and block at channel 0 (channels 1 and 2 follow byte by byte).
    const std::uint16_t* mosaikZeile = nullptr;
    const std::uint16_t* mosaikEnde = nullptr;
    const std::uint16_t* mosaikBlock = nullptr;
    const std::uint16_t* zeilenEnde = nullptr;
    std::uint8_t* ausgabeZeile = nullptr;
    std::uint8_t* ausgabeBlock = nullptr;
};
