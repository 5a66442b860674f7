#include "schachbrettfilter003.h"

int SchachbrettFilter003::KernA(const std::uint16_t* p)
{
    return schachbrett::GruppenKernA(kernA, p);
}

int SchachbrettFilter003::KernB(const std::uint16_t* p)
{
    const std::int32_t* o = kernB.linear;
    const std::int32_t kreuz = p[o[0]] + p[o[1]] + p[o[2]] + p[o[3]];
    const std::int32_t springer =
        p[o[4]] + p[o[5]] + p[o[6]] + p[o[7]] + p[o[8]] + p[o[9]] + p[o[10]] + p[o[11]];
    return schachbrett::Ergebnis12(kernB.gewicht[0] * kreuz - springer, kernB);
}

int SchachbrettFilter003::FilterZeile(const std::uint16_t* ein, std::uint16_t* aus)
{
    return ZeileMit<SchachbrettFilter003>(ein, aus);
}
