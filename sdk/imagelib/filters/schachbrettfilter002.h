#pragma once
// Checkerboard filter with one kernel per position in the 2 x 2 cell of a colour C: the
// colour kernel at C sites, the opposite kernel at C' sites, the horizontal green kernel at
// green sites of C rows and the vertical one at green sites of C' rows. Set A forms C minus
// green at every pixel of a raw mosaic; sets B and C interpolate a plane valid at C sites.

#include "core/i2matrix.h"

#include "schachbrettkern.h"

#include <cstdint>

class SchachbrettFilter002
{
public:
    // Kernel set A.
    SchachbrettFilter002();
    SchachbrettFilter002(const SchachbrettFilter002&) = delete;
    SchachbrettFilter002& operator=(const SchachbrettFilter002&) = delete;
    virtual ~SchachbrettFilter002() = default;

    // Phase 0-3: x + 2y of a C site in the first 2 x 2 cell. 1 (nothing written) on a size
    // mismatch or fewer than 8 rows or columns; 0.
    virtual int Start(int phase, const I2Matrix* ein, I2Matrix* aus);
    // Stores the size; 1 when the columns differ, 2 the rows; else sets the four flags. 0.
    virtual int PruefeBilder(int phase, const I2Matrix* ein, const I2Matrix* aus);
    virtual int Erweiterung();
    virtual int SpiegelEnde(int position, int grenze, const std::int32_t* vorlage, std::int32_t* arbeit, int n);
    virtual int SpiegelAnfang(int position, const std::int32_t* vorlage, std::int32_t* arbeit, int n);
    virtual int BerechneOffsets(int n, const std::int32_t* dx, const std::int32_t* dy, std::int32_t* linear);
    // Sum of weight x tap >> shift + addend, low 16 bits, no clamping.
    virtual int KernFarbe(const std::uint16_t* p);
    virtual int KernGegenfarbe(const std::uint16_t* p);
    virtual int KernGruenHorizontal(const std::uint16_t* p);
    virtual int KernGruenVertikal(const std::uint16_t* p);
    // One C row (colour and horizontal green kernels) or C' row (opposite and vertical green);
    // both flip the row flags. 0.
    virtual int FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus);
    virtual int FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus);
    // 1 set B, 2 set C, anything else set A. 0.
    virtual int SetzeKernsatz(int nummer);
    virtual int InitKernA();
    virtual int InitKernB();
    virtual int InitKernC();

protected:
    // The whole run of Start: size checks, head rows, the middle row pairs from von to bis
    // (a colour row, then an opposite row) by mitte(von, bis) with the kernels' plain row offsets
    // and the flags of a colour row start, tail rows.
    template <class Mitte>
    int Lauf(int phase, const I2Matrix* ein, I2Matrix* aus, Mitte mitte);

    // The row walks with the kernels of class K bound statically.
    template <class K>
    int FarbzeileMit(const std::uint16_t* ein, std::uint16_t* aus);
    template <class K>
    int GegenfarbzeileMit(const std::uint16_t* ein, std::uint16_t* aus);

    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    bool zeileStartFarbe = true;
    bool zeileEndeFarbe = false;
    bool ersteZeileFarbe = true;
    bool letzteZeileFarbe = false;
    SchachbrettKern farbe;
    SchachbrettKern gegenfarbe;
    SchachbrettKern gruenVertikal;
    SchachbrettKern gruenHorizontal;
};

template <class K>
inline int SchachbrettFilter002::FarbzeileMit(const std::uint16_t* ein, std::uint16_t* aus)
{
    K* selbst = static_cast<K*>(this);
    schachbrett::ZeileOrt(
        ein, aus, spalten, zeileStartFarbe, zeileEndeFarbe, farbe, gruenHorizontal,
        [selbst](const std::uint16_t* p) { return static_cast<std::uint16_t>(selbst->K::KernFarbe(p)); },
        [selbst](const std::uint16_t* p) { return static_cast<std::uint16_t>(selbst->K::KernGruenHorizontal(p)); });
    return 0;
}

template <class K>
inline int SchachbrettFilter002::GegenfarbzeileMit(const std::uint16_t* ein, std::uint16_t* aus)
{
    K* selbst = static_cast<K*>(this);
    schachbrett::ZeileOrt(
        ein, aus, spalten, zeileStartFarbe, zeileEndeFarbe, gegenfarbe, gruenVertikal,
        [selbst](const std::uint16_t* p) { return static_cast<std::uint16_t>(selbst->K::KernGegenfarbe(p)); },
        [selbst](const std::uint16_t* p) { return static_cast<std::uint16_t>(selbst->K::KernGruenVertikal(p)); });
    return 0;
}

template <class Mitte>
int SchachbrettFilter002::Lauf(int phase, const I2Matrix* ein, I2Matrix* aus, Mitte mitte)
{
    if (PruefeBilder(phase, ein, aus) != 0 || zeilen < 8 || spalten < 8)
        return 1;
    using schachbrett::ZeileAnfang;
    using schachbrett::ZeileEnde;
    const std::int64_t w = spalten;
    auto farbzeile = [&](int y) { FilterFarbzeile(ein->pixels + y * w, aus->pixels + y * w); };
    auto gegenzeile = [&](int y) { FilterGegenfarbzeile(ein->pixels + y * w, aus->pixels + y * w); };
    int y = 0;
    if (!ersteZeileFarbe)
    {
        ZeileAnfang(gegenfarbe, 0, spalten);
        ZeileAnfang(gruenVertikal, 0, spalten);
        gegenzeile(0);
        y = 1;
    }
    for (const int kopfEnde = ersteZeileFarbe ? 4 : 3; y < kopfEnde; y += 2)
    {
        ZeileAnfang(farbe, y, spalten);
        ZeileAnfang(gruenHorizontal, y, spalten);
        farbzeile(y);
        ZeileAnfang(gegenfarbe, y + 1, spalten);
        ZeileAnfang(gruenVertikal, y + 1, spalten);
        gegenzeile(y + 1);
    }
    for (SchachbrettKern* k : {&farbe, &gegenfarbe, &gruenVertikal, &gruenHorizontal})
        ZeileAnfang(*k, y, spalten);
    const int mitteEnde = letzteZeileFarbe ? zeilen - 3 : zeilen - 4;
    if (y < mitteEnde)
    {
        mitte(y, mitteEnde);
        y += (mitteEnde - y + 1) / 2 * 2;
    }
    for (const int schwanzEnde = letzteZeileFarbe ? zeilen - 1 : zeilen; y < schwanzEnde; y += 2)
    {
        ZeileEnde(farbe, y, zeilen, spalten);
        ZeileEnde(gruenHorizontal, y, zeilen, spalten);
        farbzeile(y);
        ZeileEnde(gegenfarbe, y + 1, zeilen, spalten);
        ZeileEnde(gruenVertikal, y + 1, zeilen, spalten);
        gegenzeile(y + 1);
    }
    if (letzteZeileFarbe)
    {
        ZeileEnde(farbe, zeilen - 1, zeilen, spalten);
        ZeileEnde(gruenHorizontal, zeilen - 1, zeilen, spalten);
        farbzeile(zeilen - 1);
    }
    return 0;
}
