#pragma once

// The numeric edit's registered messages and its number texts: plain, or seconds with a
// millisecond or microsecond echo.
#include "win32types.h"

#include <string>

struct NumericEditMessages
{
    UINT format;
    UINT getPos;
    UINT setPos;
    UINT getRange;
    UINT setRange;
    UINT getReadOnly;
    UINT setReadOnly;
    UINT changed;
    UINT popupStateChange;
    UINT showPopup;
};

// Registered once, on first use, from any thread.
const NumericEditMessages& NumericEditMessageIds();

// The decimals a positive number of seconds is shown with: k + 1 for the smallest k >= 1 with
// value x 10^k > 1 (0.5 gives 2, 0.0005 gives 5).
int SecondsDigits(float value);

// "%.*f" with the decimals; with seconds the layout follows layoutDigits: below 3 "[s]" alone,
// 3 or 4 with a millisecond echo, 5 and more with a microsecond echo (µ is the byte 0xB5).
std::string NumberFormatText(float value, int layoutDigits, int decimals, bool seconds);

// One spin step at this many decimals: 1e-5 for 5 and more ... 1 for 0 or less.
double SpinUnit(int digits);
