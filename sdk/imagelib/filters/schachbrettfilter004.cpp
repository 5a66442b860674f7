#include "schachbrettfilter004.h"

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

int SchachbrettFilter004::InitZeiger()
{
    const std::int32_t** z = zeiger;
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        *z++ = &farbe.linear[i];
    for (int i = 0; i < 4; ++i)
        *z++ = &gegenfarbe.linear[i];
    for (int i = 0; i < 6; ++i)
        *z++ = &gruenHorizontal.linear[i];
    for (int i = 0; i < 6; ++i)
        *z++ = &gruenVertikal.linear[i];
    return 0;
}

int SchachbrettFilter004::KernFarbe(const std::uint16_t* p)
{
    const std::int32_t* const* z = zeiger;
    const std::int32_t kreuz = p[*z[1]] + p[*z[3]] + p[*z[4]] + p[*z[6]];
    const std::int32_t ecken = p[*z[0]] + p[*z[2]] + p[*z[5]] + p[*z[7]];
    return Ergebnis(4 * p[0] + 2 * kreuz + ecken, farbe);
}

int SchachbrettFilter004::KernGegenfarbe(const std::uint16_t* p)
{
    const std::int32_t* const* z = zeiger + 8;
    return Ergebnis(p[*z[0]] + p[*z[1]] + p[*z[2]] + p[*z[3]], gegenfarbe);
}

int SchachbrettFilter004::KernGruenHorizontal(const std::uint16_t* p)
{
    const std::int32_t* const* z = zeiger + 12;
    return Ergebnis(p[*z[0]] + p[*z[1]] + 2 * (p[*z[2]] + p[*z[3]]) + p[*z[4]] + p[*z[5]], gruenHorizontal);
}

int SchachbrettFilter004::KernGruenVertikal(const std::uint16_t* p)
{
    const std::int32_t* const* z = zeiger + 18;
    return Ergebnis(p[*z[0]] + 2 * p[*z[1]] + p[*z[2]] + p[*z[3]] + 2 * p[*z[4]] + p[*z[5]], gruenVertikal);
}

int SchachbrettFilter004::FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return FarbzeileMit<SchachbrettFilter004>(ein, aus);
}

int SchachbrettFilter004::FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return GegenfarbzeileMit<SchachbrettFilter004>(ein, aus);
}
