#include "schachbrettfilter004.h"

#include "general/streifenlauf.h"

#include <initializer_list>

namespace
{

inline int Ergebnis(std::int32_t s, const SchachbrettKern& k)
{
    return ((s >> k.shift) + k.addend) & 0xFFFF;
}

}  // namespace

SchachbrettFilter004::SchachbrettFilter004()
{
    InitKernA();
    InitKernB();
    InitZeiger();
}

void SchachbrettFilter004::Zeigertabelle(const SchachbrettKern& farbe, const SchachbrettKern& gegenfarbe,
                                         const SchachbrettKern& gruenHorizontal, const SchachbrettKern& gruenVertikal,
                                         const std::int32_t** z)
{
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        *z++ = &farbe.linear[i];
    for (int i = 0; i < 4; ++i)
        *z++ = &gegenfarbe.linear[i];
    for (int i = 0; i < 6; ++i)
        *z++ = &gruenHorizontal.linear[i];
    for (int i = 0; i < 6; ++i)
        *z++ = &gruenVertikal.linear[i];
}

int SchachbrettFilter004::InitZeiger()
{
    Zeigertabelle(farbe, gegenfarbe, gruenHorizontal, gruenVertikal, zeiger);
    return 0;
}

int SchachbrettFilter004::Farbe(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p)
{
    const std::int32_t kreuz = p[*z[1]] + p[*z[3]] + p[*z[4]] + p[*z[6]];
    const std::int32_t ecken = p[*z[0]] + p[*z[2]] + p[*z[5]] + p[*z[7]];
    return Ergebnis(4 * p[0] + 2 * kreuz + ecken, k);
}

int SchachbrettFilter004::Gegenfarbe(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p)
{
    z += 8;
    return Ergebnis(p[*z[0]] + p[*z[1]] + p[*z[2]] + p[*z[3]], k);
}

int SchachbrettFilter004::GruenHorizontal(const std::int32_t* const* z, const SchachbrettKern& k,
                                          const std::uint16_t* p)
{
    z += 12;
    return Ergebnis(p[*z[0]] + p[*z[1]] + 2 * (p[*z[2]] + p[*z[3]]) + p[*z[4]] + p[*z[5]], k);
}

int SchachbrettFilter004::GruenVertikal(const std::int32_t* const* z, const SchachbrettKern& k, const std::uint16_t* p)
{
    z += 18;
    return Ergebnis(p[*z[0]] + 2 * p[*z[1]] + p[*z[2]] + p[*z[3]] + 2 * p[*z[4]] + p[*z[5]], k);
}

int SchachbrettFilter004::KernFarbe(const std::uint16_t* p)
{
    return Farbe(zeiger, farbe, p);
}

int SchachbrettFilter004::KernGegenfarbe(const std::uint16_t* p)
{
    return Gegenfarbe(zeiger, gegenfarbe, p);
}

int SchachbrettFilter004::KernGruenHorizontal(const std::uint16_t* p)
{
    return GruenHorizontal(zeiger, gruenHorizontal, p);
}

int SchachbrettFilter004::KernGruenVertikal(const std::uint16_t* p)
{
    return GruenVertikal(zeiger, gruenVertikal, p);
}

int SchachbrettFilter004::FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return FarbzeileMit<SchachbrettFilter004>(ein, aus);
}

int SchachbrettFilter004::FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return GegenfarbzeileMit<SchachbrettFilter004>(ein, aus);
}

void SchachbrettFilter004::Zeilenpaar(const I2Matrix* ein, I2Matrix* aus, int y, Kerne& k, bool& startFarbe,
                                      bool& endeFarbe) const
{
    const std::int64_t w = spalten;
    const std::int32_t* const* z = k.zeiger;
    schachbrett::ZeileOrt(
        ein->pixels + y * w, aus->pixels + y * w, spalten, startFarbe, endeFarbe, k.farbe, k.gruenHorizontal,
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(Farbe(z, k.farbe, p)); },
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(GruenHorizontal(z, k.gruenHorizontal, p)); });
    schachbrett::ZeileOrt(
        ein->pixels + (y + 1) * w, aus->pixels + (y + 1) * w, spalten, startFarbe, endeFarbe, k.gegenfarbe,
        k.gruenVertikal, [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(Gegenfarbe(z, k.gegenfarbe, p)); },
        [&](const std::uint16_t* p) { return static_cast<std::uint16_t>(GruenVertikal(z, k.gruenVertikal, p)); });
}

int SchachbrettFilter004::Start(int phase, const I2Matrix* ein, I2Matrix* aus)
{
    // In place a row would read rows already written: then row by row on the calling thread.
    if (ein && aus && ein->pixels == aus->pixels)
        return SchachbrettFilter002::Start(phase, ein, aus);
    return Lauf(phase, ein, aus, [&](int von, int bis) {
        const bool startFarbe = zeileStartFarbe, endeFarbe = zeileEndeFarbe;
        ZeilenStreifenLauf(0, (bis - von + 1) / 2, 2 * spalten, kNsStufe, [&](int p0, int p1) {
            Kerne k{farbe, gegenfarbe, gruenHorizontal, gruenVertikal, {}};
            Zeigertabelle(k.farbe, k.gegenfarbe, k.gruenHorizontal, k.gruenVertikal, k.zeiger);
            bool s = startFarbe, e = endeFarbe;
            for (int p = p0; p < p1; ++p)
                Zeilenpaar(ein, aus, von + 2 * p, k, s, e);
        });
    });
}
