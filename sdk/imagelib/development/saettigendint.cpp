/*
 * Tests NaN and both limits before the cast, which is undefined for such values.
 */
#include "saettigendint.h"

#include <cmath>
#include <limits>

int SaettigendInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
