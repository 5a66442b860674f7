#include "numericformat.h"

#include "kitclocale.h"
#include "win32window.h"

#include <cmath>

const NumericEditMessages& NumericEditMessageIds()
{
    static const NumericEditMessages ids{
        RegisterWindowMessageA("NEM_FORMAT-{C513E47E-D128-4513-8460-B6C944A49130}"),
        RegisterWindowMessageA("NEM_GETPOS-{C513E47E-D128-4513-8460-B6C944A49131}"),
        RegisterWindowMessageA("NEM_SETPOS-{D3BF042E-8E1E-403f-8644-CCCB8FDBD80C}"),
        RegisterWindowMessageA("NEM_GETRANGE-{5474EEB4-6BDC-4a5d-9CCE-7FC29F2BA06E}"),
        RegisterWindowMessageA("NEM_SETRANGE-{D837739D-9588-4747-AB2C-12BBFEF57138}"),
        RegisterWindowMessageA("NEM_GETREADONLY-{7399E120-E305-48e0-9CF3-755483B79F87}"),
        RegisterWindowMessageA("NEM_SETREADONLY-{12B8313F-44D6-4680-A208-19B61186BEC9}"),
        RegisterWindowMessageA("NEN_CHANGED-{CD9B6FDC-F420-4956-91B0-AB882EC15A89}"),
        RegisterWindowMessageA("NEM_POPUPSTATECHANGE-{B32E120B-ED89-420a-A757-19A978AFC2A9}"),
        RegisterWindowMessageA("NEM_SHOWPOPUP-{84252E3C-DBD7-4fb6-A56A-160A0D00816A}"),
    };
    return ids;
}

int SecondsDigits(float value)
{
    // A float can need up to 45 decimals; beyond that the search would never end.
    int k = 1;
    while (k < 46 && double(value) * std::pow(10.0, k) <= 1.0)
        ++k;
    return k + 1;
}

std::string NumberFormatText(float value, int layoutDigits, int decimals, bool seconds)
{
    const double v = value;
    if (!seconds)
        return kitFormat("%.*f", decimals, v);
    if (layoutDigits < 3)
        return kitFormat("%.*f[s]", decimals, v);
    if (layoutDigits < 5)
        return kitFormat("%.*f[s]  %0.2f[ms]", decimals, v, v * 1000);
    return kitFormat("%.*f[s]  %0.0f[\xB5s]", decimals, v, v * 1000000);
}

double SpinUnit(int digits)
{
    static const double units[] = {1, 0.1, 0.01, 0.001, 1e-4, 1e-5};
    return digits <= 0 ? 1 : units[digits < 5 ? digits : 5];
}
