#pragma once
// Checkerboard filter with two 12-tap kernels: kernel A on the checkerboard (green) sites,
// kernel B off it. With weight set 0 it is the green filtering of every Bayer development:
// green sites smoothed with their green neighbours, colour sites given an interpolated green.

#include "core/i2matrix.h"

#include "schachbrettkern.h"

#include <cstdint>

class SchachbrettFilter000 : protected SchachbrettZustand
{
public:
    // The constructor weight set.
    SchachbrettFilter000();
    SchachbrettFilter000(const SchachbrettFilter000&) = delete;
    SchachbrettFilter000& operator=(const SchachbrettFilter000&) = delete;
    virtual ~SchachbrettFilter000() = default;

    // Filters the whole image; flag nonzero when the first pixel is not a checkerboard site.
    // 1 (nothing written) when the sizes differ or the image has fewer than 4 rows or 6
    // columns; 0.
    virtual int Start(int flag, const I2Matrix* ein, I2Matrix* aus);
    // 1 when the column counts of the last run's images differ, 2 the row counts; else sets
    // the row flags from the flag and returns 0.
    virtual int PruefeBilder(int flag);
    virtual int Erweiterung();
    // Working offsets from a template: the end mirror flips taps reaching position + t >=
    // limit, the start mirror those with position + t < 0. 0.
    virtual int SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit);
    virtual int SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit);
    // Linear offsets of kernel A or B from their working offsets. 0.
    virtual int BerechneOffsetsA();
    virtual int BerechneOffsetsB();
    // The kernel values at a pixel address: (centre p + taps) >> shift + addend, at least 0,
    // low 16 bits stored.
    virtual int KernA(const std::uint16_t* p);
    virtual int KernB(const std::uint16_t* p);
    // Filters one row and flips the row flags. 0.
    virtual int FilterZeile(const std::uint16_t* ein, std::uint16_t* aus);
    // Weight sets 0 to 3; other numbers change nothing. 0.
    virtual int SetzeGewichte(int satz);

    // Kernel A (on the checkerboard) and kernel B; callers may write the weights directly.
    SchachbrettKern kernA;
    SchachbrettKern kernB;

protected:
    // The row walk with the kernels of class K bound statically.
    template <class K>
    int ZeileMit(const std::uint16_t* ein, std::uint16_t* aus)
    {
        K* selbst = static_cast<K*>(this);
        schachbrett::ZeileAB(
            ein, aus, spalten, zeileStartAuf, zeileEndeAusser, kernA, kernB,
            [selbst](const std::uint16_t* p) { return static_cast<std::uint16_t>(selbst->K::KernA(p)); },
            [selbst](const std::uint16_t* p) { return static_cast<std::uint16_t>(selbst->K::KernB(p)); });
        return 0;
    }

    std::int32_t kernLaenge = 12;
};
