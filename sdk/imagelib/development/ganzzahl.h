#pragma once
// Floating-point to int conversion without undefined behaviour: NaN gives 0, values beyond the
// int range the nearest limit, finite in-range values truncate toward zero as a plain cast.
#include <climits>

template <class F>
inline int SaettigendGanzzahl(F v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<F>(2147483647.0))
        return INT_MAX;
    if (v <= static_cast<F>(-2147483648.0))
        return INT_MIN;
    return static_cast<int>(v);
}

// (int)(v + 0.5) in the type of v, saturated.
template <class F>
inline int SaettigendGerundet(F v)
{
    return SaettigendGanzzahl<F>(v + static_cast<F>(0.5));
}

inline int Begrenzt(int v, int m)
{
    return v < 0 ? 0 : (v > m ? m : v);
}
