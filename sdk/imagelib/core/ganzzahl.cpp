#include "ganzzahl.h"

namespace {

std::int64_t Ggt64(std::int64_t a, std::int64_t b)
{
    while (b != 0) {
        const std::int64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

std::int64_t Kgv64(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        return a == 0 ? 0 : a * b / a;
    const std::int64_t d = Ggt64(b, a % b);
    return d == 0 ? 0 : a * b / d;
}

}  // namespace

std::int32_t GGT(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(Ggt64(a, b));
}

std::int32_t KGV(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(Kgv64(a, b));
}

int KGVFaktoren(std::int32_t a, std::int32_t b, std::int32_t* f1, std::int32_t* f2)
{
    const std::int64_t l = Kgv64(a, b);
    *f1 = b == 0 ? 0 : static_cast<std::int32_t>(l / b);
    *f2 = a == 0 ? 0 : static_cast<std::int32_t>(l / a);
    return 0;
}
