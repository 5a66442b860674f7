#include "schachbrettfilter003.h"

namespace
{

// Kernel B of this class with the offsets of k.
inline int KernBMit(const SchachbrettKern& k, const std::uint16_t* p)
{
    const std::int32_t* o = k.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t springer = p[o[4]] + p[o[5]] + p[o[6]] + p[o[7]] + p[o[8]] + p[o[9]] + p[o[10]] + p[o[11]];
    return schachbrett::Ergebnis12(k.gewicht[0] * kreuz - springer, k);
}

}  // namespace

int SchachbrettFilter003::Start(int flag, const I2Matrix* ein, I2Matrix* aus)
{
    eingabe = ein;
    ausgabe = aus;
    if (PruefeBilder(flag) != 0 || zeilen < 4 || spalten < 6)
        return 1;
    const std::int64_t w = spalten;
    const int n = spalten;
    const auto zeile = [&](int y, SchachbrettKern& a, SchachbrettKern& b, bool& startAuf, bool& endeAusser) {
        schachbrett::ZeileAB(
            ein->pixels + y * w, aus->pixels + y * w, n, startAuf, endeAusser, a, b,
            [&a](const std::uint16_t* p) { return static_cast<std::uint16_t>(schachbrett::GruppenKernA(a, p)); },
            [&b](const std::uint16_t* p) { return static_cast<std::uint16_t>(KernBMit(b, p)); });
    };
    // In place a row would read rows already written: then row by row on the calling thread.
    if (ein->pixels == aus->pixels)
    {
        schachbrett::LaufAB(zeilen, spalten, kernA, kernB,
                            [&](int y) { zeile(y, kernA, kernB, zeileStartAuf, zeileEndeAusser); });
        return 0;
    }
    schachbrett::LaufABInStreifen(zeilen, spalten, kernA, kernB, zeileStartAuf, zeileEndeAusser, zeile);
    return 0;
}

int SchachbrettFilter003::KernA(const std::uint16_t* p)
{
    return schachbrett::GruppenKernA(kernA, p);
}

int SchachbrettFilter003::KernB(const std::uint16_t* p)
{
    return KernBMit(kernB, p);
}

int SchachbrettFilter003::FilterZeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return ZeileMit<SchachbrettFilter003>(ein, aus);
}
