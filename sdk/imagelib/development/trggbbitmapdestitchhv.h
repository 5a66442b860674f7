#pragma once
// Evens out the gain steps of a sensor read out in six tiles (three side by side, two above
// each other): along each seam and per Bayer channel, the brightness ratio of the two sides
// scales the pixels next to the seam, fading out with the distance from it.

#include <cstdint>
#include <vector>

#include "core/kanalwerte.h"

class TRGGBBitmapDestitchHV
{
public:
    // mode bit 0: the two vertical seams, bit 1: the horizontal seam.
    TRGGBBitmapDestitchHV(int width, int height, std::uint16_t* pixels, int mode);
    virtual ~TRGGBBitmapDestitchHV() = default;

    // Corrects in place; returns the running maximum (below 65536 after a run). An odd size
    // or fewer than 2 rows or columns change nothing and return 0.
    std::uint32_t Execute();

private:
    struct Kachel
    {
        float x, y, w, h;
    };
    struct Strecke;

    void Statistik();
    // Seam along the tile's right edge (spalten) or bottom edge; seite 0 corrects the tile's
    // own side (left, upper), 1 the neighbour's.
    void Naht(const Kachel& k, bool spalten, int seite);
    KanalWerte Schaetze(const Strecke& s) const;
    // From the 2 x 2 block at (zeile, spalte) on, stepping away from the seam; lines of the
    // block before abZeile / abSpalte are left alone.
    void Anwenden(KanalWerte f, int zeile, int spalte, int schrittZeile, int schrittSpalte, int abZeile,
                  int abSpalte);

    int width_;
    int height_;
    std::uint16_t* pixels_;
    bool statistikVeraltet_ = true;
    std::uint16_t kanalMax_[4] = {0, 0, 0, 0};
    std::uint16_t kanalMin_[4] = {0xffff, 0xffff, 0xffff, 0xffff};
    int mode_;
    std::uint32_t laufenderMax_ = 0;
    std::vector<int> grenzen_;
    std::vector<KanalWerte> faktoren_;
};
