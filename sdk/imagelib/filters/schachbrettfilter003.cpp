#include "schachbrettfilter003.h"

namespace
{

inline int Ergebnis(std::int32_t s, const SchachbrettKern& k)
{
    const std::int32_t r = (s >> k.shift) + k.addend;
    return r <= 0 ? 0 : (r & 0xFFFF);
}

}  // namespace

int SchachbrettFilter003::KernA(const std::uint16_t* p)
{
    const std::int32_t* o = kernA.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t diagonal1 = p[o[4]] + p[o[6]] + p[o[8]] + p[o[10]];
    const std::int32_t diagonal2 = p[o[5]] + p[o[7]] + p[o[9]] + p[o[11]];
    return Ergebnis(kernA.zentrum * p[0] + kernA.gewicht[0] * kreuz + kernA.gewicht[4] * diagonal1 +
                        kernA.gewicht[5] * diagonal2,
                    kernA);
}

int SchachbrettFilter003::KernB(const std::uint16_t* p)
{
    const std::int32_t* o = kernB.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t springer =
        p[o[4]] + p[o[5]] + p[o[6]] + p[o[7]] + p[o[8]] + p[o[9]] + p[o[10]] + p[o[11]];
    return Ergebnis(kernB.gewicht[0] * kreuz - springer, kernB);
}

int SchachbrettFilter003::FilterZeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return ZeileMit<SchachbrettFilter003>(ein, aus);
}
