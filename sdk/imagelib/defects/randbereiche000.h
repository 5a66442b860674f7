#pragma once
// Geometry and copies of the border passes: a run is done once on the whole region (the core
// pass) and then once per edge on a small work image holding a border strip plus a mirrored
// margin; only the strip goes back into the output.

#include "core/cbereich_offset.h"

#include <cstdint>

class C3I1Matrix;
struct I2Matrix;

class RandBereiche000
{
public:
    // Copies the image size and the run region; border width 3, margin 2·w + 2.
    RandBereiche000(std::int32_t rows, std::int32_t columns, const CBereich_Offset& region);
    virtual ~RandBereiche000() = default;

    // Border width = max(w, 2). 1.
    virtual int SetzeRandbreite(std::int32_t w);
    // Work region of one edge (input coordinates, phase set) and its target (output
    // coordinates relative to the run region). 1.
    virtual int RandbereichLinks(CBereich_Offset& work, CBereich& target);
    virtual int RandbereichRechts(CBereich_Offset& work, CBereich& target);
    virtual int RandbereichOben(CBereich_Offset& work, CBereich& target);
    virtual int RandbereichUnten(CBereich_Offset& work, CBereich& target);
    // Stores in the region the phase of its first pixel, derived from the run region's. 1.
    virtual int SetzeBayerPhase(CBereich_Offset& bereich) const;
    // Clips the run region into the image. 1.
    virtual int BereichBegrenzen();
    // Fills the work image with the region of the source, mirrored where it lies outside (the
    // edge pixel never repeated). 1, before writing, when the work image is too small, the
    // region misses the source or an overhang reaches the source's size or the inside rows.
    virtual int RandCopy(const CBereich_Offset& bereich, const I2Matrix& quelle, I2Matrix& arbeit) const;
    // Copies the target part of the work result (behind its margin) into the output. 1, after
    // copying the part inside, when the target reaches outside the output or the result; 0.
    virtual int KernbereichCopy(const CBereich& target, const I2Matrix& ergebnis, I2Matrix& ausgabe) const;
    // The core region in output coordinates. 0.
    virtual int Kernbereich(CBereich& aus) const;
    // As KernbereichCopy on 8-bit images of three bytes a pixel.
    virtual int KernbereichCopyRGB(const CBereich& target, const C3I1Matrix& ergebnis, C3I1Matrix& ausgabe) const;

    std::int32_t marginFactor = 2;
    std::int32_t marginAddend = 2;
    std::int32_t imageRows;
    std::int32_t imageColumns;
    std::int32_t borderWidth = 3;
    CBereich_Offset region;
    std::int32_t height;
    std::int32_t width;

protected:
    // The class's row of the margin table: margins and strips in input pixels, targets and
    // the work result's margin in output pixels.
    struct Raender
    {
        std::int32_t rowMargin, columnMargin, stripRows, stripColumns, targetRows, targetColumns;
        std::int32_t resultRows, resultColumns;
    };
    virtual Raender Tabelle() const;
    // Output width W'.
    virtual std::int32_t Ausgabebreite() const { return width; }
    std::int32_t Rand(std::int32_t w) const { return marginFactor * w + marginAddend; }
    // Rows clipped into the image and the last bounds raised to the first.
    void ZeilenBegrenzen();

private:
    int Copy(const CBereich& target, const std::uint8_t* ergebnis, std::int32_t eRows, std::int32_t eColumns,
             std::uint8_t* ausgabe, std::int32_t aRows, std::int32_t aColumns, int bytes) const;
};
